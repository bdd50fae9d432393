/*
 * Classifies a point of the influence square by the signs and marker values around it.
 * IsInfluenceCutPoint looks for an open or contested neighbour and, on an edge, for a sign change
 * just inside. IsFirmInfluencePoint rejects cut points first, then demands orthogonal neighbours
 * of the same sign and limits the opposing stones on the diagonals. Both answer false for a point
 * off the square.
 */
#include "judger/analysis/board/influence_tests.h"

#include <cstdlib>

#include "judger/analysis/board/board_access.h"
#include "judger/analysis/board/board_geometry.h"

namespace qz {
namespace {

bool IsOpenOrContested(int v) { return v == 0 || std::abs(v) == kContestedValue; }

// An opposing stone of v: a stone value whose sign differs from v's.
bool IsOpposingStone(int neighbour, int v) {
  return std::abs(neighbour) == kBlackStoneValue && (neighbour > 0) != (v > 0);
}

// The inner neighbour and the two inner diagonal steps of an edge point.
struct EdgeInward {
  TStep inner;
  TStep diagonal1;
  TStep diagonal2;
};

// Expects one of the four edge classes; any other class would get the last row's steps.
EdgeInward InwardOf(TPositionClass position) {
  switch (position) {
    case TPositionClass::FirstColumn: return {{1, 0}, {1, -1}, {1, 1}};
    case TPositionClass::LastColumn: return {{-1, 0}, {-1, -1}, {-1, 1}};
    case TPositionClass::FirstRow: return {{0, 1}, {-1, 1}, {1, 1}};
    default: return {{0, -1}, {-1, -1}, {1, -1}};  // last row
  }
}

}  // namespace

bool IsInfluenceCutPoint(int x, int y, const TSqureSmallInt& influence) {
  if (!OnSquare(influence, x, y)) return false;
  auto at = [&](TStep s) { return BigValueAt(influence, x + s.dx, y + s.dy); };
  const TPositionClass position = GetPointPosition(x, y, MaxIndexOf(influence));
  bool touchesOpen = false;
  int stoneValue = 0;
  bool sameStones = true;
  for (const TStep s : kOrthogonalSteps) {
    if (!OnSquare(influence, x + s.dx, y + s.dy)) continue;
    const int v = at(s);
    touchesOpen = touchesOpen || IsOpenOrContested(v);
    // One neighbour that is no stone, or a stone of the other sign, clears the flag for good.
    if (std::abs(v) != kBlackStoneValue || (stoneValue != 0 && v != stoneValue)) sameStones = false;
    stoneValue = v;
  }
  if (!IsEdgeClass(position)) return touchesOpen;
  if (sameStones) return false;
  if (touchesOpen) return true;
  const EdgeInward in = InwardOf(position);
  const long inner = at(in.inner);
  // A negative product means opposite signs: inner 12 with a diagonal of -5 makes a cut, while a
  // diagonal of 0 does not. The inner value cannot be 0 here, since that counts as open above.
  return inner * at(in.diagonal1) < 0 || inner * at(in.diagonal2) < 0;
}

bool IsFirmInfluencePoint(int x, int y, int /*c*/, const TSqureSmallInt& influence) {
  if (!OnSquare(influence, x, y)) return false;
  const int v = influence[y][x];
  // The cut test is not covered by the sign test below: a neighbour of 6666 beside a value of 30
  // has the same sign, yet it is contested.
  if (IsOpenOrContested(v) || std::abs(v) == kBlackStoneValue || IsInfluenceCutPoint(x, y, influence)) return false;
  for (const TStep s : kOrthogonalSteps)
    if (OnSquare(influence, x + s.dx, y + s.dy) && static_cast<long>(v) * influence[y + s.dy][x + s.dx] <= 0)
      return false;
  const TPositionClass position = GetPointPosition(x, y, MaxIndexOf(influence));
  if (IsCornerClass(position)) return true;
  int opposing = 0;
  for (int dx : {-1, 1})
    for (int dy : {-1, 1})
      if (OnSquare(influence, x + dx, y + dy) && IsOpposingStone(influence[y + dy][x + dx], v)) ++opposing;
  // One opposing diagonal stone spoils an edge point, whereas an inside point tolerates one and
  // fails at two.
  return IsEdgeClass(position) ? opposing == 0 : opposing < 2;
}

}  // namespace qz
