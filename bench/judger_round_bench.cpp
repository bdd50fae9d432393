// Building the whole analysis of finished 19-line positions (the GNU Go regression games of the
// shared SGF data, replayed to their last position): a judging board fed with the position fills
// its influence square and runs the first stage of a judging round (areas, dragons, loose
// patterns, groups, twines, live list); a second benchmark adds the territory and area boards.
// Items are positions, so the report gives the time per position.
#include <benchmark/benchmark.h>

#include "bench/final_positions.h"
#include "judger/judging_board.h"
#include "judger/probe/analysis_position.h"

namespace qz {
namespace {

template <typename AfterRound>
void JudgeFinalPositions(benchmark::State& state, AfterRound afterRound) {
  const auto& positions = bench::FinalPositions();
  if (positions.empty()) {
    state.SkipWithError("no 19-line SGF games found; set QZ_SHARED_DATA");
    return;
  }
  TAIaliasRealBoard judge(bench::kFinalSize);
  std::size_t patterns = 0;
  for (auto _ : state) {
    patterns = 0;
    for (const TSqureBoard& position : positions) {
      judge.FeedPureBoard(position);
      judge.FillBigValue();
      RunFirstStage(judge);
      afterRound(judge);
      patterns += judge.LoosePatterns.size();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(positions.size()));
  state.counters["positions"] = static_cast<double>(positions.size());
  state.counters["patterns"] = static_cast<double>(patterns);
  state.SetLabel("items are positions");
}

void BM_FirstStageOfAFinishedPosition(benchmark::State& state) {
  JudgeFinalPositions(state, [](TAIaliasRealBoard&) {});
}
BENCHMARK(BM_FirstStageOfAFinishedPosition)->Unit(benchmark::kMillisecond);

void BM_FirstStageAndCountBoards(benchmark::State& state) {
  JudgeFinalPositions(state, [](TAIaliasRealBoard& judge) {
    TSqureBoard territory;
    TSqureBoard area;
    judge.GetOutMuBoard(territory);
    judge.GetOutKoBoard(area);
    benchmark::DoNotOptimize(territory);
    benchmark::DoNotOptimize(area);
  });
}
BENCHMARK(BM_FirstStageAndCountBoards)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz
