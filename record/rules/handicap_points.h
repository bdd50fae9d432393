#pragma once
#include <array>

#include "record/tree/board_common.h"

// The fixed handicap layouts: corner points `edge` lines in from the sides, then the side
// midpoints and the centre. The rules board uses edge 3; the judging board also lays out 9 x 9
// boards with edge 2.
namespace qz {

struct HandicapLayout {
  std::array<TPoint, 9> points{};  // 0-based (x, y)
  int count = 0;
};

// Fills layout with the points of `stones` handicap stones on a side-line board. Counts 0 and
// above 9 give no points. False (layout empty) when the count needs a centre line, 5 to 9, and
// side is even. Pre-condition: 2 * edge < side.
[[nodiscard]] bool HandicapPoints(int side, int stones, int edge, HandicapLayout& layout);

}  // namespace qz
