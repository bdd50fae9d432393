/*
 * Plays and reads games through a GTP engine, translating between its vertex texts and 1-based
 * points. The engine holds the position: moves are sent to it as commands, and the board is
 * rebuilt from its stone lists when asked for.
 */
#include "record/testing/gnugo_games.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace qz::test {

GtpEngine StartGnuGo() {
  const std::string gnugo = FindGnuGo();
  if (gnugo.empty()) throw std::runtime_error("GNU Go is not installed (gnugo, installed by ./dev setup)");
  return GtpEngine(gnugo, {"--mode", "gtp", "--level", "0"}, std::chrono::seconds(20));
}

// On side 19, row 16 becomes 19 - 16 + 1 = 4; VertexPoint applies the same flip to get 16 back.
std::string GtpVertex(int column, int row, int side) { return BoardIndexToLetter(column) + std::to_string(side - row + 1); }

std::pair<int, int> VertexPoint(const std::string& vertex, int side) {
  return {BoardLetterToIndex(vertex.at(0)), side - std::stoi(vertex.substr(1)) + 1};
}

TSqureBoard EngineBoard(GtpEngine& engine, int side) {
  TSqureBoard board = MakeSqureBoard(side);
  for (const std::uint8_t colour : {std::uint8_t{1}, std::uint8_t{2}}) {
    std::istringstream vertices(engine.Command(colour == 1 ? "list_stones black" : "list_stones white"));
    for (std::string vertex; vertices >> vertex;) {
      const auto [column, row] = VertexPoint(vertex, side);
      // The board is indexed row first and from 0, hence the swap and the two subtractions.
      board[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = colour;
    }
  }
  return board;
}

GameMove PlayRandomMove(GtpEngine& engine, std::uint8_t colour, int side, std::mt19937& random) {
  const std::string name = colour == 1 ? "black" : "white";
  std::istringstream legal(engine.Command("all_legal " + name));
  std::vector<std::string> vertices;
  for (std::string v; legal >> v;) vertices.push_back(v);
  GameMove move{colour};
  // The draw for a pass comes first and is skipped when the list is empty, which also keeps the
  // modulo below from dividing by zero.
  if (!vertices.empty() && random() % 20 != 0) {
    const std::string& vertex = vertices[random() % vertices.size()];
    std::tie(move.column, move.row) = VertexPoint(vertex, side);
    engine.Command("play " + name + " " + vertex);
  } else {
    engine.Command("play " + name + " pass");
  }
  return move;
}

}  // namespace qz::test
