// Speed of the judging library's replay: record text of a finished game loaded into a judging
// record and replayed onto the judging board by the headless board, as the server judge does
// for every game it judges.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "judger/no_ui_board.h"
#include "judger/tests/random_games.h"
#include "record/game/alias_qipu.h"

namespace qz {
namespace {

constexpr int kGames = 1000;
constexpr int kSize = 19;
constexpr int kMovesPerGame = 250;

// 1,000 games of 250 random legal moves on 19 lines, the same on every run.
const std::vector<test::RandomGame>& Games() {
  static const std::vector<test::RandomGame> games = [] {
    std::vector<test::RandomGame> made;
    for (int i = 0; i < kGames; ++i) made.push_back(test::MakeRandomGame(kSize, kMovesPerGame, 1000u + i));
    return made;
  }();
  return games;
}

// Replays one game as the server judge does: a record and a headless board for the game,
// head of the line, then its end.
void ReplayGame(const test::RandomGame& game, TSqureBoard& final, int& captured) {
  TAliasQipu record(TNodeTextStyle::Judging);
  record.BoardSize = game.size;
  TNoUIBoard board;
  board.SetBoardSize(game.size);
  board.SetQipu(&record);
  record.LoadFromString(game.record);
  board.GotoStep(-4);
  board.GotoStep(-5);
  board.CopyOutBoard(final);
  captured = board.BlackDead() + board.WhiteDead();
}

void BM_ReplayRandomGames(benchmark::State& state) {
  const std::vector<test::RandomGame>& games = Games();
  // The replays must reach the positions the games were made on, or the timing means nothing.
  for (const test::RandomGame& game : games) {
    TSqureBoard final;
    int captured = 0;
    ReplayGame(game, final, captured);
    if (final != game.final || captured != game.blackCaptured + game.whiteCaptured) {
      std::cerr << "a replay differs from its game\n";
      std::abort();
    }
  }
  for (auto _ : state) {
    for (const test::RandomGame& game : games) {
      TSqureBoard final;
      int captured = 0;
      ReplayGame(game, final, captured);
      benchmark::DoNotOptimize(captured);
    }
  }
  state.SetItemsProcessed(state.iterations() * kGames);
  state.counters["moves/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kGames * kMovesPerGame, benchmark::Counter::kIsRate);
  state.SetLabel("1,000 games of 250 moves, 19 lines; items are games");
}
BENCHMARK(BM_ReplayRandomGames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz
