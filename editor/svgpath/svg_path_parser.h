#pragma once
#include <QPainterPath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace qz::editor {

// The outline described by SVG path data (the "d" attribute): M L H V C S Q T A Z and their
// relative forms, with implicit repeats, the compact number syntax and nonzero filling. Like
// every SVG renderer it draws the data up to the first error and ignores the rest. Segments are
// the moves, lines, curves (an arc one per quarter turn at most) and closes; reading stops once
// there are more than maxSegments.
struct ParsedSvgPath {
  QPainterPath path;
  bool complete = true;  // false when an error or maxSegments ended the data early
  std::uint64_t segments = 0;
};
[[nodiscard]] ParsedSvgPath ParseSvgPathData(std::string_view data,
                                             std::uint64_t maxSegments = std::numeric_limits<std::uint64_t>::max());

}  // namespace qz::editor
