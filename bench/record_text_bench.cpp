// Reading and writing the record text of a 300-move game with 50 variations.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "record/text/record_text_reader.h"
#include "record/text/record_text_writer.h"

namespace qz {
namespace {

using bench::Coordinate;
using bench::kMoves;
using bench::kVariationMoves;
using bench::kVariations;

// A main line of 300 moves with comments and marks on every tenth move, and a variation of
// eight moves every sixth move; drawings on every twentieth move go through the buffer.
void BuildGame(TSubSteps& content, std::string& buffer) {
  std::vector<TStepNode*> mainLine;
  for (int i = 0; i < kMoves; ++i) {
    TStepNode* node = content.AddStep(Coordinate(i * 7), Coordinate(i * 11), static_cast<std::uint8_t>(1 + i % 2));
    if (i % 10 == 0) {
      node->Comment = "第" + std::to_string(i) + "手：这里可以考虑脱先。";
      node->GraphStr = "0DD1QQa" + std::string{char('A' + i % 8), 'C'};
    }
    if (i % 20 == 0) {
      node->DrawingData = {{TDrawingType::tdFree, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}}};
      node->OnRequest = [&buffer](const TStepNode& n) { return AppendDrawingBlock(buffer, n.DrawingData); };
    }
    mainLine.push_back(node);
  }
  for (int v = 0; v < kVariations; ++v) {
    TStepNode* at = mainLine[static_cast<std::size_t>(v * 6)];
    content.CurrentSub()->SetCurrentNode(at);
    TStepNode* node = content.AddStep(Coordinate(v * 3), Coordinate(v * 5), at, 2);
    node->Comment = "变化" + std::to_string(v);
    for (int m = 1; m < kVariationMoves; ++m) node = node->parent()->AddStep(Coordinate(v + m), Coordinate(m * 2), 1);
  }
}

void BM_ReadRecordText(benchmark::State& state) {
  TSubSteps game;
  std::string buffer;
  BuildGame(game, buffer);
  const std::string text = SGFStr(game);
  for (auto _ : state) {
    TSubSteps content;
    benchmark::DoNotOptimize(AddStep(content, text, buffer));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadRecordText);

void BM_WriteRecordText(benchmark::State& state) {
  TSubSteps game;
  std::string buffer;
  BuildGame(game, buffer);
  for (auto _ : state) {
    buffer.clear();
    benchmark::DoNotOptimize(SGFStr(game));
  }
}
BENCHMARK(BM_WriteRecordText);

}  // namespace
}  // namespace qz
