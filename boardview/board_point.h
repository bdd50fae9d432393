#pragma once
#include <optional>
#include <string_view>

// A point of the board as the board view's texts name it.
namespace qz {

// A 1-based point.
struct BoardPoint {
  int column = 0;
  int row = 0;
  friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// The point a text of the form of MousePos names, a column letter (either case) followed by
// the decimal row ("D16"), when it lies on an n-line board; none for an empty text, any other
// form, or a point off the board.
[[nodiscard]] std::optional<BoardPoint> PointNamed(std::string_view text, int n);

}  // namespace qz
