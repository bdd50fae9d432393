/*
 * Turns a point name into 1-based coordinates, checking its form first and its range last.
 */
#include "boardview/board_point.h"

#include "platform/text.h"
#include "record/tree/board_common.h"

namespace qz {

std::optional<BoardPoint> PointNamed(std::string_view text, int n) {
  if (text.size() < 2) return std::nullopt;
  const char first = text[1];
  // Only digits follow the letter: no sign, no blank.
  if (first < '0' || first > '9') return std::nullopt;
  const int column = BoardLetterToIndex(text.front());
  const std::optional<int> row = ParseWholeInt(text.substr(1));
  // The row must be tested for presence before it is dereferenced; "D16" has row 16, so a 13-line
  // board rejects it.
  if (!row || column < 1 || column > n || *row < 1 || *row > n) return std::nullopt;
  return BoardPoint{column, *row};
}

}  // namespace qz
