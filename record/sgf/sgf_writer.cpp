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
// Points to be emptied follow them.
class SetupLists {
 public:
  void Add(std::uint8_t colour, std::optional<std::array<char, 2>> point) {
    if (Claim(point)) AppendValue(colour == 1 ? black_ : white_, *point);
  }

  void AddEmpty(std::optional<std::array<char, 2>> point) {
    if (Claim(point)) AppendValue(empty_, *point);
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

  // "AB" and the black points, "AW" and the white ones, those of firstColour first; then "AE"
  // and the points to be emptied.
  [[nodiscard]] std::string Text(std::uint8_t firstColour = 1) const {
    std::string black = black_.empty() ? std::string() : "AB" + black_;
    std::string white = white_.empty() ? std::string() : "AW" + white_;
    std::string text = firstColour == 1 ? black + white : white + black;
    if (!empty_.empty()) text += "AE" + empty_;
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
  std::string empty_;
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

// Whether a node has setup stones beside a stone of its own on a point or beside a pass: how
// such a node is written follows from what its replay does on the board.
bool HasSetupAtStoneOrPass(const TStepNode& node, TNodeTextStyle style) {
  if (node.ShapeStr.empty()) return false;
  const int y = node.YValue();
  return y == PassRow(style) || (node.XValue() >= 1 && y >= 1 && y <= kLastPointRow);
}

// The 0-based board point of a column and a row letter; none for letters of no point.
std::optional<std::pair<int, int>> ItemPoint(char column, char row) {
  const int x = BoardLetterToIndex(column);
  const int y = BoardLetterToIndex(row);
  if (x < 1 || y < 1) return std::nullopt;
  return std::pair{x - 1, y - 1};
}

// A rules board on which stones can also be put as SGF puts setup stones: over whatever stands
// on the point, capturing nothing.
class SetupBoard : public TaliasRealBoard {
 public:
  explicit SetupBoard(const StoneGrid& position) : TaliasRealBoard(position.Side()) { grid_ = position; }
  void Put(int x, int y, std::uint8_t colour) {
    if (grid_.OnBoard(x, y)) grid_.Set(x, y, colour);
  }
};

// Whether a point that held a stone before is empty after.
bool TakesStonesOff(const StoneGrid& before, const StoneGrid& after) {
  for (int y = 0; y < before.Side(); ++y)
    for (int x = 0; x < before.Side(); ++x)
      if (before.At(x, y) != kEmptyPoint && after.At(x, y) == kEmptyPoint) return true;
  return false;
}

// Whether a stone of colour at the 0-based point, played alone on position as the replay plays
// it, takes stones off the board.
bool CapturesAlone(const StoneGrid& position, int x, int y, std::uint8_t colour) {
  SetupBoard board(position);
  return board.inStep(x, y, colour, kReplayWay) && TakesStonesOff(position, board.Grid());
}

// The setup properties that give what replaying a node changed on the board, from before to
// after: AB and AW for the points the node left with a stone they did not hold, in the order
// the node names them (the colour of the first of them first), and AE for the points whose
// stone it took off. A setup stone the replay refused (its point occupied) or took off again is
// not written, since no setup stone captures in SGF and each covers what stands on its point.
// The SGF import makes the first point written the node's own stone again; when that stone
// takes the stones of an emptied point beside it, the import marks it as a setup stone, so the
// node read back is written the same way again.
std::string SetupChange(const TStepNode& node, const StoneGrid& before, const StoneGrid& after) {
  std::vector<std::pair<int, int>> points;
  const auto take = [&](std::optional<std::pair<int, int>> point) {
    if (!point || !after.OnBoard(point->first, point->second)) return;
    const std::uint8_t colour = after.At(point->first, point->second);
    if (colour != kEmptyPoint && colour != before.At(point->first, point->second)) points.push_back(*point);
  };
  if (node.XValue() >= 1 && node.YValue() >= 1 && node.YValue() <= kLastPointRow)
    take(std::pair{node.XValue() - 1, node.YValue() - 1});
  for (std::size_t i = 0; i + kItemSize <= node.ShapeStr.size(); i += kItemSize)
    take(ItemPoint(node.ShapeStr[i + 1], node.ShapeStr[i + 2]));
  SetupLists setup;
  for (const auto& [x, y] : points) setup.Add(after.At(x, y), SgfPointOfIndices(x + 1, y + 1));
  for (int y = 0; y < before.Side(); ++y)
    for (int x = 0; x < before.Side(); ++x)
      if (before.At(x, y) != kEmptyPoint && after.At(x, y) == kEmptyPoint) setup.AddEmpty(SgfPointOfIndices(x + 1, y + 1));
  return setup.Text(points.empty() ? 1 : after.At(points.front().first, points.front().second));
}

// Whether a node whose own stone captures when the record's replay plays it (before its setup
// stones) reads the same in SGF as a move after a node of its setup stones, the one on the
// move's point left out: put first on empty points (covering no stone, which SGF would take
// off without a capture), then the move with its captures must leave what the replay left. A
// setup stone of its own colour on its own point makes it a node of setup stones (the form the
// SGF import gives a lone one, or one beside a point its node empties), never a move.
bool ReadsAsMoveAfterSetup(const TStepNode& node, const StoneGrid& before, const StoneGrid& after) {
  const int x = node.XValue() - 1;
  const int y = node.YValue() - 1;
  const std::uint8_t colour = node.GetColor() == 1 ? 1 : 2;
  if (!CapturesAlone(before, x, y, colour)) return false;
  SetupBoard asRead(before);
  std::bitset<kMaxBoardSize * kMaxBoardSize> seen;
  for (std::size_t i = 0; i + kItemSize <= node.ShapeStr.size(); i += kItemSize) {
    const auto point = ItemPoint(node.ShapeStr[i + 1], node.ShapeStr[i + 2]);
    if (!point || !before.OnBoard(point->first, point->second)) continue;
    const std::uint8_t itemColour = UpperCase(node.ShapeStr[i]) == 'B' ? 1 : 2;
    if (*point == std::pair{x, y}) {
      if (itemColour == colour) return false;
      continue;
    }
    const std::size_t bit = static_cast<std::size_t>(point->second * kMaxBoardSize + point->first);
    if (seen.test(bit)) continue;
    seen.set(bit);
    if (before.At(point->first, point->second) != kEmptyPoint) return false;
    asRead.Put(point->first, point->second, itemColour);
  }
  return asRead.inStep(x, y, colour, kReplayWay) && asRead.Grid().SameStones(after);
}

// The node's properties without the leading ";": its move, handicap or setup stones, then
// comment and marks. replayed: for a node with setup stones beside its own stone or a pass,
// the position before and after the record's replay of it. Such a node is a node of setup
// stones, the first of them its own (as the SGF import makes it), written as what its replay
// changed on the board (SetupChange). Only when its own stone captures as the replay plays it,
// and reads the same that way, is it a move that captures: its setup stones are then written
// as a node of their own just before it (readers place a node's setup stones before its move,
// and setup and move properties never share a node), leaving out one on the move's point. A
// pass with setup stones is preceded by the node of what they changed.
std::string NodeProperties(const TStepNode& node, int size, TNodeTextStyle style,
                           const std::pair<StoneGrid, StoneGrid>* replayed) {
  const char colourLetter = node.GetColor() == 1 ? 'B' : 'W';
  const std::uint8_t colour = node.GetColor() == 1 ? 1 : 2;
  const int x = node.XValue();
  const int y = node.YValue();
  std::string stones;
  if (replayed != nullptr) {
    const auto& [before, after] = *replayed;
    const std::optional<std::array<char, 2>> point = SgfPointOfIndices(x, y);
    if (y == PassRow(style)) {
      const std::string change = SetupChange(node, before, after);
      stones = (change.empty() ? change : change + ";") + colourLetter + "[]";
    } else if (point && ReadsAsMoveAfterSetup(node, before, after)) {
      SetupLists setup;
      setup.Exclude(point);
      setup.AddItems(node.ShapeStr, size);
      const std::string text = setup.Text();
      stones = (text.empty() ? text : text + ";") + colourLetter;
      AppendValue(stones, *point);
    } else {
      stones = SetupChange(node, before, after);
    }
  } else if (y == PassRow(style)) {
    stones = std::string(1, colourLetter) + "[]";
  } else if (y == kHandicapRow) {
    SetupLists setup;
    const auto handicap = HandicapStones(size, x);
    for (const auto& point : handicap) setup.Add(colour, point);
    setup.AddItems(node.ShapeStr, size);
    stones = (handicap.empty() ? std::string() : "HA[" + std::to_string(x) + "]") + setup.Text();
  } else if (y > kLastPointRow) {
    // The other marker rows hold no stone.
    stones = ShapeToSgfSetup(node.ShapeStr, size);
  } else if (const auto point = SgfPointOfIndices(x, y)) {
    stones = colourLetter;
    AppendValue(stones, *point);
  }
  return stones + Annotations(node, size);
}

// Writes move trees without recursion, since variations may nest as deep as an imported file
// did. A work list holds what is left to write, the next piece last. A tree that holds a stone
// or a pass with setup stones is replayed on a rules board as it is written, so that such a
// node's replay can be told (NodeProperties); each line starts from the position it branches
// from.
class TreeWriter {
 public:
  // startSetup: the setup items of the record's start position, below every top-level line.
  TreeWriter(int size, TNodeTextStyle style, std::string_view startSetup = {})
      : size_(size), style_(style), startSetup_(startSetup) {}

  // Appends the nodes from start on (followLine), or start alone, as SaveToSGFFormatString
  // writes them, to out.
  void Write(const TStepNode& start, bool followLine, std::string& out) {
    out_ = &out;
    board_.reset();
    positions_.clear();
    if (HoldsSetupAtStoneOrPass(start, followLine)) board_ = PositionBefore(start);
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
        out += kLineBreak;
        out += '(';
        work_.emplace_back(Close{out.size()});
        work_.emplace_back(Nodes{group->head, true});
      } else {
        const std::size_t start = std::get<Close>(item).contentStart;
        if (out.size() == start)
          out.resize(start - kLineBreak.size() - 1);  // a sub-tree without nodes is left out
        else
          out += ')';
      }
    }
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

  // Whether a node written from start holds a stone or a pass with setup stones; the nodes are
  // those WriteNode reaches.
  [[nodiscard]] bool HoldsSetupAtStoneOrPass(const TStepNode& start, bool followLine) const {
    std::vector<Nodes> work{{&start, followLine}};
    while (!work.empty()) {
      const Nodes item = work.back();
      work.pop_back();
      const TStepNode& node = *item.node;
      if (HasSetupAtStoneOrPass(node, style_)) return true;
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
    std::optional<std::pair<StoneGrid, StoneGrid>> replayed;
    if (board_) {
      const bool withSetup = HasSetupAtStoneOrPass(node, style_);
      if (withSetup) replayed.emplace(board_->Grid(), board_->Grid());
      PlayNode(node, *board_);
      if (withSetup) replayed->second = board_->Grid();
    }
    const std::string properties = NodeProperties(node, size_, style_, replayed ? &*replayed : nullptr);
    const TSubSteps* variations = node.HasVariations() ? node.SubSteps() : nullptr;
    if (!properties.empty() || variations != nullptr) {
      *out_ += ';';
      *out_ += properties;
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
  std::string* out_ = nullptr;  // what Write appends to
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

// Appends the lines of a set to out, each starting from the position of the setup items
// startSetup, as SaveToSGFFormatString writes them; the number of lines written. topLevel: the
// record's own lines, its main line first (an SGF reader takes the first for the main line),
// and given without parentheses around its nodes when it is the only line written.
int AppendSetSgf(const TSubSteps& set, int size, TNodeTextStyle style, std::string_view startSetup, bool topLevel,
                 std::string& out) {
  if (set.CurrentSub() == nullptr) return 0;
  std::vector<const TSteps*> lines;
  for (int i = 0; i < set.Count(); ++i) lines.push_back(set.Item(i));
  if (topLevel) {
    const auto main =
        std::find_if(lines.begin(), lines.end(), [](const TSteps* line) { return line->selfType == TListType::tlMain; });
    if (main != lines.end()) std::rotate(lines.begin(), main, main + 1);
  }
  TreeWriter writer(size, style, startSetup);
  int written = 0;
  std::size_t firstAt = 0;
  for (const TSteps* line : lines) {
    const TStepNode* head = line->HeadNode();
    if (head == nullptr) continue;
    const std::size_t before = out.size();
    if (written > 0) out += kLineBreak;
    if (written > 0 || !topLevel) out += '(';
    const std::size_t nodesAt = out.size();
    writer.Write(*head, true, out);
    if (out.size() == nodesAt) {  // "()" is no game tree: readers would refuse the whole file
      out.resize(before);
      continue;
    }
    if (written > 0 || !topLevel) out += ')';
    if (written == 0) firstAt = nodesAt;
    // A second line puts the first one in parentheses after all: once, costing its length.
    if (++written == 2 && topLevel) {
      out.insert(before, 1, ')');
      out.insert(firstAt, 1, '(');
    }
  }
  return written;
}

// The SGF text of a record: one game tree whose root carries the header and the start
// position. A single top-level line continues the root; several are its variations, the first
// the main line, so that readers take the others as alternatives to its first move (as the SGF
// import reads them back) instead of as games of their own that most of them never open.
// Appended to text, which a long record's SGF grows in place: never copied whole.
void AppendRecordSgf(const TAliasQipu& record, bool withGameType, std::string& text) {
  const int size = record.BoardSize > 0 ? record.BoardSize : kDefaultBoardSize;
  // An empty record still gives a game tree of its board: a file without one is no SGF, which
  // readers refuse (or worse), and the board size would be lost.
  text += "(;CA[utf-8]SZ[" + std::to_string(size) + "]";
  if (withGameType) text += "QZGT[" + std::to_string(static_cast<int>(record.QipuType)) + "]";
  text += RootProperties(record, size);
  const std::size_t rootEnd = text.size();
  text += kLineBreak;
  if (AppendSetSgf(record.Content(), size, record.TextStyle(), record.InitStep().ShapeStr, true, text) == 0)
    text.resize(rootEnd);
  text += ')';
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
  std::string text;
  TreeWriter(inSize, style).Write(node, false, text);
  return text;
}

std::string SaveToSGFFormatString(const TSteps& line, int inSize, TNodeTextStyle style) {
  std::string text;
  if (const TStepNode* head = line.HeadNode()) TreeWriter(inSize, style).Write(*head, true, text);
  return text;
}

std::string SaveToSGFFormatString(const TSubSteps& set, int inSize, TNodeTextStyle style) {
  std::string text;
  AppendSetSgf(set, inSize, style, {}, false, text);
  return text;
}

std::string TAliasQipu::SaveToSGFString() const {
  std::string text;
  AppendRecordSgf(*this, false, text);
  return text;
}

void TAliasQipu::SaveToSgfFile(const std::filesystem::path& FileName) const {
  std::string text(kUtf8ByteOrderMark);
  AppendRecordSgf(*this, true, text);
  text += kLineBreak;
  try {
    ReplaceFile(FileName, text);
  } catch (const PlatformError& error) {
    throw RecordError(error.what());
  }
}

}  // namespace qz
