// Reading 1,000 real game records: the GNU Go regression games of the shared SGF data, taken
// in turn until 1,000 are read. Set QZ_SHARED_DATA when the data is not beside the sources.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/shared_games.h"
#include "platform/ansi_codec.h"
#include "platform/file_io.h"
#include "record/sgf/sgf_charset.h"
#include "record/sgf/sgf_import.h"
#include "record/sgf/sgf_lexer.h"
#include "record/sgf/sgf_parser.h"

namespace {
namespace fs = std::filesystem;

constexpr int kRecords = 1000;

const std::vector<std::string>& GameBytes() {
  static const std::vector<std::string> bytes = [] {
    std::vector<std::string> all;
    for (const fs::path& file : qz::bench::SharedGameFiles()) all.push_back(qz::ReadWholeFile(file));
    return all;
  }();
  return bytes;
}

// Lexing and parsing only, of records held in memory and already decoded.
void BM_LexAndParseThousandRecords(benchmark::State& state) {
  const std::vector<std::string>& games = GameBytes();
  if (games.empty()) {
    state.SkipWithError("no SGF games found; set QZ_SHARED_DATA");
    return;
  }
  std::vector<qz::TSGFLexeme> lexemes;
  std::string error;
  for (auto _ : state) {
    for (int i = 0; i < kRecords; ++i) {
      qz::LexSgf(games[static_cast<std::size_t>(i) % games.size()], lexemes, error);
      qz::TSGFGameTreeList trees;
      qz::ParseSgf(lexemes, trees, error);
      benchmark::DoNotOptimize(trees);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LexAndParseThousandRecords)->Unit(benchmark::kMillisecond);

// Charset resolution, lexing, parsing and conversion of records held in memory.
void BM_ImportThousandRecordsFromMemory(benchmark::State& state) {
  const std::vector<std::string>& games = GameBytes();
  if (games.empty()) {
    state.SkipWithError("no SGF games found; set QZ_SHARED_DATA");
    return;
  }
  const qz::AnsiCodec& ansi = qz::AnsiCodec::System();
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRecords; ++i) {
      const std::string& game = games[static_cast<std::size_t>(i) % games.size()];
      qz::SgfImportResult result = qz::ImportSgfText(qz::DecodeSgfBytes(game, ansi));
      benchmark::DoNotOptimize(result);
      bytes += game.size();
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ImportThousandRecordsFromMemory)->Unit(benchmark::kMillisecond);

// The whole import as the library calls it, file reading included.
void BM_ImportThousandRecordFiles(benchmark::State& state) {
  const std::vector<fs::path>& files = qz::bench::SharedGameFiles();
  if (files.empty()) {
    state.SkipWithError("no SGF games found; set QZ_SHARED_DATA");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kRecords; ++i) {
      qz::SgfImportResult result = qz::ImportSgfFile(files[static_cast<std::size_t>(i) % files.size()].string());
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ImportThousandRecordFiles)->Unit(benchmark::kMillisecond);

}  // namespace
