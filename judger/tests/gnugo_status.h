#pragma once
#include <sstream>
#include <string>
#include <utility>

#include "record/testing/gnugo_games.h"
#include "record/testing/gtp_engine.h"

namespace qz::test {

// GNU Go's final status of a stone, in a position of 'X' and 'O' rows set up move by move on a
// board of the given size.
inline std::string GnuGoStatus(GtpEngine& engine, const std::string& diagram, std::pair<int, int> stone, int size = 9) {
  engine.Command("boardsize " + std::to_string(size));
  engine.Command("clear_board");
  std::istringstream rows(diagram);
  int y = 0;
  for (std::string row; std::getline(rows, row);) {
    std::string cells;
    for (char ch : row)
      if (ch != ' ' && ch != '\t' && ch != '\r') cells += ch;
    if (cells.empty()) continue;
    for (int x = 0; x < static_cast<int>(cells.size()); ++x)
      if (cells[x] == 'X' || cells[x] == 'O')
        engine.Command(std::string("play ") + (cells[x] == 'X' ? "B " : "W ") + GtpVertex(x + 1, y + 1, size));
    ++y;
  }
  return engine.Command("final_status " + GtpVertex(stone.first + 1, stone.second + 1, size));
}

}  // namespace qz::test
