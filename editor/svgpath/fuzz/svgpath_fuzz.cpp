// libFuzzer target over the SVG side of shapes: arbitrary text goes through the path data
// extraction and the path data parser; a parsed path must have finite bounds.
// Built with -DQZ_FUZZ=ON under clang; run it with ./dev fuzz svgpath [seconds].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/svgpath/svg_path_parser.h"
#include "editor/svgpath/svg_text.h"

namespace {

void Parse(std::string_view data) {
  const qz::editor::ParsedSvgPath parsed = qz::editor::ParseSvgPathData(data);
  const QRectF bounds = parsed.path.controlPointRect();
  if (!std::isfinite(bounds.width()) || !std::isfinite(bounds.height())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Parse(text);
  try {
    Parse(qz::editor::ExtractPathData(text));
  } catch (const qz::editor::SvgFormatError&) {
  }
  return 0;
}
