#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "judger/analysis/board/analysis_types.h"

// Go diagrams for the judger tests: rows from y = 0 at the top, one character a point, blanks
// ignored. 'X' black, 'O' white, '.' empty; a lowercase letter is an empty point that a test names.
namespace qz::test {

inline std::vector<std::string> DiagramRows(std::string_view text) {
  std::vector<std::string> rows;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    std::string row;
    for (char ch : line)
      if (ch != ' ' && ch != '\t') row += ch;
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

// A 9 x 9 diagram from its top rows; the rest of the board is empty.
inline std::string NineLines(std::initializer_list<const char*> rows) {
  std::string text;
  int count = 0;
  for (const char* row : rows) {
    text += std::string(row) + std::string(9 - std::string(row).size(), '.') + "\n";
    ++count;
  }
  for (; count < 9; ++count) text += ".........\n";
  return text;
}

inline TSqureBoard Board(std::string_view text) {
  const std::vector<std::string> rows = DiagramRows(text);
  TSqureBoard board;
  for (const std::string& row : rows) {
    EXPECT_EQ(row.size(), rows.size()) << "a diagram must be square: " << row;
    TSingleLine line;
    for (char ch : row) line.push_back(ch == 'X' ? 1 : (ch == 'O' ? 2 : 0));
    board.push_back(line);
  }
  return board;
}

// The point a lowercase letter marks in a diagram.
inline std::pair<int, int> Mark(std::string_view text, char letter) {
  const std::vector<std::string> rows = DiagramRows(text);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const std::size_t x = rows[y].find(letter);
    if (x != std::string::npos) return {static_cast<int>(x), static_cast<int>(y)};
  }
  ADD_FAILURE() << "no mark " << letter;
  return {255, 255};
}

// An influence square from rows of whitespace-separated numbers.
inline TSqureSmallInt Square(std::string_view text) {
  TSqureSmallInt square;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    std::istringstream values(line);
    TSingleSmallInt row;
    for (int v; values >> v;) row.push_back(static_cast<std::int16_t>(v));
    if (!row.empty()) square.push_back(row);
  }
  return square;
}

inline TPointSet Points(std::initializer_list<std::pair<int, int>> points) {
  TPointSet set;
  for (const auto& [x, y] : points) {
    set.push_back(static_cast<std::uint8_t>(x));
    set.push_back(static_cast<std::uint8_t>(y));
  }
  return set;
}

// The points of a drawing "X./XX" (rows separated by '/') placed with its top left at (left, top).
inline TPointSet ShapePoints(std::string_view drawing, int left = 0, int top = 0) {
  TPointSet set;
  int x = 0;
  int y = 0;
  for (char ch : drawing) {
    if (ch == '/') {
      ++y;
      x = 0;
      continue;
    }
    if (ch == 'X') {
      set.push_back(static_cast<std::uint8_t>(left + x));
      set.push_back(static_cast<std::uint8_t>(top + y));
    }
    ++x;
  }
  return set;
}

// A named diagram and the answer expected at its point 'a'.
template <typename T>
struct DiagramCase {
  const char* name;
  const char* diagram;
  T expected;
};

// Checks answer(x, y, board) at the point 'a' of every diagram.
template <typename T, typename Answer>
void ExpectAtMarkA(std::initializer_list<DiagramCase<T>> cases, Answer answer) {
  for (const DiagramCase<T>& c : cases) {
    const auto [x, y] = Mark(c.diagram, 'a');
    EXPECT_EQ(answer(x, y, Board(c.diagram)), c.expected) << c.name;
  }
}

inline std::string PointsText(const TPointSet& points) {
  std::string text;
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    text += "(" + std::to_string(points[i]) + "," + std::to_string(points[i + 1]) + ")";
  return text;
}

}  // namespace qz::test
