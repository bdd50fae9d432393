// The shapes of a loose pattern's space: its eye space with its stones, the space its stones
// enclose, what the space becomes with one more point, and the shape check over its region.
#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::PatternPosition;
using test::Points;
using test::PointsText;
using test::ShapePoints;
using enum TShapeName;

// White's corner group around a two-point eye, walled in by black.
constexpr const char* kTwoPointEye = R"(
    . . O X . . .
    O O O X . . .
    X X X X . . .
    . . . . . . .
    . . . . . . .
    . . . . . . .
    . . . . . . .)";

TEST(PatternShapes, TheSpaceOfAWalledInGroup) {
  auto position = PatternPosition(kTwoPointEye);
  TLoosePattern& white = *position->PatternAt(2, 0);
  // The eye followed by the stones.
  EXPECT_EQ(PointsText(white.FillEyeThenGetShape()), "(0,0)(1,0)(0,1)(1,1)(2,1)(2,0)");
  EXPECT_EQ(white.FillEyeThenGetShapeName(), TSB6);
  EXPECT_EQ(white.FillFakesThenGetShapeName(), TSB6);
  // Black's wall alone borders the space the stones enclose.
  EXPECT_EQ(white.FillQiThenGetShapeName(), TSB6);
}

TEST(PatternShapes, AGroupInTheOpenEnclosesNoSpace) {
  auto position = PatternPosition(R"(
      . . . . .
      . O O . .
      . . . . .
      . . . X .
      . . . . O)");
  TLoosePattern& white = *position->PatternAt(1, 1);
  EXPECT_TRUE(white.FillEyeThenGetShape().empty());        // no areas
  EXPECT_EQ(white.FillEyeThenGetShapeName(), TS2);         // the stones alone
  EXPECT_EQ(white.FillQiThenGetShapeName(), TSUNNamed);    // its space is bordered by both colours
}

TEST(PatternShapes, MorphyShapeTakesTheStrongerOfTwoGrowths) {
  TLoosePattern p;
  const struct {
    const char* space;
    TPointSet liberties;
    TShapeName expected;
  } rows[] = {
      // Spaces at (5, 5), away from the corners.
      {"XX/X.", Points({{6, 6}, {7, 5}}), TSQ4},           // a square or an L: the L
      {"XX/XX", Points({{7, 5}, {7, 7}}), TSDB5},          // a bulky five or a square with a tail
      {"XXX/X..", Points({{6, 6}, {5, 7}}), TSDB5},        // a bulky five or an L: the bulky five
      {"XXX/X..", Points({{5, 7}, {8, 5}}), TSQ5},         // two fives of no rank: Q5
      {"XXX", Points({{6, 6}, {8, 5}}), TSZ4},             // a T or a line: the line, the second
      {"XXX", Points({{6, 6}}), TSUNNamed},                // one liberty
      {"XXX", Points({{6, 6}, {8, 5}, {9, 5}}), TSUNNamed},
      {"", Points({{6, 6}, {8, 5}}), TSUNNamed},
  };
  for (const auto& r : rows) EXPECT_EQ(p.MorphyShape(ShapePoints(r.space, 5, 5), r.liberties), r.expected) << r.space;
}

TEST(PatternShapes, CalcShapeNameOfTheRegion) {
  auto position = PatternPosition(kTwoPointEye);
  TLoosePattern& white = *position->PatternAt(2, 0);
  bool isLive = true;
  // Its stones and eye, nothing beyond black's wall: six points in a 2 by 3 box, with the four
  // stones of white's bottom row and corner marked; that filling is in the pattern table.
  EXPECT_EQ(white.CalcShapeName(isLive, nullptr, 1, {}), TSB6);
  EXPECT_TRUE(isLive);
  // Without the eye's points only the four stones remain, an L whose box touches the corner.
  EXPECT_EQ(white.CalcShapeName(isLive, nullptr, 1, Points({{0, 0}, {1, 0}})), TSPJQ4);
  EXPECT_FALSE(isLive);
  // Two points left: no name.
  isLive = true;
  EXPECT_EQ(white.CalcShapeName(isLive, nullptr, 1, Points({{0, 0}, {1, 0}, {2, 0}, {0, 1}})), TSUNNamed);
  EXPECT_FALSE(isLive);

  TLoosePattern unwired;
  ASSERT_TRUE(unwired.AddDragon(position->DragonAt(2, 0)));
  isLive = true;
  EXPECT_EQ(unwired.CalcShapeName(isLive, nullptr, 1, {}), TSUNNamed);
  EXPECT_FALSE(isLive);
  EXPECT_TRUE(unwired.ShapeRegion(0, true).empty());
}

TEST(PatternShapes, StonesOnTheOpponentsFalseEyes) {
  // No stone of white's stands where black's diagonals cut: no shape to set aside, and alive.
  auto position = PatternPosition(kTwoPointEye);
  bool isLive = false;
  EXPECT_EQ(position->PatternAt(2, 0)->GetShapeAfterDelFakePoint(isLive, {}), TSUNNamed);
  EXPECT_TRUE(isLive);

  TLoosePattern empty;
  isLive = true;
  EXPECT_EQ(empty.GetShapeAfterDelFakePoint(isLive, {}), TSUNNamed);
  EXPECT_FALSE(isLive);
}

}  // namespace
}  // namespace qz
