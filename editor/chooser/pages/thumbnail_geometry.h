#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <string>

#include "record/tree/bounding_box.h"

// The geometry of the preview pages, free of widgets: where the thumbnails of a page stand, the
// parts of one thumbnail, the board window a thumbnail shows and how its caption is fitted.
namespace qz {

// Thumbnails keep the shape of their 169 x 193 background.
inline constexpr double kThumbnailBackWidth = 169;
inline constexpr double kThumbnailBackHeight = 193;

// The thumbnails of a page: size, gaps and positions in an area of W x H with c columns and r
// rows. Each cell is trunc(W / c) x trunc(H / r); a thumbnail is as wide as a cell unless the
// cell's height at the background's shape is narrower; the gaps share the rest evenly.
struct TPageGrid {
  double viewWid = 0;
  double viewHei = 0;
  double colDif = 0;
  double rowDif = 0;
  int columns = 1;

  // The top-left corner of slot i (0-based, row-major).
  [[nodiscard]] QPointF SlotPosition(int i) const;
};
[[nodiscard]] TPageGrid PageGrid(double W, double H, int columns, int rows);

// The parts of a thumbnail of W x H: the black square that clips the board (0.82 W, with 0.09 W
// on each side), the caption below it and the operate icon in the top-right corner.
struct TThumbnailParts {
  QRectF clipSquare;
  QRectF caption;
  QRectF operateIcon;
};
[[nodiscard]] TThumbnailParts ThumbnailParts(double W, double H);

// The board a thumbnail draws inside its clip square of side s. Boards of 13 lines or fewer are
// shown whole. Larger ones show the record's stones widened by three lines on each side (to the
// board's edge from line 3 inward, to 20 from line 16 outward); a window of 19 or 20 lines in
// either direction shows the whole board too. Otherwise the board is drawn s / m x 18 wide,
// m the window's larger side, shifted so the window's corner lies at the square's, and pushed
// back so its right and bottom edges never fall inside the square.
struct TBoardCrop {
  bool whole = true;
  int left = 0, top = 0, right = 0, bottom = 0;  // the window in board lines (when not whole)
  QRectF board;                                 // the board's size and place within the square
};
[[nodiscard]] TBoardCrop CropBoard(int boardSize, const TBoundingBox& box, double s, bool isShowAll);

// The caption's font size and wrapping for a caption box, given a measure of the text at a
// font size. The size starts at 0.525 of the box's height and shrinks until the text fits its
// width; a text that then takes no more than half the height grows to fill it and wraps.
struct TCaptionFit {
  double fontSize = 0;
  bool wrap = false;
};
using TTextMeasure = std::function<QSizeF(double fontSize)>;
[[nodiscard]] TCaptionFit FitCaption(const QSizeF& box, const TTextMeasure& measure, bool wrapBefore);

}  // namespace qz
