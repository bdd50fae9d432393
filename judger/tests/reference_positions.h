#pragma once
#include <string>
#include <string_view>
#include <utility>

// Whole 9 x 9 positions whose life and death GNU Go 3.8 settles, given by their top rows; the
// rest of the board is empty.
namespace qz::test {

// A 9 x 9 diagram from its top rows, given as rows separated by '/'; short rows and the rows
// below are filled with empty points.
inline std::string NineByNine(std::string_view top) {
  std::string text;
  std::string row;
  int rows = 0;
  const auto endRow = [&] {
    row.resize(9, '.');
    text += row + "\n";
    row.clear();
    ++rows;
  };
  for (const char ch : top) {
    if (ch == '/') {
      endRow();
    } else if (ch != ' ') {
      row += ch;
    }
  }
  endRow();
  while (rows < 9) endRow();
  return text;
}

// The seki of two inner groups that share C9 (2,0) inside walls that live, and the false seki of
// black's inner group against white's B9/B8 (1,0)-(1,1).
inline constexpr const char* kSeki =
    ".X.O.OX.. / XXXOOOX.. / OOOXXXX.. / ..OX..... / ..OX..... / ..OX..... / ..OX..... / ..OX..... / ..OX.....";
inline constexpr const char* kFalseSeki = ".O.XO / XOXXO / XXXOO / OOOO.";

// A position, a stone of the group in question and GNU Go's final status of it.
struct ReferencePosition {
  const char* name;
  const char* top;
  std::pair<int, int> stone;
  const char* gnugo;
};

inline constexpr ReferencePosition kReferencePositions[] = {
    {"two eyes", ".O.OX / OOOOX / XXXXX", {1, 0}, "alive"},
    {"two-point eye", "..OX / OOOX / XXXX", {2, 0}, "dead"},
    {"straight three", "...OX / OOOOX / XXXXX", {3, 0}, "alive"},
    {"bent three in the corner", "..OX / .OOX / OOOX / XXXX", {2, 0}, "alive"},
    {"straight four", "....OX / OOOOOX / XXXXXX", {4, 0}, "alive"},
    {"squared four", "..OX / ..OX / OOOX / XXXX", {2, 0}, "dead"},
    {"bulky five", "...OX / ..OOX / OOOOX / XXXXX", {3, 0}, "alive"},
    {"one eye and a false eye", ".O.OOX / OOOXXX / XXXX.", {1, 0}, "dead"},
    {"seki, black inside", kSeki, {1, 0}, "seki"},
    {"seki, white inside", kSeki, {3, 0}, "seki"},
    {"false seki, black inside", kFalseSeki, {3, 0}, "dead"},
    {"false seki, white inside", kFalseSeki, {1, 0}, "alive"},
};

}  // namespace qz::test
