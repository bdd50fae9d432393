/*
 * Writes a board as a text of digits and keeps such texts in order, so that a repeated position is
 * found by plain string comparison.
 */
#include "boardview/position_history.h"

#include <algorithm>

namespace qz {

std::string BoardShapeText(const TaliasRealBoard& board) {
  const int n = board.BoardSize();
  std::string text;
  text.reserve(static_cast<std::size_t>(n * n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) text += static_cast<char>('0' + board.At(x, y));
  return text;
}

void PositionHistory::AddUnlessLast(std::string shape) {
  if (shapes_.empty() || shapes_.back() != shape) shapes_.push_back(std::move(shape));
}

void PositionHistory::RemoveLast() {
  if (!shapes_.empty()) shapes_.pop_back();
}

std::optional<int> PositionHistory::FindRepetition(std::string_view shape) const {
  if (policy_ == RepetitionPolicy::SecondLast) {
    if (shapes_.size() < 2 || shapes_[shapes_.size() - 2] != shape) return std::nullopt;
    // Counted from 0, unlike the result below: with three stored shapes the one compared is at
    // index 1.
    return Count() - 2;
  }
  const auto found = std::find(shapes_.begin(), shapes_.end(), shape);
  if (found == shapes_.end()) return std::nullopt;
  // A match on the very first entry gives 1.
  return static_cast<int>(found - shapes_.begin()) + 1;
}

}  // namespace qz
