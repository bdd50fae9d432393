#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "record/rules/rules_board.h"

// Go diagrams for tests: one text line a row, top row first, points separated by blanks:
// "." empty, "X" black, "O" white.
namespace qz::test {

// Puts the stones of a diagram on an empty board through the replay path.
void SetUpDiagram(TaliasRealBoard& board, std::string_view diagram);

// The position as a diagram, with a leading newline so it lines up with raw-string literals.
[[nodiscard]] std::string Diagram(const TaliasRealBoard& board);

// The same diagram for a square board of stones (0 empty, 1 black, 2 white).
[[nodiscard]] std::string StoneDiagram(const TSqureBoard& board);

// The same layout for a square board of codes: one decimal number a point.
[[nodiscard]] std::string CodeDiagram(const TSqureBoard& board, int side);

// Records every message of a rules board and answers the repetition question "6" with answer.
struct MessageLog {
  std::vector<std::string> messages;
  std::string answer;

  // A handler to assign to OnMessage; the log must outlive the board's use of it.
  [[nodiscard]] TSendOut Sink();
};

}  // namespace qz::test
