#pragma once
#include <QImage>
#include <QRectF>
#include <QString>

// Board pictures shared by every view drawn the same way. Filling a board picture means a smooth
// scale of the wood picture, and marking it lays out up to 2 × 21 coordinate labels; a handout's
// boards share a few sizes and looks, so each such picture is made once per thread and handed
// out as an implicitly shared QImage (a view that paints onto its copy detaches from it).
namespace qz::drawing {

// How a background picture fills a board picture.
enum class BoardFill {
  ByWidth,  // stretched when wider than 159 pixels, else tiled
  Stretch,  // stretched over the given rectangle
};

// A new picture of size filled with fill (as BoardFill says; Stretch covers `area`), shared with
// every earlier call with the same fill picture, size and rule. A null fill gives a null picture.
[[nodiscard]] QImage FilledBoardPicture(const QImage& fill, QSize size, BoardFill rule, QRectF area = {});

// What marking a board picture draws: coordinate labels (with showCor) and star points.
struct BoardMarks {
  int n = 19;
  double cell = 0;
  bool showCor = true;
  QString fontFamily;
};

// picture with its marks drawn over it; the same picture (unchanged since) and marks give the
// same shared result.
[[nodiscard]] QImage MarkedBoardPicture(const QImage& picture, const BoardMarks& marks);

}  // namespace qz::drawing
