// The routes of the loose patterns on finished 19-line games: the GNU Go regression games of the
// shared SGF data, replayed to their last position. Routes fork at every branching link point and
// are never cut short, so the benchmark reports the largest number of routes one call built, with
// the time of one ActualQiFromDragon call over every pattern of every position.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/final_positions.h"
#include "judger/probe/analysis_position.h"

namespace qz {
namespace {

constexpr int kSize = bench::kFinalSize;

// The analysis of a position: its diagram read with the probe's influence (stones, and empty
// regions bordered by one colour only counting for it), dragons, areas and loose patterns.
std::unique_ptr<TAnalysisPosition> Analyse(const TSqureBoard& board) {
  std::string diagram;
  for (const TSingleLine& row : board) {
    for (const std::uint8_t v : row) diagram += v == 1 ? 'X' : (v == 2 ? 'O' : '.');
    diagram += '\n';
  }
  auto position = ReadAnalysisDiagram(diagram);
  position->BuildAnalysis();
  return position;
}

const std::vector<std::unique_ptr<TAnalysisPosition>>& Positions() {
  static const std::vector<std::unique_ptr<TAnalysisPosition>> positions = [] {
    std::vector<std::unique_ptr<TAnalysisPosition>> made;
    for (const TSqureBoard& final : bench::FinalPositions()) made.push_back(Analyse(final));
    return made;
  }();
  return positions;
}

void BM_ActualQiFromDragonOnFinishedGames(benchmark::State& state) {
  const auto& positions = Positions();
  if (positions.empty()) {
    state.SkipWithError("no 19-line SGF games found; set QZ_SHARED_DATA");
    return;
  }
  std::size_t patterns = 0;
  std::size_t largestRoutes = 0;
  std::size_t largestLinks = 0;
  for (const auto& position : positions)
    for (const auto& p : position->Patterns) {
      static_cast<void>(p->ActualQiFromDragon(nullptr));
      ++patterns;
      largestRoutes = std::max(largestRoutes, p->AllRoutes().size());
      largestLinks = std::max(largestLinks, p->LinkPoints().size());
    }
  for (auto _ : state)
    for (const auto& position : positions)
      for (const auto& p : position->Patterns) benchmark::DoNotOptimize(p->ActualQiFromDragon(nullptr));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(patterns));
  state.counters["positions"] = static_cast<double>(positions.size());
  state.counters["patterns"] = static_cast<double>(patterns);
  state.counters["max_routes"] = static_cast<double>(largestRoutes);
  state.counters["max_link_points"] = static_cast<double>(largestLinks);
  state.SetLabel("items are calls, one per pattern of every position");
}
BENCHMARK(BM_ActualQiFromDragonOnFinishedGames)->Unit(benchmark::kMillisecond);

// The worst case measured: black stones on every other point of every other line, 100 dragons of
// one pattern whose link points let every route branch at every level.
void BM_ActualQiFromDragonOnALattice(benchmark::State& state) {
  TSqureBoard board(kSize, TSingleLine(kSize, 0));
  for (int y = 0; y < kSize; y += 2)
    for (int x = 0; x < kSize; x += 2) board[y][x] = 1;
  const auto position = Analyse(board);
  TLoosePattern& p = *position->Patterns.front();
  for (auto _ : state) benchmark::DoNotOptimize(p.ActualQiFromDragon(nullptr));
  state.counters["dragons"] = static_cast<double>(p.allDragons().size());
  state.counters["routes"] = static_cast<double>(p.AllRoutes().size());
  state.counters["link_points"] = static_cast<double>(p.LinkPoints().size());
}
BENCHMARK(BM_ActualQiFromDragonOnALattice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz
