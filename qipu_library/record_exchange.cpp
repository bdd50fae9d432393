#include "qipu_library/record_exchange.h"

#include <cctype>

#include "platform/ansi_codec.h"
#include "platform/bom.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "record/game/alias_qipu.h"
#include "record/record_error.h"
#include "record/sgf/sgf_import.h"

namespace qz::qipu {

namespace {

constexpr std::int32_t kRecordFileVersion = 3500;
constexpr std::string_view kStartPositionMark = "I[";  // how an initial node's text starts

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// A record with more moves than a record may hold is refused whole: the host has no way to
// learn that only part of it was read.
void RefuseOverLimit(const std::optional<TTextCut>& cut) {
  if (cut && cut->overLimit) throw RecordError(cut->message);
}

}  // namespace

std::string UpperExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return extension;
}

std::string LoadRecordFromFile(const std::filesystem::path& path) {
  if (!IsFile(path)) return {};
  const std::string extension = UpperExtension(path);
  if (extension == ".CTN") {
    TAliasQipu record;
    RefuseOverLimit(record.LoadFromFile(path));
    return std::to_string(record.BoardSize) + "`" + JoinLines(record.GetSGFString(), "");
  }
  if (extension == ".SGF") {
    const SgfImportResult imported = ImportSgfFile(path.string());
    if (imported.overLimit) throw RecordError(imported.error);
    if (!imported.error.empty()) return "0`";
    // A file without stones gives its comments and marks as the start position.
    return std::to_string(imported.boardSize) + "`" +
           (imported.recordText.empty() ? imported.startText : imported.recordText);
  }
  return {};
}

bool SaveRecordToFile(std::string_view recordText, int boardSize, const std::filesystem::path& path) {
  const std::string extension = UpperExtension(path);
  if (extension != ".CTN" && extension != ".SGF") return false;
  TAliasQipu record;
  record.BoardSize = boardSize;
  // A start position alone, as a file without stones loads: saved with no moves.
  if (recordText.starts_with(kStartPositionMark))
    (void)record.LoadStartFromString(recordText);
  else
    RefuseOverLimit(record.LoadFromString(recordText));
  if (extension == ".CTN")
    record.SaveToFile(path, kRecordFileVersion);
  else
    record.SaveToSgfFile(path);
  return true;
}

std::optional<std::string> ReadRecordTextFile(const std::filesystem::path& path) {
  if (!IsFile(path)) return std::nullopt;
  const std::string text = DecodeTextFile(ReadWholeFile(path), &AnsiCodec::System);
  return Trim(JoinLines(text, "\r\n"));
}

}  // namespace qz::qipu
