/*
 * Answers questions of place and contact by comparing coordinates alone; no board is read, so
 * nothing here checks that a point is on one. The set tests share AnyPoint, which stops at the
 * first hit, and the adjacency tests build on PointsAdjacent. MiddleOfThreePoints supplies
 * PointNextToMiddleOfThree, and the code from ThreePointEdgeOrientation selects the point that
 * ThreePointShapeCornerPoint compares. Some functions take the size and others the largest
 * coordinate, so 19 and 18 describe the same board.
 */
#include "judger/analysis/board/board_geometry.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qz {
namespace {

bool OnEdge(int x, int y, int size) { return x == 0 || y == 0 || x == size - 1 || y == size - 1; }

// Calls visit(x, y) for each pair until it answers true; answers whether one did.
template <typename Visit>
bool AnyPoint(const TPointSet& points, Visit visit) {
  // The i + 1 bound leaves out a trailing odd byte, as PointCount does.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    if (visit(points[i], points[i + 1])) return true;
  return false;
}

}  // namespace

TPositionClass GetPointPosition(int x, int y, int maxIndex) {
  const int m = maxIndex;
  // The corners of a column are tested before the column itself, since x == 0 alone would also
  // catch them. A point off the board gets a class too: (-1, 4) falls through to Inside.
  if (x == 0 && y == 0) return TPositionClass::CornerFirstFirst;
  if (x == 0 && y == m) return TPositionClass::CornerFirstLast;
  if (x == 0) return TPositionClass::FirstColumn;
  if (x == m && y == 0) return TPositionClass::CornerLastFirst;
  if (x == m && y == m) return TPositionClass::CornerLastLast;
  if (x == m) return TPositionClass::LastColumn;
  if (y == 0) return TPositionClass::FirstRow;
  if (y == m) return TPositionClass::LastRow;
  return TPositionClass::Inside;
}

bool PointOnEdge(int x, int y, int size) { return OnEdge(x, y, size); }

bool SinglePointOnEdge(const TPointSet& points, int size) {
  return PointCount(points) == 1 && OnEdge(points[0], points[1], size);
}

bool AllPointsOnEdge(const TPointSet& points, int size) {
  // Without this test an empty set would answer true, because AnyPoint finds no point off the edge
  // in it.
  if (PointCount(points) == 0) return false;
  return !AnyPoint(points, [&](int x, int y) { return !OnEdge(x, y, size); });
}

bool AnyPointOnEdge(const TPointSet& points, int size) {
  return AnyPoint(points, [&](int x, int y) { return OnEdge(x, y, size); });
}

bool PointsAdjacent(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2) == 1; }

bool TwoPointsAdjacent(const TPointSet& points) {
  return PointCount(points) == 2 && PointsAdjacent(points[0], points[1], points[2], points[3]);
}

bool PointAdjacentToSet(int x, int y, const TPointSet& points) {
  return AnyPoint(points, [&](int px, int py) { return PointsAdjacent(x, y, px, py); });
}

bool SetTouchesSet(const TPointSet& a, const TPointSet& b) {
  return AnyPoint(a, [&](int x, int y) { return PointAdjacentToSet(x, y, b); });
}

bool PointDiagonalToSet(int x, int y, const TPointSet& points) {
  return AnyPoint(points, [&](int px, int py) { return std::abs(px - x) == 1 && std::abs(py - y) == 1; });
}

std::uint16_t MiddleOfThreePoints(const TPointSet& points) {
  if (PointCount(points) != 3) return kNoPoint;
  const std::array<int, 3> xs{points[0], points[2], points[4]};
  const std::array<int, 3> ys{points[1], points[3], points[5]};
  const bool column = xs[0] == xs[1] && xs[1] == xs[2];
  const bool row = ys[0] == ys[1] && ys[1] == ys[2];
  if (!column && !row) return kNoPoint;
  // The coordinate that varies along the line decides, whatever the order of the points: for
  // (3,5), (3,7), (3,6) it is y, and 6 lies between 5 and 7, so (3,6) is packed. Gaps are allowed,
  // but the strict comparisons find no middle when two points coincide.
  const std::array<int, 3>& along = column ? ys : xs;
  for (int i = 0; i < 3; ++i) {
    const int a = along[(i + 1) % 3];
    const int b = along[(i + 2) % 3];
    if (std::min(a, b) < along[i] && along[i] < std::max(a, b)) return PackPoint(xs[i], ys[i]);
  }
  return kNoPoint;
}

bool PointNextToMiddleOfThree(int x, int y, const TPointSet& points) {
  const std::uint16_t middle = MiddleOfThreePoints(points);
  return middle != kNoPoint && PointsAdjacent(x, y, PackedX(middle), PackedY(middle));
}

std::uint8_t ThreePointEdgeOrientation(const TPointSet& points, int maxIndex) {
  if (PointCount(points) != 3) return kNoEdgeOrientation;
  const int m = maxIndex;
  const int x0 = points[0];
  const int y0 = points[1];
  const bool column = points[2] == x0 && points[4] == x0;
  const bool row = points[3] == y0 && points[5] == y0;
  auto touchesRow = [&](int y) { return points[1] == y || points[3] == y || points[5] == y; };
  auto touchesColumn = [&](int x) { return points[0] == x || points[2] == x || points[4] == x; };
  if (column && (x0 == 0 || x0 == m)) {
    // Row 0 is tried first, so a line that touches both corners gets the code of the first one.
    // With m = 18, the points (18,16), (18,17), (18,18) miss row 0, touch row 18 and give 4.
    if (touchesRow(0)) return x0 == 0 ? 1 : 2;
    if (touchesRow(m)) return x0 == 0 ? 3 : 4;
    return kNoEdgeOrientation;
  }
  if (row && (y0 == 0 || y0 == m)) {
    if (touchesColumn(0)) return y0 == 0 ? 5 : 6;
    if (touchesColumn(m)) return y0 == 0 ? 7 : 8;
  }
  return kNoEdgeOrientation;
}

bool ThreePointShapeCornerPoint(int x, int y, const TPointSet& points, int maxIndex) {
  const int m = maxIndex;
  // The point beside the corner on the other edge, by orientation code 1..8.
  const std::array<std::array<int, 2>, 8> cornerNeighbours{
      {{1, 0}, {m - 1, 0}, {1, m}, {m - 1, m}, {0, 1}, {0, m - 1}, {m, 1}, {m, m - 1}}};
  const int code = ThreePointEdgeOrientation(points, maxIndex);
  // Keeps kNoEdgeOrientation (20) from indexing the table. Code 4 with m = 18 reads entry 3, the
  // point (17,18).
  if (code < 1 || code > 8) return false;
  const auto& p = cornerNeighbours[static_cast<std::size_t>(code - 1)];
  return x == p[0] && y == p[1];
}

}  // namespace qz
