// Saving a record as SGF through the library's export DoSaveQipu, as a host calls it (record
// text in Base64 and UTF-16, the file written to disk), at 2, 6 and 20 MB of record text: joined
// games (a main line and reference lines, as a file of many games loads) with a comment on every
// move. The time per byte of record text must stay the same as the record grows.
// Each iteration is a save as a host makes it again and again: the memory of the last one has
// been freed (and, for the largest record, handed back to the system by glibc).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base64.h"
#include "platform/text.h"
#include "record/tree/board_common.h"

namespace {
namespace fs = std::filesystem;

constexpr int kGameMoves = 250;

// Record text of joined games up to about megabytes of text: the first game the main line, every
// other one a reference line; each move with its comment, some 110 bytes a move (20 MB hold some
// 190,000 moves, within what a record may hold) and 250 moves a game (2 MB hold 76 games).
std::string JoinedGames(int megabytes) {
  const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
  std::string text;
  text.reserve(size + (size >> 4));
  for (int game = 0; text.size() < size; ++game) {
    if (game > 0) text += "<R ";
    for (int move = 0; move < kGameMoves; ++move) {
      const int point = game * 31 + move * 7;
      text += move % 2 == 0 ? "B[" : "W[";
      text += qz::BoardIndexToLetter(1 + point % 19) + qz::BoardIndexToLetter(1 + (point / 19 + move) % 19);
      text += "]<C 第" + std::to_string(game + 1) + "局第" + std::to_string(move + 1) +
              "手：这里可以考虑脱先，先在左下角补一手更稳妥，黑棋领先。/C>;";
    }
    if (game > 0) text += "/R>";
  }
  return text;
}

struct Export {
  Export() : handle(dlopen(QZQIPU_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
    if (handle) save = reinterpret_cast<decltype(save)>(dlsym(handle, "DoSaveQipu"));
  }
  ~Export() {
    if (handle) dlclose(handle);
  }
  Export(const Export&) = delete;
  Export& operator=(const Export&) = delete;
  void* handle;
  int (*save)(const char16_t*, int, const char16_t*) = nullptr;
};

void BM_DoSaveQipuAsSgf(benchmark::State& state) {
  static Export library;
  if (library.save == nullptr) {
    state.SkipWithError("libqzqipu.so cannot be loaded");
    return;
  }
  const std::string text = JoinedGames(static_cast<int>(state.range(0)));
  const std::u16string record = qz::Utf8ToUtf16(qz::Base64Encode(text));
  const fs::path file = fs::temp_directory_path() / ("qz_sgf_save_bench_" + std::to_string(::getpid()) + ".sgf");
  const std::u16string path = qz::Utf8ToUtf16(qz::Base64Encode(file.string()));
  for (auto _ : state) {
    if (library.save(record.c_str(), 19, path.c_str()) != 1) {
      state.SkipWithError("DoSaveQipu did not save");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["time/byte"] = benchmark::Counter(static_cast<double>(state.iterations() * text.size()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                 benchmark::Counter::kIs1000);
  std::error_code ignored;
  fs::remove(file, ignored);
}
BENCHMARK(BM_DoSaveQipuAsSgf)->Arg(2)->Arg(6)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

