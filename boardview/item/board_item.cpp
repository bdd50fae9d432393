#include "boardview/item/board_item.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace qz {
namespace {

vg_board::PointerButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return vg_board::PointerButton::Left;
  if (button == Qt::RightButton) return vg_board::PointerButton::Right;
  return vg_board::PointerButton::Other;
}

}  // namespace

BoardItem::BoardItem(QSizeF size, BoardViewServices services, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      view_(static_cast<float>(size.width()), static_cast<float>(size.height()), std::move(services)) {
  renderer_.onRepaint = [this] { update(); };
  setAcceptHoverEvents(true);  // the indicator follows the pointer without a pressed button
}

void BoardItem::SetSize(QSizeF size) {
  prepareGeometryChange();
  view_.SetControlSize(static_cast<float>(size.width()), static_cast<float>(size.height()));
  renderer_.Resize();
  renderer_.BuildBoardBitmap();
  view_.Surface()->Redraw();
}

QRectF BoardItem::boundingRect() const { return {0, 0, view_.Width(), view_.Height()}; }

void BoardItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  renderer_.Paint(*painter);
  renderer_.PaintPictureChildren(*painter);
  painter->restore();
}

void BoardItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  view_.MouseMove(static_cast<float>(event->pos().x()), static_cast<float>(event->pos().y()));
}

void BoardItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();  // the release comes here too
  view_.MouseDown(ButtonOf(event->button()), static_cast<float>(event->pos().x()), static_cast<float>(event->pos().y()));
}

void BoardItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  view_.MouseMove(static_cast<float>(event->pos().x()), static_cast<float>(event->pos().y()));
}

void BoardItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  view_.MouseUp(ButtonOf(event->button()), static_cast<float>(event->pos().x()), static_cast<float>(event->pos().y()));
}

void BoardItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();
  view_.DblClick();
}

}  // namespace qz
