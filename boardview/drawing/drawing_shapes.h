#pragma once
#include <QColor>
#include <QPainterPath>
#include <optional>
#include <span>

#include "record/tree/board_common.h"
#include "record/tree/step_node.h"

class QPainter;

// The teacher's drawings on the board: lines, circles and rectangles between pairs of points
// and smoothed free-hand strokes. Points are fractions of the drawing width side.
namespace qz::drawing {

// The smoothed path through points already in pixels: a line from the first to the second point,
// cubic curves through the middle (curve control points with factor 1) and a straight last
// segment; empty below two points.
[[nodiscard]] QPainterPath SmoothedPath(std::span<const QPointF> points);

// Draws one shape between two points in pixels: a line stroked at opacity 0.8, or an ellipse or
// rectangle outlined at 0.8 and filled green or grey at 0.5.
void DrawShape(QPainter& painter, TDrawingType kind, QPointF a, QPointF b, const QColor& stroke);

// Draws a drawing entry: every pair of points of a line, circle or rectangle entry (a last point
// without partner is left out) or one stroke through all points of a free-hand entry. The pair
// (or free-hand entry) that selected names is stroked red, the rest in stroke.
void DrawEntry(QPainter& painter, const TDrawPoint& entry, float side, const QColor& stroke,
               std::optional<std::size_t> selectedPoint = std::nullopt, bool entrySelected = false);

// Draws a node's drawings in blue with its selection in red.
void DrawEntries(QPainter& painter, std::span<const TDrawPoint> entries, float side,
                 const std::optional<TDrawingSelection>& selection);

}  // namespace qz::drawing
