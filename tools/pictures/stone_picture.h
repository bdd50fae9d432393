#pragma once
#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>

namespace qz::pictures {

enum class StoneColour { Black, White };

// The body colours of one stone, from the lit centre to the rim.
struct StoneShades {
  QColor centre;
  QColor middle;
  QColor rim;
};

// The look of one stone set.
struct StoneStyle {
  StoneShades black;
  StoneShades white;
  double gloss = 0.5;        // strength of the highlight, 0..1
  double glossSize = 0.45;   // highlight radius as a share of the stone's radius
  double shellLines = 0;     // opacity of the clamshell stripes on white stones, 0 for none
  double grain = 0;          // strength of the matte surface grain, 0 for a smooth stone
  double outline = 0;        // width of a drawn outline as a share of the radius, 0 for none
  std::uint32_t seed = 1;    // the noise pattern of grain and stripes
};

// The six stone sets, in package order ("hei1.png" / "bai1.png" first).
[[nodiscard]] const std::array<StoneStyle, 6>& StoneStyles();

// Paints one stone on a transparent square of side pixels: a shaded disc centred in the square
// with a soft shadow towards the bottom right; the corners stay fully transparent.
[[nodiscard]] QImage PaintStone(const StoneStyle& style, StoneColour colour, int side);

}  // namespace qz::pictures
