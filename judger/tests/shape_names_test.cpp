#include "judger/analysis/shapes/shape_names.h"

#include <gtest/gtest.h>

#include <set>

#include "judger/tests/diagram.h"
#include "judger/tests/polyominoes.h"

namespace qz {
namespace {

using test::Points;
using test::ShapePoints;
using enum TShapeName;

// The name every placement of a free shape gets away from the edges.
TShapeName NameOfFreeShape(int points, int freeIndex, const std::string& placement) {
  static const std::set<std::string> fullMiddleRowF{"X../XXX/.X.", ".X./XXX/X..", ".X./XXX/..X", "..X/XXX/.X."};
  switch (points) {
    case 4: return std::array{TSZ4, TSQ4, TSD4, TSF4, TSQ4}[static_cast<std::size_t>(freeIndex)];
    case 5:
      if (freeIndex == 0) return TSZ5;
      if (freeIndex == 3) return TSDB5;  // a 2 by 2 square with one point added
      if (freeIndex == 11) return TSMH5;  // the cross
      if (freeIndex == 8 && fullMiddleRowF.count(placement)) return TSFQ5;
      return TSQ5;
    default:
      if (freeIndex == 0) return TSZ6;
      if (freeIndex == 11) return TSB6;  // the 2 by 3 rectangle
      return TSQ6;
  }
}

TEST(ShapeNameOfPoints, EveryPlacementOfEveryConnectedShape) {
  const struct {
    int points;
    std::size_t placements;
  } sizes[] = {{4, 19}, {5, 63}, {6, 216}};
  for (const auto& size : sizes) {
    const auto placements = test::FixedPlacements(size.points);
    ASSERT_EQ(placements.size(), size.placements);
    for (const auto& [drawing, freeIndex] : placements)
      EXPECT_EQ(ShapeNameOfPoints(ShapePoints(drawing, 7, 7), 19), NameOfFreeShape(size.points, freeIndex, drawing))
          << drawing;
  }
}

TEST(ShapeNameOfPoints, SmallAndLargeSets) {
  EXPECT_EQ(ShapeNameOfPoints({}, 19), TSUNNamed);
  EXPECT_EQ(ShapeNameOfPoints(Points({{3, 3}}), 19), TS1);
  EXPECT_EQ(ShapeNameOfPoints(Points({{3, 3}, {9, 9}}), 19), TS2);
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("XXX", 2, 2), 19), TSZ3);
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("X/X/X", 2, 2), 19), TSZ3);
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("XX/.X", 2, 2), 19), TSL3);
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("XXXX/XXX", 2, 2), 19), TSNOTDefined);
  EXPECT_EQ(ShapeNameWithPoint(ShapePoints("XX/X.", 2, 2), 19, 3, 3), TSF4);
  EXPECT_EQ(ShapeNameWithPoint(ShapePoints("XX/XX", 2, 2), 19, 3, 3), TSF4);  // already present
}

TEST(ShapeNameOfPoints, CornerRuleOfTheBentFour) {
  // Every L and J in the 3 rows by 2 columns box at (0,0)..(1,2), on every board size.
  for (const char* l : {"X./X./XX", ".X/.X/XX", "XX/X./X.", "XX/.X/.X"})
    for (int size = 3; size <= 19; ++size) EXPECT_EQ(ShapeNameOfPoints(ShapePoints(l), size), TSPJQ4) << l << size;
  // The same L one row lower: in a corner only when the board is small enough to reach its last row.
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("X./X./XX", 0, 1), 19), TSQ4);
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("X./X./XX", 0, 1), 4), TSPJQ4);
  // T and S in all four corners of a 9 x 9 board.
  for (const auto& [x, y] : {std::pair{0, 0}, {6, 0}, {0, 7}, {6, 7}}) {
    EXPECT_EQ(ShapeNameOfPoints(ShapePoints("XXX/.X.", x, y), 9), TSD4) << x << "," << y;
    EXPECT_EQ(ShapeNameOfPoints(ShapePoints("XX./.XX", x, y), 9), TSQ4) << x << "," << y;
  }
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("XXX/X..", 6, 7), 9), TSPJQ4);
}

TEST(ShapeNameOfPoints, FiveAndSixInThreeByThreeBoxes) {
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("X../XXX/.X.", 4, 4), 19), TSFQ5);
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("XX./.XX/.X.", 4, 4), 19), TSQ5);
  EXPECT_EQ(ShapeNameOfPoints(ShapePoints("X.X/.X./X.X", 4, 4), 19), TSMH5);  // four corners
  // No six points of a 3 by 3 box, connected or not, are ever named TSMH6.
  for (int mask = 0; mask < 512; ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) != 6) continue;
    TPointSet points;
    for (int cell = 0; cell < 9; ++cell)
      if (mask & (1 << cell)) points.insert(points.end(), {static_cast<std::uint8_t>(4 + cell % 3),
                                                            static_cast<std::uint8_t>(4 + cell / 3)});
    EXPECT_NE(ShapeNameOfPoints(points, 19), TSMH6) << mask;
  }
}

TEST(ShapeCutOut, GridsLinesAndShapeBytes) {
  TByteArray line;
  xyLines grid;
  TShapeBox box;
  CutOutShape(ShapePoints(".X/XX/X.", 3, 5), line, grid, box);
  EXPECT_EQ(box.minX, 3);
  EXPECT_EQ(box.maxX, 4);
  EXPECT_EQ(box.minY, 5);
  EXPECT_EQ(box.maxY, 7);
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(grid, (xyLines{{0xFF, 0x00}, {0x00, 0x00}, {0x00, 0xFF}}));
  EXPECT_EQ(LinesToShapeBytes(grid), (TByteArray{3, 2, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF}));
  EXPECT_EQ(MakeShapeProbe(grid, 1, 2, 3, 4), (TByteArray{3, 2, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 1, 2, 3, 4}));

  CutOutShape(ShapePoints("XXX", 2, 9), line, grid, box);
  EXPECT_TRUE(grid.empty());
  EXPECT_EQ(LineToShapeBytes(line), (TByteArray{0x00, 0x03, 0x00, 0x00, 0x00}));
  EXPECT_TRUE(MakeShapeProbe(grid, 0xFF, 0xFF, 0xFF, 0xFF).empty());

  // A vertical line gets a line as long as its box is wide, one cell, which gives no shape bytes.
  CutOutShape(ShapePoints("X/X/X", 2, 9), line, grid, box);
  EXPECT_EQ(line, TByteArray{0x00});
  EXPECT_TRUE(LineToShapeBytes(line).empty());

  // One or two points give only the box.
  CutOutShape(Points({{4, 4}, {5, 4}}), line, grid, box);
  EXPECT_TRUE(line.empty());
  EXPECT_TRUE(grid.empty());
  EXPECT_EQ(box.maxX, 5);

  EXPECT_TRUE(LinesToShapeBytes(xyLines{{0, 0, 0}}).empty());       // one row
  EXPECT_TRUE(LinesToShapeBytes(xyLines{{0, 0}, {0}}).empty());     // ragged rows
  EXPECT_TRUE(LineToShapeBytes(TByteArray{0}).empty());
}

}  // namespace
}  // namespace qz
