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
#include "record/rules/main_line_replay.h"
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

  // "AB" and the black points, "AW" and the white ones, those of firstColour first.
  [[nodiscard]] std::string Text(std::uint8_t firstColour = 1) const {
    std::string black = black_.empty() ? std::string() : "AB" + black_;
    std::string white = white_.empty() ? std::string() : "AW" + white_;
    return firstColour == 1 ? black + white : white + black;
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

// Whether a node has setup stones beside a stone of its own on a point.
bool HasStoneWithSetup(const TStepNode& node) {
  return !node.ShapeStr.empty() && node.XValue() >= 1 && node.YValue() >= 1 && node.YValue() <= kLastPointRow;
}

// Plays a node on board as the record replays it and tells whether that takes stones off the
// board: a capture by its own stone or by one of its setup stones, or a stone of it left without
// a liberty (on an empty point a replayed stone always stands, so one of the node's points that
// was empty and is empty again lost its stone).
bool PlayTakesStonesOff(const TStepNode& node, TaliasRealBoard& board) {
  const StoneGrid before = board.Grid();
  PlayNode(node, board);
  const StoneGrid& after = board.Grid();
  for (int y = 0; y < before.Side(); ++y)
    for (int x = 0; x < before.Side(); ++x)
      if (before.At(x, y) != kEmptyPoint && after.At(x, y) == kEmptyPoint) return true;
  const auto placedAndLost = [&](int x, int y) {
    return before.OnBoard(x, y) && before.At(x, y) == kEmptyPoint && after.At(x, y) == kEmptyPoint;
  };
  if (placedAndLost(node.XValue() - 1, node.YValue() - 1)) return true;
  for (std::size_t i = 0; i + kItemSize <= node.ShapeStr.size(); i += kItemSize)
    if (placedAndLost(BoardLetterToIndex(node.ShapeStr[i + 1]) - 1, BoardLetterToIndex(node.ShapeStr[i + 2]) - 1))
      return true;
  return false;
}

// The node's properties without the leading ";": its move, handicap or setup stones, then
// comment and marks. A node whose own stone comes with setup stones is a node of setup stones,
// the first of them its own (as the SGF import makes it): all are written as setup stones, with
// no move. Only when the record's replay of it takes stones off the board, which setup stones
// never do in SGF, is its own stone a move that must capture: its setup stones are then written
// as a node of their own just before it (readers place a node's setup stones before its move,
// and setup and move properties never share a node), leaving out one on the move's point. A
// pass with setup stones is preceded by such a node as well.
std::string NodeProperties(const TStepNode& node, int size, TNodeTextStyle style, bool takesStonesOff) {
  const char colourLetter = node.GetColor() == 1 ? 'B' : 'W';
  const std::uint8_t colour = node.GetColor() == 1 ? 1 : 2;
  const int x = node.XValue();
  const int y = node.YValue();
  const auto setupBefore = [&](std::optional<std::array<char, 2>> movePoint) {
    SetupLists setup;
    setup.Exclude(movePoint);
    setup.AddItems(node.ShapeStr, size);
    const std::string text = setup.Text();
    return text.empty() ? text : text + ";";
  };
  std::string stones;
  if (y == PassRow(style)) {
    stones = setupBefore(std::nullopt) + colourLetter + "[]";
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
    if (node.ShapeStr.empty() || takesStonesOff) {
      stones = setupBefore(point) + colourLetter;
      AppendValue(stones, *point);
    } else {
      // The own stone's colour first, so that a reader makes it the node's point again.
      SetupLists setup;
      setup.Add(colour, point);
      setup.AddItems(node.ShapeStr, size);
      stones = setup.Text(colour);
    }
  } else {
    // A point without SGF letters: only the setup stones can be written.
    stones = ShapeToSgfSetup(node.ShapeStr, size);
  }
  return stones + Annotations(node, size);
}

// Writes move trees without recursion, since variations may nest as deep as an imported file
// did. A work list holds what is left to write, the next piece last. A tree that holds a stone
// with setup stones is replayed on a rules board as it is written, so that such a node's replay
// can be told (NodeProperties); each line starts from the position it branches from.
class TreeWriter {
 public:
  // startSetup: the setup items of the record's start position, below every top-level line.
  TreeWriter(int size, TNodeTextStyle style, std::string_view startSetup = {})
      : size_(size), style_(style), startSetup_(startSetup) {}

  // The nodes from start on (followLine), or start alone, as SaveToSGFFormatString writes them.
  std::string Write(const TStepNode& start, bool followLine) {
    out_.clear();
    board_.reset();
    positions_.clear();
    if (HoldsStoneWithSetup(start, followLine)) board_ = PositionBefore(start);
    work_.assign(1, Nodes{&start, followLine});
    while (!work_.empty()) {
      const Item item = work_.back();
      work_.pop_back();
      if (const auto* nodes = std::get_if<Nodes>(&item)) {
        WriteNode(*nodes);
      } else if (const auto* group = std::get_if<Group>(&item)) {
        if (board_) {
          board_ = positions_.back();
          if (group->lastOfNode) positions_.pop_back();
        }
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
  // CR LF "(" the nodes from head on ")"; left out when they write nothing. When the tree is
  // replayed, the position before head is the last of positions_, and the last group of a node
  // to be written gives it up.
  struct Group {
    const TStepNode* head;
    bool lastOfNode;
  };
  struct Close {
    std::size_t contentStart;
  };
  using Item = std::variant<Nodes, Group, Close>;

  // Whether a node written from start holds a stone with setup stones; the nodes are those
  // WriteNode reaches.
  static bool HoldsStoneWithSetup(const TStepNode& start, bool followLine) {
    std::vector<Nodes> work{{&start, followLine}};
    while (!work.empty()) {
      const Nodes item = work.back();
      work.pop_back();
      const TStepNode& node = *item.node;
      if (HasStoneWithSetup(node)) return true;
      const TSubSteps* variations = node.HasVariations() ? node.SubSteps() : nullptr;
      if (variations != nullptr)
        for (int i = 0; i < variations->Count(); ++i)
          if (const TStepNode* head = variations->Item(i)->HeadNode()) work.push_back({head, true});
      if ((variations != nullptr || item.followLine) && node.nextNode() != nullptr)
        work.push_back({node.nextNode(), true});
    }
    return false;
  }

  // The position before node: the start position, then every node on the way from the top of
  // its tree.
  TaliasRealBoard PositionBefore(const TStepNode& node) const {
    std::vector<const TStepNode*> path;
    for (const TStepNode* at = &node;;) {
      const TStepNode* before = at->preNode();
      if (before == nullptr && at->parent() != nullptr) before = at->parent()->parent();
      if (before == nullptr) break;
      path.push_back(before);
      at = before;
    }
    TaliasRealBoard board(size_);
    PlaySetup(startSetup_, board);
    for (auto at = path.rbegin(); at != path.rend(); ++at) PlayNode(**at, board);
    return board;
  }

  void WriteNode(const Nodes& item) {
    const TStepNode& node = *item.node;
    bool takesStonesOff = false;
    if (board_) {
      if (HasStoneWithSetup(node))
        takesStonesOff = PlayTakesStonesOff(node, *board_);
      else
        PlayNode(node, *board_);
    }
    const std::string properties = NodeProperties(node, size_, style_, takesStonesOff);
    const TSubSteps* variations = node.HasVariations() ? node.SubSteps() : nullptr;
    if (!properties.empty() || variations != nullptr) {
      out_ += ';';
      out_ += properties;
    }
    if (variations != nullptr) {
      // The rest of the line comes first, so that readers following first branches stay on it.
      // The groups of a node are written one after another, each completely (with the groups
      // below it) before the next: the positions they start from form a stack.
      const std::size_t before = work_.size();
      for (int i = variations->Count(); i-- > 0;)
        if (const TStepNode* head = variations->Item(i)->HeadNode()) work_.emplace_back(Group{head, work_.size() == before});
      if (node.nextNode() != nullptr) work_.emplace_back(Group{node.nextNode(), work_.size() == before});
      if (board_ && work_.size() > before) positions_.push_back(*board_);
    } else if (item.followLine && node.nextNode() != nullptr) {
      work_.emplace_back(Nodes{node.nextNode(), true});
    }
  }

  int size_;
  TNodeTextStyle style_;
  std::string_view startSetup_;
  std::optional<TaliasRealBoard> board_;  // the position after the nodes written, when replayed
  std::vector<TaliasRealBoard> positions_;  // where the groups still to write start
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

// SaveToSGFFormatString of a set, its lines starting from the position of the setup items
// startSetup.
std::string SetSgf(const TSubSteps& set, int size, TNodeTextStyle style, std::string_view startSetup) {
  if (set.CurrentSub() == nullptr) return {};
  TreeWriter writer(size, style, startSetup);
  std::string text;
  for (int i = 0; i < set.Count(); ++i) {
    const TStepNode* head = set.Item(i)->HeadNode();
    const std::string line = head == nullptr ? std::string() : writer.Write(*head, true);
    if (line.empty()) continue;  // "()" is no game tree: readers would refuse the whole file
    if (!text.empty()) text += kLineBreak;
    text += "(" + line + ")";
  }
  return text;
}

// The SGF text of a record: the first top-level line opens the game tree whose root carries
// the header, every further line follows as a game tree of its own.
std::string RecordSgf(const TAliasQipu& record, bool withGameType) {
  const int size = record.BoardSize > 0 ? record.BoardSize : kDefaultBoardSize;
  const std::string lines = SetSgf(record.Content(), size, record.TextStyle(), record.InitStep().ShapeStr);
  const std::string rest = RootProperties(record, size);
  // An empty record still gives a game tree of its board: a file without one is no SGF, which
  // readers refuse (or worse), and the board size would be lost.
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
  return SetSgf(set, inSize, style, {});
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
