#include "editor/chooser/pages/preview_art.h"

#include <QPainter>
#include <QPainterPath>

#include "editor/chooser/pages/thumbnail_geometry.h"

namespace qz {
namespace {

constexpr int kStoneSide = 64;

QImage Stone(QColor fill, QColor rim) {
  QImage picture(kStoneSide, kStoneSide, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(rim, 2));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1, 1, kStoneSide - 2, kStoneSide - 2));
  return picture;
}

// A card with rounded corners in two shades of one colour.
QImage Card(QColor top, QColor bottom) {
  QImage picture(static_cast<int>(kThumbnailBackWidth), static_cast<int>(kThumbnailBackHeight),
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient shade(0, 0, 0, kThumbnailBackHeight);
  shade.setColorAt(0, top);
  shade.setColorAt(1, bottom);
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawRoundedRect(QRectF(0, 0, kThumbnailBackWidth, kThumbnailBackHeight), 10, 10);
  return picture;
}

QImage Arrow(bool pointsLeft) {
  QImage picture(50, 65, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  const double tip = pointsLeft ? 10 : 40;
  const double back = pointsLeft ? 38 : 12;
  path.moveTo(back, 8);
  path.lineTo(tip, 32.5);
  path.lineTo(back, 57);
  p.setPen(QPen(QColor(240, 240, 240), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  return picture;
}

QImage Tile() {
  QImage picture(32, 32, QImage::Format_RGB32);
  picture.fill(QColor(28, 58, 86));
  QPainter p(&picture);
  p.setPen(QColor(34, 66, 96));
  p.drawLine(0, 31, 31, 0);
  return picture;
}

}  // namespace

const TPreviewArt& PreviewArt() {
  static const TPreviewArt art{Stone(Qt::black, Qt::black),
                               Stone(Qt::white, QColor(120, 120, 120)),
                               Card(QColor(70, 110, 150), QColor(40, 75, 110)),
                               Card(QColor(110, 90, 60), QColor(75, 60, 40)),
                               Arrow(true),
                               Arrow(false),
                               Tile()};
  return art;
}

}  // namespace qz
