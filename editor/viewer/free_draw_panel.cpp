/*
 * Records mouse strokes as painter paths and draws them, clipped to the area, in the order they
 * were made, so later strokes cover earlier ones. A press opens a stroke and moves extend the
 * newest one; nothing marks its end, since the next press simply opens another.
 */
#include "editor/viewer/free_draw_panel.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace qz::editor {

FreeDrawPanel::FreeDrawPanel(QGraphicsItem* parent) : QGraphicsItem(parent) {
  SetPen(Qt::red, 5);
  setAcceptedMouseButtons(Qt::LeftButton);
}

void FreeDrawPanel::SetArea(const QRectF& area) {
  // Must come before area_ changes: boundingRect() returns area_, and the scene has to learn of
  // the change while the old bounds still hold.
  prepareGeometryChange();
  area_ = area;
}

void FreeDrawPanel::SetPen(const QColor& colour, int width) {
  pen_ = QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void FreeDrawPanel::Undo() {
  if (!strokes_.empty()) strokes_.pop_back();
  update();
}

void FreeDrawPanel::Clear() {
  strokes_.clear();
  update();
}

void FreeDrawPanel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setClipRect(area_);
  for (const Stroke& stroke : strokes_) {
    painter->setPen(stroke.pen);
    painter->drawPath(stroke.path);
  }
  painter->restore();
}

void FreeDrawPanel::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // The stroke keeps its own copy of pen_, so a later SetPen affects only strokes begun after it.
  Stroke stroke{QPainterPath(event->pos()), pen_};
  stroke.path.lineTo(event->pos());
  strokes_.push_back(std::move(stroke));
  update();
}

void FreeDrawPanel::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (strokes_.empty()) return;
  strokes_.back().path.lineTo(event->pos());
  update();
}

}  // namespace qz::editor
