// Reading record files, record streams and line files into the record.
#include <charconv>
#include <optional>

#include "platform/error.h"
#include "platform/file_io.h"
#include "record/game/alias_qipu.h"
#include "record/tree/drawing_buffer.h"
#include "record/record_error.h"
#include "record/text/record_text_reader.h"

namespace qz {
namespace {

// Takes the value only when all of it is a number that fits. "120" gives 120; an empty value,
// "-1", "12x" and a number above 32 bits raise RecordError.
std::uint32_t DrawingOffset(std::string_view value) {
  std::uint32_t offset = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), offset);
  if (value.empty() || error != std::errc() || end != value.data() + value.size())
    throw RecordError("The record file is damaged: the drawing offset \"" + std::string(value) +
                      "\" of the initial position is not a number");
  return offset;
}

// Gives a known attribute's value to the record; with checkOnly only its number is checked.
void SetAttribute(TAliasQipu& record, const TCtnItem& item, bool checkOnly) {
  // Called twice for an attribute: first with checkOnly, so a bad number throws while the record
  // is still unchanged, then to store the value.
  const std::string& name = item.name;
  const std::string& value = item.value;
  // Points to the field that receives a text value. It stays null for names not listed here, so
  // unknown attributes are skipped without an error.
  std::string* text = nullptr;
  if (item.element == "Basic_info") {
    if (name == "MainVersion" || name == "MinorVersion") {
      // The range up to 255 is what lets the number fit into the one-byte version fields.
      const auto version = static_cast<std::uint8_t>(CtnNumber(name, value, 0, 255));
      if (!checkOnly) (name == "MainVersion" ? record.MainVersion : record.MinorVersion) = version;
      return;
    }
    if (name == "WhitePlayer") text = &record.WPlayer;
    else if (name == "BlackPlayer") text = &record.BPlayer;
    else if (name == "CopyRight") text = &record.CopyRight;
    else if (name == "CommentBy") text = &record.CommentBy;
    else if (name == "MatchName") text = &record.MatchName;
    else if (name == "MatchResult") text = &record.MatchResult;
    else if (name == "MatchLocation") text = &record.MatchLocation;
    else if (name == "MatchTime") text = &record.MatchTime;
  } else if (item.element == "Board") {
    if (name == "size") {
      const int size = CtnNumber("the board size", value, 0, kMaxBoardSize);
      if (!checkOnly) record.BoardSize = size;
    } else if (name == "type") {
      const int type = CtnNumber("the record type", value, 0, 255);
      if (!checkOnly) record.QipuType = static_cast<TEditType>(type);
    }
    return;
  } else if (item.element == "RefDataURI" && name == "link") {
    text = &record.RefDataURL;
  }
  // Text values have nothing to check, so the checking pass does nothing here.
  if (text && !checkOnly) *text = value;
}

// Of these tags only D is turned into a number here. Reading it once for its exception alone keeps
// ApplyInitNodeText from failing on it halfway.
void CheckInitNodeText(const TInitNodeText& init) {
  for (const auto& [letter, value] : init.tags)
    if (letter == 'D') (void)DrawingOffset(value);
}

// The report of a Steps element whose moves lie in no complete CDATA section: none of it is read.
TTextCut MissingSectionCut(std::string_view element) {
  // The cut is placed at position 0, since the whole element is lost.
  TTextCut cut = CutAt(element, 0, "the moves are not enclosed in a complete CDATA section");
  cut.lost = "No move was read.";
  cut.Describe("The move tree of the record file");
  return cut;
}

}  // namespace

// Fills the initial node from its text. Without a cut the result is empty, also when the text
// could not be read as an initial node and nothing was applied. When a tag is not closed, the
// shape and the tags found are still applied before the cut is returned.
std::optional<TTextCut> TAliasQipu::ApplyInitNodeText(std::string_view text) {
  const TInitNodeText init = ParseInitNodeText(text);
  if (!init.read) return std::nullopt;
  TStepNode& node = *InitStep_;
  node.ShapeStr = init.shape;
  for (const auto& [letter, value] : init.tags) {
    // Tags shared with other nodes are handled there; only the letters it does not take reach the
    // switch, and unknown ones are ignored.
    if (SetCommonNodeTag(node, letter, value)) continue;
    switch (letter) {
      case 'P': node.AIStepStr = value; break;
      case 'D':
        node.DrawThingsURI = DrawingOffset(value);
        // The offset counts into DrawingDataStream, which must already hold this file's drawing
        // data. If no block is found there, the node keeps the offset but gets no drawings.
        if (const auto block = DrawingBlockAt(DrawingDataStream, node.DrawThingsURI))
          node.GetDrawingDataFromBuffer(*block);
        break;
      default: break;
    }
  }
  if (!init.cut) return std::nullopt;
  TTextCut cut = CutAt(text, init.cutAt, "a tag is not closed");
  cut.lost = "The rest of the start position and the moves were not read.";
  cut.Describe("The start position of the record file");
  return cut;
}

// Works in two stages: parsing, media and number checks come first and may throw, then the record
// is changed. Problems in the texts found in the second stage come back as a cut, with what was
// read before them kept.
std::optional<TTextCut> TAliasQipu::ApplyRecordFile(TRecordFileParts parts) {
  const std::vector<TCtnItem> items = ParseCtnText(parts.ctnText);
  // Sections are read into a copy of the stores, taken over only when the whole file is good.
  std::optional<TMediaStores> media;
  if (parts.version == kRecordVersion3500) {
    media = media_;
    // The sections carry on from one another in a single reader, so the order of the four loads
    // must be the order in which RecordFileBytes writes them.
    ByteReader in(parts.media);
    LoadAudioDataFromStream(media->Audio, in);
    LoadEmotionDataFromStream(media->Emotion, in);
    LoadAIStepDataFromStream(media->AIStep, in);
    LoadAIANDataFromStream(media->AIAN, in);
  }
  // Every value is checked before the record changes, so a damaged file changes nothing.
  for (const TCtnItem& item : items) {
    if (item.kind == TCtnItem::Kind::Attribute) SetAttribute(*this, item, true);
    else if (item.kind == TCtnItem::Kind::Init) CheckInitNodeText(ParseInitNodeText(item.value));
  }
  // Has to come before the items are applied, because the D tag of the initial position is looked
  // up in this buffer.
  DrawingDataStream = std::move(parts.drawing);
  if (media) media_ = std::move(*media);
  for (const TCtnItem& item : items) {
    switch (item.kind) {
      case TCtnItem::Kind::Attribute: SetAttribute(*this, item, false); break;
      case TCtnItem::Kind::Init:
        // Returning here skips the items that follow, the moves among them, as the text of the cut
        // says.
        if (auto cut = ApplyInitNodeText(item.value)) return cut;  // a cut tag ends the load
        break;
      // The first Steps item ends the load in either case. Items after it have been checked but
      // are not applied.
      case TCtnItem::Kind::Steps: {
        if (item.noSection) return MissingSectionCut(item.value);
        auto cut = ReadTree(item.value);
        if (cut) cut->Describe("The move tree of the record file");
        return cut;
      }
    }
  }
  // Reached when the text has no Steps item; the tree is then not read at all.
  return std::nullopt;
}

// Takes over the header fields of a line file and then its moves. The drawing buffer is emptied
// first, so no drawing data of an earlier file remains in it.
std::optional<TTextCut> TAliasQipu::ApplyLegacyFile(const TLegacyLineFile& file) {
  DrawingDataStream.clear();
  BoardSize = file.BoardSize;
  MatchTime = file.MatchTime;
  WPlayer = file.WPlayer;
  BPlayer = file.BPlayer;
  CopyRight = file.CopyRight;
  CommentBy = file.CommentBy;
  MatchName = file.MatchName;
  MatchResult = file.MatchResult;
  MainVersion = file.MainVersion;
  MinorVersion = file.MinorVersion;
  MatchLocation = file.MatchLocation;
  // The kind of variation markers found in the file decides the record type.
  switch (file.kind) {
    case TVariationMarkers::VV: QipuType = TEditType::teDingShi; break;
    case TVariationMarkers::XX: QipuType = TEditType::teSihuo; break;
    case TVariationMarkers::None: QipuType = TEditType::teNormal; break;
  }
  std::optional<TTextCut> cut;
  // Text that could be used goes to the tree reader. Text with malformed markers is only reported
  // as a cut, without moves being read from it. With both empty there is neither a tree to read
  // nor a cut.
  if (!file.text.empty()) cut = ReadTree(file.text);
  else if (!file.malformedText.empty()) cut = MalformedMarkersCut(file.malformedText);
  if (cut) cut->Describe("The record text of the line file");
  return cut;
}

// The version decides the path: bytes without an accepted version are parsed as a line file.
// Version 4000 therefore takes the record path from LoadFromStream and the line-file path from
// LoadFromFile.
std::optional<TTextCut> TAliasQipu::LoadRecordBytes(std::string_view bytes, bool acceptVersion4000) {
  if (auto parts = SplitRecordFile(bytes, acceptVersion4000)) return ApplyRecordFile(std::move(*parts));
  return ApplyLegacyFile(ParseLegacyLineFile(bytes));
}

std::optional<TTextCut> TAliasQipu::LoadFromFile(const std::filesystem::path& FileName) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(FileName);
  } catch (const PlatformError& error) {
    throw RecordError(error.what());
  }
  // The buffer lives until this call returns, which the load relies on, as the media part is a
  // view into it.
  return LoadRecordBytes(bytes, false);
}

std::optional<TTextCut> TAliasQipu::LoadFromStream(std::string_view inStream) { return LoadRecordBytes(inStream, true); }

}  // namespace qz
