#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace qz::editor {

// Where a property panel goes beside an object, all in the coordinates of the window
// background: left of the object when it would reach the background's right edge, else above
// it when it would reach the bottom, else right of it when there is no room on its left, else
// below it when there is no room above, else right of it. The result is then kept on the design
// surface (surface): a position past its width (height) moves back by the panel's size, and a
// negative one (or not a number) becomes 0.
[[nodiscard]] QPointF PlacePanelBeside(const QRectF& object, QSizeF panel, QSizeF background, QSizeF surface);

// The top-left corner that moves `box` just enough to lie inside `area`: an edge past the area's
// right (bottom) edge moves back, then one before its left (top) edge moves in, so a box larger
// than the area lies on the area's left (top) edge.
[[nodiscard]] QPointF KeepInside(const QRectF& box, const QRectF& area);

// Where a property panel goes so that it is seen whole in `visible` (the part of the background on
// the screen) and hides as little of the object as it can: of these places, each moved just
// enough to lie inside `visible` (KeepInside), the first that covers the least of the object:
// where PlacePanelBeside puts it, then right of, left of, below and above the object (beside its
// top or left edge).
[[nodiscard]] QPointF PlacePanelInView(const QRectF& object, QSizeF panel, QSizeF background, QSizeF surface,
                                       const QRectF& visible);

}  // namespace qz::editor
