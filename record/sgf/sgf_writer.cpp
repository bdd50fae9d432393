#include "record/sgf/sgf_writer.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>
#include <variant>
#include <vector>

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "record/game/alias_qipu.h"
#include "record/record_error.h"
#include "record/rules/rules_board.h"

namespace qz {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kItemSize = 3;  // head character, column letter, row letter
constexpr int kDefaultBoardSize = 19;
constexpr char kPassLetter = 'W';     // the letter of the record's pass point "WW"
constexpr char kPassSgfLetter = 't';  // its SGF letter, as in the "tt" of older files

// The two SGF letters of a point given by its board letters; none when either has none.
std::optional<std::array<char, 2>> SgfPoint(char column, char row, int size) {
  const std::optional<char> c = BoardLetterToSgfLetter(column);
  const std::optional<char> r = BoardRowToSgfLetter(row, size);
  if (!c || !r) return std::nullopt;
  return std::array{*c, *r};
}

std::optional<std::array<char, 2>> SgfPointOfIndices(int column, int row) {
  const std::optional<char> c = SgfLetterOfIndex(column);
  const std::optional<char> r = SgfLetterOfIndex(row);
  if (!c || !r) return std::nullopt;
  return std::array{*c, *r};
}

void AppendValue(std::string& list, std::array<char, 2> point) {
  list += '[';
  list.append(point.data(), point.size());
  list += ']';
}

char UpperCase(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// The black and white setup stones of one node, each point once: the first stone named on a
// point is the one the rules board keeps when the node is played, so later ones are left out.
class SetupLists {
 public:
  void Add(std::uint8_t colour, std::optional<std::array<char, 2>> point) {
    if (Claim(point)) AppendValue(colour == 1 ? black_ : white_, *point);
  }

  // Keeps every later stone off a point that holds something else (a move).
  void Exclude(std::optional<std::array<char, 2>> point) { Claim(point); }

  // Adds setup items; their text is read upper-cased, items of another colour are skipped.
  void AddItems(std::string_view items, int size) {
    for (std::size_t i = 0; i + kItemSize <= items.size(); i += kItemSize) {
      const char colour = UpperCase(items[i]);
      if (colour != 'B' && colour != 'W') continue;
      Add(colour == 'B' ? 1 : 2, SgfPoint(UpperCase(items[i + 1]), UpperCase(items[i + 2]), size));
    }
  }

  [[nodiscard]] std::string Text() const {
    std::string text;
    if (!black_.empty()) text += "AB" + black_;
    if (!white_.empty()) text += "AW" + white_;
    return text;
  }

 private:
  // Marks the point taken; false when there is none or it was taken before.
  bool Claim(std::optional<std::array<char, 2>> point) {
    if (!point) return false;
    const std::size_t bit = static_cast<std::size_t>(((*point)[0] - 'a') * 26 + ((*point)[1] - 'a'));
    if (seen_.test(bit)) return false;
    seen_.set(bit);
    return true;
  }

  std::bitset<26 * 26> seen_;
  std::string black_;
  std::string white_;
};

// The handicap stones the rules board places for count stones on a size-line board, so that
// the file shows what the board view shows, in the order of the 19-line layout: with a the near
// and b the far corner line and h the middle line, bb aa ba ab ah bh hb ha hh.
std::vector<std::array<char, 2>> HandicapStones(int size, int count) {
  std::vector<std::array<char, 2>> stones;
  if (size < 1 || size > kMaxBoardSize) return stones;  // no rules board of that size
  TaliasRealBoard board(size);
  board.inStep(count, kHandicapRow, 1, kReplayWay);
  std::vector<std::pair<int, int>> placed;
  int a = size;
  int b = -1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (board.At(x, y) != 0) {
        placed.emplace_back(x, y);
        a = std::min(a, x);
        b = std::max(b, x);
      }
  if (placed.empty()) return stones;
  const int h = (a + b) / 2;
  const std::pair<int, int> order[] = {{b, b}, {a, a}, {b, a}, {a, b}, {a, h}, {b, h}, {h, b}, {h, a}, {h, h}};
  const auto take = [&](std::pair<int, int> point) {
    const auto at = std::find(placed.begin(), placed.end(), point);
    if (at == placed.end()) return;
    stones.push_back({static_cast<char>('a' + point.first), static_cast<char>('a' + point.second)});
    placed.erase(at);
  };
  for (const auto& point : order) take(point);
  // Any stone of another layout still follows, so the file always holds what the board shows.
  while (!placed.empty()) take(placed.front());
  return stones;
}

// Comment and marks of a node.
std::string Annotations(const TStepNode& node, int size) {
  std::string text;
  const std::string comment = Trim(node.Comment);
  if (!comment.empty()) text += "C[" + EscapeSgfText(comment) + "]";
  if (!node.GraphStr.empty()) text += GraphToSgfMarks(node.GraphStr, size);
  return text;
}

// The setup stones of a node that also holds a move, as an SGF node of their own to write just
// before the move's ("AB[..]AW[..];"): setup and move properties never share an SGF node, and
// readers place setup stones before the move, which then captures as it did in the record. A
// stone on the move's own point is left out: the board keeps the move there. Empty without
// setup stones.
std::string SetupNodeBeforeMove(const TStepNode& node, int size, std::optional<std::array<char, 2>> movePoint) {
  SetupLists setup;
  setup.Exclude(movePoint);
  setup.AddItems(node.ShapeStr, size);
  const std::string text = setup.Text();
  return text.empty() ? text : text + ";";
}

// The node's properties without the leading ";": its move, handicap or setup stones, then
// comment and marks; a move with setup stones is preceded by a node holding them.
std::string NodeProperties(const TStepNode& node, int size, TNodeTextStyle style) {
  const char colourLetter = node.GetColor() == 1 ? 'B' : 'W';
  const std::uint8_t colour = node.GetColor() == 1 ? 1 : 2;
  const int x = node.XValue();
  const int y = node.YValue();
  std::string stones;
  if (y == PassRow(style)) {
    stones = SetupNodeBeforeMove(node, size, std::nullopt) + colourLetter + "[]";
  } else if (y == kHandicapRow) {
    SetupLists setup;
    const auto handicap = HandicapStones(size, x);
    for (const auto& point : handicap) setup.Add(colour, point);
    setup.AddItems(node.ShapeStr, size);
    stones = (handicap.empty() ? std::string() : "HA[" + std::to_string(x) + "]") + setup.Text();
  } else if (y > kLastPointRow) {
    // The other marker rows hold no stone.
    SetupLists setup;
    setup.AddItems(node.ShapeStr, size);
    stones = setup.Text();
  } else if (const auto point = SgfPointOfIndices(x, y)) {
    stones = SetupNodeBeforeMove(node, size, point) + colourLetter;
    AppendValue(stones, *point);
  } else {
    // A point without SGF letters: only the setup stones can be written.
    stones = ShapeToSgfSetup(node.ShapeStr, size);
  }
  return stones + Annotations(node, size);
}

// Writes move trees without recursion, since variations may nest as deep as an imported file
// did. A work list holds what is left to write, the next piece last.
class TreeWriter {
 public:
  TreeWriter(int size, TNodeTextStyle style) : size_(size), style_(style) {}

  // The nodes from start on (followLine), or start alone, as SaveToSGFFormatString writes them.
  std::string Write(const TStepNode& start, bool followLine) {
    out_.clear();
    work_.assign(1, Nodes{&start, followLine});
    while (!work_.empty()) {
      const Item item = work_.back();
      work_.pop_back();
      if (const auto* nodes = std::get_if<Nodes>(&item)) {
        WriteNode(*nodes);
      } else if (const auto* group = std::get_if<Group>(&item)) {
        out_ += kLineBreak;
        out_ += '(';
        work_.emplace_back(Close{out_.size()});
        work_.emplace_back(Nodes{group->head, true});
      } else {
        const std::size_t start = std::get<Close>(item).contentStart;
        if (out_.size() == start)
          out_.resize(start - kLineBreak.size() - 1);  // a sub-tree without nodes is left out
        else
          out_ += ')';
      }
    }
    return std::move(out_);
  }

 private:
  struct Nodes {
    const TStepNode* node;
    bool followLine;
  };
  // CR LF "(" the nodes from head on ")"; left out when they write nothing.
  struct Group {
    const TStepNode* head;
  };
  struct Close {
    std::size_t contentStart;
  };
  using Item = std::variant<Nodes, Group, Close>;

  void WriteNode(const Nodes& item) {
    const TStepNode& node = *item.node;
    const std::string properties = NodeProperties(node, size_, style_);
    const TSubSteps* variations = node.HasVariations() ? node.SubSteps() : nullptr;
    if (!properties.empty() || variations != nullptr) {
      out_ += ';';
      out_ += properties;
    }
    if (variations != nullptr) {
      // The rest of the line comes first, so that readers following first branches stay on it.
      for (int i = variations->Count(); i-- > 0;)
        if (const TStepNode* head = variations->Item(i)->HeadNode()) work_.emplace_back(Group{head});
      if (node.nextNode() != nullptr) work_.emplace_back(Group{node.nextNode()});
    } else if (item.followLine && node.nextNode() != nullptr) {
      work_.emplace_back(Nodes{node.nextNode(), true});
    }
  }

  int size_;
  TNodeTextStyle style_;
  std::string out_;
  std::vector<Item> work_;
};

// The root node's properties beyond the header: the header texts as game information, then the
// start position (the initial node's setup stones, comment and marks).
std::string RootProperties(const TAliasQipu& record, int size) {
  std::string text;
  const std::pair<const char*, const std::string*> info[] = {
      {"PB", &record.BPlayer},   {"PW", &record.WPlayer},       {"EV", &record.MatchName},
      {"DT", &record.MatchTime}, {"RE", &record.MatchResult},   {"PC", &record.MatchLocation},
      {"AN", &record.CommentBy}, {"CP", &record.CopyRight}};
  for (const auto& [id, value] : info) {
    const std::string trimmed = Trim(*value);
    if (!trimmed.empty()) text += std::string(id) + "[" + EscapeSgfText(trimmed) + "]";
  }
  SetupLists setup;
  setup.AddItems(record.InitStep().ShapeStr, size);
  return text + setup.Text() + Annotations(record.InitStep(), size);
}

// The SGF text of a record: the first top-level line opens the game tree whose root carries
// the header, every further line follows as a game tree of its own.
std::string RecordSgf(const TAliasQipu& record, bool withGameType) {
  const int size = record.BoardSize > 0 ? record.BoardSize : kDefaultBoardSize;
  const std::string lines = SaveToSGFFormatString(record.Content(), size, record.TextStyle());
  const std::string rest = RootProperties(record, size);
  if (lines.empty() && rest.empty()) return {};
  std::string root = ";CA[utf-8]SZ[" + std::to_string(size) + "]";
  if (withGameType) root += "QZGT[" + std::to_string(static_cast<int>(record.QipuType)) + "]";
  root += rest;
  if (lines.empty()) return "(" + root + ")";
  return "(" + root + std::string(kLineBreak) + lines.substr(1);
}

}  // namespace

std::optional<char> SgfLetterOfIndex(int index) {
  if (index < 1 || index > kMaxBoardSize) return std::nullopt;
  return static_cast<char>('a' + index - 1);
}

std::optional<char> BoardLetterToSgfLetter(char letter) {
  if (UpperCase(letter) == kPassLetter) return kPassSgfLetter;
  const int index = BoardLetterToIndex(letter);
  return index == 0 ? std::nullopt : SgfLetterOfIndex(index);
}

std::optional<char> BoardRowToSgfLetter(char letter, int /*inSize*/) { return BoardLetterToSgfLetter(letter); }

std::string EscapeSgfText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    if (ch == '\\' || ch == ']') out += '\\';
    out += ch;
  }
  return out;
}

std::string HandicapSetupSgf(int size, int count) {
  SetupLists setup;
  for (const auto& point : HandicapStones(size, count)) setup.Add(1, point);
  return setup.Text();
}

std::string ShapeToSgfSetup(std::string_view items, int size) {
  SetupLists setup;
  setup.AddItems(items, size);
  return setup.Text();
}

std::string GraphToSgfMarks(std::string_view GraphStr, int size) {
  struct MarkList {
    char kind;
    const char* id;
    std::string points;
  };
  std::array<MarkList, 5> lists{{{'0', "CR", {}}, {'1', "TR", {}}, {'3', "MA", {}}, {'4', "SQ", {}}, {'a', "LB", {}}}};
  MarkList& labels = lists.back();
  for (std::size_t i = 0; i + kItemSize <= GraphStr.size(); i += kItemSize) {
    const char kind = GraphStr[i];
    const auto point = SgfPoint(GraphStr[i + 1], GraphStr[i + 2], size);
    if (!point) continue;
    if (kind >= 'a' && kind <= 'z') {
      labels.points += '[';
      labels.points.append(point->data(), point->size());
      labels.points += ':';
      labels.points += UpperCase(kind);
      labels.points += ']';
      continue;
    }
    for (std::size_t k = 0; k + 1 < lists.size(); ++k)
      if (lists[k].kind == kind) AppendValue(lists[k].points, *point);
  }
  std::string text;
  for (const MarkList& list : lists)
    if (!list.points.empty()) text += list.id + list.points;
  return text;
}

std::string SaveToSGFFormatString(const TStepNode& node, int inSize, TNodeTextStyle style) {
  return TreeWriter(inSize, style).Write(node, false);
}

std::string SaveToSGFFormatString(const TSteps& line, int inSize, TNodeTextStyle style) {
  const TStepNode* head = line.HeadNode();
  return head == nullptr ? std::string() : TreeWriter(inSize, style).Write(*head, true);
}

std::string SaveToSGFFormatString(const TSubSteps& set, int inSize, TNodeTextStyle style) {
  if (set.CurrentSub() == nullptr) return {};
  std::string text;
  for (int i = 0; i < set.Count(); ++i) {
    const std::string line = SaveToSGFFormatString(*set.Item(i), inSize, style);
    if (line.empty()) continue;  // "()" is no game tree: readers would refuse the whole file
    if (!text.empty()) text += kLineBreak;
    text += "(" + line + ")";
  }
  return text;
}

std::string TAliasQipu::SaveToSGFString() const { return RecordSgf(*this, false); }

void TAliasQipu::SaveToSgfFile(const std::filesystem::path& FileName) const {
  const std::string text = std::string(kUtf8ByteOrderMark) + RecordSgf(*this, true) + std::string(kLineBreak);
  try {
    ReplaceFile(FileName, text);
  } catch (const PlatformError& error) {
    throw RecordError(error.what());
  }
}

}  // namespace qz
