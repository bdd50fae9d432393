// Writing record files and record streams.
#include "platform/binary_io.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "record/game/alias_qipu.h"
#include "record/record_error.h"
#include "record/text/record_text_writer.h"

namespace qz {
namespace {

// Put into RefDataURL when the record names no side file.
constexpr std::string_view kNoSideFile = "#";

// Turns a platform failure into RecordError, so callers have one kind of error to handle.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  try {
    ReplaceFile(path, bytes);
  } catch (const PlatformError& error) {
    throw RecordError(error.what());
  }
}

}  // namespace

TCtnHeader TAliasQipu::CtnHeader() const {
  TCtnHeader header;
  header.CopyRight = CopyRight;
  header.CommentBy = CommentBy;
  header.BPlayer = BPlayer;
  header.WPlayer = WPlayer;
  header.MatchName = MatchName;
  header.MatchResult = MatchResult;
  header.MatchLocation = MatchLocation;
  header.MatchTime = MatchTime;
  header.MainVersion = MainVersion;
  header.MinorVersion = MinorVersion;
  header.BoardSize = BoardSize;
  // Stored as a number; SetAttribute casts it back and accepts 0 to 255.
  header.QipuType = static_cast<std::uint8_t>(QipuType);
  header.RefDataURL = RefDataURL;
  return header;
}

// Builds the file for all the save methods. It cannot be const: it uses DrawingDataStream as a
// work buffer and may fill in RefDataURL, which stays set afterwards.
std::string TAliasQipu::RecordFileBytes(std::int32_t version, TCtnHeaderForm form, TCtnEncoding encoding,
                                        bool currentOnly, bool withMedia) {
  // Offsets count from the first byte of the drawing data, so leftovers from a load would shift
  // those written now.
  DrawingDataStream.clear();
  if (RefDataURL.empty()) RefDataURL = kNoSideFile;
  // Writing the texts makes every wired node with drawings append its block.
  const std::string initText = SGFStr(*InitStep_, style_);
  // On the initial position GetToCurrent gives an empty text, so the file then holds no moves.
  const std::string stepsText = currentOnly ? GetToCurrent(true) : SGFStr(*Content_, style_);
  const std::string ctnText = FormatCtnText(CtnHeader(), form, initText, stepsText);
  // The drawing blocks always travel inside the file, whatever side file the record names: a
  // path taken from a loaded file is never written to.
  const std::string drawing = std::move(DrawingDataStream);
  // A string that was moved from has no guaranteed content, so it is emptied explicitly.
  DrawingDataStream.clear();
  ByteWriter media;
  if (withMedia) {
    // ApplyRecordFile loads the sections in this same order; a change here needs the same change
    // there.
    qz::SaveAudioDataToStream(media_.Audio, media);
    qz::SaveEmotionDataToStream(media_.Emotion, media);
    qz::SaveAIStepDataToStream(media_.AIStep, media);
    qz::SaveAIANDataToStream(media_.AIAN, media);
  }
  return JoinRecordFile(version, drawing, ctnText, encoding, media.Bytes());
}

std::string TAliasQipu::SaveToBytes(std::int32_t SIZE) {
  // Version 2000 has its own methods, as its header form and text encoding differ.
  if (SIZE != kRecordVersion3000 && SIZE != kRecordVersion3500)
    throw RecordError("A record file of version " + std::to_string(SIZE) + " cannot be written this way");
  return RecordFileBytes(SIZE, TCtnHeaderForm::Full, TCtnEncoding::Base64Utf8, false, true);
}

void TAliasQipu::SaveToFile(const std::filesystem::path& FileName, std::int32_t SIZE, bool /*isSGF*/) {
  // The bytes are complete before the file is touched, so a refused version or a failed conversion
  // leaves an existing file as it was.
  WriteFile(FileName, SaveToBytes(SIZE));
}

// Leaves the media out, because the text of this version runs to the end of the file.
void TAliasQipu::SaveToFile_2000(const std::filesystem::path& FileName) {
  WriteFile(FileName, RecordFileBytes(kRecordVersion2000, TCtnHeaderForm::WithoutPlayers, TCtnEncoding::Ansi,
                                      false, false));
}

// Appends to OutStream and does not clear it. If building the bytes throws, nothing has been
// added.
void TAliasQipu::SaveToStream(std::string& OutStream) {
  OutStream += RecordFileBytes(kRecordVersion3000, TCtnHeaderForm::Full, TCtnEncoding::Base64Utf8, false, false);
}

void TAliasQipu::SaveToStream_2000(std::string& OutStream) {
  OutStream += RecordFileBytes(kRecordVersion2000, TCtnHeaderForm::Full, TCtnEncoding::Ansi, false, false);
}

// Saves only the path to the current node instead of the whole tree, with the header in its
// CurrentOrder form and without media.
void TAliasQipu::SavetoCurrentStream(std::string& OutStream) {
  OutStream +=
      RecordFileBytes(kRecordVersion3000, TCtnHeaderForm::CurrentOrder, TCtnEncoding::Base64Utf8, true, false);
}

}  // namespace qz
