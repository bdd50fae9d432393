/*
 * Places and paints a picture in a target rectangle according to a wrap mode. DrawWrapped takes
 * the destination from WrappedRect and lets the painter scale into it, except when tiling, where
 * it lays out natural-size copies itself.
 */
#include "editor/objects/wrap_mode.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace qz::editor {

QStringList PictureWrapModeTexts() { return {"原尺寸", "自适应", "拉伸", "平铺", "中心", "缩放"}; }

int WrapModeOfText(const QString& text, int count) {
  const int index = static_cast<int>(PictureWrapModeTexts().indexOf(text));
  // A text that isn't found is already -1 and passes through; one past the limit, such as index 4
  // with count 3, becomes -1 too.
  return index < count ? index : -1;
}

QRectF WrappedRect(QSizeF picture, const QRectF& target, WrapMode mode) {
  const auto centred = [&](QSizeF size) {
    return QRectF(target.center().x() - size.width() / 2, target.center().y() - size.height() / 2,
                  size.width(), size.height());
  };
  const bool empty = picture.width() <= 0 || picture.height() <= 0;
  switch (mode) {
    case WrapMode::Stretch: return target;
    case WrapMode::Center: return centred(picture);
    case WrapMode::Fit:
    case WrapMode::Place: {
      if (empty) return {target.topLeft(), QSizeF()};
      // The smaller ratio keeps the whole picture inside: 200x100 in a 100x100 target gives
      // min(0.5, 1) = 0.5, so 100x50.
      double scale = std::min(target.width() / picture.width(), target.height() / picture.height());
      if (mode == WrapMode::Place) scale = std::min(scale, 1.0);
      return centred(picture * scale);
    }
    case WrapMode::Original:
    case WrapMode::Tile: break;
  }
  return {target.topLeft(), picture};
}

void DrawWrapped(QPainter& painter, const QRectF& target, const QImage& picture, WrapMode mode) {
  // A null picture has zero width and height, so the tiling loops would never advance.
  if (picture.isNull()) return;
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (mode == WrapMode::Tile) {
    for (double y = target.top(); y < target.bottom(); y += picture.height()) {
      for (double x = target.left(); x < target.right(); x += picture.width()) painter.drawImage(QPointF(x, y), picture);
    }
  } else {
    painter.drawImage(WrappedRect(picture.size(), target, mode), picture);
  }
  painter.restore();
}

}  // namespace qz::editor
