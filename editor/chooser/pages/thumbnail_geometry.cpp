/*
 * Turns sizes and board lines into rectangles, positions and font sizes for the preview pages,
 * without drawing anything. PageGrid settles the thumbnail size and gaps, and SlotPosition then
 * places each slot from that result. ThumbnailParts, CropBoard and FitCaption work inside a single
 * thumbnail, and no state is kept between calls.
 */
#include "editor/chooser/pages/thumbnail_geometry.h"

#include <algorithm>
#include <cmath>

namespace qz {

QPointF TPageGrid::SlotPosition(int i) const {
  const int column = i % columns;
  const int row = i / columns;
  return {(column + 1) * colDif + column * viewWid, (row + 1) * rowDif + row * viewHei};
}

TPageGrid PageGrid(double W, double H, int columns, int rows) {
  TPageGrid grid;
  grid.columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  // For 685 x 497 with 3 columns and 2 rows a cell is 228 x 248; the height allows a width of only
  // about 217.2, which leaves column gaps of about 8.4.
  const double cellW = std::trunc(W / grid.columns);
  const double cellH = std::trunc(H / rows);
  grid.viewWid = std::min(cellW, cellH / kThumbnailBackHeight * kThumbnailBackWidth);
  grid.viewHei = grid.viewWid * kThumbnailBackHeight / kThumbnailBackWidth;
  grid.colDif = (W - grid.columns * grid.viewWid) / (grid.columns + 1);
  grid.rowDif = (H - rows * grid.viewHei) / (rows + 1);
  return grid;
}

TThumbnailParts ThumbnailParts(double W, double H) {
  constexpr double kSquare = 0.82;
  constexpr double kMargin = (1 - kSquare) / 2;
  const double side = kSquare * W;
  return {QRectF(kMargin * W, kMargin * W, side, side),
          QRectF(kMargin * W, side + 1.1 * kMargin * W, side, H - W),
          QRectF(side, 0, (1 - kSquare) * W, (1 - kSquare) * W)};
}

TBoardCrop CropBoard(int boardSize, const TBoundingBox& box, double s, bool isShowAll) {
  TBoardCrop crop;
  crop.board = QRectF(0, 0, s, s);
  // A record without stones has no window: it is shown whole rather than magnified on a corner.
  const bool noStones = box.mostLeft < 0 || box.mostTop < 0 || box.mostRight < 0 || box.mostBottom < 0;
  if (boardSize <= 13 || isShowAll || noStones) return crop;
  const auto low = [](int v) { return v > 3 ? v - 3 : 0; };
  const auto high = [](int v) { return v < 16 ? v + 3 : 20; };
  crop.left = low(box.mostLeft);
  crop.top = low(box.mostTop);
  crop.right = high(box.mostRight);
  crop.bottom = high(box.mostBottom);
  const int w = crop.right - crop.left;
  const int h = crop.bottom - crop.top;
  const int m = std::max(w, h);
  if (w == 19 || w == 20 || h == 19 || h == 20 || m <= 0) return crop;
  crop.whole = false;
  const double g = s / m * 18;
  double x = -crop.left * g / 20;
  double y = -crop.top * g / 20;
  // With s = 220 and a window of 13-20 by 14-20, m is 7, g about 565.7 and x about -367.7. The
  // right edge would lie at 198, so x moves right by 22.
  if (g + x < s) x += s - (g + x);
  if (g + y < s) y += s - (g + y);
  crop.board = QRectF(x, y, g, g);
  return crop;
}

TCaptionFit FitCaption(const QSizeF& box, const TTextMeasure& measure, bool wrapBefore) {
  TCaptionFit fit{box.height() * 0.7 * 0.75, wrapBefore};
  const QSizeF text = measure(fit.fontSize);
  if (text.width() > box.width() && box.width() > 0) {
    fit.fontSize /= text.width() / box.width();
    const double height = measure(fit.fontSize).height();
    // In a 100 x 40 box, a text measuring 10 x 1 per unit of size starts at 21 and shrinks to 10.
    // Its height of 10 is within 20, so the size doubles to 20 and the text wraps.
    if (height > 0 && height <= box.height() / 2) {
      fit.fontSize *= box.height() / (2 * height);
      fit.wrap = true;
    }
  } else {
    fit.wrap = false;
  }
  return fit;
}

}  // namespace qz
