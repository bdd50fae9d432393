#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/tree/board_common.h"
#include "record/rules/stone_grid.h"

// Point items of the rules board: a column letter, the decimal row and ";" (the point (3, 3) is
// D4;). Lists of them name captured and removed stones in messages and in the removal record.
namespace qz {

// Appends the item of the 0-based point (x, y) of a board of up to 21 lines.
void AppendPointItem(std::string& list, int x, int y);

// Appends the items of every point of a chain, in chain order.
void AppendChainItems(std::string& list, const StoneGrid& grid, const PointChain& chain);

// The 0-based points of a list, in order; items that are not a point letter followed by a row
// number from 1 to 21 are passed over.
[[nodiscard]] std::vector<TPoint> ParsePointList(std::string_view list);

// Number of items of a list: its count of ";" (0 for empty text).
[[nodiscard]] int CountListItems(std::string_view list);

}  // namespace qz
