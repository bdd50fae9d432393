/*
 * Renders pages to images and draws them as numbered items of the page list. RenderPage walks the
 * page's item tree itself instead of asking the scene, which would skip hidden pages. The result
 * is scaled and kept as the list item's icon; PageItemDelegate later reads that icon and the page
 * pointer back from the item's roles. Page numbers are looked up in the document at each paint, so
 * moving or deleting pages needs no change to the items.
 */
#include "editor/mainform/page_thumbnails.h"

#include <QGraphicsItem>
#include <QListWidgetItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "editor/document/lumora.h"
#include "editor/document/page.h"

namespace qz::editor {

namespace {

constexpr int kNumberWidth = 28;
constexpr int kMargin = 6;
constexpr int kBorderWidth = 2;

// Paints an item and its visible children in stacking order, as the scene would, but without
// asking whether the item itself is shown: the pages that are not current are hidden.
void PaintTree(QPainter& painter, QGraphicsItem& item, const QTransform& toImage, qreal opacity) {
  // toImage replaces the painter's transform, so it must already hold the whole path from this
  // item to the image; restore undoes it and the clip.
  painter.save();
  painter.setTransform(toImage);
  painter.setOpacity(opacity);
  if (item.flags() & QGraphicsItem::ItemClipsChildrenToShape) painter.setClipPath(item.shape(), Qt::IntersectClip);

  // Children flagged to stack behind go first, then the item, then the rest. The left transform
  // applies first: child to parent, then parent to image. Opacity multiplies down the tree, 0.5 in
  // 0.5 giving 0.25.
  const auto paintChildren = [&](bool behind) {
    for (QGraphicsItem* child : item.childItems()) {
      const bool childBehind = child->flags() & QGraphicsItem::ItemStacksBehindParent;
      if (childBehind != behind || !child->isVisibleTo(&item)) continue;
      PaintTree(painter, *child, child->itemTransform(&item) * toImage, opacity * child->opacity());
    }
  };
  paintChildren(true);
  QStyleOptionGraphicsItem option;
  option.exposedRect = item.boundingRect();
  option.rect = option.exposedRect.toAlignedRect();
  // Keeps pens, brushes and other settings of paint() from reaching the children painted next.
  painter.save();
  item.paint(&painter, &option, nullptr);
  painter.restore();
  paintChildren(false);
  painter.restore();
}

}  // namespace

QImage RenderPage(const TMPage& page) {
  page.Build();  // the walk below reads the page's items itself
  const QRectF area = page.boundingRect();
  const QSize size = area.size().toSize();
  if (size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialized pixels.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  // Moves the area's corner to pixel 0,0: with left at -10, an item at x = 30 is painted at 40.
  PaintTree(painter, const_cast<TMPage&>(page), QTransform::fromTranslate(-area.left(), -area.top()), 1.0);
  return image;
}

TMPage* ItemPage(const QListWidgetItem* item) {
  return item == nullptr ? nullptr : qobject_cast<TMPage*>(item->data(Qt::UserRole).value<QObject*>());
}

void SetItemPage(QListWidgetItem* item, TMPage* page) {
  // Stored as QObject* because the readers ask for exactly that type.
  item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(page));
}

PageItemDelegate::PageItemDelegate(const TLumora& document, QSize thumbnailSize, QObject* parent)
    : QStyledItemDelegate(parent), document_(document), thumbnailSize_(thumbnailSize) {}

QString PageItemDelegate::NumberText(const TMPage* page) const {
  const int index = document_.GetPageIndex(page);
  return index < 0 ? QString() : QString::number(index + 1);
}

void PageItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* page = qobject_cast<TMPage*>(index.data(Qt::UserRole).value<QObject*>());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect number(option.rect.left(), option.rect.top() + kMargin, kNumberWidth, thumbnailSize_.height());
  painter->setPen(option.palette.color(QPalette::Text));
  painter->drawText(number, Qt::AlignHCenter | Qt::AlignTop, NumberText(page));

  const QRect frame(number.right() + 1, number.top(), thumbnailSize_.width() + 2 * kBorderWidth,
                    thumbnailSize_.height() + 2 * kBorderWidth);
  const QRect inside = frame.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
  painter->fillRect(inside, Qt::white);
  const QPixmap thumbnail = index.data(Qt::DecorationRole).value<QIcon>().pixmap(thumbnailSize_);
  if (!thumbnail.isNull()) {
    // A 160x90 thumbnail keeps 15 white pixels above and below.
    const QSize fitted = thumbnail.size().scaled(inside.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(inside.center());
    painter->drawPixmap(target, thumbnail);
  }
  const bool selected = option.state & QStyle::State_Selected;
  QPen border(QColor::fromRgba(selected ? kSelectedBorder : kBorder), kBorderWidth);
  border.setJoinStyle(Qt::MiterJoin);
  painter->setPen(border);
  painter->setBrush(Qt::NoBrush);
  // The pen is centred on its line; half its width inward keeps the border inside the frame and
  // off the thumbnail.
  painter->drawRect(QRectF(frame).adjusted(kBorderWidth / 2.0, kBorderWidth / 2.0, -kBorderWidth / 2.0,
                                           -kBorderWidth / 2.0));
  painter->restore();
}

QSize PageItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // For 160x120 thumbnails this gives 198x136.
  return {kNumberWidth + thumbnailSize_.width() + 2 * kBorderWidth + kMargin,
          thumbnailSize_.height() + 2 * kBorderWidth + 2 * kMargin};
}

}  // namespace qz::editor
