/*
 * Draws each state picture when asked, with QPainter calls alone. CardStatePicture turns away
 * unknown indexes, makes a transparent pixmap and hands one painter to the helpers, which lay a
 * background first and a sign over it. The helpers use fixed coordinates in a box of 28 units, so
 * changing kCardPictureSide alone would resize the pixmap but not the drawing. Each helper leaves
 * its pen and brush set on the painter, so the next one has to choose its own.
 */
#include "editor/notelist/card_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace qz::notelist {
namespace {

const QColor kBlue(0x2f, 0x80, 0xed);
const QColor kOrange(0xf2, 0x99, 0x1e);
const QColor kGreen(0x27, 0xae, 0x60);
const QColor kGrey(0x8a, 0x96, 0xa3);

// Three linked dots, the sign of sharing, in a 28 x 28 box.
void ShareSign(QPainter& painter, const QColor& colour) {
  const QPointF a(9, 14), b(19, 8), c(19, 20);
  painter.setPen(QPen(colour, 1.8));
  painter.drawLine(a, b);
  painter.drawLine(a, c);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (const QPointF& dot : {a, b, c}) painter.drawEllipse(dot, 3.2, 3.2);
}

// An arrow up to a bar, the sign of the top place.
void TopSign(QPainter& painter, const QColor& colour) {
  painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(8, 7.5), QPointF(20, 7.5));
  // The shaft stops at y 12, between the head's tip at 10 and its base at 15, so the head covers
  // its round end.
  painter.drawLine(QPointF(14, 21), QPointF(14, 12));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(QPolygonF({QPointF(8.5, 15), QPointF(14, 10), QPointF(19.5, 15)}));
}

// A round plate: filled for the "on" state, outlined for "off".
void Plate(QPainter& painter, const QColor& colour, bool on) {
  painter.setPen(on ? Qt::NoPen : QPen(colour, 1.5));
  painter.setBrush(on ? colour : QColor(Qt::white));
  painter.drawEllipse(QRectF(1.5, 1.5, 25, 25));
}

// A rounded badge, with a tick for shared or a stroke through for not shared.
void Badge(QPainter& painter, bool shared) {
  const QColor colour = shared ? kGreen : kGrey;
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour.lighter(shared ? 185 : 160));
  painter.drawRoundedRect(QRectF(1, 1, 26, 26), 6, 6);
  ShareSign(painter, colour);
  if (shared) {
    // The tick is drawn twice: white 4 wide, then dark 2 wide, which leaves a white rim of 1 unit
    // on both sides that parts it from the share sign.
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(14, 22);
    tick.lineTo(17.5, 25);
    tick.lineTo(24, 18);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.setPen(QPen(colour.darker(120), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
  } else {
    painter.setPen(QPen(QColor(0xd6, 0x45, 0x45), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 23), QPointF(23, 5));
  }
}

}  // namespace

QPixmap CardStatePicture(int index, qreal device_pixel_ratio) {
  // This check is what lets the default branch below stand for 9 and 10 alone.
  if (index != 3 && index != 4 && (index < 7 || index > 10)) return {};
  // At a ratio of 2 the pixmap has 56 x 56 pixels, while the painter still works in 28 x 28 units.
  QPixmap picture(QSize(kCardPictureSide, kCardPictureSide) * device_pixel_ratio);
  picture.setDevicePixelRatio(device_pixel_ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 3:
    case 4:
      Badge(painter, index == 3);
      break;
    case 7:
    case 8:
      Plate(painter, kBlue, index == 7);
      ShareSign(painter, index == 7 ? QColor(Qt::white) : kBlue);
      break;
    default:  // 9 and 10
      Plate(painter, index == 10 ? kOrange : kGrey, index == 10);
      TopSign(painter, index == 10 ? QColor(Qt::white) : kGrey);
      break;
  }
  return picture;
}

}  // namespace qz::notelist
