#pragma once
#include "judger/analysis/board/analysis_types.h"

// Tests of one point of the influence square (9999 / -9999 stones, 6666 / -6666 contested points).
namespace qz {

// Whether the point touches an open (0) or contested (+-6666) point; on an edge also whether an
// inner diagonal point has the other sign than the inner neighbour, unless the three neighbours
// are one and the same stone value.
[[nodiscard]] bool IsInfluenceCutPoint(int x, int y, const TSqureSmallInt& influence);

// Whether an influenced point lies like an eye inside one sign: every orthogonal neighbour has its
// sign, it is no cut point, and opposing stones hold fewer than two of its diagonals (none of the
// inner diagonals on an edge). c is not looked at.
[[nodiscard]] bool IsFirmInfluencePoint(int x, int y, int c, const TSqureSmallInt& influence);

}  // namespace qz
