#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qz::editor {

// An SVG text without usable path data; what() is the user-facing text.
class SvgFormatError : public std::runtime_error {
 public:
  SvgFormatError() : std::runtime_error("这不是一个标准的svg文件") {}
};

// The path data of the first "<path" element: the text after its `d="` up to the first `"/>`
// (so d must be the element's last attribute). SvgFormatError when any of the three is missing.
[[nodiscard]] std::string ExtractPathData(std::string_view svg);

// The style the shape files carry: "fill:#RRGGBB; stroke:#RRGGBB;stroke-width:W;wrap:M;",
// colours from 32-bit ARGB values (alpha dropped), strokeWidth as written.
[[nodiscard]] std::string ShapeStyle(std::uint32_t fill, std::uint32_t stroke, std::string_view strokeWidth,
                                     int wrapMode);

// The shape file: XML declaration, comment, SVG 1.1 doctype, the svg element on a 1000 x 1000
// view box, metadata and one path with the style and data, lines joined by LF.
[[nodiscard]] std::string BuildShapeSvg(std::string_view style, std::string_view pathData);

}  // namespace qz::editor
