// The shape check of a pattern's eye space: its own naming beside the two other namings, the
// verdicts from the pattern table and the lists of shapes that do not live, and the shapes of a
// pattern on the board.
#include "judger/analysis/shapes/living_shapes.h"

#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon_shape.h"
#include "judger/analysis/shapes/shape_names.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::ShapePoints;
using enum TShapeName;

// A drawing of an eye space as the lists draw it, rows separated by '/': 'o' a point, 'x' a point
// holding a stone, '.' outside; placed with its top left at (left, top).
struct Space {
  TPointSet region;
  TPointSet stones;
};

Space SpaceOf(std::string_view drawing, int left = 5, int top = 5) {
  std::string points(drawing);
  std::string stones(drawing);
  for (char& ch : points) ch = ch == 'o' || ch == 'x' ? 'X' : ch;
  for (char& ch : stones) ch = ch == 'x' ? 'X' : ch;
  return {ShapePoints(points, left, top), ShapePoints(stones, left, top)};
}

TEST(LivingShapeName, TheThreeNamingsSideBySide) {
  // One set, three namings: the dragon's (of its stones), ShapeNameOfPoints and the shape check's.
  const struct {
    const char* drawing;
    int left;
    int top;
    int boardSize;
    TShapeName dragon;
    TShapeName points;
    TShapeName living;
  } rows[] = {
      {"XX./.XX", 0, 0, 19, TSPJQ4, TSQ4, TSPJQ4},       // S four in a corner
      {"XXX/.X.", 0, 0, 19, TSD4, TSD4, TSPJQ4},         // T four in a corner
      {"X./X./XX", 0, 0, 19, TSPJQ4, TSPJQ4, TSPJQ4},    // L four in a corner
      {"X./X./XX", 7, 6, 19, TSQ4, TSQ4, TSQ4},          // the same L away from the corners
      {"X./X./XX", 0, 1, 4, TSPJQ4, TSPJQ4, TSPJQ4},     // its box meets two edges of a small board
      {"XXX/.X.", 7, 7, 19, TSD4, TSD4, TSQ4},           // a T away from the edges
      {"X../XXX/X..", 5, 5, 19, TSQ5, TSQ5, TSD5},       // T five pointing right
      {"..X/XXX/..X", 5, 5, 19, TSQ5, TSQ5, TSQ5},       // T five pointing left
      {"XXX/.X./.X.", 5, 5, 19, TSQ5, TSQ5, TSD5},       // T five pointing down
      {"X../XXX/.X.", 5, 5, 19, TSQ5, TSFQ5, TSFQ5},     // F five with its full line across
      {"X./XX/X./X.", 5, 5, 19, TSQ5, TSQ5, TSD5},       // Y five: its second line full
      {"X./X./XX/X.", 5, 5, 19, TSQ5, TSQ5, TSD5},       // Y five: its third line full
      {"XX/X./X./X.", 5, 5, 19, TSQ5, TSQ5, TSQ5},       // L five: its inner lines not full
      {".X./XXX/.X.", 5, 5, 19, TSMH5, TSMH5, TSMH5},    // the cross
      {"XXX/XX.", 5, 5, 19, TSDB5, TSDB5, TSDB5},        // bulky five
      {"XXX/X.X", 5, 5, 19, TSQ5, TSQ5, TSQ5},           // U five: one outside cell on the middle line
      {"XX./XXX/.X.", 5, 5, 19, TSMH6, TSQ6, TSQ6},      // six on the four edge middles and a corner
      {"XXX/XXX", 5, 5, 19, TSB6, TSB6, TSB6},           // a 2 by 3 box
      {"XXXXXX", 5, 5, 19, TSZ6, TSZ6, TSZ6},
      {"XX", 5, 5, 19, TS2, TS2, TSUNNamed},             // one or two points get no name here
      {"X", 5, 5, 19, TS1, TS1, TSUNNamed},
      {"XXXX/XXX", 5, 5, 19, TSNOTDefined, TSNOTDefined, TSNOTDefined},
  };
  for (const auto& r : rows) {
    const TPointSet points = ShapePoints(r.drawing, r.left, r.top);
    EXPECT_EQ(DragonShapeName(points, test::ShapeBoxOf(points), r.boardSize), r.dragon) << r.drawing;
    EXPECT_EQ(ShapeNameOfPoints(points, r.boardSize), r.points) << r.drawing;
    EXPECT_EQ(LivingShapeName(points, r.boardSize), r.living) << r.drawing;
  }
}

TEST(CheckLivingShape, VerdictsFromTheTableAndTheLists) {
  const struct {
    const char* name;
    const char* drawing;
    TShapeName shape;
    bool isLive;
  } rows[] = {
      {"two points", "oo", TSUNNamed, false},
      {"straight three in the table", "ooo", TSZ3, true},
      {"straight three with a stone at its middle, not in the table", "oxo", TSZ3, false},
      {"bent three in the table", "o./oo", TSL3, true},
      {"bent three with a stone on an end", "x./oo", TSL3, true},
      {"bent three with a stone on its other end", "o./ox", TSL3, true},
      {"bent three with a stone on its corner, not in the table", "o./xo", TSL3, false},
      {"T four in the table", "o./oo/o.", TSQ4, true},
      {"square four, not in the table", "oo/oo", TSF4, false},
      {"five that never lives, not looked up", ".o./.xo/ox.", TSQ5, false},
      {"five of the five-point list", ".xo/ox./.o.", TSQ5, false},
      {"other Q5 lives without a look-up", "ooo/o.o", TSQ5, true},
      {"straight five lives", "ooooo", TSZ5, true},
      {"bulky five in the table", "ooo/oo.", TSDB5, true},
      {"bulky five filled in a way the table lacks", "xxx/xx.", TSDB5, false},
      {"Q6 of the six-point list", ".oxo/oxo.", TSQ6, false},
      {"other Q6 lives without a look-up", "ooo./.ooo", TSQ6, true},
      {"2 by 3 six in the table", "ooo/ooo", TSB6, true},
      {"2 by 3 six in the table and in the six-point list", "ooo/oxo", TSB6, false},
      {"seven of the seven-point list", "oxxo/.ooo", TSNOTDefined, false},
      {"other seven lives", "oooo/.ooo", TSNOTDefined, true},
  };
  for (const auto& r : rows) {
    const Space s = SpaceOf(r.drawing);
    const TLivingShape shape = CheckLivingShape(s.region, s.stones, 19);
    EXPECT_EQ(shape.name, r.shape) << r.name;
    EXPECT_EQ(shape.isLive, r.isLive) << r.name;
  }
}

TEST(CheckLivingShape, AColumnGivesNoKey) {
  // A row of points has a line key with its stones marked; a column has a cut-out of one cell,
  // so its stones have nowhere to go and the shape is never found in the table.
  const Space row = SpaceOf("xox");
  EXPECT_EQ(LivingShapeKey(row.region, row.stones), (TByteArray{0x00, 0x03, 0x01, 0x00, 0x01}));
  const Space column = SpaceOf("x/o/x/o/x/o", 3, 0);
  EXPECT_TRUE(LivingShapeKey(column.region, column.stones).empty());
  const struct {
    const char* drawing;
    TShapeName shape;
    bool isLive;
  } columns[] = {
      {"o/o/o", TSZ3, false},  // the row "ooo" is in the table
      {"x/o/x", TSZ3, false},
      {"o/x/x/o", TSZ4, false},
      {"x/o/x/o/x", TSZ5, true},  // a five lives unless its key is listed
      {"x/o/x/o/x/o", TSZ6, false},
  };
  for (const auto& c : columns) {
    const Space s = SpaceOf(c.drawing, 0, 13);
    const TLivingShape shape = CheckLivingShape(s.region, s.stones, 19);
    EXPECT_EQ(shape.name, c.shape) << c.drawing;
    EXPECT_EQ(shape.isLive, c.isLive) << c.drawing;
  }
  const Space straightRow = SpaceOf("ooo");
  EXPECT_TRUE(CheckLivingShape(straightRow.region, straightRow.stones, 19).isLive);
}

TEST(CheckLivingShape, ADamagedTableFindsNothing) {
  const Space bent = SpaceOf("o./oo");
  const auto table = EmbeddedShapeTable(TShapeTable::Pattern);
  ASSERT_TRUE(CheckLivingShape(bent.region, bent.stones, 19, table).isLive);
  const std::vector<std::uint8_t> cut(table.begin(), table.begin() + 12);           // cut inside a record
  const std::vector<std::uint8_t> lying{0xFF, 0xFF, 0x40, 0x00, 0x01};               // a count and a length past the end
  for (const auto& damaged : {cut, lying, std::vector<std::uint8_t>{}}) {
    const TLivingShape shape = CheckLivingShape(bent.region, bent.stones, 19, damaged);
    EXPECT_EQ(shape.name, TSL3);
    EXPECT_FALSE(shape.isLive);
  }
}

}  // namespace
}  // namespace qz
