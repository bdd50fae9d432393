#include "boardview/item/indicator_item.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qz {
namespace {

PointerButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return PointerButton::Left;
  if (button == Qt::RightButton) return PointerButton::Right;
  return PointerButton::Other;
}

KeyModifiers KeysOf(Qt::KeyboardModifiers modifiers) {
  KeyModifiers keys;
  keys.shift = modifiers.testFlag(Qt::ShiftModifier);
  keys.ctrl = modifiers.testFlag(Qt::ControlModifier);
  keys.alt = modifiers.testFlag(Qt::AltModifier);
  return keys;
}

// Above the board's own picture children.
constexpr double kFrontZ = 1000;

}  // namespace

IndicatorItem::IndicatorItem(QGraphicsItem* parent) : QGraphicsObject(parent) {}

void IndicatorItem::SetVisible(bool visible) {
  visible_ = visible;
  setVisible(visible);
}

void IndicatorItem::SetBounds(const QRectF& bounds) {
  // The view places its last-move markers while it paints: the same place again must not mark
  // the scene dirty, or every paint would ask for the next one.
  if (bounds == Bounds()) return;
  prepareGeometryChange();
  setPos(bounds.topLeft());
  size_ = bounds.size();
}

void IndicatorItem::BringToFront() {
  double top = kFrontZ;
  if (parentItem())
    for (const QGraphicsItem* sibling : parentItem()->childItems())
      if (sibling != this) top = std::max(top, sibling->zValue() + 1);
  setZValue(top);
}

void IndicatorItem::Bind(IndicatorHandlers handlers) {
  if (handlers.click) handlers_.click = std::move(handlers.click);
  if (handlers.mouseDown) handlers_.mouseDown = std::move(handlers.mouseDown);
  if (handlers.mouseUp) handlers_.mouseUp = std::move(handlers.mouseUp);
}

void IndicatorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (onPaint) {
    onPaint(*painter, boundingRect());
    return;
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(QColor(0, 0, 255, 160), 2));
  painter->drawEllipse(boundingRect().adjusted(1, 1, -1, -1));
  painter->restore();
}

void IndicatorItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();  // the release comes here too
  if (handlers_.mouseDown) handlers_.mouseDown(ButtonOf(event->button()), KeysOf(event->modifiers()));
}

void IndicatorItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  const PointerButton button = ButtonOf(event->button());
  if (handlers_.mouseUp) handlers_.mouseUp(button, KeysOf(event->modifiers()), event->pos());
  // A click is a left release over the button, as a push button counts it.
  if (button == PointerButton::Left && boundingRect().contains(event->pos()) && handlers_.click) handlers_.click();
}

}  // namespace qz
