/*
 * Paints its pictures with QPainter into in-memory images, so no picture files are needed. Helpers
 * above PreviewArt make one kind of picture apiece: clear the image, set pen and brush, draw the
 * shape. Icon takes the symbol to draw as a function, so a disc can be paired with a plus, minus,
 * tick, cross or page. PreviewArt runs the helpers at its first call and keeps the results for the
 * life of the process, so pointers into them stay valid. The button captions need fonts, so the Qt
 * GUI application must exist before that call.
 */
#include "editor/chooser/pages/preview_art.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "editor/chooser/pages/thumbnail_geometry.h"

namespace qz {
namespace {

constexpr int kStoneSide = 64;

QImage Stone(QColor fill, QColor rim) {
  QImage picture(kStoneSide, kStoneSide, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before anything is painted; the corners
  // outside the disc stay transparent.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(rim, 2));
  p.setBrush(fill);
  // The inset of 1 is half the pen width: the outline runs from 1 to 63 and the rim reaches
  // exactly 0 and 64, uncut.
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
  // The two directions mirror each other about x = 25, the middle of 50: tip 10 against 40, back
  // 38 against 12.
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
  // The diagonal leaves at the top right corner and goes on at the bottom left corner of the next
  // tile diagonally, so the stripes join when tiled.
  p.drawLine(0, 31, 31, 0);
  return picture;
}

constexpr int kIconSide = 30;

// A round icon in a colour with a white symbol drawn by symbol on a 30 x 30 canvas.
QImage Icon(QColor fill, const std::function<void(QPainter&)>& symbol, int side = kIconSide) {
  QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
  // The disc above is in real pixels, the symbol in 30 x 30 units. With side 40 the factor is 4/3,
  // so the centre 15 lands on 20 and the pen grows from 3.5 to about 4.7.
  p.scale(side / double(kIconSide), side / double(kIconSide));
  p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Without this the disc's brush would also fill the tick's open path and the page's rectangle.
  p.setBrush(Qt::NoBrush);
  symbol(p);
  return picture;
}

void Plus(QPainter& p) {
  p.drawLine(QPointF(15, 8), QPointF(15, 22));
  p.drawLine(QPointF(8, 15), QPointF(22, 15));
}

void Minus(QPainter& p) { p.drawLine(QPointF(8, 15), QPointF(22, 15)); }

void Tick(QPainter& p) {
  QPainterPath path;
  path.moveTo(8, 15.5);
  path.lineTo(13, 20.5);
  path.lineTo(22, 10);
  p.drawPath(path);
}

void Cross(QPainter& p) {
  p.drawLine(QPointF(10, 10), QPointF(20, 20));
  p.drawLine(QPointF(10, 20), QPointF(20, 10));
}

void Page(QPainter& p) {
  // A thinner pen than the one Icon sets, so that the small plus stays apart from the outline.
  p.setPen(QPen(Qt::white, 2));
  p.drawRect(QRectF(10, 8, 10, 14));
  p.drawLine(QPointF(15, 12), QPointF(15, 18));
  p.drawLine(QPointF(12, 15), QPointF(18, 15));
}

// A rounded button with a white caption.
QImage Button(QColor fill, const char* caption) {
  QImage picture(110, 34, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(0, 0, 110, 34), 8, 8);
  QFont font = p.font();
  font.setPixelSize(18);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 110, 34), Qt::AlignCenter, QString::fromUtf8(caption));
  return picture;
}

}  // namespace

const TPreviewArt& PreviewArt() {
  // The values follow the member order of TPreviewArt. Nearly all have the same type, so two
  // swapped lines would still compile and show the wrong picture.
  static const TPreviewArt art{Stone(Qt::black, Qt::black),
                               Stone(Qt::white, QColor(120, 120, 120)),
                               Card(QColor(70, 110, 150), QColor(40, 75, 110)),
                               Card(QColor(110, 90, 60), QColor(75, 60, 40)),
                               Arrow(true),
                               Arrow(false),
                               Tile(),
                               Icon(QColor(40, 160, 80), Plus),
                               Icon(QColor(25, 110, 55), Plus),
                               Icon(QColor(150, 150, 150), Plus),
                               Icon(QColor(200, 60, 50), Minus),
                               Icon(QColor(140, 40, 35), Minus),
                               Icon(QColor(40, 160, 80), Tick),
                               Icon(QColor(200, 60, 50), Cross),
                               Icon(QColor(230, 150, 40), Plus, 40),
                               Icon(QColor(60, 140, 210), Page, 40),
                               Button(QColor(60, 140, 210), "保存"),
                               Button(QColor(40, 160, 80), "提交"),
                               Button(QColor(200, 60, 50), "清空")};
  return art;
}

}  // namespace qz
