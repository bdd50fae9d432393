#include "tools/pictures/stone_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "tools/pictures/value_noise.h"

namespace qz::pictures {
namespace {

// Geometry as shares of the picture's side: the stone and how far its shadow falls.
constexpr double kRadius = 0.45;
constexpr double kShadowOffsetX = 0.018;
constexpr double kShadowOffsetY = 0.026;
constexpr double kShadowBlur = 0.022;

void PaintShadow(QPainter& painter, QPointF centre, double radius, double side) {
  const QPointF at = centre + QPointF(kShadowOffsetX * side, kShadowOffsetY * side);
  const double outer = radius + kShadowBlur * side;
  QRadialGradient shadow(at, outer);
  const double inner = (radius - kShadowBlur * side) / outer;
  shadow.setColorAt(0, QColor(0, 0, 0, 120));
  shadow.setColorAt(inner, QColor(0, 0, 0, 105));
  shadow.setColorAt((inner + 1) / 2, QColor(0, 0, 0, 40));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shadow);
  painter.drawEllipse(at, outer, outer);
}

void PaintBody(QPainter& painter, QPointF centre, double radius, const StoneShades& shades) {
  QRadialGradient body(centre, radius, centre - QPointF(0.38 * radius, 0.42 * radius));
  body.setColorAt(0, shades.centre);
  body.setColorAt(0.55, shades.middle);
  body.setColorAt(1, shades.rim);
  painter.setBrush(body);
  painter.drawEllipse(centre, radius, radius);
}

// Light thrown back from the board onto the lower right of the stone.
void PaintReflection(QPainter& painter, QPointF centre, double radius, double strength) {
  QRadialGradient bounce(centre + QPointF(0.42 * radius, 0.5 * radius), radius * 0.9);
  bounce.setColorAt(0.45, QColor(255, 245, 225, 0));
  bounce.setColorAt(1, QColor(255, 245, 225, static_cast<int>(255 * strength)));
  painter.setBrush(bounce);
  painter.drawEllipse(centre, radius, radius);
}

// Thin curved growth lines of a clamshell, arching across the stone.
void PaintShellLines(QPainter& painter, QPointF centre, double radius, double opacity, const ValueNoise& noise) {
  const QPointF origin = centre + QPointF(0.25 * radius, 2.4 * radius);
  double r = 1.5 * radius;
  for (int i = 0; r < 3.4 * radius; ++i) {
    const double n = noise.At(i * 0.7, 3.1);
    QPen pen(QColor(168, 150, 120, static_cast<int>(255 * opacity * (0.5 + n))));
    pen.setWidthF(radius * (0.008 + 0.02 * noise.At(i * 1.3, 7.7)));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(origin, r * 1.15, r);
    r += radius * (0.05 + 0.12 * noise.At(i * 0.9, 1.7));
  }
  painter.setPen(Qt::NoPen);
}

void PaintHighlight(QPainter& painter, QPointF centre, double radius, double gloss, double size) {
  const QPointF at = centre - QPointF(0.36 * radius, 0.4 * radius);
  QRadialGradient highlight(at, radius * size);
  highlight.setColorAt(0, QColor(255, 255, 255, static_cast<int>(255 * gloss)));
  highlight.setColorAt(0.35, QColor(255, 255, 255, static_cast<int>(150 * gloss)));
  highlight.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setBrush(highlight);
  painter.drawEllipse(at, radius * size, radius * size);
}

// Darkens the rim a little so the stone reads as round, not as a flat disc.
void PaintRimShade(QPainter& painter, QPointF centre, double radius, double strength) {
  QRadialGradient rim(centre, radius);
  rim.setColorAt(0.82, QColor(0, 0, 0, 0));
  rim.setColorAt(1, QColor(0, 0, 0, static_cast<int>(255 * strength)));
  painter.setBrush(rim);
  painter.drawEllipse(centre, radius, radius);
}

// Fine mottling of a matte surface; changes only the pixels inside the stone.
void ApplyGrain(QImage& image, QPointF centre, double radius, double strength, const ValueNoise& noise) {
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > radius) continue;
      const double factor = 1 + (noise.Fractal(x * 0.12, y * 0.12, 4) - 0.5) * 2 * strength;
      const QRgb p = row[x];
      const int a = qAlpha(p);
      const auto scale = [&](int c) { return std::clamp(static_cast<int>(std::lround(c * factor)), 0, a); };
      row[x] = qRgba(scale(qRed(p)), scale(qGreen(p)), scale(qBlue(p)), a);
    }
  }
}

}  // namespace

const std::array<StoneStyle, 6>& StoneStyles() {
  static const std::array<StoneStyle, 6> styles = {{
      // Glossy slate and clamshell.
      {{QColor(86, 88, 94), QColor(30, 31, 34), QColor(8, 8, 10)},
       {QColor(255, 255, 255), QColor(243, 241, 235), QColor(206, 202, 194)},
       0.55, 0.42, 0.10, 0, 0, 101},
      // Matte slate and porcelain.
      {{QColor(70, 70, 72), QColor(36, 36, 38), QColor(14, 14, 15)},
       {QColor(252, 252, 250), QColor(234, 234, 230), QColor(196, 196, 192)},
       0.18, 0.6, 0, 0.07, 0, 202},
      // Yunzi, the default set: black with a green depth, creamy white.
      {{QColor(62, 74, 62), QColor(24, 30, 25), QColor(6, 9, 7)},
       {QColor(255, 253, 242), QColor(242, 236, 216), QColor(206, 197, 172)},
       0.38, 0.5, 0, 0.025, 0, 303},
      // Glass: deep black, cool white, sharp highlight.
      {{QColor(110, 116, 128), QColor(22, 24, 28), QColor(0, 0, 0)},
       {QColor(255, 255, 255), QColor(236, 241, 247), QColor(182, 192, 204)},
       0.9, 0.3, 0, 0, 0, 404},
      // Flat modern stones with a thin outline.
      {{QColor(66, 66, 66), QColor(44, 44, 44), QColor(32, 32, 32)},
       {QColor(255, 255, 255), QColor(249, 249, 249), QColor(232, 232, 232)},
       0.12, 0.7, 0, 0, 0.035, 505},
      // Warm onyx and pale jade.
      {{QColor(92, 74, 66), QColor(38, 28, 24), QColor(12, 8, 6)},
       {QColor(250, 255, 246), QColor(232, 242, 228), QColor(186, 204, 182)},
       0.45, 0.45, 0, 0.02, 0, 606},
  }};
  return styles;
}

QImage PaintStone(const StoneStyle& style, StoneColour colour, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QPointF centre(side / 2.0, side / 2.0);
  const double radius = kRadius * side;
  const bool black = colour == StoneColour::Black;
  const ValueNoise noise(style.seed + (black ? 0u : 1u));

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintShadow(painter, centre, radius, side);
  painter.setPen(Qt::NoPen);
  PaintBody(painter, centre, radius, black ? style.black : style.white);

  // Everything on the stone's surface stays inside its disc.
  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  painter.setClipPath(disc);
  if (black) PaintReflection(painter, centre, radius, 0.16);
  if (!black && style.shellLines > 0) PaintShellLines(painter, centre, radius, style.shellLines, noise);
  PaintRimShade(painter, centre, radius, black ? 0.25 : 0.18);
  PaintHighlight(painter, centre, radius, black ? style.gloss * 0.7 : style.gloss * 0.8, style.glossSize);
  painter.setClipping(false);
  if (style.outline > 0) {
    QPen pen(black ? QColor(10, 10, 10) : QColor(150, 150, 150));
    pen.setWidthF(style.outline * radius);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double r = radius - pen.widthF() / 2;
    painter.drawEllipse(centre, r, r);
  }
  painter.end();
  // Grain shows more on dark stones; on light ones it soon looks like dirt.
  if (style.grain > 0) ApplyGrain(image, centre, radius - 1, black ? style.grain : style.grain * 0.4, noise);
  return image;
}

}  // namespace qz::pictures
