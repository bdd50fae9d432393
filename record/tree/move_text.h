#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "record/tree/node_text_style.h"

namespace qz {

// The move a node text starts with.
struct TMoveOfText {
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  std::uint8_t color = 0;
};

// Reads the start of a node text: colour letter B (1) or W (2), then after "[" a third character
// W (a pass), Z with a one-digit stone count (a handicap node), or the column and row letters. In
// the judging style the point "00" is a pass as well, and a third character X (either case) is the
// stoneless marker 252 whatever follows it. (V stays the column letter 21: a replay on a board of
// fewer lines reads it as the marker 253.)
// None for a text shorter than four characters, another colour letter or a count that is no digit.
[[nodiscard]] std::optional<TMoveOfText> ParseMoveText(std::string_view text, TNodeTextStyle style);

}  // namespace qz
