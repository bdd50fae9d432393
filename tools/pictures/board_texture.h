#pragma once
#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>

namespace qz::pictures {

// The look of one board picture: a plank of wood seen from above.
struct BoardWood {
  QColor light;            // colour of the soft wood between grain lines
  QColor dark;             // colour of the grain lines
  double lines = 20;       // grain lines across the picture
  double waviness = 0.5;   // how far the lines wander, in line widths
  double sharpness = 3;    // higher: thinner, crisper grain lines
  double curvature = 0;    // 0 straight grain; larger: rings arc around a distant heart
  double figure = 0.08;    // strength of broad, cloudy colour changes
  std::uint32_t seed = 1;  // the noise pattern
};

// The six board woods, in package order ("1.jpg" first).
[[nodiscard]] const std::array<BoardWood, 6>& BoardWoods();

// Paints a square wood picture of side pixels (opaque, RGB32), lit softly from the top left.
[[nodiscard]] QImage PaintBoardTexture(const BoardWood& wood, int side);

}  // namespace qz::pictures
