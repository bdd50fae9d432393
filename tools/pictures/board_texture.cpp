#include "tools/pictures/board_texture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "tools/pictures/value_noise.h"

namespace qz::pictures {
namespace {

double Mix(double a, double b, double t) { return a + (b - a) * t; }

QRgb MixColour(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  const auto channel = [t](int x, int y) { return std::clamp(static_cast<int>(std::lround(Mix(x, y, t))), 0, 255); };
  return qRgb(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

}  // namespace

const std::array<BoardWood, 6>& BoardWoods() {
  static const std::array<BoardWood, 6> woods = {{
      // Golden kaya with gently arched rings.
      {QColor(236, 196, 128), QColor(196, 140, 70), 16, 0.6, 2.5, 0.45, 0.10, 11},
      // Honey-coloured kaya with tall arches, the default board ("2.jpg").
      {QColor(228, 182, 110), QColor(186, 128, 62), 22, 0.5, 3.0, 0.25, 0.09, 37},
      // Pale spruce, straight and fine.
      {QColor(242, 218, 165), QColor(206, 160, 96), 26, 0.35, 2.0, 0.0, 0.06, 23},
      // Light maple with a soft, wavy figure.
      {QColor(240, 214, 172), QColor(208, 170, 118), 12, 1.2, 2.0, 0.0, 0.12, 41},
      // Warm cherry.
      {QColor(222, 164, 112), QColor(176, 106, 62), 18, 0.7, 2.8, 0.6, 0.10, 53},
      // Straight-grained shin-kaya with close lines.
      {QColor(238, 204, 140), QColor(198, 140, 74), 40, 0.25, 2.2, 0.0, 0.05, 67},
  }};
  return woods;
}

QImage PaintBoardTexture(const BoardWood& wood, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  const ValueNoise warp(wood.seed);
  const ValueNoise fibre(wood.seed * 7919u + 3u);
  const ValueNoise cloud(wood.seed * 104729u + 5u);
  // A plank sawn along the log: the rings are cylinders around the heart, cut by the board's
  // face. With curvature the face comes closer to the heart towards the top, so the grain
  // lines close into arches there; without it they run straight from top to bottom.
  const double heartX = 0.5 + (fibre.At(0.5, 0.5) - 0.5) * 0.5;
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const double v = static_cast<double>(y) / side;
    for (int x = 0; x < side; ++x) {
      const double u = static_cast<double>(x) / side;
      const double across = wood.curvature > 0 ? std::hypot(u - heartX, 0.06 + wood.curvature * (1 - v)) : u;
      // Uneven ring widths and a slow wander of the whole pattern.
      const double uneven = (warp.Fractal(across * wood.lines * 0.3, 0.5, 3) - 0.5) * 0.9;
      const double wander = (warp.Fractal(u * 2.5, v * 0.8, 4) - 0.5) * wood.waviness * 2;
      const double t = across * wood.lines + uneven + wander;
      // Each ring: light early wood darkening slowly into late wood, then a sharp edge.
      const double s = t - std::floor(t);
      const double late = std::pow(s, 2 * wood.sharpness) * (1 - std::clamp((s - 0.93) / 0.07, 0.0, 1.0));
      const double ringStrength = 0.55 + 0.6 * warp.At(std::floor(t) * 0.73, 9.1);
      // Fine fibres: noise stretched along the grain.
      const double fibres = fibre.Fractal(u * side * 0.35, v * 6, 3) - 0.5;
      const double figure = (cloud.Fractal(u * 2.2, v * 3.1, 4) - 0.5) * 2 * wood.figure;
      const double darkness = 0.6 * late * ringStrength + 0.25 * fibres + figure + 0.1;
      row[x] = MixColour(wood.light, wood.dark, darkness);
    }
  }
  // Soft light from the top left and a faint darkening towards the edges.
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient light(0, 0, side, side);
  light.setColorAt(0, QColor(255, 250, 235, 34));
  light.setColorAt(0.55, QColor(255, 250, 235, 0));
  light.setColorAt(1, QColor(60, 30, 0, 30));
  painter.fillRect(image.rect(), light);
  QRadialGradient vignette(side * 0.45, side * 0.42, side * 0.85);
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1, QColor(50, 25, 0, 40));
  painter.fillRect(image.rect(), vignette);
  return image;
}

}  // namespace qz::pictures
