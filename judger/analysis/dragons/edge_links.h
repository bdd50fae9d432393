#pragma once
#include "judger/analysis/board/analysis_types.h"

// Whether a group can still reach another group of its colour along the edge of the board.
namespace qz {

// The edge link test at (x, y) for colour: on the first line (not within two points of a corner)
// a stone of colour outside own two points along the edge, or one point along and one in, with
// the empty neighbour between; on the second line a slide under an opponent stone to a stone of
// colour two points away over three empty first-line points. An "own stone" is a stone of colour
// that is not in own. Any other point answers false.
[[nodiscard]] bool EdgeLinkTest(int x, int y, int colour, const TPointSet& own, const TSqureBoard& board);

}  // namespace qz
