// The diagram as painted: pixels of a rendered board where stones, numbers, marks, star points
// and coordinates must be.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "record/print/print_board.h"
#include "record/print/print_fonts.h"

namespace qz {
namespace {

constexpr int kCanvas = 1100;

struct Rendered {
  QImage image{kCanvas, kCanvas, QImage::Format_RGB32};
  TPrintStyle style;
  int size = 19;

  // Centre of the point (column i, row j from the top) as Draw places it.
  [[nodiscard]] QPoint Centre(int i, int j) const {
    const double c = double(style.BoardWidth) / (size + (style.ShowStat ? 1 : 0));
    const int h = style.ShowStat ? 1 : 0;
    return {int(std::lround(c * (h + i - 0.5))) + style.XPos, int(std::lround(c * (h + j - 0.5))) + style.YPos};
  }
  [[nodiscard]] int Grey(QPoint p) const { return qGray(image.pixel(p)); }
  // Pixels within radius of centre whose grey level passes the test.
  template <typename Test>
  [[nodiscard]] QRect InkBox(QPoint centre, double radius, Test test) const {
    QRect box;
    const int r = int(radius);
    for (int y = centre.y() - r; y <= centre.y() + r; ++y) {
      for (int x = centre.x() - r; x <= centre.x() + r; ++x) {
        if (std::hypot(x - centre.x(), y - centre.y()) > radius) continue;
        if (test(qGray(image.pixel(x, y)))) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }
};

TPrintStyle Style(int boardWidth) {
  TPrintStyle style;
  style.BoardWidth = boardWidth;
  style.XPos = 50;
  style.YPos = 40;
  return style;
}

Rendered Render(TPrintBoard& board, const TPrintStyle& style, bool withList = false) {
  Rendered out;
  out.style = style;
  out.size = board.BoardSize();
  out.image.fill(Qt::white);
  QPainter canvas(&out.image);
  canvas.setFont(PrintFont(kSongFamily, 80));
  board.Draw(canvas, style);
  if (withList) {
    TPrintStyle list = style;
    list.YPos += style.BoardWidth;
    board.DrawJie(canvas, list, style);
  }
  return out;
}

TEST(PrintDraw, StoneColourFollowsTheRecordedMove) {
  TPrintBoard board("W[CC];B[GG];W[EE];");  // white moves first
  board.SetBoardSize(9);
  TPrintStyle style = Style(900);
  style.ShowHandNum = false;
  const Rendered out = Render(board, style);
  const QPoint offset(20, 15);  // off the grid lines, inside the stone
  EXPECT_GT(out.Grey(out.Centre(3, 7) + offset), 240);  // CC, move 1, white
  EXPECT_LT(out.Grey(out.Centre(7, 3) + offset), 15);   // GG, move 2, black
  EXPECT_GT(out.Grey(out.Centre(5, 5) + offset), 240);  // EE, move 3, white
}

TEST(PrintDraw, MovesAfterShowToHandAreNotDrawnAndEarlierOnesCarryNoNumber) {
  TPrintBoard board("B[CC];W[GG];B[EE];");
  board.SetBoardSize(9);
  TPrintStyle style = Style(900);
  style.StartHand = 2;
  style.StartShowHand = 2;
  style.ShowToHand = 2;
  const Rendered out = Render(board, style);
  const QPoint offset(20, 15);
  EXPECT_GT(out.Grey(out.Centre(5, 5) + offset), 240);  // move 3 left out
  // Move 1 is a plain black stone: no white digits on it.
  EXPECT_TRUE(out.InkBox(out.Centre(3, 7), 40, [](int g) { return g > 128; }).isEmpty());
  // Move 2 carries its number in black on white.
  EXPECT_FALSE(out.InkBox(out.Centre(7, 3), 40, [](int g) { return g < 128; }).isEmpty());
}

TEST(PrintDraw, NumbersAreCentredAndFitInsideTheirStones) {
  // Large and small boards: the fixed number sizes fit the first; the second must shrink them.
  for (const int width : {900, 300}) {
    SCOPED_TRACE(width);
    TBoardArray points{};
    points[BoardArrayIndex(3, 7)] = 101;  // odd: black stone, white number
    points[BoardArrayIndex(7, 7)] = 7;
    TPrintBoard board(points);
    board.SetBoardSize(9);
    TPrintStyle style = Style(width);
    style.BoardColor = QColor(128, 128, 128);
    const Rendered out = Render(board, style);
    const double cell = width / 9.0;
    const double radius = std::lround(0.475 * cell);
    for (const QPoint centre : {out.Centre(3, 3), out.Centre(7, 3)}) {
      const QRect ink = out.InkBox(centre, cell / 2, [](int g) { return g > 160; });
      ASSERT_FALSE(ink.isEmpty());
      const QPointF middle = QRectF(ink).center() + QPointF(0.5, 0.5);
      EXPECT_NEAR(middle.x(), centre.x(), 2.0);
      EXPECT_NEAR(middle.y(), centre.y(), 2.0);
      const double corner = std::hypot(ink.width() / 2.0, ink.height() / 2.0);
      EXPECT_LT(corner, radius - 1) << ink.width() << " x " << ink.height();
    }
  }
}

TEST(PrintDraw, StarPointsSitOnTheirLinesForEachSizeWithATable) {
  struct Case {
    int size;
    std::vector<QPoint> stars;  // 1-based column, row from the top
    QPoint plain;
  };
  const Case cases[] = {
      {19, {{4, 4}, {10, 10}, {16, 4}, {4, 16}}, {4, 5}},
      {13, {{4, 4}, {7, 7}, {10, 10}}, {7, 4}},
      {11, {{3, 3}, {6, 6}, {9, 9}}, {6, 3}},
      {9, {{3, 3}, {5, 5}, {7, 7}, {3, 7}}, {5, 3}},
      {15, {}, {4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TPrintBoard board("");
    board.SetBoardSize(c.size);
    const Rendered out = Render(board, Style(1000));
    const QPoint offset(3, 3);  // off the 2-unit lines, inside a dot of radius 1000 / 150
    for (const QPoint star : c.stars) EXPECT_LT(out.Grey(out.Centre(star.x(), star.y()) + offset), 60);
    EXPECT_GT(out.Grey(out.Centre(c.plain.x(), c.plain.y()) + offset), 200);
  }
}

TEST(PrintDraw, CoordinatesAreCentredOnTheirLinesOnEveryBoardSize) {
  for (const int size : {9, 13, 19}) {
    SCOPED_TRACE(size);
    TPrintBoard board("");
    board.SetBoardSize(size);
    TPrintStyle style = Style(1000);
    style.ShowStat = true;
    const Rendered out = Render(board, style);
    const double c = 1000.0 / (size + 1);
    for (const int k : {1, size / 2 + 1, size}) {
      const QPoint line = out.Centre(k, k);
      // Column letter in the top margin, row number in the left one.
      const QRect letter = out.InkBox(QPoint(line.x(), style.YPos + int(c / 2)), c / 2 - 1, [](int g) { return g < 128; });
      const QRect number = out.InkBox(QPoint(style.XPos + int(c / 2), line.y()), c / 2 - 1, [](int g) { return g < 128; });
      ASSERT_FALSE(letter.isEmpty());
      ASSERT_FALSE(number.isEmpty());
      EXPECT_NEAR(QRectF(letter).center().x(), line.x(), 3.0) << k;
      EXPECT_NEAR(QRectF(number).center().y(), line.y(), 3.0) << k;
    }
  }
}

TEST(PrintDraw, UnnumberedShownMoveGetsItsMarkOnItsOwnStone) {
  // Move 4 was played on move 1's point; on a diagram numbering from move 3, move 1 is a plain
  // stone, so the list and the diagram mark it with a triangle.
  for (const int size : {9, 13, 19}) {
    SCOPED_TRACE(size);
    TPrintBoard board("B[CC];W[GG];B[EE];W[CC];");
    board.SetBoardSize(size);
    TPrintStyle style = Style(size * 40);
    style.StartHand = 3;
    style.StartShowHand = 3;
    const QPoint cc(3, size - 3 + 1);
    const auto whiteInk = [](int g) { return g > 200; };
    const double cell = size * 40.0 / size;
    const Rendered plain = Render(board, style);
    EXPECT_TRUE(plain.InkBox(plain.Centre(cc.x(), cc.y()), 0.4 * cell, whiteInk).isEmpty());
    const Rendered marked = Render(board, style, true);
    const QPoint centre = marked.Centre(cc.x(), cc.y());
    const QRect mark = marked.InkBox(centre, 0.4 * cell, whiteInk);
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_NEAR(QRectF(mark).center().x(), centre.x(), 2.0);
    // Move 2 is unnumbered too but shows no later move: its white stone stays blank.
    EXPECT_TRUE(marked.InkBox(marked.Centre(7, size - 7 + 1), 0.4 * cell, [](int g) { return g < 128; }).isEmpty());
  }
}

TEST(PrintDraw, NumberSizeGrowsWithTheCellAndPassesAreNotCountedAsListLines) {
  TPrintBoard board("B[CC];W[WW];B[GG];");
  board.SetBoardSize(9);
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter canvas(&image);
  canvas.setFont(PrintFont(kSongFamily, 80));
  board.Draw(canvas, Style(9 * 120));
  const float large = board.HandNumSize;
  board.Draw(canvas, Style(9 * 60));
  EXPECT_GT(large, board.HandNumSize);
  EXPECT_EQ(board.GetJieLineCount(canvas, Style(900)), 0);
  TPrintBoard repeated("B[CC];W[GG];B[CC];W[GG];");
  EXPECT_EQ(repeated.GetJieLineCount(canvas, Style(900)), 1);
}

}  // namespace
}  // namespace qz
