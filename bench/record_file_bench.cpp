// Saving and loading a version-3500 record file of a 300-move game with 50 variations, drawings
// and media on many moves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/bench_game.h"
#include "record/game/alias_qipu.h"

namespace qz {
namespace {

using bench::Coordinate;
using bench::kMoves;
using bench::kVariationMoves;
using bench::kVariations;

// A main line of 300 moves: comments and marks on every tenth move, a drawing on every twentieth,
// a 20 KB recording on every thirtieth, an emotion matrix and a 19 x 19 analysis on every
// fifteenth; a variation of eight moves every sixth move.
void BuildGame(TAliasQipu& record) {
  record.BoardSize = 19;
  record.MatchName = "第一届名人战";
  record.BPlayer = "黑方";
  record.WPlayer = "白方";
  std::vector<TStepNode*> mainLine;
  const std::string audio(20000, 'a');
  const SingleSqure analysis(19, SingleLine(19, 0.5f));
  for (int i = 0; i < kMoves; ++i) {
    TStepNode* node = record.AddStep(Coordinate(i * 7), Coordinate(i * 11), static_cast<std::uint8_t>(1 + i % 2));
    if (i % 10 == 0) {
      node->Comment = "第" + std::to_string(i) + "手：这里可以考虑脱先。";
      node->GraphStr = "0DD1QQa" + std::string{char('A' + i % 8), 'C'};
    }
    if (i % 20 == 0) node->DrawingData = {{TDrawingType::tdFree, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}}}};
    if (i % 30 == 0) record.AddAudioStraemToCurrentStep(audio, ".m4a", "12.5");
    if (i % 15 == 0) {
      record.AddEmotionStreamToCurrentStep({{1, 2, 3}, {4, 5, 6}});
      record.AddAIANStreamToCurrentStep(analysis);
    }
    mainLine.push_back(node);
  }
  for (int v = 0; v < kVariations; ++v) {
    record.SetCurrentStep(mainLine[static_cast<std::size_t>(v * 6)]);
    record.AddStep(Coordinate(v * 3), Coordinate(v * 5), 2)->Comment = "变化" + std::to_string(v);
    for (int m = 1; m < kVariationMoves; ++m) record.AddStep(Coordinate(v + m), Coordinate(m * 2), 1 + m % 2);
  }
}

void BM_SaveRecordFile(benchmark::State& state) {
  TAliasQipu record;
  BuildGame(record);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string file = record.SaveToBytes(3500);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveRecordFile);

void BM_LoadRecordFile(benchmark::State& state) {
  TAliasQipu source;
  BuildGame(source);
  const std::string file = source.SaveToBytes(3500);
  for (auto _ : state) {
    TAliasQipu record;
    record.LoadFromStream(file);
    benchmark::DoNotOptimize(record.CurrentStepNode());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadRecordFile);

// The same through the disk: the atomic replace (temporary file, flush, rename) and the read.
void BM_SaveAndLoadThroughAFile(benchmark::State& state) {
  TAliasQipu source;
  BuildGame(source);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("qz_record_bench_" + std::to_string(::getpid()) + ".ctn");
  for (auto _ : state) {
    source.SaveToFile(path, 3500);
    TAliasQipu record;
    record.LoadFromFile(path);
    benchmark::DoNotOptimize(record.CurrentStepNode());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndLoadThroughAFile);

}  // namespace
}  // namespace qz
