#pragma once
#include <cstdint>

// Row codes of nodes that carry no point, and the text style that decides how a pass is coded.
namespace qz {

// Rows above this value are node markers, not board rows; bounding boxes leave them out.
inline constexpr std::uint8_t kLastPointRow = 200;
// A node without a stone that the judging library's build uses as its pass.
inline constexpr std::uint8_t kMarkerRowW = 250;
// A handicap node; its x holds the number of stones.
inline constexpr std::uint8_t kHandicapRow = 251;
inline constexpr std::uint8_t kMarkerRowX = 252;
inline constexpr std::uint8_t kMarkerRowV = 253;
// A pass in the record model.
inline constexpr std::uint8_t kPassRow = 254;

// Which build's node texts are written and read: the record model's, or the judging library's,
// whose pass carries the row code 250. Everything else of the grammar is shared.
enum class TNodeTextStyle : std::uint8_t { Record, Judging };

// The row code a pass is written from and read into under the given style.
[[nodiscard]] constexpr std::uint8_t PassRow(TNodeTextStyle style) {
  return style == TNodeTextStyle::Judging ? kMarkerRowW : kPassRow;
}

}  // namespace qz
