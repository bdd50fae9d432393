// Marks, labels, choice letters, the cross-hair and the node's drawings.
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "boardview/board_view.h"
#include "boardview/branch_letters.h"
#include "boardview/drawing/board_layers.h"
#include "boardview/drawing/drawing_shapes.h"
#include "boardview/drawing/mark_shapes.h"
#include "platform/text.h"

namespace qz::drawing {
namespace {

constexpr double kMarkOpacity = 0.8;
constexpr double kBranchDiscOpacity = 0.5;

// The box of a label: from the cell box's corner plus a tenth of a cell, 0.8 cell on a side.
QRectF LabelBox(const BoardCanvas& canvas, int c, int r) {
  const double cell = canvas.Cell();
  // With a cell of 40 the box starts 4 pixels in and is 32 wide, leaving a margin of 4 on each
  // side.
  const QPointF corner = canvas.CellBox(c, r).topLeft() + QPointF(cell / 10, cell / 10);
  return {corner, QSizeF(0.8 * cell, 0.8 * cell)};
}

// One mark item at (c, r) of kind.
void DrawMark(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas, char kind, int c, int r) {
  const double cell = canvas.Cell();
  // The rules board counts columns and rows from 0, the canvas from 1.
  const std::uint8_t stone = view.RulesBoard().At(c - 1, r - 1);
  const QColor colour = MarkColour(stone);
  const bool empty = stone == 0;
  const QPainterPath path = MarkPath(kind, canvas.Centre(c, r), cell);
  switch (kind) {
    case '0':
      // Clearing the grid under the disc is done on empty points only, as on an occupied one it
      // would wipe out the stone. The box of half a cell matches the disc's diameter.
      if (empty) canvas.RestoreBackground(painter, canvas.BoxOf(c, r, cell / 2));
      FillMark(painter, path, colour);
      return;
    case '1':
    case '4':
      FillMark(painter, path, colour);
      return;
    case '2':
    case '3':
      if (empty) canvas.RestoreBackground(painter, LabelBox(canvas, c, r));
      StrokeMark(painter, path, colour);
      return;
    default:
      break;
  }
  if (kind < 'a' || kind > 'z') return;
  QRectF box = LabelBox(canvas, c, r);
  // Letters with a descender get a box that starts at the cell's top but keeps its lower edge:
  // with a cell of 40 it runs from 0 to 36 instead of 4 to 36, which lifts the centred letter by 2
  // pixels.
  if (std::string_view("gjpqy").find(kind) != std::string_view::npos) {
    const QRectF cellBox = canvas.CellBox(c, r);
    box.setTop(cellBox.top());
    box.setBottom(cellBox.top() + 0.9 * cell);
  }
  if (empty) canvas.RestoreBackground(painter, box);
  const double size = (kind == 'j' ? 0.6 : 0.8) * cell;
  DrawCentredText(painter, box, QString(QChar(kind)), BoardFont(view.BoardFontFamily, size), colour, kMarkOpacity);
}

}  // namespace

// Rebuilds AllChosenPoint from CurrentChosePoint, two letters a point (column, row), then draws
// marks, three characters an item (kind, column, row). A single letter left over in
// CurrentChosePoint ends the call before any mark is drawn.
void DrawMarks(TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas, std::string_view marks) {
  view.AllChosenPoint.clear();
  const std::string& chosen = view.CurrentChosePoint;
  for (std::size_t i = 0; i < chosen.size(); i += 2) {
    if (i + 2 > chosen.size()) return;
    PictureChild label;
    label.Box = canvas.CellBox(BoardLetterToIndex(chosen[i]), BoardLetterToIndex(chosen[i + 1]));
    label.Visible = true;
    view.AllChosenPoint.push_back(label);
  }
  // Trimming comes first because items are found by position alone; one leading blank would shift
  // every triple. Of seven characters the first six give two items and the last is ignored.
  const std::string_view items = TrimView(marks);
  for (std::size_t i = 0; i + 3 <= items.size(); i += 3) {
    const int c = BoardLetterToIndex(items[i + 1]);
    const int r = BoardLetterToIndex(items[i + 2]);
    // An item off the board is skipped and the ones after it are still drawn.
    if (c < 1 || c > canvas.n || r < 1 || r > canvas.n) continue;
    DrawMark(view, painter, canvas, items[i], c, r);
  }
}

void DrawBranchLetters(TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  if (view.BoardForWork || view.BoardForZuoYe || view.BoardForResearch) return;
  // Cleared before the test for a current step, so without one the string ends up empty; the three
  // modes above leave it as it was. Below it gains the column and row of each letter drawn, in
  // drawing order.
  view.CurrentWritedStr.clear();
  const TStepNode* current = view.pu ? view.pu->GetCurrentStep() : nullptr;
  if (!current) return;
  const double cell = canvas.Cell();
  // The letter size follows the board: 30 at a side of 800, 15 at 400.
  const QFont font = BoardFont(view.BoardFontFamily, canvas.side / 800.0 * 30);
  for (const BranchLetter& choice : BranchLetters(*current)) {
    const QRectF box = LabelBox(canvas, choice.column, choice.row);
    canvas.RestoreBackground(painter, box);
    if (view.IsShowBranch()) {
      painter.save();
      painter.setOpacity(kBranchDiscOpacity);
      painter.setPen(Qt::NoPen);
      painter.setBrush(kRed);
      // The disc is a sixth of a cell smaller on every side than the label: with a cell of 60, 28
      // pixels across in a box of 48.
      painter.drawEllipse(box.adjusted(cell / 6, cell / 6, -cell / 6, -cell / 6));
      painter.restore();
    }
    DrawCentredText(painter, box, QString(QChar(choice.letter)), font, kBlue);
    view.CurrentWritedStr += BoardIndexToLetter(choice.column) + BoardIndexToLetter(choice.row);
  }
}

// Draws the cross-hair through (CurX, CurY) once for each time FCanDrawLineIndicator is set: the
// flag is cleared at the end, so the next render leaves the lines out unless it is set again.
void DrawLineIndicator(TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  if (!view.FCanDrawLineIndicator) return;
  const double cell = view.stepSize;
  const int n = canvas.n;
  painter.save();
  painter.setPen(QPen(kWhite, 2));
  // With coordinates the first grid line lies one cell in, otherwise half a cell. For 19 lines, a
  // cell of 40 and CurX 4, x is 160 and the horizontal line runs from 40 to 760; without
  // coordinates these are 140 and 20 to 740.
  if (canvas.showCor) {
    const double y = std::floor(view.CurY * cell);
    const double x = std::floor(view.CurX * cell);
    painter.drawLine(QPointF(cell, y), QPointF(n * cell, y));
    painter.drawLine(QPointF(x, cell), QPointF(x, n * cell));
  } else {
    const double y = std::floor((view.CurY - 1) * cell + cell / 2);
    const double x = std::floor((view.CurX - 1) * cell + cell / 2);
    painter.drawLine(QPointF(cell / 2, y), QPointF(cell / 2 + (n - 1) * cell, y));
    painter.drawLine(QPointF(x, cell / 2), QPointF(x, cell / 2 + (n - 1) * cell));
  }
  painter.restore();
  view.FCanDrawLineIndicator = false;
}

void DrawNodeDrawings(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  if (!view.pu) return;
  // The stored points are fractions of this width, so a different choice here moves and resizes
  // every drawing.
  const float side = view.DrawType == 2 ? canvas.side : view.Width();
  // Before the first step there is no current node, and the record's initial drawings are shown
  // with the initial step's selection.
  if (const TStepNode* current = view.pu->GetCurrentStep())
    DrawEntries(painter, current->DrawingData, side, current->DrawingSelected());
  else
    DrawEntries(painter, view.pu->InitDrawing, side, view.pu->InitStep().DrawingSelected());
}

}  // namespace qz::drawing
