/*
 * Checks two signed sums of the stones around a point, where black adds and white subtracts, and
 * the copying of chosen points between boards. The weight tests run a function at the point marked
 * 'a' in each diagram and compare the result with the row's number. NeighbourStoneWeight looks one
 * step away and is given the board size; AliasValueOfPoint looks two steps away and takes the
 * board alone.
 */
#include "judger/analysis/board/point_weights.h"

#include <gtest/gtest.h>

#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Points;

TEST(NeighbourStoneWeight, OrthogonalTenDiagonalFive) {
  // In the corner row two black stones beside the point and one on the diagonal give 10 + 10 + 5 =
  // 25; eight white stones give 4 * -10 + 4 * -5 = -60.
  test::ExpectAtMarkA<int>(
      {
      {"black beside, white on a diagonal", R"(
         . . . . .
         . . . O .
         . . a X .
         . . . . .
         . . . . .)", 10 - 5},
      {"all eight white", R"(
         . . . . .
         . O O O .
         . O a O .
         . O O O .
         . . . . .)", -60},
      {"stones two points away do not count", R"(
         X . . . .
         . . . . .
         . . a . X
         . . . . .
         . . O . .)", 0},
      {"corner: three neighbours on the board", R"(
         a X . . .
         X X . . .
         . . . . .
         . . . . .
         . . . . .)", 25},
      },
      [](int x, int y, const TSqureBoard& board) { return NeighbourStoneWeight(x, y, board, 5); });
  EXPECT_EQ(NeighbourStoneWeight(1, 0, Board("a X\n. ."), 2), 0);  // a stone
}

TEST(AliasValueOfPoint, NearerStonesShadowFartherOnes) {
  // Along each straight or diagonal line only the nearest stone counts: 20 or 10 on a row or
  // column, 10 or 5 on a diagonal. A knight's move lies on no such line, so its 6 is added
  // whatever stands between.
  test::ExpectAtMarkA<int>(
      {
      {"a stone next to the point shadows the one behind it", R"(
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . a X X .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 20},
      {"a stone two points away counts ten", R"(
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . a . X .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 10},
      {"a diagonal stone shadows the next diagonal point", R"(
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . a . . .
         . . . . X . .
         . . . . . X .
         . . . . . . .)", 10},
      {"a stone two diagonal points away counts five", R"(
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . a . . .
         . . . . . . .
         . . . . . O .
         . . . . . . .)", -5},
      {"a knight's move away counts six and is never shadowed", R"(
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . a O . .
         . . . . . X .
         . . . . . . .
         . . . . . . .)", -20 + 6},
      {"beyond the 5 by 5 square nothing counts", R"(
         X . . . . . X
         . . . . . . .
         . . . . . . .
         X . . a . . .
         . . . . . . .
         . . . . . . .
         X . . O . . X)", 0},
      {"at the edge, reads past the board find nothing", R"(
         a X X . . . .
         O . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 20 - 20},
      },
      [](int x, int y, const TSqureBoard& board) { return static_cast<int>(AliasValueOfPoint(x, y, board)); });
  EXPECT_EQ(AliasValueOfPoint(1, 0, Board("a X\n. .")), 0);
  // A point far off the board gives 0 as well.
  EXPECT_EQ(AliasValueOfPoint(255, 255, Board("a X\n. .")), 0);
}

TEST(CopyValuesAtPoints, CopiesListedPointsAndReportsAChange) {
  TSqureBoard dst = Board("X . .\n. . .\n. . O");
  const TSqureBoard src = Board("X O .\n. . .\nX . O");
  // The boards already agree at both points, so the result is false although the points were
  // listed.
  EXPECT_FALSE(CopyValuesAtPoints(dst, src, Points({{0, 0}, {2, 2}})));
  // (1,0) and (0,2) are the only points where the boards differ, so copying them makes the boards
  // equal; (9,9) is off the board and is passed over.
  EXPECT_TRUE(CopyValuesAtPoints(dst, src, Points({{1, 0}, {0, 2}, {9, 9}})));
  EXPECT_EQ(dst, src);
}

}  // namespace
}  // namespace qz
