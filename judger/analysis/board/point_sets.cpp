#include "judger/analysis/board/point_sets.h"

namespace qz {
namespace {

// Up to this many pair comparisons a scan of b is cheaper than building its bits.
constexpr std::size_t kScanLimit = 48;

// Calls visit(x, y, inB) for every pair of a, in order, with whether b holds it; stops when visit
// answers false.
template <typename Visit>
void ForEachPairIn(const TPointSet& a, const TPointSet& b, Visit visit) {
  if ((a.size() / 2) * (b.size() / 2) <= kScanLimit) {
    for (std::size_t i = 0; i + 1 < a.size(); i += 2)
      if (!visit(a[i], a[i + 1], PointSetContains(a[i], a[i + 1], b))) return;
    return;
  }
  const TPointBits inB(b);
  for (std::size_t i = 0; i + 1 < a.size(); i += 2)
    if (!visit(a[i], a[i + 1], inB.Has(a[i], a[i + 1]))) return;
}

// The pairs of b that keep(x, y, inA) accepts, in order, without repeats; inA tells whether a
// holds the pair.
template <typename Keep>
TPointSet FilterPairs(const TPointSet& b, const TPointSet& a, Keep keep) {
  TPointSet kept;
  TPointBits seen;
  ForEachPairIn(b, a, [&](int x, int y, bool inA) {
    if (keep(x, y, inA)) PointSetAdd(x, y, kept, seen);
    return true;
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
  ForEachPairIn(a, b, [&](int, int, bool inB) {
    count += inB ? 1 : 0;
    return true;
  });
  return count;
}

std::uint16_t FirstCommonPoint(const TPointSet& a, const TPointSet& b) {
  std::uint16_t first = kNoPoint;
  ForEachPairIn(a, b, [&](int x, int y, bool inB) {
    if (inB) first = PackPoint(x, y);
    return !inB;
  });
  return first;
}

TPointSet CommonPoints(const TPointSet& a, const TPointSet& b) {
  return FilterPairs(a, b, [](int, int, bool inB) { return inB; });
}

bool LinesOverlap(const xyLines& a, const xyLines& b) {
  for (const TPointSet& setA : a)
    for (const TPointSet& setB : b)
      if (PointSetsOverlap(setA, setB)) return true;
  return false;
}

void PointSetSubtract(const TPointSet& a, TPointSet& b) {
  if (a.size() < 2) return;
  b = FilterPairs(b, a, [](int, int, bool inA) { return !inA; });
}

void PointSetRemove(int x, int y, TPointSet& b) {
  b = FilterPairs(b, {}, [&](int px, int py, bool) { return px != x || py != y; });
}

}  // namespace qz
