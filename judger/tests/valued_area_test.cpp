#include "judger/analysis/areas/valued_area.h"

#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::AreaSetup;
using test::Board;
using test::EyeStatusOf;
using test::Points;
using test::PointsText;
using test::PositionWithArea;
using enum TEyeStatus;

TEST(ValuedArea, PointsBoxAndCount) {
  TValuedArea area;
  EXPECT_EQ(area.Count(), 0);
  EXPECT_EQ((std::array{area.ML(), area.MR(), area.MT(), area.MB()}), (std::array{255, 0, 255, 0}));
  EXPECT_EQ(area.EyeStatus(), ESNone);  // no parents
  area.AddData({});
  EXPECT_EQ(area.Count(), 0);
  area.AddData(Points({{3, 2}, {4, 2}, {4, 5}}));
  EXPECT_EQ(area.Count(), 3);
  EXPECT_EQ((std::array{area.ML(), area.MR(), area.MT(), area.MB()}), (std::array{3, 4, 2, 5}));
  EXPECT_EQ(area.GetPoint(2), PackPoint(4, 5));
  EXPECT_EQ(area.GetPoint(2), 4 + 256 * 5);
  EXPECT_EQ(area.GetPoint(3), kNoPoint);
  EXPECT_EQ(area.GetPoint(-1), kNoPoint);
  EXPECT_FALSE(area.GetOpen());
  area.SetOpen(true);
  EXPECT_TRUE(area.GetOpen());
}

TEST(ValuedArea, InfluenceAt) {
  TValuedArea area;
  EXPECT_EQ(area.InfluenceAt(1, 1), -3333);  // no influence callback
  const TSqureSmallInt square = test::Square("1 2\n3 -4");
  area.OnGetBigBoard = [&](TSqureSmallInt& s) { s = square; };
  EXPECT_EQ(area.InfluenceAt(1, 1), -4);
  EXPECT_EQ(area.InfluenceAt(255, 0), -3333);
  EXPECT_EQ(area.InfluenceAt(0, 255), -3333);
  EXPECT_EQ(area.InfluenceAt(5, 0), 0);  // off the square
}

TEST(ValuedArea, StonesCountIsNotKeptInAByte) {
  // Parents of 200 and 100 stones hold 300 stones; a byte would hold 44 and call them few.
  TDragon big;
  TDragon small;
  TPointSet stones;
  for (int i = 0; i < 200; ++i) stones.insert(stones.end(), {static_cast<std::uint8_t>(i % 20), static_cast<std::uint8_t>(i / 20)});
  big.AddByBlock(stones);
  small.AddByBlock(TPointSet(stones.begin(), stones.begin() + 200));
  TValuedArea area;
  EXPECT_EQ(area.StonesCount(), 0);
  area.AddParent(&big);
  area.AddParent(&small);
  area.AddParent(&big);
  EXPECT_EQ(area.Parents().size(), 2u);
  EXPECT_EQ(area.StonesCount(), 300);
}

TEST(ValuedArea, CornerPointsOfAOnePointRegion) {
  const TSqureBoard board = Board(R"(
      . . . . .
      . . . . .
      . . . . .
      . . . . .
      . . . . .)");
  const struct {
    int x;
    int y;
    const char* corners;
  } rows[] = {
      {0, 2, "(1,1)(1,3)"}, {2, 0, "(3,1)(1,1)"}, {4, 2, "(3,1)(3,3)"},
      {2, 4, "(3,3)(1,3)"}, {2, 2, "(3,1)(3,3)(1,3)(1,1)"},
      {0, 0, "(1,1)"},      {4, 0, "(3,1)"},      {0, 4, "(1,3)"},
      {4, 4, "(3,3)"},
  };
  for (const auto& r : rows) {
    TValuedArea area;
    area.AddData(Points({{r.x, r.y}}));
    EXPECT_TRUE(area.GetCornerPoints().empty()) << "no board callback";
    area.OnGetBoard = [&]() -> const TSqureBoard& { return board; };
    EXPECT_EQ(PointsText(area.GetCornerPoints()), r.corners) << r.x << "," << r.y;
  }
  TValuedArea two;
  two.AddData(Points({{2, 2}, {2, 3}}));
  two.OnGetBoard = [&]() -> const TSqureBoard& { return board; };
  EXPECT_TRUE(two.GetCornerPoints().empty());
}

// The open point an area over the points finds on the influence square.
std::string OpenPointOn(const char* square, const TPointSet& points, int colour, int openPoints) {
  const TSqureSmallInt influence = test::Square(square);
  TValuedArea area;
  area.AddData(points);
  area.SetColor(colour);
  area.SetOpenPoints(openPoints);
  area.SetBZ(static_cast<int>(influence.size()));
  area.OnGetBigBoard = [&](TSqureSmallInt& s) { s = influence; };
  area.GetOpenPoint();
  const TPointB p = area.OpenPointOf();
  return p.x == 255 && p.y == 255 ? "none" : PointsText({p.x, p.y});
}

TEST(ValuedArea, OpenPointOfOnePoint) {
  const char* open = R"(
      0 0 0 0 0
      0 0 0 0 0
      0 0 0 0 0
      0 0 0 0 0
      0 0 0 0 0)";
  const char* walled = R"(
      9999    0 9999    0 9999
      9999    0 9999    0    0
         0 9999    0 9999    0
         0    0    0    0    0
         0    0    0    0    0)";
  EXPECT_EQ(OpenPointOn(open, Points({{0, 2}}), 1, 1), "(0,1)");    // first column: above
  EXPECT_EQ(OpenPointOn(walled, Points({{0, 2}}), 1, 1), "(0,3)");  // above is a stone: below
  EXPECT_EQ(OpenPointOn(open, Points({{2, 0}}), 1, 1), "(1,0)");    // first row: left
  EXPECT_EQ(OpenPointOn(walled, Points({{1, 0}}), 1, 1), "(2,0)");  // left is a stone: right
  EXPECT_EQ(OpenPointOn(walled, Points({{2, 2}}), 1, 0), "(2,3)");  // inside: the first not a stone
  EXPECT_EQ(OpenPointOn(open, Points({{0, 0}}), 1, 1), "none");     // a corner
  EXPECT_EQ(OpenPointOn(open, Points({{2, 2}}), 1, 2), "none");     // two open points
  const char* closed = R"(
      0    0    0    0 0
      0    0 9999    0 0
      0 9999    0 9999 0
      0    0 9999    0 0
      0    0    0    0 0)";
  EXPECT_EQ(OpenPointOn(closed, Points({{2, 2}}), 1, 1), "none");
}

TEST(ValuedArea, OpenPointOfSeveralPoints) {
  // The points are searched in their order, each one's neighbours in the order of its position
  // class; a neighbour of the area's own influence is not open, its own contested value is.
  const char* square = R"(
      20   20   20 20 20
      20   50   50 20 20
      20 6666   20 20 20
      20   20  -20 20 20
      20   20   20 20 20)";
  EXPECT_EQ(OpenPointOn(square, Points({{1, 1}, {2, 1}}), 1, 2), "(1,2)");
  EXPECT_EQ(OpenPointOn(square, Points({{2, 1}, {1, 1}}), 1, 2), "(1,2)");
  EXPECT_EQ(OpenPointOn(square, Points({{2, 2}, {2, 1}}), 1, 2), "(1,2)");  // left comes first inside
  EXPECT_EQ(OpenPointOn(square, Points({{3, 3}}), 1, 2), "none");           // one point: not this search
  // For a white area every positive value is the other side.
  EXPECT_EQ(OpenPointOn(square, Points({{1, 1}, {2, 1}}), 2, 2), "(0,1)");
  // Corner points are skipped; the first row looks left, right, below.
  EXPECT_EQ(OpenPointOn(square, Points({{0, 0}, {2, 0}}), 2, 2), "(1,0)");
}

TEST(ValuedArea, OpenPointIsFoundOnce) {
  TSqureSmallInt influence = test::Square("0 0 0\n0 0 0\n0 0 0");
  TValuedArea area;
  area.AddData(Points({{0, 1}}));
  area.SetColor(1);
  area.SetOpenPoints(1);
  area.OnGetBigBoard = [&](TSqureSmallInt& s) { s = influence; };
  area.GetOpenPoint();
  EXPECT_EQ(area.OpenPointOf(), (TPointB{0, 0}));
  influence[0][0] = 9999;
  area.GetOpenPoint();
  EXPECT_EQ(area.OpenPointOf(), (TPointB{0, 0}));
}

TEST(ValuedAreaEyeStatus, NoParentsGiveNoneWithoutKeepingIt) {
  const auto p = test::DragonPosition(R"(
      . X . . .
      X . . . .
      . . . . .
      . . . . .
      . . . . .)");
  TValuedArea& area = p->AddArea(Points({{0, 0}}), 1, false, 0);
  EXPECT_EQ(area.EyeStatus(), ESNone);
  EXPECT_EQ(area.EyeStatus(), ESNone);
  p->AttachAreas();  // two parents now: the one-point rule decides
  EXPECT_EQ(area.EyeStatus(), ESOne);
}

TEST(ValuedAreaEyeStatus, NoBoardIsTriedAgainAndAnAnswerIsKept) {
  TSqureBoard board = Board(R"(
      . . . . .
      . . . . .
      . X . X .
      . . X . .
      . . . . .)");
  TDragon left;
  TDragon right;
  TDragon below;
  TValuedArea area;
  area.AddData(Points({{2, 2}}));
  area.SetColor(1);
  for (TDragon* d : {&left, &right, &below}) area.AddParent(d);
  EXPECT_EQ(area.EyeStatus(), ESNotDefined);  // no board yet
  area.OnGetBoard = [&]() -> const TSqureBoard& { return board; };
  EXPECT_EQ(area.EyeStatus(), ESOne);  // three parents, no opponent on the diagonals
  board[1][1] = 2;
  board[1][3] = 2;
  EXPECT_EQ(area.EyeStatus(), ESOne);  // kept, though two cuts would make it false now
}

TEST(ValuedAreaEyeStatus, FakePointsOnlyForAFalseEye) {
  const AreaSetup fake{R"(
      . . . . . . .
      . . . . . . .
      X O . . . . .
      a X . . . . .
      X . . . . . .
      . . . . . . .
      . . . . . . .)"};
  auto p = PositionWithArea(fake);
  TValuedArea& area = *p->Areas.front();
  EXPECT_EQ(area.EyeStatus(), ESFake);
  EXPECT_EQ(PointsText(area.GetFakePoints()), "(1,2)");
  area.OnGetBoard = nullptr;
  EXPECT_TRUE(area.GetFakePoints().empty());
}

// A diagram of the shape drawn with 'a' points from (1, 1), walled in by one black dragon on the
// points around it (diagonal points included) on a 9 x 9 board.
std::string WalledIn(const std::string& drawing) {
  std::vector<std::string> rows(9, std::string(9, '.'));
  const TPointSet points = test::ShapePoints(drawing, 1, 1);
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) rows[points[i + 1] + dy][points[i] + dx] = 'X';
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) rows[points[i + 1]][points[i]] = 'a';
  std::string diagram;
  for (const std::string& row : rows) diagram += row + "\n";
  return diagram;
}

TEST(ValuedAreaEyeStatus, ClosedRegionsWithOneParent) {
  const struct {
    const char* shape;
    TEyeStatus expected;
  } rows[] = {
      {"X", ESOne},
      {"XX", ESOne},
      {"XXX", ESOneSemi},
      {"XX/X.", ESOneSemi},
      {"XX/XX", ESOne},
      {"XXXX", ESMore},
      {"X/X/X/X", ESMore},
      {"XXX/.X.", ESOneSemi},  // T
      {"X./XX/X.", ESOneSemi},
      {"X./X./XX", ESMore},  // L
      {"XXX/X..", ESMore},
      {"X./XX/.X", ESMore},  // S
      {"XX./.XX", ESMore},
      {".X./XXX/.X.", ESOneSemi},  // the cross
      {"XXX/X../X..", ESMore},     // other fives filling a 3 by 3 box
      {"XX./.XX/.X.", ESMore},
      {"XX/XX/X.", ESOneSemi},  // fives in other boxes
      {"XXXX/X...", ESOneSemi},
      {"XXXXX", ESMore},
      {"XX./XXX/.X.", ESOneSemi},  // six in a 3 by 3 box
      {"XXX/XXX", ESMore},
      {"XXXX/XX..", ESMore},
      {"XXXXXX", ESMore},
      {"XXXX/XXX.", ESMore},
  };
  for (const auto& r : rows) {
    const std::string diagram = WalledIn(r.shape);
    auto p = PositionWithArea({diagram.c_str()});
    TValuedArea& area = *p->Areas.front();
    ASSERT_EQ(area.Parents().size(), 1u) << r.shape;
    EXPECT_EQ(area.EyeStatus(), r.expected) << r.shape;
  }
}

}  // namespace
}  // namespace qz
