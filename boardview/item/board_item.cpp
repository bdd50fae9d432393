#include "boardview/item/board_item.h"

#include <QPainter>

namespace qz {

BoardItem::BoardItem(QSizeF size, BoardViewServices services, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      view_(static_cast<float>(size.width()), static_cast<float>(size.height()), std::move(services)) {
  renderer_.onRepaint = [this] { update(); };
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

}  // namespace qz
