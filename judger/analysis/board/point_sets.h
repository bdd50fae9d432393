#pragma once
#include <bitset>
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

// The pairs of a point set as a membership test that takes constant time: the analysis asks
// whether a point is in a set far more often than it builds sets. Points of a board (coordinates
// below 32) are bits; any other pair is kept in a list, so the answers are PointSetContains's for
// every (x, y).
class TPointBits {
 public:
  TPointBits() = default;
  explicit TPointBits(const TPointSet& points) { AddAll(points); }

  [[nodiscard]] bool Has(int x, int y) const {
    if (OnGrid(x, y)) return bits_[Index(x, y)];
    return !wide_.empty() && PointSetContains(x, y, wide_);
  }
  // Adds (x, y); true when it was not there yet. A coordinate outside 0 .. 255, which no point set
  // can hold, is not added.
  bool Add(int x, int y) {
    if (!OnGrid(x, y)) return (x & ~0xFF) == 0 && (y & ~0xFF) == 0 && PointSetAdd(x, y, wide_);
    if (bits_[Index(x, y)]) return false;
    bits_.set(Index(x, y));
    return true;
  }
  void AddAll(const TPointSet& points) {
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) Add(points[i], points[i + 1]);
  }

 private:
  static constexpr int kSide = 32;
  [[nodiscard]] static bool OnGrid(int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide; }
  [[nodiscard]] static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * kSide + x); }

  std::bitset<kSide * kSide> bits_;
  TPointSet wide_;  // pairs with a coordinate of 32 or more
};

// Appends (x, y) to points and marks it in bits, unless bits already holds it: PointSetAdd with
// the membership test of bits, which must hold exactly the pairs of points.
inline bool PointSetAdd(int x, int y, TPointSet& points, TPointBits& bits) {
  if (!bits.Add(x, y)) return false;
  points.push_back(static_cast<std::uint8_t>(x));
  points.push_back(static_cast<std::uint8_t>(y));
  return true;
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
