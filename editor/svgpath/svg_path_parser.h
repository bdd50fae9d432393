#pragma once
#include <QPainterPath>
#include <string_view>

namespace qz::editor {

// The outline described by SVG path data (the "d" attribute): M L H V C S Q T A Z and their
// relative forms, with implicit repeats, the compact number syntax and nonzero filling. Like
// every SVG renderer it draws the data up to the first error and ignores the rest.
struct ParsedSvgPath {
  QPainterPath path;
  bool complete = true;  // false when an error ended the data early
};
[[nodiscard]] ParsedSvgPath ParseSvgPathData(std::string_view data);

}  // namespace qz::editor
