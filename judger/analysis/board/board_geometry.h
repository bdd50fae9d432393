#pragma once
#include <cstdint>

#include "judger/analysis/board/analysis_types.h"

// Where points lie on the board and how they touch each other and point sets.
namespace qz {

// The position class of (x, y) on a board whose largest coordinate is maxIndex.
[[nodiscard]] TPositionClass GetPointPosition(int x, int y, int maxIndex);

// Whether the point lies on the first or last row or column of a board of the given size.
[[nodiscard]] bool PointOnEdge(int x, int y, int size);
// For a set of exactly one point, whether it lies on an edge; any other set answers false.
[[nodiscard]] bool SinglePointOnEdge(const TPointSet& points, int size);
// Whether every point of a non-empty set lies on an edge.
[[nodiscard]] bool AllPointsOnEdge(const TPointSet& points, int size);
// Whether some point of the set lies on an edge.
[[nodiscard]] bool AnyPointOnEdge(const TPointSet& points, int size);

// Whether the two points are orthogonal neighbours.
[[nodiscard]] bool PointsAdjacent(int x1, int y1, int x2, int y2);
// Whether the set holds exactly two points and they are orthogonal neighbours.
[[nodiscard]] bool TwoPointsAdjacent(const TPointSet& points);
// Whether the point is an orthogonal neighbour of some point of the set.
[[nodiscard]] bool PointAdjacentToSet(int x, int y, const TPointSet& points);
// Whether some point of a is an orthogonal neighbour of some point of b.
[[nodiscard]] bool SetTouchesSet(const TPointSet& a, const TPointSet& b);
// Whether some point of the set is a diagonal neighbour of the point.
[[nodiscard]] bool PointDiagonalToSet(int x, int y, const TPointSet& points);

// The middle point (packed) of exactly three points on one row or column; kNoPoint otherwise.
[[nodiscard]] std::uint16_t MiddleOfThreePoints(const TPointSet& points);
// Whether the point is an orthogonal neighbour of the middle of three points in a line.
[[nodiscard]] bool PointNextToMiddleOfThree(int x, int y, const TPointSet& points);

// The orientation code of three points on an edge line that touches a corner.
inline constexpr std::uint8_t kNoEdgeOrientation = 20;
// 1 to 8 for a line of three on an edge touching a corner (column 0/m touching row 0: 1/2, touching
// row m only: 3/4; row 0/m touching column 0: 5/6, touching column m only: 7/8), else 20.
[[nodiscard]] std::uint8_t ThreePointEdgeOrientation(const TPointSet& points, int maxIndex);
// Whether (x, y) is the corner-adjacent point on the other edge that belongs to the orientation
// code of the three points.
[[nodiscard]] bool ThreePointShapeCornerPoint(int x, int y, const TPointSet& points, int maxIndex);

}  // namespace qz
