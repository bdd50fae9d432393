#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "judger/judging_board.h"
#include "record/tree/board_common.h"

// Games of random legal moves, the same for the same seed, written as judging record text, with
// the position and capture counts the judging board reached while they were made.
namespace qz::test {

struct RandomGame {
  int size = 19;
  std::string record;     // "B[PD];W[WW];…": moves and passes
  TSqureBoard final;      // the position after the last move
  int blackCaptured = 0;  // black stones taken by white
  int whiteCaptured = 0;  // white stones taken by black
  int moves = 0;
};

// A game of up to `moves` moves on a size-line board: each move is a random point the judging
// board accepts (after at most 20 tries, or one time in 50, a pass); a ko may be retaken, as
// the replay allows it.
inline RandomGame MakeRandomGame(int size, int moves, std::uint32_t seed) {
  RandomGame game;
  game.size = size;
  TAIaliasRealBoard board(size);
  board.OnMessage = [&game](std::string& message) {
    if (message.starts_with("22 W ")) game.whiteCaptured += std::stoi(message.substr(5));
    if (message.starts_with("22 B ")) game.blackCaptured += std::stoi(message.substr(5));
    if (message == "6") message.clear();
  };
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> point(0, size - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int n = 0; n < moves; ++n) {
    const std::uint8_t colour = n % 2 == 0 ? 1 : 2;
    game.record += colour == 1 ? 'B' : 'W';
    bool played = false;
    for (int tries = 0; tries < 20 && !played && percent(random) >= 2; ++tries) {
      const int x = point(random);
      const int y = point(random);
      if (board.At(x, y) != 0 || !board.inStep(x, y, colour, 0)) continue;
      game.record += "[" + BoardIndexToLetter(x + 1) + BoardIndexToLetter(y + 1) + "];";
      played = true;
    }
    if (!played) game.record += "[WW];";
  }
  game.moves = moves;
  board.CopyOutBoard(game.final);
  return game;
}

}  // namespace qz::test
