/*
 * Draws stones, their numbers and mark symbols as vector shapes on a canvas the caller supplies.
 * Each drawing function saves the painter state and restores it, so pens, brushes and fonts do not
 * leak into the next shape. Sizes are in canvas units, and the outline width is shared by stones
 * and symbols.
 */
#include "record/print/print_glyphs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "record/print/print_fonts.h"

namespace qz {
namespace {

constexpr double kOutline = 2;
// Share of the stone's diameter the widest number may take.
constexpr double kNumberFill = 0.8;

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

void DrawPrintStone(QPainter& canvas, const QRectF& square, bool black) {
  canvas.save();
  canvas.setPen(QPen(Qt::black, kOutline));
  canvas.setBrush(black ? Qt::black : Qt::white);
  // The outline straddles the edge; keep it inside the square.
  const double inset = kOutline / 2;
  canvas.drawEllipse(square.adjusted(inset, inset, -inset, -inset));
  canvas.restore();
}

int HandNumberSize(int number) {
  if (number <= 9) return 80;
  if (number <= 99) return 72;
  return 64;
}

void DrawHandNumber(QPainter& canvas, const QRectF& square, int number, bool onBlack, const QString& family) {
  const QString text = QString::number(number);
  QFont font = PrintFont(family, HandNumberSize(number));
  // The ink rectangle, unlike the advance width, leaves out side bearings and empty ascent, so
  // fitting and centring follow the visible digits.
  QRectF ink = QFontMetricsF(font, canvas.device()).tightBoundingRect(text);
  const double room = square.width() * kNumberFill;
  // Width and height must both fit: a stone 100 units wide leaves room for 80. The size stops at 4
  // even if the number is still too large, which ends the loop on tiny stones.
  while (font.pixelSize() > 4 && (ink.width() > room || ink.height() > room)) {
    font.setPixelSize(font.pixelSize() - 1);
    ink = QFontMetricsF(font, canvas.device()).tightBoundingRect(text);
  }
  canvas.save();
  canvas.setFont(font);
  canvas.setPen(onBlack ? Qt::white : Qt::black);
  // tightBoundingRect is relative to the baseline origin; place its centre on the stone's.
  const QPointF origin = square.center() - ink.center();
  canvas.drawText(origin, text);
  canvas.restore();
}

void DrawMarkSymbol(QPainter& canvas, TMarkSymbol symbol, int s, QPointF centre, const QColor& colour) {
  const int r = Round(0.35 * s);
  const double x = centre.x();
  const double y = centre.y();
  canvas.save();
  // Flat caps end the strokes of Plus and Cross exactly at their end points, and mitre joins keep
  // the corners of Triangle and Square sharp.
  canvas.setPen(QPen(colour, kOutline, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  canvas.setBrush(Qt::NoBrush);
  switch (symbol) {
    case TMarkSymbol::Triangle: {
      // The apex lies r above the centre and the base about r / 2 below, which centres an
      // equilateral triangle. For s = 100, r is 35, dx is 30 and r / 2 is 17 by integer division.
      const int dx = Round(0.866 * r);
      canvas.drawPolygon(QPolygonF({QPointF(x, y - r), QPointF(x - dx, y + r / 2), QPointF(x + dx, y + r / 2)}));
      break;
    }
    case TMarkSymbol::Square: {
      // 0.707 is about half the square root of 2, so the corners lie on the circle of radius r: r
      // = 35 gives half = 25.
      const int half = Round(0.707 * r);
      canvas.drawRect(QRectF(x - half, y - half, 2.0 * half, 2.0 * half));
      break;
    }
    case TMarkSymbol::Circle:
      canvas.drawEllipse(centre, r, r);
      break;
    case TMarkSymbol::Plus:
      canvas.drawLine(QPointF(x, y - r), QPointF(x, y + r));
      canvas.drawLine(QPointF(x - r, y), QPointF(x + r, y));
      break;
    case TMarkSymbol::Cross: {
      const int u = Round(0.707 * r);
      canvas.drawLine(QPointF(x - u, y - u), QPointF(x + u, y + u));
      canvas.drawLine(QPointF(x + u, y - u), QPointF(x - u, y + u));
      break;
    }
  }
  canvas.restore();
}

}  // namespace qz
