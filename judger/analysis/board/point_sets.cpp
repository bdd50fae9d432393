#include "judger/analysis/board/point_sets.h"

namespace qz {
namespace {

// Calls visit(x, y) for every pair of a set, in order.
template <typename Visit>
void ForEachPair(const TPointSet& set, Visit visit) {
  for (std::size_t i = 0; i + 1 < set.size(); i += 2) visit(set[i], set[i + 1]);
}

// The pairs of b that keep(x, y) accepts, in order, without repeats.
template <typename Keep>
TPointSet FilterPairs(const TPointSet& b, Keep keep) {
  TPointSet kept;
  ForEachPair(b, [&](int x, int y) {
    if (keep(x, y)) PointSetAdd(x, y, kept);
  });
  return kept;
}

}  // namespace

bool SamePointSet(const TPointSet& a, const TPointSet& b) {
  if (a.empty() || a.size() != b.size()) return false;
  return CommonPointCount(a, b) == PointCount(a);
}

bool PointSetsOverlap(const TPointSet& a, const TPointSet& b) {
  const TPointSet& shorter = a.size() <= b.size() ? a : b;
  const TPointSet& other = a.size() <= b.size() ? b : a;
  return FirstCommonPoint(shorter, other) != kNoPoint;
}

int CommonPointCount(const TPointSet& a, const TPointSet& b) {
  int count = 0;
  ForEachPair(a, [&](int x, int y) { count += PointSetContains(x, y, b) ? 1 : 0; });
  return count;
}

std::uint16_t FirstCommonPoint(const TPointSet& a, const TPointSet& b) {
  for (std::size_t i = 0; i + 1 < a.size(); i += 2)
    if (PointSetContains(a[i], a[i + 1], b)) return PackPoint(a[i], a[i + 1]);
  return kNoPoint;
}

TPointSet CommonPoints(const TPointSet& a, const TPointSet& b) {
  return FilterPairs(a, [&](int x, int y) { return PointSetContains(x, y, b); });
}

bool LinesOverlap(const xyLines& a, const xyLines& b) {
  for (const TPointSet& setA : a)
    for (const TPointSet& setB : b)
      if (PointSetsOverlap(setA, setB)) return true;
  return false;
}

void PointSetSubtract(const TPointSet& a, TPointSet& b) {
  if (a.size() < 2) return;
  b = FilterPairs(b, [&](int x, int y) { return !PointSetContains(x, y, a); });
}

void PointSetRemove(int x, int y, TPointSet& b) {
  b = FilterPairs(b, [&](int px, int py) { return px != x || py != y; });
}

}  // namespace qz
