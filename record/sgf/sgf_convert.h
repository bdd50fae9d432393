#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "record/sgf/sgf_tree.h"

// Conversion of SGF game trees into record text. The member conversions of TSGFProperty,
// TSGFNode and TSGFGameTree (declared in sgf_tree.h) are defined in sgf_convert.cpp.
namespace qz {

// The board letter of an SGF coordinate letter (a = 1, either case) on a board of boardSize
// lines; empty when the letter lies off that board. On boards of up to 19 lines "t" is off the
// board (in "tt" it means a pass); on 20 and 21 lines it is the 20th line.
[[nodiscard]] std::string SgfLetterToBoardLetter(char ch, int boardSize);

// Appends the move text of a B or W property (colour "B" or "W") whose first value is value:
// colour, "[", two board letters and "]", "[WW]" for a pass; returns false, appending nothing,
// when the value is no move.
bool AppendSgfMoveText(char colour, std::string_view value, int boardSize, std::string& out);

// Adds that move text to the moves of one node, which start at from in moves and are joined by
// ";"; adds nothing when the value is no move. Inline: every move of a game passes here.
inline void AppendNodeMove(char colour, std::string_view value, int boardSize, std::string& moves,
                           std::size_t from = 0) {
  const std::size_t before = moves.size();
  if (before > from) moves += ';';
  if (!AppendSgfMoveText(colour, value, boardSize, moves)) moves.resize(before);
}

// The setup stones and marks of one node, gathered from its properties in file order, each
// point held once: a setup point takes the later stone, as the board shows it, and each kind of
// mark stays with its first (a label of any letter is one kind). What a node gives and costs
// therefore grows with the points of the board, never with the values written.
class SgfNodePoints {
 public:
  explicit SgfNodePoints(int boardSize);
  ~SgfNodePoints();
  SgfNodePoints(SgfNodePoints&&) noexcept;
  SgfNodePoints& operator=(SgfNodePoints&&) noexcept;

  // Whether the values of the property go here: AB, AW, AE, CR, TR, MA, SQ and LB.
  [[nodiscard]] static bool Holds(std::string_view ident);
  // Takes one value of such a property: a point, a rectangle "xy:zw", or for LB "xy:text".
  void AddValue(std::string_view ident, std::string_view value);
  // Puts the setup stones, as a node of their own, before the moves that parts.stones holds
  // (joined by ";"), and the marks into parts.marks. The node's point is the first setup stone;
  // a lone one, or one beside a point the node empties (AE), is its setup item too, so that the
  // node is never read as a move.
  void Finish(SgfNodeText& parts) &&;

 private:
  struct Items;
  // Whether the point of the first setup item is beside a point AE names.
  [[nodiscard]] bool BesideEmptied(std::string_view setup) const;
  int boardSize_;
  std::unique_ptr<Items> items_;  // none until the first value
};

// The mark items of a record node (a mark head "0".."4" or a label letter a..z, then the point's
// two board letters), each kind of mark at most once on a point (a label of any letter is one
// kind), the first given staying. What a node holds is thus bounded by the points of the board
// however many marks it is given, its own or those of other nodes.
class SgfMarkItems {
 public:
  SgfMarkItems();
  // Items made before, each kind once on a point.
  explicit SgfMarkItems(std::string items);
  ~SgfMarkItems();
  SgfMarkItems(SgfMarkItems&&) noexcept;
  SgfMarkItems& operator=(SgfMarkItems&&) noexcept;

  // An item of head at the 1-based column and row, unless that kind stands there already or
  // head is no mark.
  void Add(char head, int column, int row);
  // Items made before, one by one as Add takes them.
  void AddItems(std::string_view items);
  // Takes other's items, before this one's own when otherFirst, else after them. Costs what
  // the part that comes second holds (and, once, what the first holds).
  void Join(SgfMarkItems&& other, bool otherFirst);

  [[nodiscard]] const std::string& Text() const { return items_; }
  [[nodiscard]] std::string Take() && { return std::move(items_); }

 private:
  struct Seen;
  std::string items_;
  std::unique_ptr<Seen> seen_;  // made with the first item added
};

// Whether the record keeps nothing of a property: anything but B, W, C and the properties
// SgfNodePoints holds.
[[nodiscard]] bool SgfPropertyIgnored(std::string_view ident);

// TSGFGameTree::SaveToCTNString(boardSize, startText) of a tree no longer needed, which is freed
// node by node as it is converted, so that a long game is never held whole in both forms.
[[nodiscard]] std::string TakeRecordText(std::unique_ptr<TSGFGameTree> tree, int boardSize, std::string& startText);

// The SZ property that gives a collection its board size: the first found in the nodes of each
// top-level tree and then of its direct sub-trees, tree by tree; null when there is none (the
// board then has 19 lines).
[[nodiscard]] const TSGFProperty* SgfBoardSizeOf(const TSGFGameTreeList& trees);

}  // namespace qz
