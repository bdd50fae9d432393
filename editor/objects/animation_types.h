#pragma once
#include <QSizeF>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace qz::editor {

// The fly-in of a page object during the presentation.
enum class TAnimationTypes : std::uint8_t {
  atNone = 0,
  atLeftIn,
  atLeftTopIn,
  atTopIn,
  atTopRightIn,
  atRight,
  atRightBottom,
  atBottomIn,
  atBottomLeftIn,
};

// The nine display texts in value order.
[[nodiscard]] QStringList GetAnimationTypes();

// Where a fly-in starts: X and Y each when that coordinate moves (the stop is always the
// object's own position). An unknown type moves nothing.
struct FlyInStart {
  std::optional<double> x;
  std::optional<double> y;
};
[[nodiscard]] FlyInStart FlyInStartFor(std::uint8_t type, QSizeF object, QSizeF parent);

}  // namespace qz::editor
