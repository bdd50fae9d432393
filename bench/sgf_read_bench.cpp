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

// One large file read as sgf2record reads it, at 1x and 10x its size: the time per byte must
// stay the same. NUL bytes are refused at the first character, so the reading and decoding of
// the file are all that is measured; a long game runs the whole pipeline.
enum class LargeFile { NulBytes, LongGame };

std::string LargeFileBytes(LargeFile shape, std::size_t size) {
  if (shape == LargeFile::NulBytes) return std::string(size, '\0');
  std::string sgf = "(;SZ[19]";
  for (std::size_t i = 0; sgf.size() + 8 < size; ++i) {
    sgf += i % 2 == 0 ? ";B[" : ";W[";
    sgf += static_cast<char>('a' + i % 19);
    sgf += static_cast<char>('a' + i / 19 % 19);
    sgf += ']';
  }
  return sgf + ")";
}

void BM_ImportLargeFile(benchmark::State& state, LargeFile shape, std::size_t unit) {
  const std::size_t size = unit * static_cast<std::size_t>(state.range(0));
  const fs::path file = fs::temp_directory_path() / ("qz_bench_large_" + std::to_string(size) + ".sgf");
  qz::ReplaceFile(file, LargeFileBytes(shape, size));
  for (auto _ : state) {
    qz::SgfImportResult result = qz::ImportSgfFile(file.string());
    benchmark::DoNotOptimize(result);
  }
  fs::remove(file);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
  state.SetComplexityN(static_cast<std::int64_t>(size));
}
BENCHMARK_CAPTURE(BM_ImportLargeFile, NulBytes40MB, LargeFile::NulBytes, std::size_t{40'000'000})
    ->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_ImportLargeFile, LongGame2MB, LargeFile::LongGame, std::size_t{2'000'000})
    ->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
