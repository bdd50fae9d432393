/*
 * Reads stones from text pictures onto a rules board and writes boards back as text. Set-up places
 * each stone through the board's own inStep, so a refused stone or an unknown character ends in an
 * exception, with the earlier stones already placed. The log hands out a callback that records
 * messages and can rewrite one in place.
 */
#include "record/testing/board_diagram.h"

#include <stdexcept>

namespace qz::test {

void SetUpDiagram(TaliasRealBoard& board, std::string_view diagram) {
  int x = 0;
  int y = -1;
  bool rowOpen = false;
  for (const char ch : diagram) {
    if (ch == '\n') {
      rowOpen = false;
      continue;
    }
    if (ch == ' ') continue;
    if (!rowOpen) {
      // A row opens at its first non-blank character, so empty lines and indentation don't count:
      // in "\n . X\n" the X lands on x 1, y 0.
      rowOpen = true;
      ++y;
      x = 0;
    }
    if (ch == 'X' || ch == 'O') {
      const std::uint8_t colour = ch == 'X' ? 1 : 2;
      if (!board.inStep(x, y, colour, kReplayWay)) throw std::invalid_argument("diagram stone refused");
    } else if (ch != '.') {
      throw std::invalid_argument(std::string("bad diagram character ") + ch);
    }
    ++x;
  }
}

std::string Diagram(const TaliasRealBoard& board) {
  TSqureBoard stones;
  board.CopyOutBoard(stones);
  return StoneDiagram(stones);
}

std::string StoneDiagram(const TSqureBoard& board) {
  static constexpr char kSymbols[] = {'.', 'X', 'O', '?'};
  std::string text = "\n";
  for (const TSingleLine& row : board) {
    for (std::size_t x = 0; x < row.size(); ++x) {
      if (x > 0) text += ' ';
      text += kSymbols[row[x] < 3 ? row[x] : 3];
    }
    text += '\n';
  }
  return text;
}

std::string CodeDiagram(const TSqureBoard& board, int side) {
  std::string text = "\n";
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (x > 0) text += ' ';
      text += std::to_string(board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    }
    text += '\n';
  }
  return text;
}

TSendOut MessageLog::Sink() {
  return [this](std::string& message) {
    // Stored before the answer overwrites message, so the log keeps the question "6" itself.
    messages.push_back(message);
    if (message == "6") message = answer;
  };
}

}  // namespace qz::test
