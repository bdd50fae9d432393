/*
 * Reads overlay boards within their own bounds and turns hint bytes into board points.
 */
#include "boardview/overlay_boards.h"

namespace qz {
namespace {

template <typename Board, typename Value>
Value BoundedAt(const Board& board, int first, int second, Value outside) {
  if (first < 0 || second < 0 || static_cast<std::size_t>(first) >= board.size()) return outside;
  // The length of this very line is checked, so lines of unequal length are read correctly.
  const auto& line = board[static_cast<std::size_t>(first)];
  if (static_cast<std::size_t>(second) >= line.size()) return outside;
  return line[static_cast<std::size_t>(second)];
}

}  // namespace

std::uint8_t OverlayAt(const TSqureBoard& board, int first, int second, std::uint8_t outside) {
  return BoundedAt(board, first, second, outside);
}

std::int32_t OverlayAt(const TSqureInt& board, int first, int second, std::int32_t outside) {
  return BoundedAt(board, first, second, outside);
}

// With n = 19, the bytes 3, 4, 0, 5, 20, 1, 7 give just column 4, row 3: rows 0 and 20 are off the
// board and 7 has no partner.
std::vector<BoardPoint> HelpPoints(std::span<const std::uint8_t> help, int n) {
  std::vector<BoardPoint> points;
  for (std::size_t i = 0; i + 1 < help.size(); i += 2) {
    const int row = help[i];
    const int column = help[i + 1];
    if (row >= 1 && column >= 1 && row <= n && column <= n) points.push_back({column, row});
  }
  return points;
}

}  // namespace qz
