#pragma once
#include "judger/analysis/board/analysis_types.h"

// A trial stone played with captures on a board of colours.
namespace qz {

// Plays a stone of colour at (x, y) on a copy of board and answers whether the move is legal: the
// new group has a liberty, or the move captures. Only a capturing move changes board (the stone
// is placed and the captured groups are taken off) and captured (the number of stones taken); a
// legal move that captures nothing leaves board as it was and sets captured to 0. An occupied
// point, a point off the board or an empty board answers false with captured unchanged.
// Opponent groups are looked at in the order x+1, x-1 (only the neighbour inside the board at an
// edge), then y+1, y-1.
bool PlayStoneOnBoard(int x, int y, int colour, TSqureBoard& board, int& captured);

}  // namespace qz
