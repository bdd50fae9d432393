// Reading 1,000 real game records: the GNU Go regression games of the shared SGF data, taken
// in turn until 1,000 are read. Set QZ_SHARED_DATA when the data is not beside the sources.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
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

// The same in one pass, each token parsed as it is lexed, as the import reads a file into a tree.
void BM_ReadThousandRecords(benchmark::State& state) {
  const std::vector<std::string>& games = GameBytes();
  if (games.empty()) {
    state.SkipWithError("no SGF games found; set QZ_SHARED_DATA");
    return;
  }
  std::string error;
  for (auto _ : state) {
    for (int i = 0; i < kRecords; ++i) {
      qz::TSGFGameTreeList trees;
      qz::ReadSgf(games[static_cast<std::size_t>(i) % games.size()], trees, error);
      benchmark::DoNotOptimize(trees);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadThousandRecords)->Unit(benchmark::kMillisecond);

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
      qz::SgfImportResult result = qz::ImportSgfText(qz::DecodeSgfBytes(game, [&]() -> const qz::AnsiCodec& { return ansi; }));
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
// the file are all that is measured; a long game and a game with 10,000 commented variations
// for each 2 MB run the whole pipeline.
enum class LargeFile { NulBytes, LongGame, Variations };

// The move text of move i: colours alternate, points walk over the board.
void AppendMove(std::string& sgf, std::size_t i) {
  sgf += i % 2 == 0 ? ";B[" : ";W[";
  sgf += static_cast<char>('a' + i % 19);
  sgf += static_cast<char>('a' + i / 19 % 19);
  sgf += ']';
}

// A main line in segments, each ending in a branch point: the continuation is the first
// sub-tree, followed by 50 alternatives of three moves with a comment; one branch point for
// each 10 kB, so 10,000 variations for each 2 MB. Commented moves fill the segments.
std::string VariationsBytes(std::size_t size) {
  constexpr std::size_t kSegmentBytes = 10'000, kAlternatives = 50;
  const std::size_t branchPoints = std::max<std::size_t>(size / kSegmentBytes, 1);
  std::string alternatives;
  for (std::size_t v = 0; v < kAlternatives; ++v) {
    alternatives += "(";
    for (std::size_t i = 1; i <= 3; ++i) AppendMove(alternatives, v * 7 + i);
    alternatives += "C[variation " + std::to_string(v) + ": \\] escaped, then\nanother line])";
  }
  std::string sgf = "(;GM[1]FF[4]CA[UTF-8]SZ[19]C[A generated game with many variations]";
  std::size_t move = 0;
  for (std::size_t s = 0; s <= branchPoints; ++s) {
    if (s > 0) sgf += "(";
    const std::size_t end = sgf.size() + kSegmentBytes - alternatives.size();
    while (sgf.size() < end) {
      AppendMove(sgf, move++);
      sgf += "C[move " + std::to_string(move) + " \xE5\x9C\x8D\xE6\xA3\x8B]";  // "圍棋"
    }
  }
  for (std::size_t s = 0; s < branchPoints; ++s) sgf += ")" + alternatives;
  return sgf + ")";
}

std::string LargeFileBytes(LargeFile shape, std::size_t size) {
  if (shape == LargeFile::NulBytes) return std::string(size, '\0');
  if (shape == LargeFile::Variations) return VariationsBytes(size);
  std::string sgf = "(;SZ[19]";
  for (std::size_t i = 0; sgf.size() + 8 < size; ++i) AppendMove(sgf, i);
  return sgf + ")";
}

void BM_ImportLargeFile(benchmark::State& state, LargeFile shape, std::size_t unit) {
  const std::size_t size = unit * static_cast<std::size_t>(state.range(0));
  const std::string bytes = LargeFileBytes(shape, size);
  const fs::path file = fs::temp_directory_path() / ("qz_bench_large_" + std::to_string(size) + ".sgf");
  qz::ReplaceFile(file, bytes);
  for (auto _ : state) {
    qz::SgfImportResult result = qz::ImportSgfFile(file.string());
    if (!result.error.empty()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result);
  }
  fs::remove(file);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.SetComplexityN(static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK_CAPTURE(BM_ImportLargeFile, NulBytes40MB, LargeFile::NulBytes, std::size_t{40'000'000})
    ->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_ImportLargeFile, LongGame2MB, LargeFile::LongGame, std::size_t{2'000'000})
    ->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_ImportLargeFile, Variations2MB, LargeFile::Variations, std::size_t{2'000'000})
    ->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Writes the generated large files into folder, for a side-by-side run of another reader on the
// same bytes (bench/sgf_read_vs_sabaki.py).
void WriteInputs(const fs::path& folder) {
  fs::create_directories(folder);
  const struct {
    const char* name;
    LargeFile shape;
    std::size_t size;
  } inputs[] = {{"long_game_2MB.sgf", LargeFile::LongGame, 2'000'000},
                {"long_game_20MB.sgf", LargeFile::LongGame, 20'000'000},
                {"variations_2MB.sgf", LargeFile::Variations, 2'000'000},
                {"variations_20MB.sgf", LargeFile::Variations, 20'000'000}};
  for (const auto& input : inputs) qz::ReplaceFile(folder / input.name, LargeFileBytes(input.shape, input.size));
}

}  // namespace

// sgf_read_bench --write-inputs FOLDER writes the generated large files and ends; any other
// arguments go to Google Benchmark.
int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--write-inputs") {
    WriteInputs(argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
