#include "judger/analysis/board/point_sets.h"

#include <gtest/gtest.h>

#include "judger/analysis/board/board_copies.h"
#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Points;

TEST(PointSets, Comparisons) {
  const TPointSet a = Points({{1, 2}, {3, 4}, {5, 6}});
  const TPointSet b = Points({{5, 6}, {7, 8}, {3, 4}});
  const TPointSet far = Points({{2, 1}, {4, 3}});

  EXPECT_FALSE(SamePointSet({}, {}));
  EXPECT_TRUE(SamePointSet(Points({{1, 2}}), Points({{1, 2}})));
  EXPECT_TRUE(SamePointSet(Points({{1, 2}, {3, 4}}), Points({{3, 4}, {1, 2}})));
  EXPECT_FALSE(SamePointSet(Points({{1, 2}}), Points({{1, 2}, {3, 4}})));
  EXPECT_FALSE(SamePointSet(a, b));

  EXPECT_TRUE(PointSetsOverlap(a, b));
  EXPECT_TRUE(PointSetsOverlap(Points({{7, 8}}), b));
  EXPECT_FALSE(PointSetsOverlap(a, far));  // swapped coordinates are other points
  EXPECT_FALSE(PointSetsOverlap({}, a));
  EXPECT_TRUE(AnyPointInSet(b, a));
  EXPECT_EQ(CommonPointCount(a, b), 2);
  EXPECT_EQ(CommonPointCount(a, far), 0);

  EXPECT_EQ(FirstCommonPoint(a, b), PackPoint(3, 4));  // in a's order
  EXPECT_EQ(FirstCommonPoint(b, a), PackPoint(5, 6));
  EXPECT_EQ(FirstCommonPoint(a, far), kNoPoint);
  EXPECT_EQ(CommonPoints(a, b), Points({{3, 4}, {5, 6}}));
  EXPECT_EQ(CommonPoints(Points({{5, 6}, {1, 1}, {5, 6}}), b), Points({{5, 6}}));
  EXPECT_TRUE(CommonPoints({}, b).empty());

  EXPECT_TRUE(LinesOverlap({far, a}, {Points({{9, 9}}), b}));
  EXPECT_FALSE(LinesOverlap({far}, {Points({{9, 9}}), b}));
  EXPECT_FALSE(LinesOverlap({}, {a}));
}

TEST(PointSets, SubtractAndRemove) {
  TPointSet b = Points({{1, 1}, {2, 2}, {3, 3}, {2, 2}, {4, 4}});
  PointSetSubtract(Points({{3, 3}, {9, 9}}), b);
  EXPECT_EQ(b, Points({{1, 1}, {2, 2}, {4, 4}}));  // repeats dropped too
  TPointSet untouched = Points({{1, 1}, {1, 1}});
  PointSetSubtract({}, untouched);
  EXPECT_EQ(untouched, Points({{1, 1}, {1, 1}}));
  PointSetRemove(2, 2, b);
  EXPECT_EQ(b, Points({{1, 1}, {4, 4}}));
  PointSetRemove(4, 1, b);
  EXPECT_EQ(b, Points({{1, 1}, {4, 4}}));
}

TEST(BoardCopies, CopiesAndMarks) {
  TSqureBoard board = Board(R"(
     X . .
     . O .
     . . X)");
  TSqureBoard copy = CopySqureBoard(board);
  EXPECT_EQ(copy, board);
  MarkPointsOnBoard(Points({{0, 0}, {2, 1}, {3, 0}, {255, 255}}), copy, 3);  // off-board points skipped
  EXPECT_EQ(copy, (TSqureBoard{{3, 0, 0}, {0, 2, 3}, {0, 0, 1}}));
  EXPECT_EQ(board[0][0], 1);
  EXPECT_TRUE(CopySqureBoard({}).empty());
  EXPECT_EQ(CopySqureBoard({{1}, {2, 1, 1}}), (TSqureBoard{{1, 0}, {2, 1}}));  // square whatever the rows

  const TSqureSmallInt square = {{9999, -3}, {40, -9999}};
  EXPECT_EQ(CopySmallIntSqure(square), square);

  EXPECT_TRUE(SameBoardImage(PackBoard95(board), PackBoard95(CopySqureBoard(board))));
  EXPECT_FALSE(SameBoardImage(PackBoard95(board), PackBoard95(copy)));
}

}  // namespace
}  // namespace qz
