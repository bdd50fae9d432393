#pragma once
#include "judger/analysis/board/analysis_types.h"

// The passes that turn the square of stone and alias values into the influence square: values
// 9999 / -9999 are stones, 6666 / -6666 contested points, any other value the pull of black
// (positive) or white (negative) on an empty point. No pass changes a stone value.
namespace qz {

// The first two lines along each edge take over the influence of the line inside them where
// nothing opposes it. Passes left, right, top, bottom; only points holding exactly 0 change, and
// one takes its inner neighbour's value S (neither 0 nor a stone) when none of its three other
// neighbours on the board is a stone or of the sign opposite to S. A value written earlier in a
// pass feeds later points of the same pass. Needs at least 3 lines; smaller squares are left
// alone.
void ExtendEdgeInfluence(TSqureSmallInt& square);

// Marks contested points with +-6666 (keeping their sign): a neighbour of opposite sign to a point
// (stones and marked points serve as points) is marked when its value is below 40 in size, and
// then the point too unless it is a stone or marked; a stronger opposite neighbour is marked only
// when the board does not give its point to its colour (PointBelongsToColour).
void MarkContestedPoints(TSqureSmallInt& square, const TSqureBoard& board);

}  // namespace qz
