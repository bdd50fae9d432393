#include "record/sgf/sgf_convert.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/text.h"
#include "record/tree/board_common.h"
#include "record/text/record_text_writer.h"
#include "record/sgf/sgf_record_builder.h"

namespace qz {
namespace {

constexpr int kLargestPassBoard = 19;  // up to here "tt" is a pass, beyond it a point
constexpr std::string_view kPassPoint = "WW";
constexpr std::size_t kItemSize = 3;  // a point item: head character, column letter, row letter

// 1 for "a" or "A" up to 26; 0 for any other character.
int SgfLetterIndex(char ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 1;
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 1;
  return 0;
}

// The 1-based coordinate of an SGF letter, 0 when it has no board letter. Letters a..t always
// convert, even past the edge of a smaller board (the board refuses such a move when it is
// played, so the record keeps what the file says); u and v only on boards that have them.
int Coordinate(char ch, int boardSize) {
  const int index = SgfLetterIndex(ch);
  return index >= 1 && index <= std::max(boardSize, kLargestPassBoard) && index <= kMaxBoardSize ? index : 0;
}

// The board letters of the coordinates 1 to kMaxBoardSize, made once at start.
const std::array<char, kMaxBoardSize + 1> kBoardLetters = [] {
  std::array<char, kMaxBoardSize + 1> letters{};
  for (int i = 1; i <= kMaxBoardSize; ++i) letters[static_cast<std::size_t>(i)] = BoardIndexToLetter(i).front();
  return letters;
}();

char BoardLetterOf(int coordinate) { return kBoardLetters[static_cast<std::size_t>(coordinate)]; }

// For every byte, its board letter (SgfLetterToBoardLetter), or 0: one table for each board
// size that can tell them apart (up to 19 lines, 20, 21), so that a move converts with two
// lookups.
using SgfLetterTable = std::array<char, 256>;
const std::array<SgfLetterTable, kMaxBoardSize - kLargestPassBoard + 1> kSgfLetterTables = [] {
  std::array<SgfLetterTable, kMaxBoardSize - kLargestPassBoard + 1> tables{};
  for (std::size_t t = 0; t < tables.size(); ++t)
    for (int byte = 0; byte < 256; ++byte) {
      const std::string letter = SgfLetterToBoardLetter(static_cast<char>(byte), kLargestPassBoard + static_cast<int>(t));
      tables[t][static_cast<std::size_t>(byte)] = letter.empty() ? '\0' : letter.front();
    }
  return tables;
}();

const SgfLetterTable& SgfLetterTableFor(int boardSize) {
  return kSgfLetterTables[static_cast<std::size_t>(std::clamp(boardSize, kLargestPassBoard, kMaxBoardSize) -
                                                   kLargestPassBoard)];
}

bool IsPassValue(std::string_view value, int boardSize) {
  return value.empty() ||
         (boardSize <= kLargestPassBoard && value.size() == 2 && SgfLetterIndex(value[0]) == 20 &&
          SgfLetterIndex(value[1]) == 20);
}

// The 0-based index of a point on the largest board.
std::size_t PointIndex(int column, int row) {
  return static_cast<std::size_t>((column - 1) * kMaxBoardSize + (row - 1));
}

// Calls add(column, row) for every point of one value: a point "xy" or a compressed rectangle
// "xy:zw"; values off the board or of another form name none.
template <typename Add>
void ForEachPoint(std::string_view value, int boardSize, Add add) {
  if (value.size() == 2) {
    const int column = Coordinate(value[0], boardSize), row = Coordinate(value[1], boardSize);
    if (column != 0 && row != 0) add(column, row);
  } else if (value.size() == 5 && value[2] == ':') {
    const int c1 = Coordinate(value[0], boardSize), r1 = Coordinate(value[1], boardSize);
    const int c2 = Coordinate(value[3], boardSize), r2 = Coordinate(value[4], boardSize);
    if (c1 == 0 || r1 == 0 || c2 == 0 || r2 == 0) return;
    for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
      for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r) add(c, r);
  }
}

// Collects point items (a head character and two board letters) in the order their points
// first appear, each point once, so that what a node gives grows with the points of the board,
// never with the values written (a file may repeat a rectangle of the whole board thousands of
// times). laterWins: a point written again takes the later head, as the setup stones of a node
// end on the board with the last colour put on each point; otherwise the first head stays.
class PointItems {
 public:
  PointItems(int boardSize, bool laterWins) : boardSize_(boardSize), laterWins_(laterWins) {}

  void AddValue(char head, std::string_view value) {
    ForEachPoint(value, boardSize_, [&](int column, int row) { Add(head, column, row); });
  }

  [[nodiscard]] std::string Take() && { return std::move(items_); }

 private:
  void Add(char head, int column, int row) {
    std::uint16_t& at = where_[PointIndex(column, row)];
    if (at != 0) {
      if (laterWins_) items_[(at - 1u) * kItemSize] = head;
      return;
    }
    const char item[] = {head, BoardLetterOf(column), BoardLetterOf(row)};
    items_.append(item, sizeof item);
    at = static_cast<std::uint16_t>(items_.size() / kItemSize);
  }

  int boardSize_;
  bool laterWins_;
  std::array<std::uint16_t, kMaxBoardSize * kMaxBoardSize> where_{};  // 1 + the item's number; 0: none
  std::string items_;
};

// The marks of one node in file order, read from property values.
class MarkItems {
 public:
  explicit MarkItems(int boardSize) : boardSize_(boardSize) {}

  void AddValue(char head, std::string_view value) {
    ForEachPoint(value, boardSize_, [&](int column, int row) { items_.Add(head, column, row); });
  }

  // A label: the letter at the point "xy".
  void AddLabel(char letter, std::string_view point) {
    if (point.size() != 2) return;
    ForEachPoint(point, boardSize_, [&](int column, int row) { items_.Add(letter, column, row); });
  }

  [[nodiscard]] std::string Take() && { return std::move(items_).Take(); }

 private:
  int boardSize_;
  SgfMarkItems items_;
};

// The record text has no escapes: a comment holding "<" or ">" could open or close a tag and
// cut the rest of the record off. Those two characters become their full-width forms.
std::string CommentForRecord(std::string_view text) {
  if (text.find_first_of("<>") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (char ch : text) {
    if (ch == '<')
      out += "\xEF\xBC\x9C";  // U+FF1C
    else if (ch == '>')
      out += "\xEF\xBC\x9E";  // U+FF1E
    else
      out += ch;
  }
  return out;
}


// The properties the record keeps; the points a node empties (AE) only tell how its setup
// stones are read.
enum class PropertyKind { Other, Setup, Empty, Move, Comment, Label, Mark };

// The head of the items of a mark property: circle "0", triangle "1", cross "3", square "4";
// 0 for any other property.
char MarkHeadOf(std::string_view id) {
  if (id == "CR") return '0';
  if (id == "TR") return '1';
  if (id == "MA") return '3';
  if (id == "SQ") return '4';
  return '\0';
}

PropertyKind KindOf(std::string_view id) {
  if (id.size() == 1) {
    if (id[0] == 'B' || id[0] == 'W') return PropertyKind::Move;
    return id[0] == 'C' ? PropertyKind::Comment : PropertyKind::Other;
  }
  if (id == "AB" || id == "AW") return PropertyKind::Setup;
  if (id == "AE") return PropertyKind::Empty;
  if (id == "LB") return PropertyKind::Label;
  return MarkHeadOf(id) != '\0' ? PropertyKind::Mark : PropertyKind::Other;
}

// The first value of a property; empty when it has none.
std::string_view FirstValue(const TSGFProperty& property) {
  return property.Values.empty() ? std::string_view() : std::string_view(property.Values.front());
}

// A label value "point:text" whose text ends in a letter gives that letter (lower case) at the
// point.
void AddLabel(std::string_view value, MarkItems& items) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return;
  const char last = value.back();
  const char letter = last >= 'A' && last <= 'Z' ? static_cast<char>(last - 'A' + 'a') : last;
  if (letter < 'a' || letter > 'z') return;
  items.AddLabel(letter, value.substr(0, colon));
}

// Hands the nodes of a tree to builder in file order; a tree it may change has each node freed
// as soon as it is taken, so that a long game is never held whole in both forms.
template <typename Tree>
void AddTree(Tree& first, int boardSize, SgfRecordBuilder& builder) {
  std::vector<std::pair<Tree*, SgfRecordBuilder::Node>> work;
  work.emplace_back(&first, SgfRecordBuilder::kNoNode);
  SgfNodeText text;
  while (!work.empty()) {
    auto [tree, parent] = work.back();
    work.pop_back();
    for (std::size_t i = 0; i < tree->Nodes.size();) {
      const SgfRecordBuilder::Node node = builder.Append(parent);
      tree->Nodes[i].RecordParts(boardSize, text);
      builder.SetText(node, text);
      if constexpr (std::is_const_v<Tree>)
        ++i;
      else
        tree->Nodes.pop_front();
      parent = node;
    }
    for (auto sub = tree->GameTrees.rbegin(); sub != tree->GameTrees.rend(); ++sub)
      work.emplace_back(sub->get(), parent);
  }
}

}  // namespace

bool AppendSgfMoveText(char colour, std::string_view value, int boardSize, std::string& out) {
  if (value.size() == 2) {
    const SgfLetterTable& letters = SgfLetterTableFor(boardSize);
    const char column = letters[static_cast<unsigned char>(value[0])];
    const char row = letters[static_cast<unsigned char>(value[1])];
    if (column != '\0' && row != '\0') {
      const char move[] = {colour, '[', column, row, ']'};
      out.append(move, sizeof move);
      return true;
    }
  }
  if (!IsPassValue(value, boardSize)) return false;
  const char pass[] = {colour, '[', kPassPoint[0], kPassPoint[1], ']'};
  out.append(pass, sizeof pass);
  return true;
}

std::string SgfLetterToBoardLetter(char ch, int boardSize) {
  const int coordinate = Coordinate(ch, boardSize);
  return coordinate == 0 ? std::string() : BoardIndexToLetter(coordinate);
}

std::string TSGFProperty::GetSignStr(char head, int boardSize) const {
  PointItems items(boardSize, false);
  for (const std::string& value : Values) items.AddValue(head, value);
  return std::move(items).Take();
}

std::string TSGFProperty::GetAlphaStr(int boardSize) const {
  MarkItems items(boardSize);
  for (const std::string& value : Values) AddLabel(value, items);
  return std::move(items).Take();
}

std::string TSGFProperty::SaveToCTNString(int boardSize) const {
  if (Ident == "AB") return GetSignStr('B', boardSize);
  if (Ident == "AW") return GetSignStr('W', boardSize);
  std::string move;
  if (Ident == "B" || Ident == "W") AppendSgfMoveText(Ident[0], FirstValue(*this), boardSize, move);
  return move;
}

int TSGFProperty::GetBoardSize() const {
  if (Values.empty()) return -1;
  const std::string_view value = TrimView(Values.front());
  const auto number = [](std::string_view text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? size : -1;
  };
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return number(value);
  const int columns = number(TrimView(value.substr(0, colon)));
  return columns == number(TrimView(value.substr(colon + 1))) ? columns : -1;
}

struct SgfNodePoints::Items {
  explicit Items(int boardSize) : setup(boardSize, true), marks(boardSize) {}
  PointItems setup;
  MarkItems marks;
  std::bitset<kMaxBoardSize * kMaxBoardSize> emptied;  // the points AE names, by PointIndex
};

// The items are made with the first value: most nodes hold only a move.
SgfNodePoints::SgfNodePoints(int boardSize) : boardSize_(boardSize) {}
SgfNodePoints::~SgfNodePoints() = default;
SgfNodePoints::SgfNodePoints(SgfNodePoints&&) noexcept = default;
SgfNodePoints& SgfNodePoints::operator=(SgfNodePoints&&) noexcept = default;

bool SgfNodePoints::Holds(std::string_view ident) {
  const PropertyKind kind = KindOf(ident);
  return kind == PropertyKind::Setup || kind == PropertyKind::Empty || kind == PropertyKind::Label ||
         kind == PropertyKind::Mark;
}

void SgfNodePoints::AddValue(std::string_view ident, std::string_view value) {
  if (!items_) items_ = std::make_unique<Items>(boardSize_);
  switch (KindOf(ident)) {
    case PropertyKind::Setup:
      items_->setup.AddValue(ident[1], value);
      return;
    case PropertyKind::Empty:
      ForEachPoint(value, boardSize_, [&](int column, int row) { items_->emptied.set(PointIndex(column, row)); });
      return;
    case PropertyKind::Label:
      AddLabel(value, items_->marks);
      return;
    case PropertyKind::Mark:
      items_->marks.AddValue(MarkHeadOf(ident), value);
      return;
    default:
      return;
  }
}

bool SgfNodePoints::BesideEmptied(std::string_view setup) const {
  const int column = BoardLetterToIndex(setup[1]);
  const int row = BoardLetterToIndex(setup[2]);
  const std::pair<int, int> neighbours[] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
  for (const auto& [c, r] : neighbours)
    if (c >= 1 && c <= kMaxBoardSize && r >= 1 && r <= kMaxBoardSize && items_->emptied.test(PointIndex(c, r)))
      return true;
  return false;
}

void SgfNodePoints::Finish(SgfNodeText& parts) && {
  if (!items_) return;
  parts.marks = std::move(items_->marks).Take();
  // SGF places a node's setup stones before its move, so they become a node of their own in
  // front of it: the first setup stone is that node's point, the others its setup items (a
  // record node's own setup items go on the board after its move). A lone setup stone is its
  // own setup item as well, which the replay finds occupied: the node stays a node of setup
  // stones, never a move. So is a first one beside a point the node empties, as the replay may
  // take the stone there with it, which would read as a move that captures.
  const std::string setup = std::move(items_->setup).Take();
  if (setup.empty()) return;
  std::string stones;
  stones.append(setup, 0, 1).append("[").append(setup, 1, kItemSize - 1);
  // Right after the node's own stone, which it finds standing there.
  if (setup.size() == kItemSize || BesideEmptied(setup)) stones.append(setup, 0, kItemSize);
  stones.append(setup, kItemSize).append("]");
  if (!parts.stones.empty()) stones.append(";").append(parts.stones);
  parts.stones = std::move(stones);
}

// Which kinds of mark stand on which points: labels first, then the heads "0".."4".
struct SgfMarkItems::Seen {
  std::array<std::bitset<kMaxBoardSize * kMaxBoardSize>, 6> kinds;
};

SgfMarkItems::SgfMarkItems() = default;
SgfMarkItems::SgfMarkItems(std::string items) : items_(std::move(items)) {}
SgfMarkItems::~SgfMarkItems() = default;
SgfMarkItems::SgfMarkItems(SgfMarkItems&&) noexcept = default;
SgfMarkItems& SgfMarkItems::operator=(SgfMarkItems&&) noexcept = default;

void SgfMarkItems::Add(char head, int column, int row) {
  const bool label = head >= 'a' && head <= 'z';
  if (!label && (head < '0' || head > '4')) return;
  if (column < 1 || row < 1 || column > kMaxBoardSize || row > kMaxBoardSize) return;
  if (!seen_) {
    // Made at the first item added, noting the items given whole before.
    seen_ = std::make_unique<Seen>();
    const std::string given = std::exchange(items_, std::string());
    AddItems(given);
  }
  auto& kind = seen_->kinds[label ? 0 : static_cast<std::size_t>(head - '0' + 1)];
  const std::size_t bit = PointIndex(column, row);
  if (kind.test(bit)) return;
  kind.set(bit);
  const char item[] = {head, BoardLetterOf(column), BoardLetterOf(row)};
  items_.append(item, sizeof item);
}

void SgfMarkItems::AddItems(std::string_view items) {
  for (std::size_t i = 0; i + kItemSize <= items.size(); i += kItemSize)
    Add(items[i], BoardLetterToIndex(items[i + 1]), BoardLetterToIndex(items[i + 2]));
}

void SgfMarkItems::Join(SgfMarkItems&& other, bool otherFirst) {
  if (other.items_.empty()) return;
  if (items_.empty()) {
    *this = std::move(other);
    return;
  }
  // The items that come first keep their place, and the others are added after them: the
  // part that gathers the marks of many nodes is extended, never copied.
  if (otherFirst) std::swap(*this, other);
  AddItems(other.items_);
}

bool SgfPropertyIgnored(std::string_view ident) { return KindOf(ident) == PropertyKind::Other; }

void TSGFNode::RecordParts(int boardSize, SgfNodeText& parts) const {
  RecordParts(boardSize, parts, SgfNodePoints(boardSize));
}

void TSGFNode::RecordParts(int boardSize, SgfNodeText& parts, SgfNodePoints&& points) const {
  std::string& moves = parts.stones;  // the moves joined by ";"; the setup stones go before them
  for (const TSGFProperty& property : Properties) {
    switch (KindOf(property.Ident)) {
      case PropertyKind::Move:
        AppendNodeMove(property.Ident[0], FirstValue(property), boardSize, moves);
        break;
      case PropertyKind::Comment:
        if (property.Values.size() == 1) {
          parts.comment = CommentForRecord(TrimView(property.Values.front()));
        } else {
          std::string joined;
          for (std::size_t i = 0; i < property.Values.size(); ++i) {
            if (i > 0) joined += kSgfCommentLineBreak;
            joined += property.Values[i];
          }
          parts.comment = CommentForRecord(TrimView(joined));
        }
        break;
      case PropertyKind::Setup:
      case PropertyKind::Empty:
      case PropertyKind::Label:
      case PropertyKind::Mark:
        for (const std::string& value : property.Values) points.AddValue(property.Ident, value);
        break;
      case PropertyKind::Other:
        break;
    }
  }
  std::move(points).Finish(parts);
}

std::string TSGFGameTree::SaveToCTNString(int boardSize, std::string& startText) const {
  SgfRecordBuilder builder;
  AddTree(*this, boardSize, builder);
  return builder.Build(startText);
}

std::string TakeRecordText(std::unique_ptr<TSGFGameTree> tree, int boardSize, std::string& startText) {
  SgfRecordBuilder builder;
  AddTree(*tree, boardSize, builder);
  return builder.Build(startText);
}

std::string TSGFGameTree::SaveToCTNString(int boardSize) const {
  std::string startText;
  return SaveToCTNString(boardSize, startText);
}

const TSGFProperty* SgfBoardSizeOf(const TSGFGameTreeList& trees) {
  const auto sizeIn = [](const TSGFGameTree& tree) -> const TSGFProperty* {
    for (const TSGFNode& node : tree.Nodes)
      for (const TSGFProperty& property : node.Properties)
        if (property.Ident == "SZ") return &property;
    return nullptr;
  };
  for (const auto& tree : trees) {
    if (const TSGFProperty* size = sizeIn(*tree)) return size;
    for (const auto& sub : tree->GameTrees)
      if (const TSGFProperty* size = sizeIn(*sub)) return size;
  }
  return nullptr;
}

}  // namespace qz
