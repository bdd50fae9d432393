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

// TSGFGameTree::SaveToCTNString(boardSize, startText) of a tree no longer needed, which is freed
// node by node as it is converted, so that a long game is never held whole in both forms.
[[nodiscard]] std::string TakeRecordText(std::unique_ptr<TSGFGameTree> tree, int boardSize, std::string& startText);

// The SZ property that gives a collection its board size: the first found in the nodes of each
// top-level tree and then of its direct sub-trees, tree by tree; null when there is none (the
// board then has 19 lines).
[[nodiscard]] const TSGFProperty* SgfBoardSizeOf(const TSGFGameTreeList& trees);

}  // namespace qz
