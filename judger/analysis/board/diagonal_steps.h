#pragma once
#include <cstdint>
#include <span>

#include "judger/analysis/board/analysis_types.h"
#include "judger/analysis/board/board_access.h"

// The diagonal neighbours of a point that lie on the board, in the orders in which the tests of
// the analysis try them: the order decides which diagonal point a test meets first.
namespace qz {

enum class TDiagonalOrder : std::uint8_t {
  Link,    // the diagonal link of dragons: inside (x+1, y-1), (x+1, y+1), (x-1, y+1), (x-1, y-1)
  Eye,     // a one-point eye: as Link on the edges, inside (x-1, y-1), (x+1, y-1), (x-1, y+1), (x+1, y+1)
  Corner,  // the corner points of a one-point area: as Link, but on the first and last row the
           // point right of the column comes first
};

// The diagonal steps of a point of the position class that stay on the board, in the order asked.
[[nodiscard]] std::span<const TStep> DiagonalSteps(TPositionClass place, TDiagonalOrder order);

}  // namespace qz
