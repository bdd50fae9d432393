#include "record/sgf/sgf_import.h"

#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/ansi_codec.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "record/tree/board_common.h"
#include "record/sgf/sgf_charset.h"
#include "record/sgf/sgf_convert.h"
#include "record/sgf/sgf_direct_import.h"
#include "record/sgf/sgf_parser.h"
#include "record/sgf/sgf_record_builder.h"

namespace qz {
namespace {

// The board of an SGF file without SZ.
constexpr int kDefaultSgfBoardSize = 19;

// Runs the import through the whole syntax tree into result; returns the error message, empty
// on success.
std::string ImportThroughTree(std::string_view text, SgfImportResult& result) {
  TSGFGameTreeList trees;
  std::string error;
  ReadSgf(text, trees, error);
  if (!error.empty()) return error;
  if (trees.empty()) return "the file is null";
  // The record and its board hold square boards of 1 to 21 lines; any other SZ value (a
  // number out of that range, a rectangle, a text) cannot be shown and is refused.
  const TSGFProperty* sizeProperty = SgfBoardSizeOf(trees);
  const int size = sizeProperty != nullptr ? sizeProperty->GetBoardSize() : kDefaultSgfBoardSize;
  if (size < 1 || size > kMaxBoardSize)
    return "board size " + Trim(sizeProperty->Values.empty() ? std::string() : sizeProperty->Values.front()) +
           " is not supported";
  result.recordText = TakeRecordText(std::move(trees.front()), size, result.startText);
  result.boardSize = size;
  return {};
}

// Runs the import into result; returns the error message, empty on success. Most files are
// converted as they are read; the few the direct import leaves undecided go through the tree.
std::string Import(std::string_view text, SgfImportResult& result) {
  SgfDirectImport direct = ImportSgfDirect(text);
  if (!direct.decided) return ImportThroughTree(text, result);
  result.recordText = std::move(direct.recordText);
  result.startText = std::move(direct.startText);
  result.boardSize = direct.boardSize;
  return std::move(direct.error);
}

// Runs run and turns every failure, reported or raised, into a result holding only the error.
template <typename Run>
SgfImportResult Guarded(Run run) {
  SgfImportResult result;
  bool overLimit = false;
  try {
    result.error = run(result);
  } catch (const SgfOverLimit& e) {
    result.error = e.what();
    overLimit = true;
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  if (!result.error.empty()) result = SgfImportResult{{}, {}, 0, std::move(result.error), overLimit};
  return result;
}

}  // namespace

SgfImportResult ImportSgfText(std::string_view text) {
  return Guarded([&](SgfImportResult& result) { return Import(text, result); });
}

SgfImportResult ImportSgfTextThroughTree(std::string_view text) {
  return Guarded([&](SgfImportResult& result) { return ImportThroughTree(text, result); });
}

SgfImportResult ImportSgfFile(const std::string& fileName) {
  return Guarded([&](SgfImportResult& result) -> std::string {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return "can not find the File";
    std::string bytes;
    try {
      bytes = ReadWholeFile(fileName);
    } catch (const std::exception&) {
      return "can not find the File";
    }
    return Import(DecodeSgfBytes(std::move(bytes), &AnsiCodec::System), result);
  });
}

void SgfFileToRecordText(const std::string& FileName, std::string& recordText, int& boardSize, std::string& error) {
  SgfImportResult result = ImportSgfFile(FileName);
  recordText = std::move(result.recordText);
  boardSize = result.boardSize;
  error = std::move(result.error);
}

}  // namespace qz
