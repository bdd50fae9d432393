#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "record/tree/board_common.h"
#include "record/testing/gtp_engine.h"

// GNU Go as an oracle of SGF files: starting it, reading its position and letting it choose
// random legal moves. Points are 1-based (column, row) with rows counted from the top, as in
// the record; GTP counts rows from the bottom.
namespace qz::test {

// GNU Go in GTP mode at its weakest level; std::runtime_error when it is not installed.
[[nodiscard]] GtpEngine StartGnuGo();

// The GTP vertex of a point (D4 for column 4, row side - 3).
[[nodiscard]] std::string GtpVertex(int column, int row, int side);

// The point of a GTP vertex.
[[nodiscard]] std::pair<int, int> VertexPoint(const std::string& vertex, int side);

// The engine's position.
[[nodiscard]] TSqureBoard EngineBoard(GtpEngine& engine, int side);

// One move of a game; column 0 for a pass.
struct GameMove {
  std::uint8_t colour = 1;  // 1 black, 2 white
  int column = 0;
  int row = 0;
};

// Lets the engine's list of legal moves choose a random move of colour and plays it; about one
// move in twenty, and every move when none is legal, is a pass.
GameMove PlayRandomMove(GtpEngine& engine, std::uint8_t colour, int side, std::mt19937& random);

}  // namespace qz::test
