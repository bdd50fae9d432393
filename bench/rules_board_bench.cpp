// Speed of the rules board on the work the board view and the judging library give it most:
// replaying whole games move by move.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "record/rules/rules_board.h"

namespace qz {
namespace {

struct Move {
  int x;
  int y;
  std::uint8_t colour;
};

// A 300-move 19-line game of random legal moves with its captures, the same on every run.
const std::vector<Move>& Game300() {
  static const std::vector<Move> game = [] {
    std::vector<Move> moves;
    TaliasRealBoard board(19);
    std::mt19937 random(300);
    std::uniform_int_distribution<int> point(0, 18);
    while (moves.size() < 300) {
      const Move m{point(random), point(random), static_cast<std::uint8_t>(1 + moves.size() % 2)};
      if (board.inStep(m.x, m.y, m.colour, 0)) moves.push_back(m);
    }
    return moves;
  }();
  return game;
}

// A handler doing what the board view's does with the texts: keep the captured points, add up
// the capture counts, allow every move.
struct ViewLikeOwner {
  std::string deadString;
  int captured = 0;
  TSendOut Sink() {
    return [this](std::string& message) {
      if (message.rfind("23 ", 0) == 0) {
        deadString.assign(message, 3);
      } else if (message.rfind("22 ", 0) == 0) {
        captured += std::stoi(message.substr(5));
        message.clear();
      } else if (message == "6") {
        message.clear();
      }
    };
  }
};

void BM_ReplayGame300(benchmark::State& state) {
  const std::vector<Move>& game = Game300();
  TaliasRealBoard board(19);
  ViewLikeOwner owner;
  if (state.range(0) != 0) board.OnMessage = owner.Sink();
  for (auto _ : state) {
    board.clear();
    for (const Move& m : game) board.inStep(m.x, m.y, m.colour, kReplayWay);
    benchmark::DoNotOptimize(board.At(3, 3));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(game.size()));
  state.SetLabel(state.range(0) != 0 ? "with message handler" : "no handler");
}
BENCHMARK(BM_ReplayGame300)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AskedGame300(benchmark::State& state) {
  const std::vector<Move>& game = Game300();
  TaliasRealBoard board(19);
  ViewLikeOwner owner;
  board.OnMessage = owner.Sink();
  for (auto _ : state) {
    board.clear();
    for (const Move& m : game) benchmark::DoNotOptimize(board.inStep(m.x, m.y, m.colour, 0));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(game.size()));
}
BENCHMARK(BM_AskedGame300)->Unit(benchmark::kMicrosecond);

// Checking every point of the final position for the side to move, as hint display would.
void BM_CheckEveryPoint(benchmark::State& state) {
  TaliasRealBoard board(19);
  for (const Move& m : Game300()) board.inStep(m.x, m.y, m.colour, kReplayWay);
  ViewLikeOwner owner;
  board.OnMessage = owner.Sink();
  for (auto _ : state) {
    int legal = 0;
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 19; ++x) legal += board.inStepCheck(x, y, 1, 0) ? 1 : 0;
    benchmark::DoNotOptimize(legal);
  }
}
BENCHMARK(BM_CheckEveryPoint)->Unit(benchmark::kMicrosecond);

void BM_OutAreaBoard(benchmark::State& state) {
  TaliasRealBoard board(19);
  for (const Move& m : Game300()) board.inStep(m.x, m.y, m.colour, kReplayWay);
  TSqureBoard area = MakeSqureBoard(19);
  for (auto _ : state) {
    int black = 0;
    int white = 0;
    board.OutAreaBoard(area, black, white);
    benchmark::DoNotOptimize(black + white);
  }
}
BENCHMARK(BM_OutAreaBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qz
