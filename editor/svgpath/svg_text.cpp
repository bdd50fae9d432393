/*
 * Writes a shape as a standalone SVG text and gets the path data back out of such a text.
 * BuildShapeSvg puts a style, such as the one ShapeStyle makes, and the data into a fixed
 * template. ExtractPathData finds the data by plain text search, not XML parsing, so the template
 * has to keep d as the last attribute, closed by a quote and "/>".
 */
#include "editor/svgpath/svg_text.h"

#include <cstdio>

namespace qz::editor {

namespace {

constexpr std::string_view kSource = "Shapes of the LumoraTool shape library";

std::string Rgb(std::uint32_t argb) {
  char buffer[8];
  // The mask leaves 24 bits, so %06X gives exactly six digits and the terminator fits: 0xFF00FF00
  // becomes 00FF00.
  std::snprintf(buffer, sizeof buffer, "%06X", static_cast<unsigned>(argb & 0xFFFFFFu));
  return buffer;
}

}  // namespace

std::string ExtractPathData(std::string_view svg) {
  const std::size_t element = svg.find("<path");
  if (element == std::string_view::npos) throw SvgFormatError();
  const std::size_t attribute = svg.find("d=\"", element + 5);
  if (attribute == std::string_view::npos) throw SvgFormatError();
  const std::size_t close = svg.find("\"/>", attribute + 3);
  if (close == std::string_view::npos) throw SvgFormatError();
  return std::string(svg.substr(attribute + 3, close - attribute - 3));
}

std::string ShapeStyle(std::uint32_t fill, std::uint32_t stroke, std::string_view strokeWidth, int wrapMode) {
  return "fill:#" + Rgb(fill) + "; stroke:#" + Rgb(stroke) + ";stroke-width:" + std::string(strokeWidth) +
         ";wrap:" + std::to_string(wrapMode) + ";";
}

std::string BuildShapeSvg(std::string_view style, std::string_view pathData) {
  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  svg += "<!-- " + std::string(kSource) + " -->\n";
  svg += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
  svg += "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "x=\"0px\" y=\"0px\" viewBox=\"0 0 1000 1000\" enable-background=\"new 0 0 1000 1000\" "
         "xml:space=\"preserve\">\n";
  svg += "<metadata> " + std::string(kSource) + " </metadata>\n";
  // SVG applies the scale before the translation, which flips the y axis: data point (5000, 1110)
  // lands at (500, 400).
  svg += "<g><g transform=\"translate(0.000000,511.000000) scale(0.100000,-0.100000)\"><path style=\"";
  svg += style;
  svg += "\" d=\"";
  svg += pathData;
  svg += "\"/></g></g>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace qz::editor
