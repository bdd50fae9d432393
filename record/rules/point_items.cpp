/*
 * Writes and reads lists of points as text. Coordinates are 0-based in code and 1-based in the
 * text, so writing adds one and parsing subtracts it.
 */
#include "record/rules/point_items.h"

#include <algorithm>

namespace qz {

void AppendPointItem(std::string& list, int x, int y) {
  list += BoardIndexToLetter(x + 1);
  list += std::to_string(y + 1);
  list += ';';
}

void AppendChainItems(std::string& list, const StoneGrid& grid, const PointChain& chain) {
  for (int i = 0; i < chain.count; ++i) {
    const int cell = chain.cells[static_cast<std::size_t>(i)];
    AppendPointItem(list, grid.XOf(cell), grid.YOf(cell));
  }
}

std::vector<TPoint> ParsePointList(std::string_view list) {
  std::vector<TPoint> points;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    // Without a ";" the rest of the list is the last item.
    const std::string_view item = list.substr(0, end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    // Two or three characters leave one or two digits: D14 becomes row 14 and the point (3, 13).
    if (item.size() < 2 || item.size() > 3) continue;
    const std::string_view digits = item.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) continue;
    const int column = BoardLetterToIndex(item[0]);
    const int row = digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + (digits[1] - '0');
    if (column >= 1 && row >= 1 && row <= kMaxBoardSize) points.push_back({column - 1, row - 1});
  }
  return points;
}

// D4;D5;B counts 2, since no ";" follows the colour letter.
int CountListItems(std::string_view list) { return static_cast<int>(std::count(list.begin(), list.end(), ';')); }

}  // namespace qz
