#pragma once
#include "judger/analysis/board/analysis_types.h"

// Searches for the dragons beside a point or a dragon. Each answers a new list, empty when it
// finds none; the dragons stay owned by their board.
namespace qz {

// The first dragon of the list holding a stone of colour orthogonally next to (x, y): the
// neighbours are tried left, right, up, down (those on the board, N its number of rows), and for
// each the dragons in list order. None when no neighbour gives one.
[[nodiscard]] TDragon* DragonBesidePoint(int x, int y, const TSqureBoard& board, const TDragonList& dragons,
                                         int colour);

// Every dragon of the list with a stone of colour next to (x, y), each once, in the order the
// repeated first-dragon search finds them.
[[nodiscard]] TDragonList DragonsBesidePoint(int x, int y, const TSqureBoard& board, const TDragonList& dragons,
                                             int colour);

// The opponent dragons touching D's stones, each once, in the order of D's stones; empty for no
// dragon.
[[nodiscard]] TDragonList NearDragonsOf(const TDragon* D, const TDragonList& dragons, const TSqureBoard& board);

}  // namespace qz
