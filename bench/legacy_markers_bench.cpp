// Rewriting the legacy variation markers of an old record text: every branching point is a
// pseudo node whose first block holds the rest of the game, so the markers nest as deep as
// there are branchings. Sizes 1x and 10x show the growth.
#include <benchmark/benchmark.h>

#include <string>

#include "record/text/variation_markers.h"

namespace qz {
namespace {

// A game of `branchings` moves each followed by a "[VV]" pseudo node with two blocks: the main
// continuation (the rest of the game) and a one-move variation.
std::string LegacyGameText(int branchings) {
  std::string text;
  for (int i = 0; i < branchings; ++i) {
    text += i % 2 == 0 ? "B[" : "W[";
    text += {char('A' + i % 19), char('A' + i / 19 % 19), ']', ';'};
    text += i % 2 == 0 ? "W[VV]2<V " : "B[VV]2<V ";
  }
  text += "B[SS];";
  for (int i = branchings - 1; i >= 0; --i) text += i % 2 == 0 ? "/V><V W[DD];/V>;" : "/V><V B[DD];/V>;";
  return text;
}

void BM_NormalizeVariationMarkers(benchmark::State& state) {
  const std::string text = LegacyGameText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(NormalizeVariationMarkers(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["KB"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_NormalizeVariationMarkers)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A crafted text: branchings nested `scale` x 2,000 deep, then a text of `scale` x 200,000
// characters between the first blocks and the variations, which every level crosses again.
void BM_NormalizeNestedMarkersWithLongText(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < 2000 * scale; ++i) text += "B[AA];W[VV]2<V ";
  text += "B[SS];";
  for (int i = 0; i < 2000 * scale; ++i) text += "/V>";
  text += std::string(static_cast<std::size_t>(200000 * scale), 'x');
  for (int i = 0; i < 2000 * scale; ++i) text += "<V W[DD];/V>";
  for (auto _ : state) benchmark::DoNotOptimize(NormalizeVariationMarkers(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["KB"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_NormalizeNestedMarkersWithLongText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz
