#include "record/text/record_text_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <vector>

#include "platform/text.h"
#include "record/text/angle_blocks.h"
#include "record/tree/drawing_buffer.h"
#include "record/tree/move_text.h"

namespace qz {
namespace {

constexpr std::size_t kNpos = std::string_view::npos;
constexpr std::size_t kPointTextSize = 4;  // colour letter, "[", two point characters
constexpr std::size_t kSetupItemSize = 3;  // colour letter, two point characters
constexpr int kExcerptCharacters = 16;

// A decimal number that fits T, or none.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

// One piece of a top-level text: the text of a line and its kind.
struct TopLevelPiece {
  TListType kind;
  std::string_view text;
};

// Why a node text is no move the reader can add.
std::string NotAMove(std::string_view node) {
  if (node.size() >= kPointTextSize && (node[0] == 'B' || node[0] == 'W') && (node[2] == 'Z' || node[2] == 'z'))
    return "the handicap count is not a digit";
  return "no move can be read here (a move starts with B[ or W[ and a point)";
}

// Whether the judging style reads every setup stone of a node's point part: whole items of a
// colour letter B or W and two point characters.
bool WholeSetupStones(std::string_view items) {
  if (items.size() % kSetupItemSize != 0) return false;
  for (std::size_t i = 0; i < items.size(); i += kSetupItemSize)
    if (items[i] != 'B' && items[i] != 'W') return false;
  return true;
}

}  // namespace

void TTextCut::Describe(std::string_view textName) {
  message = std::string(textName) + (overLimit ? " is read only up to line " : " is damaged at line ") +
            std::to_string(line) + ", character " + std::to_string(column) + " (\"" + excerpt + "\"): " + reason +
            ". " + lost;
}

TTextCut CutAt(std::string_view text, std::size_t offset, std::string reason) {
  TTextCut cut;
  cut.offset = std::min(offset, text.size());
  cut.reason = std::move(reason);
  const std::size_t lineStart = text.rfind('\n', cut.offset == 0 ? 0 : cut.offset - 1);
  const std::size_t from = cut.offset == 0 || lineStart == kNpos ? 0 : lineStart + 1;
  for (std::size_t i = 0; i < cut.offset; ++i)
    if (text[i] == '\n') ++cut.line;
  for (std::size_t i = from; i < cut.offset; ++i)
    if (!IsContinuationByte(text[i])) ++cut.column;
  int characters = 0;
  std::size_t end = cut.offset;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
    if (!IsContinuationByte(text[end]) && ++characters > kExcerptCharacters) break;
    ++end;
  }
  cut.excerpt = text.substr(cut.offset, end - cut.offset);
  if (end < text.size() && text[end] != '\r' && text[end] != '\n') cut.excerpt += "…";
  cut.Describe("The record text");
  return cut;
}

// What the reader looks ahead for, found in one pass over the whole text: the ">" that closes
// each "<", every "]" and every closing marker. A variation's text lies inside the node texts of
// every level above it, so scanning ahead from each level would make deep nesting cost the
// square of the text's length; looking these up keeps reading linear.
class TextIndex {
 public:
  explicit TextIndex(std::string_view text) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char ch = text[i];
      if (ch == '<') {
        open.push_back(opens_.size());
        opens_.push_back(i);
        blockEnds_.push_back(kNpos);
      } else if (ch == '>' && !open.empty()) {
        blockEnds_[open.back()] = i + 1;
        open.pop_back();
      } else if (ch == ']') {
        brackets_.push_back(i);
      } else if (ch == '/' && i + 2 < text.size() && text[i + 2] == '>') {
        const std::size_t tag = kTagLetters.find(text[i + 1]);
        if (tag != kNpos) closings_[tag].push_back(i);
      }
    }
  }

  // The index just past the ">" that closes the "<" at open (the text's depth back where it
  // was before it), or npos.
  [[nodiscard]] std::size_t BlockEnd(std::size_t open) const {
    const auto it = std::lower_bound(opens_.begin(), opens_.end(), open);
    return it == opens_.end() || *it != open ? kNpos : blockEnds_[static_cast<std::size_t>(it - opens_.begin())];
  }
  // The first "]" in [from, end), or npos.
  [[nodiscard]] std::size_t Bracket(std::size_t from, std::size_t end) const { return First(brackets_, from, end, 1); }
  // The first closing marker "/" letter ">" in [from, end), or npos; letter is one of kTagLetters.
  [[nodiscard]] std::size_t Closing(char letter, std::size_t from, std::size_t end) const {
    return First(closings_[kTagLetters.find(letter)], from, end, 3);
  }

  static constexpr std::string_view kTagLetters = "CGTAJNPED";

  // Whether text starts with a tag the reader knows: "<" and a tag letter, or a variation "<V".
  static bool StartsTag(std::string_view text) {
    return text.size() > 1 && text[0] == '<' && (text[1] == 'V' || kTagLetters.find(text[1]) != kNpos);
  }

 private:
  static std::size_t First(const std::vector<std::size_t>& at, std::size_t from, std::size_t end, std::size_t size) {
    const auto it = std::lower_bound(at.begin(), at.end(), from);
    return it != at.end() && *it + size <= end ? *it : kNpos;
  }

  std::vector<std::size_t> opens_;
  std::vector<std::size_t> blockEnds_;
  std::vector<std::size_t> brackets_;
  std::array<std::vector<std::size_t>, kTagLetters.size()> closings_;
};

// Friend of the tree classes: reads texts into lines and sets. Variation blocks are read with
// an explicit stack of lines, so a text of any nesting depth is read in bounded stack space.
class RecordTextReader {
 public:
  RecordTextReader(std::string_view text, std::string_view buffer, TNodeTextStyle style, std::size_t mostMoves)
      : text_(text), index_(text), buffer_(buffer), style_(style), mostMoves_(mostMoves) {}

  TTextReading ReadSet(TSubSteps& set);
  TTextReading ReadLine(TSteps& line) { return Result(ReadLineText(line, text_)); }

 private:
  // A line being read: where its next node starts, and the node whose tags are being read.
  struct LineFrame {
    LineFrame(TSteps* lineToRead, TSubSteps* holder, std::string_view lineText)
        : line(lineToRead), set(holder), text(lineText) {}
    TSteps* line;
    TSubSteps* set;         // the variation set holding the line; none for the line read first
    std::string_view text;  // the trimmed line text
    std::size_t pos = 0;
    TStepNode* node = nullptr;
    std::string_view rest;  // the node's unread tags
    TStepNode* last = nullptr;
    bool done = false;
  };

  TStepNode* ReadLineText(TSteps& line, std::string_view text);
  void ReadNextNode(LineFrame& frame);
  std::optional<std::string_view> ReadTags(LineFrame& frame);
  std::string ReadValue(TSteps& line, TStepNode& node, char letter, std::string_view value);
  void FinishVariation(TSteps& line, TSubSteps& set);
  TStepNode* ReadTopLevel(TSubSteps& set, const std::vector<TopLevelPiece>& pieces);
  std::size_t NodeEnd(std::string_view text, std::size_t from) const;
  // The index of view, a part of the text, in the text.
  std::size_t At(std::string_view view) const { return static_cast<std::size_t>(view.data() - text_.data()); }
  void Cut(std::string_view at, std::string reason);
  TTextReading Result(TStepNode* last);

  std::string_view text_;
  TextIndex index_;
  std::string_view buffer_;
  TNodeTextStyle style_;
  std::size_t cutOffset_ = 0;  // the damage that lies first in the text, described at the end
  std::string cutReason_;
  std::size_t mostMoves_;
  std::size_t moves_ = 0;                  // nodes added so far
  std::optional<std::size_t> fullAt_;      // where the node past mostMoves starts; nothing is read after it
};

namespace {

// Splits a top-level text at its "<M …/M>" and "<R …/R>" blocks (found outside every other
// block) into the pieces of its lines, in text order; the text between blocks is a main line.
// Returns false when the text has no such block. A block that never closes or closes with
// another marker ends the pieces before it; broken is then its index, else npos.
bool SplitTopLevel(std::string_view text, std::vector<TopLevelPiece>& pieces, std::size_t& broken) {
  bool found = false;
  int depth = 0;
  std::size_t plainStart = 0;
  broken = kNpos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '>' && depth > 0) --depth;
    if (ch != '<') continue;
    const char letter = i + 1 < text.size() ? text[i + 1] : '\0';
    if (depth > 0 || (letter != 'M' && letter != 'R')) {
      ++depth;
      continue;
    }
    found = true;
    pieces.push_back({TListType::tlMain, text.substr(plainStart, i - plainStart)});
    const std::size_t end = FindBlockEnd(text, i + 1);
    const char closing[] = {'/', letter, '>', '\0'};
    if (end == kNpos || end - i < 5 || !text.substr(i, end - i).ends_with(closing)) {
      broken = i;
      return true;
    }
    const TListType kind = letter == 'M' ? TListType::tlMainSolve : TListType::tlRef;
    pieces.push_back({kind, text.substr(i + 2, end - i - 5)});
    plainStart = end;
    i = end - 1;
  }
  if (found) pieces.push_back({TListType::tlMain, text.substr(plainStart)});
  return found;
}

}  // namespace

TTextReading RecordTextReader::Result(TStepNode* last) {
  if (fullAt_) {
    // Reaching the limit outweighs any damage: it tells what the whole rest of the text lost.
    TTextCut cut = CutAt(text_, *fullAt_,
                         "the record holds more than " + std::to_string(mostMoves_) + " moves, the most a record may hold");
    cut.lost = "No move from there on was read.";
    cut.overLimit = true;
    cut.Describe("The record text");
    return {last, std::move(cut)};
  }
  if (!cutReason_.empty()) return {last, CutAt(text_, cutOffset_, std::move(cutReason_))};
  return {last, std::nullopt};
}

void RecordTextReader::Cut(std::string_view at, std::string reason) {
  const std::size_t offset = At(at);
  if (!cutReason_.empty() && offset >= cutOffset_) return;
  cutOffset_ = offset;
  cutReason_ = std::move(reason);
}

std::size_t RecordTextReader::NodeEnd(std::string_view text, std::size_t from) const {
  // The first ";" from `from` on outside every block ("<" opens one, ">" closes it, a ">" outside
  // any block closes nothing), each block passed over at once; npos when there is none.
  const std::size_t base = At(text);
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == ';') return i;
    if (text[i] != '<') continue;
    const std::size_t end = index_.BlockEnd(base + i);
    if (end == kNpos || end > base + text.size()) return kNpos;
    i = end - base - 1;
  }
  return kNpos;
}

TTextReading RecordTextReader::ReadSet(TSubSteps& set) {
  const std::string_view text = TrimView(text_);
  if (text.empty()) return {};
  std::vector<TopLevelPiece> pieces;
  std::size_t broken = kNpos;
  if (!set.parent() && SplitTopLevel(text, pieces, broken)) {
    if (broken != kNpos) {
      const char letter = text[broken + 1];
      Cut(text.substr(broken), std::string("the block \"<") + letter + "\" is not closed by \"/" + letter + ">\"");
    }
    return Result(ReadTopLevel(set, pieces));
  }
  TSteps& line = set.InsertLineAfterCurrent();
  TStepNode* last = ReadLineText(line, text);
  set.TakeCurrentLine();
  return Result(last);
}

TStepNode* RecordTextReader::ReadTopLevel(TSubSteps& set, const std::vector<TopLevelPiece>& pieces) {
  set.Clear();
  TSteps* first = nullptr;
  TSteps* main = nullptr;
  TStepNode* firstLast = nullptr;
  TStepNode* mainLast = nullptr;
  for (const TopLevelPiece& piece : pieces) {
    if (fullAt_) break;
    if (piece.kind == TListType::tlMain && TrimView(piece.text).empty()) continue;
    TSteps& line = set.AddItem();
    line.selfType = piece.kind;
    TStepNode* last = ReadLineText(line, piece.text);
    if (fullAt_ && line.Count() == 0) {  // the limit left the line without a node: no line
      set.DeleteItem(&line);
      break;
    }
    set.TakeCurrentLine();
    if (!first) {
      first = &line;
      firstLast = last;
    }
    if (!main && piece.kind == TListType::tlMain) {
      main = &line;
      mainLast = last;
    }
  }
  TSteps* current = main ? main : first;
  set.CurrentSub_ = current;
  set.FCurrentTotalStep_ = current ? current->Count() : 0;
  return main ? mainLast : firstLast;
}

TStepNode* RecordTextReader::ReadLineText(TSteps& line, std::string_view text) {
  std::vector<LineFrame> stack;
  stack.emplace_back(&line, nullptr, TrimView(text));
  TStepNode* last = nullptr;
  while (!stack.empty()) {
    LineFrame& frame = stack.back();
    if (fullAt_) frame.done = true;  // past the limit every open line ends
    if (frame.done) {
      const LineFrame finished = frame;
      stack.pop_back();
      if (finished.set) FinishVariation(*stack.back().line, *finished.set);
      else last = finished.last;
    } else if (!frame.node) {
      ReadNextNode(frame);
    } else if (const auto block = ReadTags(frame)) {
      TSubSteps& set = TSteps::EnsureSubSteps(*frame.node);
      TSteps& variation = set.InsertLineAfterCurrent();
      stack.emplace_back(&variation, &set, *block);  // frame is no longer valid
    }
  }
  return last;
}

void RecordTextReader::FinishVariation(TSteps& line, TSubSteps& set) {
  if (set.CurrentSub_ == nullptr) return;
  set.TakeCurrentLine();
  // A block whose content yields no node adds no line: an empty variation has no meaning.
  if (set.CurrentSub()->Count() == 0) set.DeleteItem(set.CurrentSub());
  line.box_.WidenBySet(set.Box());
}

void RecordTextReader::ReadNextNode(LineFrame& frame) {
  const std::string_view text = frame.text;
  const std::size_t end = NodeEnd(text, frame.pos);
  if (end == kNpos) {
    frame.done = true;
    const std::string_view tail = TrimView(text.substr(std::min(frame.pos, text.size())));
    if (tail.find('<') != kNpos) Cut(tail, "a \"<\" in this node is never closed by \">\"");
    else if (!tail.empty()) Cut(tail, "the node does not end with \";\"");
    return;
  }
  const std::string_view nodeText = TrimView(text.substr(frame.pos, end + 1 - frame.pos));
  frame.pos = end + 1;
  const auto move = ParseMoveText(nodeText, style_);
  if (!move) {
    frame.done = true;
    Cut(nodeText, NotAMove(nodeText));
    return;
  }
  if (move->x == 0 && move->y == 0) {  // no point letter: the writer could only write it as the initial node
    frame.done = true;
    Cut(nodeText, "\"" + std::string(nodeText.substr(2, 2)) + "\" is not a point of the board");
    return;
  }
  if (moves_ == mostMoves_) {
    frame.done = true;
    fullAt_ = At(nodeText);
    return;
  }
  TStepNode* node = frame.line->AddStep(move->x, move->y, move->color);
  if (!node) {
    frame.done = true;
    Cut(nodeText, "the move cannot be added here");
    return;
  }
  ++moves_;
  frame.last = node;

  std::string_view rest = TrimView(nodeText.substr(kPointTextSize));
  const std::size_t bracket = index_.Bracket(At(rest), At(rest) + rest.size());
  if (bracket == kNpos) {
    frame.done = true;
    Cut(nodeText, "the point is not closed by \"]\"");
    return;
  }
  const std::size_t close = bracket - At(rest);
  if (style_ == TNodeTextStyle::Judging && !WholeSetupStones(rest.substr(0, close))) {
    frame.done = true;
    Cut(rest, "what follows the point is no setup stone (a colour letter B or W and two point letters)");
    return;
  }
  if (rest[0] == 'B' || rest[0] == 'W') {
    node->ShapeStr = rest.substr(0, close);
    frame.line->filterOfTheShapeStr(node->ShapeStr);
    rest = TrimView(rest.substr(close + 1));
  } else if (rest[0] == ']') {
    rest = TrimView(rest.substr(1));
  }
  if (!rest.empty() && rest[0] == ';') return;
  frame.node = node;
  frame.rest = rest;
}

std::optional<std::string_view> RecordTextReader::ReadTags(LineFrame& frame) {
  TSteps& line = *frame.line;
  TStepNode& node = *frame.node;
  std::string_view& rest = frame.rest;
  while (!rest.empty()) {
    // The judging style reads games: a move written after another's point, or any other text the
    // reader would pass over, would be a move lost, so only tags may follow the point there.
    if (style_ == TNodeTextStyle::Judging && rest != ";" && !TextIndex::StartsTag(rest)) {
      Cut(rest, "only tags may follow the point of a move (another move needs a node of its own, after \";\")");
      frame.done = true;
      break;
    }
    if (rest[0] != '<') {
      rest = TrimView(rest.substr(1));
      continue;
    }
    const std::string_view tag = rest;
    rest.remove_prefix(1);
    if (rest.empty()) break;
    const char letter = rest[0];
    if (letter == 'V') {
      rest.remove_prefix(1);
      const std::size_t blockEnd = index_.BlockEnd(At(tag));
      const std::size_t end = blockEnd == kNpos || blockEnd > At(rest) + rest.size() ? kNpos : blockEnd - At(rest);
      if (end == kNpos) {
        Cut(tag, "the variation block is not closed");
        frame.done = true;
        break;
      }
      const std::string_view content = TrimView(rest.substr(0, end >= 3 ? end - 3 : 0));  // before "/V>"
      rest = TrimView(rest.substr(end));
      TSubSteps& set = TSteps::EnsureSubSteps(node);
      if (!content.empty()) return content;
      FinishVariation(line, set);
      continue;
    }
    if (TextIndex::kTagLetters.find(letter) == kNpos) continue;  // skipped up to the next "<"
    const char closing[] = {'/', letter, '>', '\0'};
    const std::size_t closingAt = index_.Closing(letter, At(rest), At(rest) + rest.size());
    const std::size_t at = closingAt == kNpos ? kNpos : closingAt - At(rest);
    if (at == kNpos) {
      Cut(tag, std::string("the tag \"<") + letter + "\" is not closed by \"" + closing + "\"");
      frame.done = true;
      break;
    }
    std::string_view value = rest.substr(1, at - 1);
    if (letter == 'C') {
      if (!value.empty() && value[0] == ' ') value.remove_prefix(1);  // the comment is not trimmed
    } else {
      value = TrimView(value);
    }
    if (std::string error = ReadValue(line, node, letter, value); !error.empty()) {
      Cut(tag, std::move(error));
      frame.done = true;
      break;
    }
    rest = TrimView(rest.substr(at + 3));
  }
  frame.node = nullptr;
  return std::nullopt;
}

bool SetCommonNodeTag(TStepNode& node, char letter, std::string_view value) {
  switch (letter) {
    case 'C': node.Comment = value; return true;
    case 'G': node.chosenPointStr = value; return true;
    case 'T': node.GraphStr = value; return true;
    case 'A': {
      std::string audio(value);
      node.AudioStr = CutToken(audio, ' ');
      node.AudioLen = audio;
      return true;
    }
    case 'J': node.EmotionStr = value; return true;
    case 'N': node.AIANStr = value; return true;
    default: return false;
  }
}

std::string RecordTextReader::ReadValue(TSteps& line, TStepNode& node, char letter, std::string_view value) {
  if (SetCommonNodeTag(node, letter, value)) {
    if (letter == 'T') line.filterOfTheShapeStr(node.GraphStr);
    return {};
  }
  switch (letter) {
    case 'P': node.xuanzeStr = value; break;  // the AI-step id and the choice text share P
    case 'E': {
      const auto verdict = ParseNumber<std::uint8_t>(value);
      if (!verdict) return "the verdict \"" + std::string(value) + "\" is not a number from 0 to 255";
      node.NodeEnd = static_cast<TNodeEndType>(*verdict);
      break;
    }
    case 'D': {
      const auto offset = ParseNumber<std::uint32_t>(value);
      if (!offset) return "the drawing offset \"" + std::string(value) + "\" is not a number";
      node.DrawThingsURI = *offset;
      if (const auto block = DrawingBlockAt(buffer_, *offset)) node.GetDrawingDataFromBuffer(*block);
      break;
    }
    default: break;
  }
  return {};
}

TTextReading ReadSetText(TSubSteps& set, std::string_view text, std::string_view buffer, TNodeTextStyle style,
                         std::size_t mostMoves) {
  return RecordTextReader(text, buffer, style, mostMoves).ReadSet(set);
}

TTextReading ReadLineText(TSteps& line, std::string_view text, std::string_view buffer, TNodeTextStyle style,
                          std::size_t mostMoves) {
  return RecordTextReader(text, buffer, style, mostMoves).ReadLine(line);
}

TStepNode* AddStep(TSubSteps& set, std::string_view inStep, std::string_view buffer, TNodeTextStyle style) {
  return ReadSetText(set, inStep, buffer, style).last;
}

TStepNode* AddStep(TSteps& line, std::string_view inStep, std::string_view buffer, TNodeTextStyle style) {
  return ReadLineText(line, inStep, buffer, style).last;
}

}  // namespace qz
