// The preview board's marks, letter labels and drawings.
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "boardview/drawing/board_canvas.h"
#include "boardview/drawing/drawing_shapes.h"
#include "boardview/drawing/mark_shapes.h"
#include "editor/chooser/preview/preview_board.h"
#include "editor/chooser/preview/preview_renderer.h"
#include "platform/text.h"

namespace qz::vg_boards_fordead {
namespace {

constexpr double kMarkOpacity = 0.8;
constexpr double kLabelCellOpacity = 0.2;
constexpr double kDrawingFillOpacity = 0.6;
// The colour itself is opaque; the fill's transparency comes from the painter's opacity.
const QColor kDrawingFill = QColor::fromRgba(0xFFCCCCCC);
const char* const kLabelFamily = "Times New Roman";

// This undoes the division in MouseMove. Using the width for y as well keeps a circle round when
// the board is shown at another size.
QPointF Scaled(TRealPoint p, float width) { return {static_cast<double>(p.x) * width, static_cast<double>(p.y) * width}; }

// One line, ellipse or rectangle between two points, outlined in stroke; ellipses and rectangles
// are then filled light grey.
void DrawPair(QPainter& painter, TDrawingType kind, QPointF a, QPointF b, const QColor& stroke) {
  // A drag may run up or left, so the corners are put in order: from (50, 40) to (20, 10) gives a
  // box at (20, 10) of 30 by 30.
  const QRectF box = QRectF(a, b).normalized();
  painter.save();
  painter.setOpacity(kMarkOpacity);
  painter.setPen(stroke);
  painter.setBrush(Qt::NoBrush);
  if (kind == TDrawingType::tdLine) {
    painter.drawLine(a, b);
  } else if (kind == TDrawingType::tdCircle || kind == TDrawingType::tdRectangle) {
    QPainterPath shape;
    kind == TDrawingType::tdCircle ? shape.addEllipse(box) : shape.addRect(box);
    painter.drawPath(shape);
    // The grey goes on after the outline, at its own opacity; save and restore keep both settings
    // from reaching later drawing.
    painter.setOpacity(kDrawingFillOpacity);
    painter.fillPath(shape, kDrawingFill);
  }
  painter.restore();
}

}  // namespace

// The text is a run of three-character items without separators: the kind, then the column and row
// letters. An incomplete item at the end is ignored, so seven characters give two marks.
void PreviewRenderer::DrawGraph(QPainter& painter, std::string_view text) {
  const std::string_view items = TrimView(text);
  const int n = view_.BoardSize();
  try {
    for (std::size_t i = 0; i + 3 <= items.size(); i += 3) {
      const int c = BoardLetterToIndex(items[i + 1]);
      const int r = BoardLetterToIndex(items[i + 2]);
      // Points outside the present board size are skipped and the rest are still drawn.
      if (c < 1 || r < 1 || c > n || r > n) continue;
      DrawMark(painter, items[i], c, r);
    }
  } catch (const std::exception&) {
    view_.Tell("Error in DrawGraph");
  }
}

void PreviewRenderer::DrawMark(QPainter& painter, char kind, int c, int r) {
  const BoardGeometry geometry = view_.Geometry();
  const double s = geometry.cell;
  // The colour depends on what stands on the point, so that a mark can differ between a stone and
  // an empty point.
  const QColor colour = drawing::MarkColour(view_.RulesBoard().At(c - 1, r - 1));
  const QPainterPath path = drawing::MarkPath(kind, geometry.Centre(c, r), s);
  switch (kind) {
    case '0':
    case '1':
    case '4':
      drawing::FillMark(painter, path, colour);
      return;
    case '2':
    case '3':
      drawing::StrokeMark(painter, path, colour);
      return;
    default:
      break;
  }
  // Beyond the digits handled above only lower-case letters are drawn, as labels.
  if (kind < 'a' || kind > 'z') return;
  const QRectF cell = geometry.CellBox(c, r);
  painter.save();
  painter.setOpacity(kLabelCellOpacity);
  // A faint white patch dims the lines behind the letter so that it reads more easily.
  painter.fillRect(cell, drawing::kWhite);
  painter.restore();
  // The size is fitted in the canvas's current font; the label's family and weight then stay on
  // the canvas.
  const QString letter(QChar::fromLatin1(kind));
  // The fit starts at 0.8 of the cell, 24 pixels for a cell of 30, and drops one pixel at a time
  // until the letter's height is within the cell.
  int size = static_cast<int>(std::lround(0.8 * s));
  QFont font = canvasFont_;
  for (; size > 0; --size) {
    font.setPixelSize(std::max(1, size));
    if (QFontMetricsF(font).boundingRect(letter).height() <= s) break;
  }
  // The loop can run down to 0, which is not a valid pixel size, so 1 is the least used.
  font.setPixelSize(std::max(1, size));
  font.setFamily(QString::fromLatin1(kLabelFamily));
  font.setBold(true);
  canvasFont_ = font;
  drawing::DrawCentredText(painter, cell, letter, font, colour, kMarkOpacity);
}

// The record must be set before this is called. At the initial position, or with no current step,
// the record's own drawings and the initial step's selection are used.
void PreviewRenderer::DrawNodeDrawings(QPainter& painter) const {
  const TStepNode* current = view_.pu->GetCurrentStep();
  const bool initial = !current || view_.pu->isOnInit;
  DrawDrawings(painter, initial ? view_.pu->InitDrawing : current->DrawingData,
               initial ? view_.pu->InitStep().DrawingSelected() : current->DrawingSelected());
}

void PreviewRenderer::DrawDrawings(QPainter& painter, const std::vector<TDrawPoint>& entries,
                                   const std::optional<TDrawingSelection>& selection) const {
  const float width = view_.Width();
  // From the selected element on, everything is stroked red.
  QColor stroke = drawing::kBlue;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TDrawPoint& entry = entries[i];
    const bool entrySelected = selection && selection->entry == i;
    if (entry.DrawMethod == TDrawingType::tdFree) {
      if (entrySelected) stroke = drawing::kRed;
      std::vector<QPointF> points;
      for (TRealPoint p : entry.Data) points.push_back(Scaled(p, width));
      painter.save();
      painter.setOpacity(kMarkOpacity);
      painter.setPen(stroke);
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(drawing::SmoothedPath(points));
      painter.restore();
      continue;
    }
    // Points are taken in pairs, one shape to a pair, and an odd last point is not drawn.
    for (std::size_t j = 0; j + 1 < entry.Data.size(); j += 2) {
      // Without a point the selection covers the entry from its first pair. With point 3, 3 / 2 is
      // 1, which matches j = 2, so red starts at the second pair.
      if (entrySelected && (!selection->point || *selection->point / 2 == j / 2)) stroke = drawing::kRed;
      DrawPair(painter, entry.DrawMethod, Scaled(entry.Data[j], width), Scaled(entry.Data[j + 1], width), stroke);
    }
  }
}

}  // namespace qz::vg_boards_fordead
