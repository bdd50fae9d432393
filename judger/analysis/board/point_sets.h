#pragma once
#include <cstdint>

#include "judger/analysis/board/analysis_types.h"
#include "judger/judge_common.h"

// Queries over point sets. Every comparison is on whole (x, y) pairs; an empty set is a valid
// input everywhere and gives the neutral answer.
namespace qz {

// Calls visit(x, y) for every pair of a set, in order.
template <typename Visit>
void ForEachPoint(const TPointSet& points, Visit visit) {
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) visit(points[i], points[i + 1]);
}

// The membership test of the analysis: the same answer as PointSetContains.
[[nodiscard]] inline bool InPointSet(int x, int y, const TPointSet& set, bool singleBytes = false) {
  return PointSetContains(x, y, set, singleBytes);
}

// Whether a and b have the same length and every pair of a occurs in b; two empty sets are not
// the same.
[[nodiscard]] bool SamePointSet(const TPointSet& a, const TPointSet& b);

// Whether some pair of the shorter set occurs in the other.
[[nodiscard]] bool PointSetsOverlap(const TPointSet& a, const TPointSet& b);

// Whether some pair of a occurs in b (the same answer as PointSetsOverlap).
[[nodiscard]] inline bool AnyPointInSet(const TPointSet& a, const TPointSet& b) { return PointSetsOverlap(a, b); }

// The number of pairs of a that occur in b.
[[nodiscard]] int CommonPointCount(const TPointSet& a, const TPointSet& b);

// The first pair of a, in a's order, that occurs in b, packed; kNoPoint when none does.
[[nodiscard]] std::uint16_t FirstCommonPoint(const TPointSet& a, const TPointSet& b);

// The pairs of a that occur in b, in a's order, without repeats.
[[nodiscard]] TPointSet CommonPoints(const TPointSet& a, const TPointSet& b);

// Whether some set of list a overlaps some set of list b.
[[nodiscard]] bool LinesOverlap(const xyLines& a, const xyLines& b);

// When a holds at least one point, b keeps only its pairs not in a, in order, without repeats;
// an empty a leaves b as it is.
void PointSetSubtract(const TPointSet& a, TPointSet& b);

// b without (x, y), in order, without repeats.
void PointSetRemove(int x, int y, TPointSet& b);

}  // namespace qz
