/*
 * Gives marks their geometry and paint: MarkPath builds the outline, and the caller passes it to
 * FillMark for closed shapes or StrokeMark for crosses. Both restore the painter afterwards, and
 * an unknown kind yields an empty path that paints nothing.
 */
#include "boardview/drawing/mark_shapes.h"

#include <QPainter>
#include <QRectF>

namespace qz::drawing {
namespace {

constexpr double kMarkOpacity = 0.8;

}  // namespace

QPainterPath MarkPath(char kind, QPointF centre, double cell) {
  const double cx = centre.x();
  const double cy = centre.y();
  // All shapes reach a quarter cell from the centre. With a cell of 40 and the centre at (100,
  // 100), the triangle's corners are (100, 90), (90, 110) and (110, 110).
  const double q = cell / 4;
  QPainterPath path;
  switch (kind) {
    case '0': path.addEllipse(QRectF(cx - q, cy - q, 2 * q, 2 * q)); break;
    case '4': path.addRect(QRectF(cx - q, cy - q, 2 * q, 2 * q)); break;
    case '1':
      path.moveTo(cx, cy - q);
      path.lineTo(cx - q, cy + q);
      path.lineTo(cx + q, cy + q);
      path.closeSubpath();
      break;
    case '2':
      path.moveTo(cx, cy - q);
      path.lineTo(cx, cy + q);
      path.moveTo(cx - q, cy);
      path.lineTo(cx + q, cy);
      break;
    case '3':
      path.moveTo(cx - q, cy - q);
      path.lineTo(cx + q, cy + q);
      path.moveTo(cx - q, cy + q);
      path.lineTo(cx + q, cy - q);
      break;
    default: break;
  }
  return path;
}

void FillMark(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  painter.save();
  painter.setOpacity(kMarkOpacity);
  painter.setPen(colour);
  painter.setBrush(colour);
  painter.drawPath(path);
  painter.restore();
}

void StrokeMark(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  painter.save();
  painter.setOpacity(kMarkOpacity);
  painter.setPen(QPen(colour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

}  // namespace qz::drawing
