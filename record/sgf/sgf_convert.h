#pragma once
#include <string>

#include "record/sgf/sgf_tree.h"

// Conversion of SGF game trees into record text. The member conversions of TSGFProperty,
// TSGFNode and TSGFGameTree (declared in sgf_tree.h) are defined in sgf_convert.cpp.
namespace qz {

// The board letter of an SGF coordinate letter (a = 1, either case) on a board of boardSize
// lines; empty when the letter lies off that board. On boards of up to 19 lines "t" is off the
// board (in "tt" it means a pass); on 20 and 21 lines it is the 20th line.
[[nodiscard]] std::string SgfLetterToBoardLetter(char ch, int boardSize);

// The board size of a collection: the first SZ above 0 found in the nodes of each top-level
// tree and then of its direct sub-trees, tree by tree; 19 when there is none.
[[nodiscard]] int SgfBoardSizeOf(const TSGFGameTreeList& trees);

}  // namespace qz
