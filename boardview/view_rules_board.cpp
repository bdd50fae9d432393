/*
 * Lays a given position onto the board point by point, within the bounds both share. The cleared
 * flag drops only when a stone is set, so an empty position leaves it alone.
 */
#include "boardview/view_rules_board.h"

namespace qz {

void ViewRulesBoard::AssignPosition(const TSqureBoard& position) {
  const int n = BoardSize();
  for (int y = 0; y < n && y < static_cast<int>(position.size()); ++y) {
    const TSingleLine& row = position[static_cast<std::size_t>(y)];
    for (int x = 0; x < n && x < static_cast<int>(row.size()); ++x) {
      const std::uint8_t value = row[static_cast<std::size_t>(x)];
      grid_.Set(x, y, value == kBlackStone || value == kWhiteStone ? value : kEmptyPoint);
      if (value == kBlackStone || value == kWhiteStone) isCleared = false;
    }
  }
}

}  // namespace qz
