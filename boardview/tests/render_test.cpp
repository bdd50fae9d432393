// Rendering: pixels probed at cell centres and on grid lines of boards drawn with plain colour
// pictures, so each probe tells which layer painted it.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <random>
#include <tuple>

#include "boardview/drawing/board_layers.h"
#include "boardview/drawing/board_renderer.h"
#include "boardview/tests/render_fixture.h"
#include "boardview/tests/view_fixture.h"
#include "record/testing/gnugo_games.h"

namespace qz {
namespace {

using drawing::BoardRenderer;
using test::EnsureApplication;
using test::Holds;
using test::kWood;
using test::Near;
using test::RenderFixture;

TEST(Render, StarPointsOnlyOnBoardsThatHaveThem) {
  const struct {
    int n;
    std::vector<QPoint> stars;
    std::vector<QPoint> none;
  } cases[] = {
      {9, {{3, 3}, {7, 3}, {5, 5}, {3, 7}, {7, 7}}, {{4, 4}, {3, 5}}},
      {13, {{4, 4}, {10, 4}, {7, 7}, {4, 10}, {10, 10}}, {{4, 7}, {3, 3}}},
      {19, {{4, 4}, {10, 4}, {16, 4}, {4, 10}, {10, 10}, {16, 16}}, {{3, 3}, {9, 9}}},
      {7, {}, {{4, 4}, {3, 3}, {5, 5}}},
      {21, {}, {{4, 4}, {11, 11}, {18, 18}}},
  };
  for (const auto& c : cases) {
    RenderFixture f(c.n, 440);
    const QImage image = f.Render();
    const double cell = f.view.Geometry().cell;
    // A pixel wholly inside the star's radius (cell / 6) but off both grid lines.
    const auto probe = [&](QPoint p) {
      const QPointF centre = f.view.Geometry().Centre(p.x(), p.y());
      return image.pixelColor(static_cast<int>(centre.x() + cell / 14), static_cast<int>(centre.y() + cell / 14));
    };
    for (QPoint p : c.stars) EXPECT_TRUE(Near(probe(p), Qt::black)) << c.n << " star " << p.x() << "," << p.y();
    for (QPoint p : c.none) EXPECT_TRUE(Near(probe(p), kWood)) << c.n << " no star " << p.x() << "," << p.y();
  }
}

TEST(Render, GridLinesLieOnHalfPixelsBelowCell25AndWholePixelsFrom25) {
  // 24 px cells: each line at floor(i * cell) + 0.5 fills one pixel row.
  {
    RenderFixture f(19, 480);
    const QImage image = f.Render();
    const int y = static_cast<int>(std::floor(5 * 24.0));
    const int x = static_cast<int>(5.5 * 24);  // between two vertical lines
    EXPECT_TRUE(Near(image.pixelColor(x, y), Qt::black, 60));
    EXPECT_TRUE(Near(image.pixelColor(x, y - 1), kWood, 20));
    EXPECT_TRUE(Near(image.pixelColor(x, y + 1), kWood, 20));
  }
  // 25 px cells: each line on the whole pixel floor(i * cell) shares two pixel rows.
  {
    RenderFixture f(19, 500);
    const QImage image = f.Render();
    const int y = 5 * 25;
    const int x = static_cast<int>(5.5 * 25);
    for (int row : {y - 1, y}) {
      const QColor c = image.pixelColor(x, row);
      EXPECT_FALSE(Near(c, Qt::black, 40)) << row;
      EXPECT_FALSE(Near(c, kWood, 20)) << row;
    }
    EXPECT_TRUE(Near(image.pixelColor(x, y + 1), kWood, 20));
  }
}

TEST(Render, StonesNumbersAndMarksInTheirColours) {
  RenderFixture f(9);
  f.view.LoadFromString("B[CC];W[DD];B[EE];");
  f.view.SetWriteCount(true);
  const double cell = f.view.Geometry().cell;
  const auto inner = [&](int c, int r) {
    return f.view.Geometry().CellBox(c, r).adjusted(cell / 4, cell / 4, -cell / 4, -cell / 4);
  };
  // Stones fill their cells; their numbers are drawn on them in the other colour.
  QImage image = f.Render();
  const QPoint edge(static_cast<int>(cell / 2.5), 0);
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(3, 3) + edge), Qt::black, 10));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(4, 4) + edge), Qt::white, 10));
  EXPECT_TRUE(Holds(image, inner(3, 3), Qt::white));  // "1"
  EXPECT_TRUE(Holds(image, inner(4, 4), Qt::black));  // "2"
  f.view.SetWriteCount(false);
  image = f.Render();
  EXPECT_FALSE(Holds(image, inner(3, 3), Qt::white));

  // Marks: white on the black stone, blue on empty points, as is the label.
  TStepNode& node = *f.record.CurrentStepNode();
  node.SetGraph("0EE");
  node.SetGraph("0GG");
  node.SetGraph("aHH");
  image = f.Render();
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(5, 5)), Qt::white, 60));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(7, 7) + QPoint(3, 3)), QColor(0, 0, 255), 80));
  EXPECT_TRUE(Holds(image, f.view.Geometry().CellBox(8, 8), QColor(0, 0, 255), 80));
  EXPECT_FALSE(Holds(image, f.view.Geometry().CellBox(6, 6), QColor(0, 0, 255), 80));
  // An item beyond the board (column 10 of 9) draws nothing.
  node.SetGraph("0KK");
  EXPECT_EQ(f.Render(), image);
}

TEST(Render, AreaCodesGiveTheirSquares) {
  RenderFixture f(9);
  QImage image(400, 400, QImage::Format_ARGB32);
  image.fill(kWood);
  TSqureBoard area = MakeSqureBoard(9);
  area[0][0] = 30;  // neutral: nothing
  area[1][1] = 80;  // a removed black stone in white's area: white
  area[2][2] = 10;
  area[3][3] = 90;
  {
    QPainter painter(&image);
    drawing::DrawAreaMarks(painter, f.renderer.Canvas(), area);
  }
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(1, 1)), kWood, 0));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(2, 2)), QColor(0xFF, 0xFF, 0xFF), 60));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(3, 3)), Qt::black, 60));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(4, 4)), Qt::red, 60));
}

TEST(Render, NothingIsDrawnAtSizeZero) {
  EnsureApplication();
  for (const auto& [w, h] : {std::pair{0.0f, 300.0f}, std::pair{300.0f, 0.0f}}) {
    vg_board::TvgWQBoard view(w, h);
    BoardRenderer renderer(view);
    view.SetDoubleBuffer(true);
    renderer.BuildBoardBitmap();
    renderer.RenderBoard();
    EXPECT_TRUE(renderer.Snapshot().isNull());
    EXPECT_TRUE(renderer.BoardBackGround().isNull());
  }
}

TEST(Render, StonePictureBucketsFollowTheCellSize) {
  RenderFixture f(19);
  // Coordinates shown: cell = width / 20.
  const struct {
    float cell;
    int bucket;
  } steps[] = {{60, 60}, {56, 60}, {54, 50}, {165, 180}, {164, 150}, {35, 40}, {34.9f, 30}, {75, 90}, {105, 120}};
  for (const auto& step : steps) {
    f.view.SetControlSize(step.cell * 20, step.cell * 20);
    f.renderer.Resize();
    EXPECT_EQ(f.view.FCurrentStepSize, step.bucket) << step.cell;
  }
}

// A 21-line board with 19 x 19 judge boards reads them only where they reach: territory on
// (19, 19) is drawn, (20, 20) has none, and stones beyond the final board stay opaque.
TEST(Render, OverlaysSmallerThanTheBoardAreReadOnlyWhereTheyReach) {
  RenderFixture f(21, 440);
  f.view.LoadFromString("B[VV];");
  f.view.ClearJudge();
  f.view.Overlays.MuBoard = MakeSqureBoard(19);
  f.view.Overlays.MuBoard[18][18] = 2;
  f.view.Overlays.FinalBoard = TSqureBoard(19, TSingleLine(19, 0));
  const QImage image = f.Render();
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(19, 19)), Qt::white, 30));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(20, 20) + QPoint(3, 3)), kWood, 30));
  EXPECT_TRUE(Near(image.pixelColor(f.Centre(21, 21) + QPoint(5, 0)), Qt::black, 10));
}

// GNU Go plays a game with captures; the rendered position shows its stones on every point.
TEST(Render, RenderedStonesMatchGnuGo) {
  test::GtpEngine engine = test::StartGnuGo();
  constexpr int kSide = 9;
  engine.Command("boardsize " + std::to_string(kSide));
  engine.Command("clear_board");
  std::string moves;
  int captures = 0;
  std::mt19937 random(11);
  // Black plays random legal moves and GNU Go answers with genmove until stones were captured
  // and the game has gone on a while.
  for (int i = 0; i < 200 && (captures == 0 || i < 40); ++i) {
    const bool black = i % 2 == 0;
    int column = 0;
    int row = 0;
    if (black) {
      const test::GameMove move = test::PlayRandomMove(engine, 1, kSide, random);
      column = move.column;
      row = move.row;
    } else {
      const std::string vertex = engine.Command("genmove white");
      if (vertex == "resign") break;
      if (vertex != "PASS" && vertex != "pass") std::tie(column, row) = test::VertexPoint(vertex, kSide);
    }
    if (column == 0) continue;
    moves += std::string(black ? "B[" : "W[") + BoardIndexToLetter(column) + BoardIndexToLetter(row) + "];";
    captures = std::stoi(engine.Command("captures black")) + std::stoi(engine.Command("captures white"));
  }
  ASSERT_GT(captures, 0);
  const TSqureBoard expected = test::EngineBoard(engine, kSide);
  RenderFixture f(kSide);
  f.view.LoadFromString(moves);
  const QImage image = f.Render();
  const int inset = static_cast<int>(f.view.Geometry().cell / 3);
  for (int r = 1; r <= kSide; ++r) {
    for (int c = 1; c <= kSide; ++c) {
      const QColor pixel = image.pixelColor(f.Centre(c, r) + QPoint(inset, inset));
      const std::uint8_t shown = Near(pixel, Qt::black, 10) ? 1 : Near(pixel, Qt::white, 10) ? 2 : 0;
      EXPECT_EQ(shown, expected[r - 1][c - 1]) << "point " << c << "," << r;
    }
  }
}

}  // namespace
}  // namespace qz
