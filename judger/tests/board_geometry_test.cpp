/*
 * Checks the board geometry helpers on plain coordinates, with no position or judging involved.
 * Point sets are flat lists of x, y pairs built by Points, and the tables of cases run in loops
 * that print the failing input. The helpers measure the board in two ways: the edge predicates
 * take its size, while the point classes and the straight-three orientation take its highest
 * index, so a 9 x 9 board is 9 to the former and 8 to the latter.
 */
#include "judger/analysis/board/board_geometry.h"

#include <gtest/gtest.h>

#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Points;

// Corners win over edges, and where first and last coincide the first wins: with maxIndex 0 the
// point (0,0) lies on all four edges yet must be CornerFirstFirst.
TEST(PointPosition, ClassesOnBoardsOfEverySize) {
  using enum TPositionClass;
  const struct {
    int x, y, maxIndex;
    TPositionClass expected;
  } cases[] = {
      {0, 0, 18, CornerFirstFirst}, {18, 0, 18, CornerLastFirst}, {0, 18, 18, CornerFirstLast},
      {18, 18, 18, CornerLastLast}, {0, 5, 18, FirstColumn},      {5, 0, 18, FirstRow},
      {18, 5, 18, LastColumn},      {5, 18, 18, LastRow},         {5, 5, 18, Inside},
      {0, 0, 0, CornerFirstFirst},  // the single point of a 1 x 1 board
      {1, 0, 1, CornerLastFirst},   {0, 1, 1, CornerFirstLast},   {1, 1, 2, Inside},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetPointPosition(c.x, c.y, c.maxIndex), c.expected) << c.x << "," << c.y << " m=" << c.maxIndex;
}

// A point packs as x + 256 * y, so (4,2) gives 516 and (255,255) gives 65535, which therefore
// can't serve as a real point.
TEST(PackedPoints, NoPointIsTheFarthestCorner) {
  static_assert(PackPoint(255, 255) == kNoPoint);
  static_assert(PackPoint(4, 2) == 4 + 256 * 2);
  EXPECT_EQ(PackedX(PackPoint(7, 11)), 7);
  EXPECT_EQ(PackedY(PackPoint(7, 11)), 11);
}

TEST(PointPosition, EdgesAndAdjacency) {
  EXPECT_TRUE(PointOnEdge(0, 4, 9));
  EXPECT_TRUE(PointOnEdge(4, 8, 9));
  EXPECT_FALSE(PointOnEdge(1, 7, 9));
  EXPECT_TRUE(SinglePointOnEdge(Points({{8, 3}}), 9));
  // Both points lie on the last column, but the predicate wants exactly one point in the set.
  EXPECT_FALSE(SinglePointOnEdge(Points({{8, 3}, {8, 4}}), 9));
  EXPECT_FALSE(SinglePointOnEdge({}, 9));
  EXPECT_TRUE(AllPointsOnEdge(Points({{0, 3}, {4, 0}}), 9));
  EXPECT_FALSE(AllPointsOnEdge(Points({{0, 3}, {4, 1}}), 9));
  // An empty set answers false even to the "all" question, so callers get no vacuous truth.
  EXPECT_FALSE(AllPointsOnEdge({}, 9));
  EXPECT_TRUE(AnyPointOnEdge(Points({{3, 3}, {4, 8}}), 9));
  EXPECT_FALSE(AnyPointOnEdge({}, 9));

  EXPECT_TRUE(PointsAdjacent(3, 3, 3, 4));
  EXPECT_FALSE(PointsAdjacent(3, 3, 4, 4));
  // A point is not its own neighbour; adjacency needs exactly one step along one axis.
  EXPECT_FALSE(PointsAdjacent(3, 3, 3, 3));
  EXPECT_TRUE(TwoPointsAdjacent(Points({{2, 2}, {3, 2}})));
  EXPECT_FALSE(TwoPointsAdjacent(Points({{2, 2}, {3, 2}, {4, 2}})));
  EXPECT_TRUE(PointAdjacentToSet(5, 5, Points({{1, 1}, {5, 6}})));
  EXPECT_FALSE(PointAdjacentToSet(5, 5, Points({{4, 4}, {6, 6}})));
  EXPECT_TRUE(PointDiagonalToSet(5, 5, Points({{1, 1}, {6, 6}})));
  // (5,6) is a straight neighbour and (7,7) is two diagonal steps away, so neither counts as
  // diagonal.
  EXPECT_FALSE(PointDiagonalToSet(5, 5, Points({{5, 6}, {7, 7}})));
  EXPECT_TRUE(SetTouchesSet(Points({{0, 0}, {4, 4}}), Points({{9, 9}, {4, 5}})));
  EXPECT_FALSE(SetTouchesSet(Points({{0, 0}, {4, 4}}), Points({{5, 5}})));
  EXPECT_FALSE(SetTouchesSet({}, {}));
}

TEST(StraightThree, MiddlePoint) {
  const struct {
    TPointSet points;
    std::uint16_t middle;
  } cases[] = {
      {Points({{3, 3}, {3, 5}, {4, 4}}), kNoPoint},  // not on one line
      {Points({{5, 2}, {3, 2}, {4, 2}}), PackPoint(4, 2)},
      {Points({{7, 9}, {7, 1}, {7, 4}}), PackPoint(7, 4)},  // a column with gaps still has a middle
      {Points({{1, 1}, {1, 1}, {1, 2}}), kNoPoint},         // no coordinate strictly between
      {Points({{1, 1}, {1, 2}}), kNoPoint},
      {{}, kNoPoint},
  };
  for (const auto& c : cases) EXPECT_EQ(MiddleOfThreePoints(c.points), c.middle) << test::PointsText(c.points);
  EXPECT_TRUE(PointNextToMiddleOfThree(4, 3, Points({{5, 2}, {3, 2}, {4, 2}})));
  // (5,3) touches the end stone (5,2) but not the middle (4,2), so touching the line is not
  // enough.
  EXPECT_FALSE(PointNextToMiddleOfThree(5, 3, Points({{5, 2}, {3, 2}, {4, 2}})));
  EXPECT_FALSE(PointNextToMiddleOfThree(4, 4, Points({{3, 3}, {3, 5}, {4, 4}})));
}

// Codes 1 to 4 are columns and 5 to 8 rows, each starting from a different corner. The accepted
// point lies beside that corner on the other edge: for the column (0,0) to (0,2) it is (1,0).
TEST(StraightThree, EdgeOrientationAndCornerPoint) {
  const int m = 8;
  const struct {
    TPointSet points;
    int code;
    std::pair<int, int> cornerPoint;  // the point ThreePointShapeCornerPoint accepts
  } cases[] = {
      {Points({{0, 0}, {0, 1}, {0, 2}}), 1, {1, 0}},
      {Points({{m, 2}, {m, 1}, {m, 0}}), 2, {m - 1, 0}},
      {Points({{0, m}, {0, m - 1}, {0, m - 2}}), 3, {1, m}},
      {Points({{m, m - 2}, {m, m - 1}, {m, m}}), 4, {m - 1, m}},
      {Points({{0, 0}, {1, 0}, {2, 0}}), 5, {0, 1}},
      {Points({{2, m}, {1, m}, {0, m}}), 6, {0, m - 1}},
      {Points({{m, 0}, {m - 1, 0}, {m - 2, 0}}), 7, {m, 1}},
      {Points({{m - 2, m}, {m - 1, m}, {m, m}}), 8, {m, m - 1}},
  };
  // Every shape is asked about all eight corner points, which works only while those points stay
  // distinct in the table.
  for (const auto& c : cases) {
    EXPECT_EQ(ThreePointEdgeOrientation(c.points, m), c.code) << test::PointsText(c.points);
    // Only the corner point of its own code is accepted.
    for (const auto& other : cases)
      EXPECT_EQ(ThreePointShapeCornerPoint(other.cornerPoint.first, other.cornerPoint.second, c.points, m),
                other.code == c.code)
          << c.code << " asked with the point of " << other.code;
  }
  // A column on the first column that reaches both rows 0 and m is code 1 (row 0 is tested first).
  EXPECT_EQ(ThreePointEdgeOrientation(Points({{0, 0}, {0, 1}, {0, 2}}), 2), 1);
  const TPointSet noCorner[] = {
      Points({{0, 2}, {0, 3}, {0, 4}}),  // on an edge, touching no corner
      Points({{3, 0}, {4, 0}, {5, 0}}),
      Points({{1, 0}, {1, 1}, {1, 2}}),  // in no edge column
      Points({{0, 0}, {1, 0}, {1, 1}}),  // bent
      Points({{0, 0}, {0, 1}}),
  };
  for (const TPointSet& p : noCorner) {
    EXPECT_EQ(ThreePointEdgeOrientation(p, m), kNoEdgeOrientation) << test::PointsText(p);
    // (1,0) is the point code 1 accepts, so a shape with no orientation must refuse even that one.
    EXPECT_FALSE(ThreePointShapeCornerPoint(1, 0, p, m));
  }
}

}  // namespace
}  // namespace qz
