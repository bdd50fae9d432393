#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "boardview/board_point.h"
#include "record/tree/board_common.h"

// The boards a host lays over the shown position (territory, judged stones, teaching overlays,
// emotions) and the hint points. Each board keeps the size it was given, which need not be the
// view's board size, so every read goes through OverlayAt and stays inside the board read.
namespace qz {

// board[first][second] (0-based), or outside when the board does not reach that far.
[[nodiscard]] std::uint8_t OverlayAt(const TSqureBoard& board, int first, int second, std::uint8_t outside = 0);
[[nodiscard]] std::int32_t OverlayAt(const TSqureInt& board, int first, int second, std::int32_t outside = 0);

// The overlay boards of a view; an empty board is an absent one.
struct OverlayBoards {
  TSqureBoard MuBoard;           // territory owner: 0 none, 1 black, 2 white
  TSqureBoard FinalBoard;        // judged stones: 1 where a stone counts as alive
  TSqureBoard SmartBoard;        // target position
  TSqureBoard LightsBoard;       // light per point, 1..6
  TSqureBoard AnswerBoard;       // answer per point
  TSqureBoard StepInOrderBoard;  // order numbers, indexed [column][row]
  TSqureInt EmotionBoard;        // emotion value per stone
  TSqureInt EmoAniBoard;         // emotion-animation key per point, indexed [column][row]
};

// The hint points of a hint array (one board index a character, read in (row, column) pairs):
// only pairs whose both indices name a line of an n-line board; an odd last byte is left out.
[[nodiscard]] std::vector<BoardPoint> HelpPoints(std::span<const std::uint8_t> help, int n);

}  // namespace qz
