#include "judger/analysis/board/region_fills.h"

#include <gtest/gtest.h>

#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Points;
using test::Square;

TEST(FillClosedRegion, ClosedOpenAndPartialRegions) {
  const struct {
    const char* name;
    const char* diagram;
    int presetBorder;
    bool closed;
    TPointSet points;  // in fill order: left, right, up, down, depth first
    int border;
  } cases[] = {
      {"closed by black", R"(
         . . X . .
         . . X . .
         X X X . .
         . . . . .
         . . . . .)", 0, true, Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1},
      {"black then white: the fill stops at the white stone and keeps what it took", R"(
         . . X
         . O .
         . . .)", 0, false, Points({{0, 0}, {1, 0}}), 1},
      {"a preset border colour that the first stone met differs from", R"(
         . . X
         . . X
         X X X)", 2, false, Points({{0, 0}, {1, 0}}), 2},
      {"the whole board: no border at all", R"(
         . .
         . .)", 0, true, Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0},
  };
  for (const auto& c : cases) {
    TPointSet points;
    int border = c.presetBorder;
    EXPECT_EQ(FillClosedRegion(0, 0, Board(c.diagram), points, border, 0), c.closed) << c.name;
    EXPECT_EQ(points, c.points) << c.name << ": " << test::PointsText(points);
    EXPECT_EQ(border, c.border) << c.name;
  }
}

TEST(FillClosedRegion, OtherValuesAndStartPoints) {
  const TSqureBoard board = Board(R"(
     X X .
     O X .
     . . .)");
  TPointSet stones;
  int border = 0;
  // Filling black stones: an empty border point leaves the border colour unset, but once white
  // has set it the next empty border point disagrees.
  EXPECT_FALSE(FillClosedRegion(0, 0, board, stones, border, 1));
  EXPECT_EQ(stones, Points({{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(border, 2);
  // A start point not holding the value is one border point.
  TPointSet none;
  border = 0;
  EXPECT_TRUE(FillClosedRegion(0, 1, board, none, border, 0));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(border, 2);
  // A start point already in the set answers true and adds nothing.
  TPointSet taken = Points({{2, 2}});
  border = 0;
  EXPECT_TRUE(FillClosedRegion(2, 2, board, taken, border, 0));
  EXPECT_EQ(taken, Points({{2, 2}}));
  EXPECT_FALSE(FillClosedRegion(255, 255, board, taken, border, 0));
}

TEST(FillEmptyRegion, RestartsTheBorderColourForAFreshSet) {
  const TSqureBoard board = Board(R"(
     . X . .
     X X . .
     . . . O
     . . O .)");
  TPointSet points;
  int border = 2;  // left over from an earlier region
  EXPECT_TRUE(FillEmptyRegion(0, 0, points, border, board));
  EXPECT_EQ(points, Points({{0, 0}}));
  EXPECT_EQ(border, 1);

  TPointSet corner;
  border = 1;
  EXPECT_TRUE(FillEmptyRegion(3, 3, corner, border, board));
  EXPECT_EQ(border, 2);

  // A set that already holds points keeps the border colour it was given.
  TPointSet more = Points({{3, 3}});
  border = 2;
  EXPECT_FALSE(FillEmptyRegion(0, 0, more, border, board));
  EXPECT_EQ(more, Points({{3, 3}, {0, 0}}));

  // Two colours around one region.
  TPointSet big;
  EXPECT_FALSE(FillEmptyRegion(2, 0, big, border, board));
}

TEST(FillInfluenceRegion, ClosedRegionWithItsBorderingPoints) {
  const TSqureSmallInt influence = Square(R"(
        0     0  9999    -9
        0    15    30    -9
     6666    40    -9    -9
       -9    -9    -9    -9)");
  TPointSet points;
  int colour = 0;
  EXPECT_TRUE(FillInfluenceRegion(0, 0, points, 4, colour, influence));
  EXPECT_EQ(colour, 1);
  // The region, then its neighbours of black influence other than the contested 6666.
  EXPECT_EQ(points, Points({{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}})) << test::PointsText(points);

  const TSqureSmallInt mixed = Square(R"(
       0    0   50
       0  -30 9999
      40 9999 6666)");
  colour = 0;
  TPointSet mixedPoints;
  EXPECT_FALSE(FillInfluenceRegion(0, 0, mixedPoints, 3, colour, mixed));
  EXPECT_TRUE(mixedPoints.empty());

  colour = 0;
  TPointSet onStone;
  EXPECT_FALSE(FillInfluenceRegion(2, 1, onStone, 3, colour, mixed));
  EXPECT_TRUE(onStone.empty());
}

TEST(FillValuedBlock, TakesOneSignAndCountsOpenPoints) {
  TSqureSmallInt influence = Square(R"(
       0  -6666      0   0  0
    5555     20  -9999   0  0
    9999     30     10 -15  0
       0   6666      0   0  0
       0      0      0   0  0)");
  TPointSet region;
  TPointSet border;
  int openCount = 0;
  bool isOpen = false;
  FillValuedBlock(1, 1, region, border, openCount, isOpen, 5, 1, influence);
  EXPECT_EQ(region, Points({{1, 1}, {1, 2}, {2, 2}})) << test::PointsText(region);
  // Open points in the order met: the white stone, -6666, the white-leaning point, 0, 6666. Own
  // stones and 5555 are closed; the white-leaning point makes the block open but is not counted.
  EXPECT_EQ(border, Points({{2, 1}, {1, 0}, {3, 2}, {2, 3}, {1, 3}})) << test::PointsText(border);
  EXPECT_EQ(openCount, 4);
  EXPECT_TRUE(isOpen);
  EXPECT_EQ(influence, Square(R"(
       0  -6666      0   0  0
    5555   5555  -9999   0  0
    9999   5555   5555 -15  0
       0   6666      0   0  0
       0      0      0   0  0)"));

  // A second fill from a taken point takes nothing.
  TPointSet again;
  TPointSet againBorder;
  int againCount = 0;
  bool againOpen = false;
  FillValuedBlock(1, 1, again, againBorder, againCount, againOpen, 5, 1, influence);
  EXPECT_TRUE(again.empty());
  EXPECT_FALSE(againOpen);
}

TEST(FillValuedBlock, ClosedBlockOfWhite) {
  TSqureSmallInt influence = Square(R"(
    -9999 -9999 -9999
    -9999   -40  5555
    -9999 -9999 -9999)");
  TPointSet region;
  TPointSet border;
  int openCount = 0;
  bool isOpen = false;
  FillValuedBlock(1, 1, region, border, openCount, isOpen, 3, 2, influence);
  EXPECT_EQ(region, Points({{1, 1}}));
  EXPECT_TRUE(border.empty());
  EXPECT_EQ(openCount, 0);
  EXPECT_FALSE(isOpen);
  EXPECT_EQ(influence[1][1], 5555);
}

}  // namespace
}  // namespace qz
