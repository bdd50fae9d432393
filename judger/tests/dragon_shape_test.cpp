#include "judger/analysis/dragons/dragon_shape.h"

#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/tests/analysis_fixture.h"
#include "judger/tests/polyominoes.h"

namespace qz {
namespace {

using test::Points;
using test::ShapePoints;
using enum TShapeName;

TShapeName DragonName(const std::string& drawing, int left, int top, int boardSize = 19) {
  const TPointSet stones = ShapePoints(drawing, left, top);
  return DragonShapeName(stones, test::ShapeBoxOf(stones), boardSize);
}

// The dragon's name of every placement of a free shape away from the edges.
TShapeName DragonNameOfFreeShape(int points, int freeIndex) {
  switch (points) {
    case 4: return std::array{TSZ4, TSQ4, TSD4, TSF4, TSQ4}[static_cast<std::size_t>(freeIndex)];
    case 5:
      if (freeIndex == 0) return TSZ5;
      if (freeIndex == 3) return TSDB5;  // a 2 by 3 box with its middle line full
      if (freeIndex == 11) return TSMH5;  // the cross
      return TSQ5;
    default:
      if (freeIndex == 0) return TSZ6;
      if (freeIndex == 11) return TSB6;   // the 2 by 3 rectangle
      if (freeIndex == 23) return TSMH6;  // the cross with a corner: all four edge middles
      return TSQ6;
  }
}

TEST(DragonShapeName, EveryPlacementOfEveryConnectedShape) {
  for (int points : {4, 5, 6})
    for (const auto& [drawing, freeIndex] : test::FixedPlacements(points))
      EXPECT_EQ(DragonName(drawing, 7, 7), DragonNameOfFreeShape(points, freeIndex)) << drawing;
}

TEST(DragonShapeName, BentFoursInTheCorners) {
  // Every four that is neither straight, square nor a T is a corner shape once its box touches a
  // corner's two edges; the rule looks at the box only.
  for (const auto& [drawing, freeIndex] : test::FixedPlacements(4)) {
    const test::Grid g = test::ToGrid(drawing);
    const int w = static_cast<int>(g[0].size());
    const int h = static_cast<int>(g.size());
    const TShapeName inside = DragonNameOfFreeShape(4, freeIndex);
    const TShapeName corner = inside == TSQ4 ? TSPJQ4 : inside;
    for (const auto& [left, top] : {std::pair{0, 0}, std::pair{19 - w, 0}, std::pair{0, 19 - h}, std::pair{19 - w, 19 - h}})
      EXPECT_EQ(DragonName(drawing, left, top), corner) << drawing << " at " << left << "," << top;
    EXPECT_EQ(DragonName(drawing, 0, 5), inside) << drawing << " on one edge";
  }
  // A 9 x 9 corner is a corner for a dragon told its board size.
  EXPECT_EQ(DragonName("X./X./XX", 7, 6, 9), TSPJQ4);
  EXPECT_EQ(DragonName("X./X./XX", 7, 6, 19), TSQ4);
}

TEST(DragonShapeName, SmallLargeAndPartCases) {
  EXPECT_EQ(DragonShapeName({}, TShapeBox{}, 19), TSUNNamed);
  EXPECT_EQ(DragonName("X", 3, 3), TS1);
  EXPECT_EQ(DragonName("XX", 3, 3), TS2);
  EXPECT_EQ(DragonName("XXX", 3, 3), TSZ3);
  EXPECT_EQ(DragonName("X/X/X", 3, 3), TSZ3);
  EXPECT_EQ(DragonName("XX/.X", 3, 3), TSL3);
  EXPECT_EQ(DragonName("XX/XX", 3, 3), TSF4);
  EXPECT_EQ(DragonName(".X./XXX/.X.", 3, 3), TSMH5);
  EXPECT_EQ(DragonName("XXX/X.X", 3, 3), TSQ5);   // U: the middle of a long side missing
  EXPECT_EQ(DragonName("XX/.X/XX", 3, 3), TSQ5);
  EXPECT_EQ(DragonName("XXX/XX.", 3, 3), TSDB5);  // a corner missing
  EXPECT_EQ(DragonName("XX/XX/X.", 3, 3), TSDB5);
  EXPECT_EQ(DragonName("XXX/XXX", 3, 3), TSB6);
  EXPECT_EQ(DragonName("XXXX/XXX", 3, 3), TSNOTDefined);
}

TEST(DragonShapeName, DiffersFromTheNameOfPoints) {
  // The two namings keep their own answers for these sets.
  const struct {
    const char* drawing;
    int left;
    int top;
    TShapeName dragon;
    TShapeName points;
  } rows[] = {
      {"XX./.XX", 0, 0, TSPJQ4, TSQ4},     // S four in a corner
      {"XXX/.X.", 0, 0, TSD4, TSD4},       // T four in a corner
      {"X../XXX/.X.", 5, 5, TSQ5, TSFQ5},  // F five with its full line across
      {"XX./XXX/.X.", 5, 5, TSMH6, TSQ6},  // six on all four edge middles of a 3 by 3 box
  };
  for (const auto& r : rows) {
    EXPECT_EQ(DragonName(r.drawing, r.left, r.top), r.dragon) << r.drawing;
    EXPECT_EQ(ShapeNameOfPoints(ShapePoints(r.drawing, r.left, r.top), 19), r.points) << r.drawing;
  }
}

TEST(DragonShapeName, TheDragonNamesOnceFromItsBox) {
  const TSqureBoard board = test::Board(R"(
      X X .
      . X X
      . . .)");
  TDragon d;
  d.SetColor(1);
  d.OnGetBoard = [&]() -> const TSqureBoard& { return board; };
  d.AddByBlock(ShapePoints("XX./.XX"));
  EXPECT_EQ(d.ShapeName(), TSPJQ4);  // the 3 x 3 board's corner
  d.AddByBlock(ShapePoints("XXX/X..", 0, 1));
  EXPECT_EQ(d.ShapeName(), TSPJQ4);  // kept from the first reading
}

TEST(CutOutDragon, StoneCellsAndLines) {
  TByteArray line;
  xyLines grid;
  const TPointSet bent = ShapePoints("X./XX", 4, 4);
  CutOutDragon(bent, test::ShapeBoxOf(bent), line, grid);
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(grid, (xyLines{{1, 0}, {1, 1}}));
  const TPointSet straight = ShapePoints("XXX", 4, 4);
  CutOutDragon(straight, test::ShapeBoxOf(straight), line, grid);
  EXPECT_EQ(line, (TByteArray{0, 0, 0}));
  EXPECT_TRUE(grid.empty());
  const TPointSet two = Points({{1, 1}, {2, 2}});
  CutOutDragon(two, test::ShapeBoxOf(two), line, grid);
  EXPECT_TRUE(line.empty() && grid.empty());
}

}  // namespace
}  // namespace qz
