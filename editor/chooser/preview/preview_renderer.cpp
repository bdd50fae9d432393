// The preview board's board picture and its rendering pass.
#include "editor/chooser/preview/preview_renderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

#include "boardview/branch_letters.h"
#include "boardview/drawing/board_canvas.h"
#include "boardview/drawing/board_picture_marks.h"
#include "editor/chooser/preview/board_pictures.h"
#include "editor/chooser/preview/preview_board.h"

namespace qz::vg_boards_fordead {
namespace {

using drawing::kBlack;
using drawing::kRed;
using drawing::kWhite;
using drawing::PreparePainter;

constexpr double kCountingOpacity = 0.8;
constexpr double kNextMoveOpacity = 0.5;

// A pixel size as the nearest integer, halves going to the even one.
int Pixels(float value) { return static_cast<int>(std::nearbyint(value)); }

// The save and restore pair keeps the opacity to this one square; without it, whatever the pass
// draws next would come out translucent too.
void FillBox(QPainter& painter, const QRectF& box, const QColor& colour, double opacity) {
  painter.save();
  painter.setOpacity(opacity);
  painter.fillRect(box, colour);
  painter.restore();
}

}  // namespace

// ---- the board picture ----

const std::optional<QImage>& PreviewRenderer::Background() {
  // The number is stored before the load, so a picture that yields none is not looked for again,
  // nor its message told again, until the number changes.
  if (backgroundNumber_ != view_.BoardImgType()) {
    backgroundNumber_ = view_.BoardImgType();
    background_ = LoadBoardPicture(BoardPicturePath(view_.ProgramFolderPath(), backgroundNumber_),
                                   [this](const std::string& message) { view_.Tell(message); });
  }
  return background_;
}

void PreviewRenderer::BuildBoardBitmap() {
  try {
    const int width = Pixels(view_.Width());
    // A null image has width 0, so a control whose width rounds to 0 skips this block and returns
    // at the null check below. At an unchanged width the existing image is kept and drawn over.
    if (board_.width() != width) {
      const int height = Pixels(view_.Height());
      board_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_ARGB32_Premultiplied) : QImage();
      // QImage leaves the pixels of a newly sized image uninitialised.
      if (!board_.isNull()) board_.fill(Qt::transparent);
    }
    if (board_.isNull()) return;
    QPainter painter(&board_);
    PreparePainter(painter);
    const QRectF local(0, 0, view_.Width(), view_.Height());
    // A brush made from an image repeats it from the top-left corner, so a small background tiles
    // the whole board.
    if (const std::optional<QImage>& background = Background()) painter.fillRect(local, QBrush(*background));
    else painter.fillRect(local, QColor::fromRgba(kPlainBoardColour));
    // These two fields belong to the view and are refreshed here as part of the build.
    // MarkBoardPicture reads stepSize, so it has to be set before that call. For 400 pixels and 9
    // lines the cell is 40 with coordinates, which take one extra cell, and about 44.4 without.
    view_.realwidth = std::min(view_.Width(), view_.Height());
    view_.stepSize = BoardGeometry::CellSize(view_.realwidth, view_.realwidth, view_.BoardSize(), view_.ShowCor());
    const int n = view_.BoardSize();
    const BoardGeometry geometry = view_.Geometry();
    painter.setPen(QPen(kBlack, 1));
    for (int f = 1; f <= n; ++f) {
      painter.drawLine(geometry.Centre(1, f), geometry.Centre(n, f));
      painter.drawLine(geometry.Centre(f, 1), geometry.Centre(f, n));
    }
    // MarkBoardPicture opens its own painter on the same image, and Qt allows one active painter
    // per image, so this one must end first.
    painter.end();
    MarkBoardPicture(board_);
  } catch (const std::exception&) {
    // The picture keeps what was drawn before the failure.
  }
}

void PreviewRenderer::MarkBoardPicture(QImage& picture) {
  if (picture.isNull()) return;
  QPainter painter(&picture);
  PreparePainter(painter);
  const double cell = view_.stepSize;
  if (view_.ShowCor())
    drawing::DrawCoordinateLabels(painter, picture, view_.BoardSize(), cell, drawing::BoardFont("Arial", cell / 3));
  drawing::DrawStarPoints(painter, view_.BoardSize(), cell, view_.ShowCor());
}

// ---- rendering ----

void PreviewRenderer::RenderBoard() {
  try {
    const int width = Pixels(view_.Width());
    if (back_.isNull() || back_.width() != width) {
      // A change of height alone keeps the old buffer.
      const int height = Pixels(view_.Height());
      // A size that rounds to zero leaves the buffer null, and the next call tries again.
      back_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_ARGB32_Premultiplied) : QImage();
      if (back_.isNull()) return;
      back_.fill(Qt::transparent);
      canvasFont_ = drawing::BoardFont("Arial", 12);
      // Rendering builds the board picture only here. A change of board size, coordinates or
      // background at the same width needs its own BuildBoardBitmap call before it shows.
      BuildBoardBitmap();
    }
    QPainter painter(&back_);
    PreparePainter(painter);
    RenderPass(painter);
  } catch (const std::exception&) {
    // The pass ends; the next one draws again on a fresh painter.
  }
}

// Layers go from bottom to top, each covering the ones before: board, stones, counting, marks,
// drawings, the shape in progress, numbers.
void PreviewRenderer::RenderPass(QPainter& painter) {
  // Nothing clears the buffer between passes, so the board picture has to cover what the last pass
  // left.
  painter.drawImage(QRectF(0, 0, view_.Width(), view_.Height()), board_);
  DrawStones(painter);
  if (view_.BoardType() == TAliasBoardType::taBTCalc || view_.OutArea) DrawCounting(painter);
  if (view_.FShownFrame) {
    // A frame read back shows its own marks and drawings.
    DrawGraph(painter, view_.FShownFrame->marks);
    DrawDrawings(painter, view_.FShownFrame->drawings, std::nullopt);
  } else if (view_.pu) {
    DrawNextMoveMarks(painter);
    DrawGraph(painter, view_.pu->GetCurrentGraph());
    DrawNodeDrawings(painter);
  }
  if (view_.NowIsDrawing && view_.DrawingType != TDrawingType::tdNothing) DrawToolShape(painter);
  if (view_.WriteCount()) DrawMoveNumbers(painter);
  else view_.DropMoveNumbers();
}

void PreviewRenderer::DrawStones(QPainter& painter) const {
  const BoardGeometry geometry = view_.Geometry();
  const int n = view_.BoardSize();
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      // The rules board counts from 0 and the geometry from 1, so column 3, row 4 is At(2, 3).
      const std::uint8_t value = view_.RulesBoard().At(c - 1, r - 1);
      const QImage* stone = value == 1 ? view_.BlackStoneBuffer() : value == 2 ? view_.WhiteStoneBuffer() : nullptr;
      if (stone && !stone->isNull()) painter.drawImage(drawing::Snapped(geometry.CellBox(c, r)), *stone);
    }
  }
}

void PreviewRenderer::DrawCounting(QPainter& painter) const {
  const int n = view_.BoardSize();
  // The area display of DrawOutArea, or the counting mode's own.
  TSqureBoard areas = view_.OutArea ? view_.tmpSqure : MakeSqureBoard(n);
  int black = 0;
  int white = 0;
  // OutAreaBoard fills the areas and both totals; the totals are not used for drawing. With
  // OutArea set, tmpSqure is taken as it is and must hold n rows of n values.
  if (!view_.OutArea) view_.RulesBoard().OutAreaBoard(areas, black, white);
  const BoardGeometry geometry = view_.Geometry();
  const double half = geometry.cell / 2.0;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      // Areas are indexed row first, the reverse of the rules board's column and row.
      const int value = areas[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      const QPointF centre = geometry.Centre(c, r);
      // Half a cell wide around the point: a cell of 40 gives a square of 20, reaching 10 to each
      // side.
      const QRectF square(centre.x() - half / 2, centre.y() - half / 2, half, half);
      // Removed stones: 70, 80, 90 black and 130, 140, 150 white, in a black, white or neutral region.
      const QImage* removed = value >= 70 && value <= 90 ? view_.BlackStoneBuffer()
                              : value >= 130 && value <= 150 ? view_.WhiteStoneBuffer()
                                                             : nullptr;
      // The remainder test drops values inside the ranges that are not codes, such as 75. The
      // stone goes down before its square, so 80 shows a black stone with a white square on it.
      if (removed && value % 10 == 0 && !removed->isNull())
        painter.drawImage(drawing::Snapped(geometry.CellBox(c, r)), *removed);
      switch (value) {
        case 10: case 70: case 130: FillBox(painter, square, kBlack, kCountingOpacity); break;
        case 20: case 80: case 140: FillBox(painter, square, kWhite, kCountingOpacity); break;
        case 90: case 150: FillBox(painter, square, kRed, kCountingOpacity); break;
        default: break;
      }
    }
  }
}

void PreviewRenderer::DrawToolShape(QPainter& painter) const {
  const frames::FrameDrawing shape = view_.writeDSToImage();
  // A tool of tdNothing means there is no shape to show yet.
  if (shape.tool == TDrawingType::tdNothing) return;
  DrawDrawings(painter, {TDrawPoint{shape.tool, shape.points}}, std::nullopt);
}

void PreviewRenderer::DrawNextMoveMarks(QPainter& painter) {
  const TStepNode* current = view_.pu->GetCurrentStep();
  if (!current || !current->HasVariations()) return;
  const BoardGeometry geometry = view_.Geometry();
  const int n = view_.BoardSize();
  // A sixth off each side leaves a dot two thirds of the cell wide: a cell of 45 gives 30.
  const double inset = geometry.cell / 6.0;
  std::string points;
  for (const BranchLetter& next : BranchLetters(*current)) {
    if (next.column < 1 || next.row < 1 || next.column > n || next.row > n) continue;
    // Points are collected before the branch display is checked, so CurrentWritedStr lists the
    // next moves even when their dots are hidden. Moves to (3, 3) and (5, 5) give "CCEE".
    points += BoardIndexToLetter(next.column) + BoardIndexToLetter(next.row);
    if (!view_.IsShowBranch()) continue;
    painter.save();
    painter.setOpacity(kNextMoveOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    painter.drawEllipse(geometry.CellBox(next.column, next.row).adjusted(inset, inset, -inset, -inset));
    painter.restore();
  }
  view_.CurrentWritedStr = points;
}

void PreviewRenderer::DrawMoveNumbers(QPainter& painter) const {
  const BoardGeometry geometry = view_.Geometry();
  const int n = view_.BoardSize();
  // The number font follows the control's width: 19 / n * k * width / 800.
  const drawing::BoardCanvas fontScale{view_.Width(), n};
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      // NumberAt counts from 1, unlike the rules board. With CountStart 1 the third move shows 2,
      // while the first comes to 0 and gets no number.
      const int shown = view_.NumericBoard().NumberAt(c, r) - view_.CountStart;
      QColor colour;
      if (shown <= 0 || !drawing::NumberColour(view_.RulesBoard().At(c - 1, r - 1), colour)) continue;
      // A copy, so the size set for one number does not stay in canvasFont_.
      QFont font = canvasFont_;
      // Qt needs a pixel size above zero, and on a tiny control the scaled size can round to 0.
      font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontScale.NumberFontSize(shown)))));
      const QPointF centre = geometry.Centre(c, r);
      const double box = 0.9 * geometry.cell;
      drawing::DrawCentredText(painter, QRectF(centre.x() - box / 2, centre.y() - box / 2, box, box),
                               QString::number(shown), font, colour);
    }
  }
}

}  // namespace qz::vg_boards_fordead
