#include "record/text/record_text_reader.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "platform/text.h"
#include "record/text/angle_blocks.h"
#include "record/tree/drawing_buffer.h"
#include "record/tree/move_text.h"

namespace qz {
namespace {

constexpr std::size_t kNpos = std::string_view::npos;
constexpr std::size_t kPointTextSize = 4;  // colour letter, "[", two point characters

// A decimal number that fits T, or none.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One piece of a top-level text: the text of a line and its kind.
struct TopLevelPiece {
  TListType kind;
  std::string_view text;
};

}  // namespace

// Friend of the tree classes: reads texts into lines and sets.
class RecordTextReader {
 public:
  RecordTextReader(std::string_view buffer, TNodeTextStyle style) : buffer_(buffer), style_(style) {}

  TStepNode* ReadSet(TSubSteps& set, std::string_view text, int depth);
  TStepNode* ReadLine(TSteps& line, std::string_view text, int depth);

 private:
  bool ReadNode(TSteps& line, std::string_view text, int depth, TStepNode*& last);
  bool ReadTags(TSteps& line, TStepNode& node, std::string_view rest, int depth);
  bool ReadValue(TSteps& line, TStepNode& node, char letter, std::string_view value);
  TStepNode* ReadTopLevel(TSubSteps& set, const std::vector<TopLevelPiece>& pieces, int depth);

  std::string_view buffer_;
  TNodeTextStyle style_;
};

namespace {

// Splits a top-level text at its "<M …/M>" and "<R …/R>" blocks (found outside every other
// block) into the pieces of its lines, in text order; the text between blocks is a main line.
// Returns false when the text has no such block. A block that never closes or closes with
// another marker ends the pieces before it.
bool SplitTopLevel(std::string_view text, std::vector<TopLevelPiece>& pieces) {
  bool found = false;
  int depth = 0;
  std::size_t plainStart = 0;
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
    if (end == kNpos || end - i < 5 || !text.substr(i, end - i).ends_with(closing)) return true;
    const TListType kind = letter == 'M' ? TListType::tlMainSolve : TListType::tlRef;
    pieces.push_back({kind, text.substr(i + 2, end - i - 5)});
    plainStart = end;
    i = end - 1;
  }
  if (found) pieces.push_back({TListType::tlMain, text.substr(plainStart)});
  return found;
}

}  // namespace

TStepNode* RecordTextReader::ReadSet(TSubSteps& set, std::string_view text, int depth) {
  text = TrimView(text);
  if (text.empty()) return nullptr;
  std::vector<TopLevelPiece> pieces;
  if (!set.parent() && SplitTopLevel(text, pieces)) return ReadTopLevel(set, pieces, depth);
  TSteps& line = set.InsertLineAfterCurrent();
  TStepNode* last = ReadLine(line, text, depth);
  set.TakeCurrentLine();
  return last;
}

TStepNode* RecordTextReader::ReadTopLevel(TSubSteps& set, const std::vector<TopLevelPiece>& pieces,
                                          int depth) {
  set.Clear();
  TSteps* first = nullptr;
  TSteps* main = nullptr;
  TStepNode* firstLast = nullptr;
  TStepNode* mainLast = nullptr;
  for (const TopLevelPiece& piece : pieces) {
    if (piece.kind == TListType::tlMain && TrimView(piece.text).empty()) continue;
    TSteps& line = set.AddItem();
    line.selfType = piece.kind;
    TStepNode* last = ReadLine(line, piece.text, depth);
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

TStepNode* RecordTextReader::ReadLine(TSteps& line, std::string_view text, int depth) {
  text = TrimView(text);
  TStepNode* last = nullptr;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t end = FindNodeEnd(text, pos);
    if (end == kNpos) break;  // a last node without ";" is not read
    const std::string_view nodeText = TrimView(text.substr(pos, end + 1 - pos));
    pos = end + 1;
    if (!ReadNode(line, nodeText, depth, last)) break;
  }
  return last;
}

bool RecordTextReader::ReadNode(TSteps& line, std::string_view text, int depth, TStepNode*& last) {
  const auto move = ParseMoveText(text, style_);
  if (!move) return false;
  TStepNode* node = line.AddStep(move->x, move->y, move->color);
  if (!node) return false;
  last = node;

  std::string_view rest = TrimView(text.substr(kPointTextSize));
  if (rest.empty() || rest.find(']') == kNpos) return false;
  if (rest[0] == 'B' || rest[0] == 'W') {
    const std::size_t close = rest.find(']');
    node->ShapeStr = rest.substr(0, close);
    line.filterOfTheShapeStr(node->ShapeStr);
    rest = TrimView(rest.substr(close + 1));
  } else if (rest[0] == ']') {
    rest = TrimView(rest.substr(1));
  }
  if (!rest.empty() && rest[0] == ';') return true;
  return ReadTags(line, *node, rest, depth);
}

bool RecordTextReader::ReadTags(TSteps& line, TStepNode& node, std::string_view rest, int depth) {
  while (!rest.empty()) {
    if (rest[0] != '<') {
      rest = TrimView(rest.substr(1));
      continue;
    }
    rest.remove_prefix(1);
    if (rest.empty()) break;
    const char letter = rest[0];
    if (letter == 'V') {
      rest.remove_prefix(1);
      const std::size_t end = FindBlockEnd(rest, 0);
      if (end == kNpos || depth >= kMaxVariationDepth) return false;
      const std::string_view content = rest.substr(0, end >= 3 ? end - 3 : 0);  // before "/V>"
      rest = TrimView(rest.substr(end));
      TSubSteps& set = TSteps::EnsureSubSteps(node);
      ReadSet(set, content, depth + 1);
      // A block whose content yields no node adds no line: an empty variation has no meaning.
      if (set.CurrentSub() && set.CurrentSub()->Count() == 0) set.DeleteItem(set.CurrentSub());
      line.box_.WidenBySet(set.Box());
      continue;
    }
    if (std::string_view("CGTAJNPED").find(letter) == kNpos) continue;  // skipped up to the next "<"
    const char closing[] = {'/', letter, '>', '\0'};
    const std::size_t at = rest.find(closing);
    if (at == kNpos) return false;
    std::string_view value = rest.substr(1, at - 1);
    if (letter == 'C') {
      if (!value.empty() && value[0] == ' ') value.remove_prefix(1);  // the comment is not trimmed
    } else {
      value = TrimView(value);
    }
    if (!ReadValue(line, node, letter, value)) return false;
    rest = TrimView(rest.substr(at + 3));
  }
  return true;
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

bool RecordTextReader::ReadValue(TSteps& line, TStepNode& node, char letter, std::string_view value) {
  if (SetCommonNodeTag(node, letter, value)) {
    if (letter == 'T') line.filterOfTheShapeStr(node.GraphStr);
    return true;
  }
  switch (letter) {
    case 'P': node.xuanzeStr = value; break;  // the AI-step id and the choice text share P
    case 'E': {
      const auto verdict = ParseNumber<std::uint8_t>(value);
      if (!verdict) return false;
      node.NodeEnd = static_cast<TNodeEndType>(*verdict);
      break;
    }
    case 'D': {
      const auto offset = ParseNumber<std::uint32_t>(value);
      if (!offset) return false;
      node.DrawThingsURI = *offset;
      if (const auto block = DrawingBlockAt(buffer_, *offset)) node.GetDrawingDataFromBuffer(*block);
      break;
    }
    default: break;
  }
  return true;
}

TStepNode* AddStep(TSubSteps& set, std::string_view inStep, std::string_view buffer, TNodeTextStyle style) {
  return RecordTextReader(buffer, style).ReadSet(set, inStep, 0);
}

TStepNode* AddStep(TSteps& line, std::string_view inStep, std::string_view buffer, TNodeTextStyle style) {
  return RecordTextReader(buffer, style).ReadLine(line, inStep, 0);
}

}  // namespace qz
