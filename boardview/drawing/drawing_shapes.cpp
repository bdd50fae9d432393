/*
 * Paints drawing entries by passing them down a chain: DrawEntries finds the selected entry,
 * DrawEntry scales its fractional points by side to pixels, and DrawShape or SmoothedPath makes
 * the figure. Points of a free-hand entry go on together as one path, those of the other kinds two
 * by two. Painter state is saved and restored around each figure, so opacity, pen and brush don't
 * leak into the next one.
 */
#include "boardview/drawing/drawing_shapes.h"

#include <QPainter>
#include <vector>

#include "boardview/drawing/board_canvas.h"

namespace qz::drawing {
namespace {

constexpr double kStrokeOpacity = 0.8;
constexpr double kFillOpacity = 0.5;

QPointF Scaled(TRealPoint p, float side) { return {static_cast<double>(p.x) * side, static_cast<double>(p.y) * side}; }

TRealPoint Real(QPointF p) { return {static_cast<float>(p.x()), static_cast<float>(p.y())}; }

}  // namespace

QPainterPath SmoothedPath(std::span<const QPointF> points) {
  QPainterPath path;
  const std::size_t n = points.size();
  if (n < 2) return path;
  path.moveTo(points[0]);
  path.lineTo(points[1]);
  std::size_t i = 2;
  // A curve reads the points i - 1 to i + 2, so the loop stops once i + 2 would leave the span.
  for (; i + 2 < n; i += 2) {
    TRealPoint c1, c2;
    GetCurveControlPoints(Real(points[i - 1]), Real(points[i]), Real(points[i + 1]), Real(points[i + 2]), c1, c2, 1);
    path.cubicTo(QPointF(c1.x, c1.y), QPointF(c2.x, c2.y), points[i + 1]);
  }
  if (i == n - 2) {
    path.moveTo(points[n - 2]);
    path.lineTo(points[n - 1]);
  }
  return path;
}

void DrawShape(QPainter& painter, TDrawingType kind, QPointF a, QPointF b, const QColor& stroke) {
  // Normalizing lets b lie on any side of a: (50, 40) and (10, 10) give a box at (10, 10), 40 wide
  // and 30 high. The line case keeps a and b themselves, since the box has lost which diagonal
  // they span.
  const QRectF box = QRectF(a, b).normalized();
  painter.save();
  painter.setPen(stroke);
  painter.setBrush(Qt::NoBrush);
  painter.setOpacity(kStrokeOpacity);
  switch (kind) {
    case TDrawingType::tdLine:
      painter.drawLine(a, b);
      break;
    case TDrawingType::tdCircle:
    case TDrawingType::tdRectangle: {
      const bool circle = kind == TDrawingType::tdCircle;
      const auto draw = [&] { circle ? painter.drawEllipse(box) : painter.drawRect(box); };
      draw();
      painter.setOpacity(kFillOpacity);
      painter.setPen(Qt::NoPen);
      painter.setBrush(circle ? kGreen : kGrey);
      draw();
      break;
    }
    default:
      break;
  }
  painter.restore();
}

void DrawEntry(QPainter& painter, const TDrawPoint& entry, float side, const QColor& stroke,
               std::optional<std::size_t> selectedPoint, bool entrySelected) {
  if (entry.DrawMethod == TDrawingType::tdFree) {
    std::vector<QPointF> points;
    for (TRealPoint p : entry.Data) points.push_back(Scaled(p, side));
    painter.save();
    painter.setPen(entrySelected ? kRed : stroke);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(kStrokeOpacity);
    painter.drawPath(SmoothedPath(points));
    painter.restore();
    return;
  }
  for (std::size_t i = 0; i + 1 < entry.Data.size(); i += 2) {
    // Points 2k and 2k + 1 form pair k, so a selected point 3 marks the pair starting at i = 2. A
    // selected entry without a selected point turns red as a whole.
    const bool selected = entrySelected && (!selectedPoint || *selectedPoint / 2 == i / 2);
    DrawShape(painter, entry.DrawMethod, Scaled(entry.Data[i], side), Scaled(entry.Data[i + 1], side),
              selected ? kRed : stroke);
  }
}

void DrawEntries(QPainter& painter, std::span<const TDrawPoint> entries, float side,
                 const std::optional<TDrawingSelection>& selection) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool selected = selection && selection->entry == i;
    DrawEntry(painter, entries[i], side, kBlue, selected ? selection->point : std::nullopt, selected);
  }
}

}  // namespace qz::drawing
