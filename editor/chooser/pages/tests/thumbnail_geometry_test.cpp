// The geometry of the preview pages: which part of a board a thumbnail shows, where thumbnails
// stand on a page and how a caption is fitted.
#include "editor/chooser/pages/thumbnail_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qz {
namespace {

constexpr double kSide = 220;  // the clip square's side

TEST(CropBoard, WindowAroundTheStones) {
  struct Row {
    const char* name;
    int boardSize;
    TBoundingBox box;
    bool whole;
    int left, top, right, bottom;
  };
  const Row rows[] = {
      {"a 9-line board is shown whole", 9, {4, 4, 6, 6}, true, 0, 0, 0, 0},
      {"a 13-line board is shown whole", 13, {4, 4, 9, 9}, true, 0, 0, 0, 0},
      {"stones on lines 4-9 widen to 1-12", 19, {4, 4, 9, 9}, false, 1, 1, 12, 12},
      {"line 3 and below widen to the edge", 19, {3, 2, 9, 8}, false, 0, 0, 12, 11},
      {"line 16 and above widen to 20", 19, {10, 12, 16, 18}, false, 7, 9, 20, 20},
      {"lines 2 and 17 span 20: whole", 19, {2, 5, 17, 8}, true, 0, 0, 0, 0},
      {"lines 4 and 17 span 19: whole", 19, {5, 4, 9, 17}, true, 0, 0, 0, 0},
      {"lines 5 and 15 span 16: cropped", 19, {5, 5, 15, 15}, false, 2, 2, 18, 18},
      {"a 14-line board is cropped", 14, {4, 4, 9, 9}, false, 1, 1, 12, 12},
      {"a record without stones is shown whole", 19, {-1, -1, -1, -1}, true, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TBoardCrop crop = CropBoard(row.boardSize, row.box, kSide, false);
    EXPECT_EQ(crop.whole, row.whole);
    if (crop.whole) {
      EXPECT_EQ(crop.board, QRectF(0, 0, kSide, kSide));
    } else {
      EXPECT_EQ(crop.left, row.left);
      EXPECT_EQ(crop.top, row.top);
      EXPECT_EQ(crop.right, row.right);
      EXPECT_EQ(crop.bottom, row.bottom);
    }
    // Showing everything always draws the whole board.
    EXPECT_EQ(CropBoard(row.boardSize, row.box, kSide, true).board, QRectF(0, 0, kSide, kSide));
  }
}

TEST(CropBoard, BoardScaleAndOffset) {
  // Window 1-12 (m = 11): the board is 18/11 of the square, shifted by one line of 20.
  const TBoardCrop middle = CropBoard(19, {4, 4, 9, 9}, kSide, false);
  const double g = kSide / 11 * 18;
  EXPECT_DOUBLE_EQ(middle.board.width(), g);
  EXPECT_DOUBLE_EQ(middle.board.height(), g);
  EXPECT_DOUBLE_EQ(middle.board.x(), -g / 20);
  EXPECT_DOUBLE_EQ(middle.board.y(), -g / 20);

  // A wider window on one side: m is the larger side, both offsets follow their own line.
  const TBoardCrop wide = CropBoard(19, {4, 6, 13, 9}, kSide, false);  // window 1-16 by 3-12
  const double gw = kSide / 15 * 18;
  EXPECT_DOUBLE_EQ(wide.board.width(), gw);
  EXPECT_DOUBLE_EQ(wide.board.x(), -1 * gw / 20);
  EXPECT_DOUBLE_EQ(wide.board.y(), -3 * gw / 20);

  // Window 13-20 in the bottom-right corner: the board's edges would fall inside the square,
  // so they are pushed out to meet it.
  const TBoardCrop corner = CropBoard(19, {16, 17, 18, 18}, kSide, false);
  ASSERT_FALSE(corner.whole);
  EXPECT_EQ(corner.left, 13);
  EXPECT_EQ(corner.top, 14);
  EXPECT_DOUBLE_EQ(corner.board.right(), kSide);
  EXPECT_DOUBLE_EQ(corner.board.bottom(), kSide);
  EXPECT_GT(corner.board.x(), -13 * corner.board.width() / 20);
}

TEST(PageGrid, ThumbnailsKeepTheirShapeAndShareTheGaps) {
  struct Row {
    double W, H;
    int columns, rows;
    bool heightBound;  // the cells' height decides the size
  };
  const Row rows[] = {{685, 497, 3, 2, true}, {685, 497, 4, 2, false}, {900, 300, 3, 1, true}, {400, 1000, 2, 2, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.W << "x" << row.H << " " << row.columns << "x" << row.rows);
    const TPageGrid grid = PageGrid(row.W, row.H, row.columns, row.rows);
    EXPECT_NEAR(grid.viewHei / grid.viewWid, 193.0 / 169.0, 1e-9);
    const double bound = row.heightBound ? grid.viewHei : grid.viewWid;
    EXPECT_DOUBLE_EQ(bound, row.heightBound ? std::trunc(row.H / row.rows) : std::trunc(row.W / row.columns));
    EXPECT_GE(grid.colDif, 0);
    EXPECT_GE(grid.rowDif, 0);
    // The last slot ends one gap before the area's right and bottom edges.
    const QPointF last = grid.SlotPosition(row.columns * row.rows - 1);
    EXPECT_NEAR(last.x() + grid.viewWid + grid.colDif, row.W, 1e-9);
    EXPECT_NEAR(last.y() + grid.viewHei + grid.rowDif, row.H, 1e-9);
    // Row-major: slot `columns` starts the second row at the left.
    if (row.rows > 1) {
      EXPECT_EQ(grid.SlotPosition(row.columns).x(), grid.SlotPosition(0).x());
    }
  }
}

TEST(ThumbnailParts, SquareCaptionAndIcon) {
  const TThumbnailParts parts = ThumbnailParts(200, 230);
  EXPECT_EQ(parts.clipSquare, QRectF(18, 18, 164, 164));
  EXPECT_NEAR(parts.caption.x(), 18, 1e-9);
  EXPECT_NEAR(parts.caption.y(), 164 + 19.8, 1e-9);
  EXPECT_NEAR(parts.caption.width(), 164, 1e-9);
  EXPECT_NEAR(parts.caption.height(), 30, 1e-9);
  EXPECT_EQ(parts.operateIcon, QRectF(164, 0, 36, 36));
}

TEST(FitCaption, ShrinksToTheWidthAndWrapsAShortText) {
  // A text 10 wide and 1 high per unit of font size, in a box 100 x 40 (start size 21).
  const auto measure = [](double width, double height) {
    return [=](double size) { return QSizeF(width * size, height * size); };
  };
  struct Row {
    const char* name;
    double perWidth, perHeight;
    bool wrapBefore;
    double size;
    bool wrap;
  };
  const Row rows[] = {
      {"fits: start size, no wrapping", 4, 1, true, 21, false},
      {"too wide and tall: shrunk to the width, wrapping kept", 10, 3, false, 10, false},
      {"too wide and short: shrunk, then grown to the height and wrapped", 10, 1, false, 20, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TCaptionFit fit = FitCaption(QSizeF(100, 40), measure(row.perWidth, row.perHeight), row.wrapBefore);
    EXPECT_NEAR(fit.fontSize, row.size, 1e-9);
    EXPECT_EQ(fit.wrap, row.wrap);
  }
}

}  // namespace
}  // namespace qz
