#pragma once
// The sample's own shapes: the sample handout's pages show them in their colours and the sample
// shape package offers them. Each path lies in a 100 x 100 box and is written upside down, as
// shapes are shown turned by 180 degrees (the arrow points left on the page).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz::sample {

struct SampleShape {
  std::string_view name;
  std::string_view pathData;
  std::uint32_t fill;    // the colours the handout gives it (ARGB)
  std::uint32_t stroke;
};

inline constexpr SampleShape kArrow{"arrow", "M0 40 L60 40 L60 20 L100 50 L60 80 L60 60 L0 60 Z", 0xffe0602a,
                                    0xff7a3b10};
inline constexpr SampleShape kStar{"star", "M50 98 L38 62 L2 62 L31 40 L20 4 L50 26 L80 4 L69 40 L98 62 L62 62 Z",
                                   0xfff2c230, 0xff9a6a00};
inline constexpr SampleShape kRing{"ring", "M50 5 A45 45 0 1 1 49.9 5 Z M50 25 A25 25 0 1 0 50.1 25 Z", 0xff3a9a5a,
                                   0xff1e5a34};
inline constexpr std::array kSampleShapes{kArrow, kStar, kRing};

// A shape's SVG file: its path in the 100 x 100 view box.
inline std::string ShapeSvg(const SampleShape& shape) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><path d=\"" + std::string(shape.pathData) +
         "\"/></svg>\n";
}

}  // namespace qz::sample
