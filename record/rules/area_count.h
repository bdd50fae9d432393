#pragma once
#include <string_view>

#include "record/tree/board_common.h"
#include "record/rules/stone_grid.h"

// Area marking for counting at the end of a game.
namespace qz {

// Codes written by MarkAreas besides the stones 1 and 2.
inline constexpr std::uint8_t kBlackArea = 10;
inline constexpr std::uint8_t kWhiteArea = 20;
inline constexpr std::uint8_t kNeutralArea = 30;
inline constexpr std::uint8_t kRemovedBlackMark = 60;   // added on the points of a removed black group
inline constexpr std::uint8_t kRemovedWhiteMark = 120;  // added on the points of a removed white group

// Copies the grid into board and marks every empty region: 10 when only black stones touch it,
// 20 when only white ones do, 30 otherwise (both or none). blackMu and whiteMu count the points
// of black and white area. Then the points of each group in the removal record (see
// dead_groups.h) get 60 (black group) or 120 (white group) added. A board or row smaller than
// the grid is grown first.
void MarkAreas(const StoneGrid& grid, std::string_view removed, TSqureBoard& board, int& blackMu, int& whiteMu);

}  // namespace qz
