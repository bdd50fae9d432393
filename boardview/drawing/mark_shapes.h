#pragma once
#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// The marks a teacher puts on points, the same shapes in every view that draws them.
namespace qz::drawing {

// The outline of a mark around centre, on cells of side cell: kind '0' a disc and '4' a square of
// half a cell, '1' a triangle with its apex a quarter cell above the centre and its base a
// quarter cell below, '2' an upright and '3' a diagonal cross of strokes half a cell long (to be
// stroked, the others to be filled); empty for any other kind.
[[nodiscard]] QPainterPath MarkPath(char kind, QPointF centre, double cell);

// Fills a mark's path (outline included) in colour at opacity 0.8.
void FillMark(QPainter& painter, const QPainterPath& path, const QColor& colour);
// Strokes a mark's path 2 pixels wide in colour at opacity 0.8; the pen is back afterwards.
void StrokeMark(QPainter& painter, const QPainterPath& path, const QColor& colour);

}  // namespace qz::drawing
