#pragma once
#include "judger/analysis/analysis_types.h"

// Groups, liberties and the trial-stone tests the eye-point tests build on. Every routine that
// writes works on its own copy of the board.
namespace qz {

// Adds to stones the group of stones connected to (x, y) (of that colour unless colour is 0).
// With a non-empty excluded set, points in it are not taken and every point taken joins it too.
// size bounds the right and lower side.
void CollectGroup(int x, int y, int colour, TPointSet& excluded, TPointSet& stones, const TSqureBoard& board,
                  int size);

// The empty orthogonal neighbours of (x, y) that exist, left, right, up, down.
[[nodiscard]] TPointSet EmptyNeighbourPoints(int x, int y, const TSqureBoard& board);

// The number of distinct liberties of the listed stones; 0 for an empty set or board.
[[nodiscard]] int CountGroupQi(const TPointSet& stones, const TSqureBoard& board);

// Whether a stone of colour on (x, y) would leave its group fewer than two liberties. Stones it
// would capture are not removed first.
[[nodiscard]] bool StepIsSelfAtari(int x, int y, int colour, const TSqureBoard& board);

// The links of colour to the empty point (x, y): orthogonal stones, plus on edges and in corners
// diagonal stones reached across an empty point. Without countMode 1 for any link, else 0.
// 0 for a stone on the point, a point off the board or an empty board.
[[nodiscard]] int ColourContactCount(int x, int y, int colour, bool countMode, const TSqureBoard& board);

// Orthogonal stones of colour plus 2 for every diagonal stone of colour with both points between
// empty, for an empty point colour could play without self-atari; else 0. Without countMode the
// answer is 1 for a count above 0.
[[nodiscard]] int CanOccupyPoint(int x, int y, int colour, const TSqureBoard& board, bool countMode);

}  // namespace qz
