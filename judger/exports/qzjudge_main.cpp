// qzjudge [--json] [--size N] [--library PATH] (--moves TEXT | FILE.sgf): judges a finished game
// through libQZJudger.so, loaded with dlopen as any host loads it. The game is an SGF file or a
// move text of three characters a move ("BPDWDD..."). Prints the dead stones (GTP point names:
// columns A-T without I, rows counted from the bottom), the board after judging (rows top first:
// X O stones left, x o dead stones, + black's territory, - white's, . neither) and the counts
// (territory plus dead stones plus prisoners). --json prints one JSON object instead, with the
// judging time in milliseconds. The game goes to DoAJudgeWithoutAI as move triplets, an SGF
// file's setup stones as moves of their own. Exit status 1 when the game cannot be read or judged, 2 for bad
// usage (with what is wrong); --help prints the usage on standard output with exit status 0.
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judger/judge/judged_game.h"
#include "platform/program_help.h"
#include "platform/text.h"
#include "record/sgf/sgf_import.h"

namespace {

constexpr const char* kUsage =
    "usage: qzjudge [--json] [--size N] [--library PATH] (--moves TEXT | FILE.sgf)\n"
    "Judges a finished game through libQZJudger.so and prints the dead stones, the board after\n"
    "judging (X O stones left, x o dead stones, + black's territory, - white's) and the counts.\n"
    "  --moves TEXT    the game as moves of three characters, B or W and the point's two letters (\"BPDWDD...\")\n"
    "  --size N        the board size of --moves, 3 to 19 (default 19)\n"
    "  --json          prints one JSON object instead, with the judging time in milliseconds\n"
    "  --library PATH  the library to load (default: the one beside the program, else the installed one)\n";
constexpr int kPackedSide = 19;
constexpr std::size_t kRecordSize = 199;

using JudgeMoves = const std::uint8_t* (*)(const std::uint8_t*, std::int32_t, std::uint32_t);

// The library beside the program (as the build lays it out), else in the library folder of the
// installed layout; the program's own path resolved through /proc/self/exe.
std::string DefaultLibrary() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const std::filesystem::path beside = folder / QZJUDGER_FILE_NAME;
  if (std::filesystem::exists(beside, error)) return beside.string();
  return (folder / QZJUDGER_LIBDIR_FROM_PROGRAM / QZJUDGER_FILE_NAME).lexically_normal().string();
}

struct Options {
  bool json = false;
  int size = 19;
  std::string library = DefaultLibrary();
  std::optional<std::string> moves;
  std::string file;
};

// The options of the command line, or none with `error` saying what is wrong with it.
std::optional<Options> ParseArguments(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool takesValue = arg == "--size" || arg == "--library" || arg == "--moves";
    if (takesValue && i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return std::nullopt;
    }
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--size") {
      const std::string_view text = argv[++i];
      const auto size = qz::ParseWholeInt(text);
      if (!size || *size < 3 || *size > kPackedSide) {
        error = "board size " + std::string(text) + ": expected 3 to " + std::to_string(kPackedSide);
        return std::nullopt;
      }
      options.size = *size;
    } else if (arg == "--library") {
      options.library = argv[++i];
    } else if (arg == "--moves") {
      options.moves = argv[++i];
    } else if (arg.starts_with("-")) {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    } else if (!options.file.empty()) {
      error = "one game at a time: " + options.file + " and " + std::string(arg);
      return std::nullopt;
    } else {
      options.file = arg;
    }
  }
  if (options.moves.has_value() == !options.file.empty()) {
    error = options.moves ? "both --moves and a file: judge one game at a time" : "no game: give --moves TEXT or FILE.sgf";
    return std::nullopt;
  }
  return options;
}

void PrintText(const qz::TJudgedGame& game) {
  std::cout << "dead:";
  for (const std::string& name : game.Dead) std::cout << ' ' << name;
  std::cout << '\n';
  for (std::size_t y = 0; y < game.Before.size(); ++y) {
    std::string row;
    for (std::size_t x = 0; x < game.Before.size(); ++x) {
      const int stone = game.Final[y][x];
      const int was = game.Before[y][x];
      row += stone == 1 ? 'X' : stone == 2 ? 'O' : was == 1 ? 'x' : was == 2 ? 'o'
           : game.Territory[y][x] == 1 ? '+' : game.Territory[y][x] == 2 ? '-' : '.';
    }
    std::cout << row << '\n';
  }
  std::cout << "black " << game.Black << " white " << game.White << " (prisoners black " << game.BlackPrisoners
            << " white " << game.WhitePrisoners << ")\n";
}

void PrintJson(const qz::TJudgedGame& game, int size, double milliseconds) {
  std::cout << "{\"size\":" << size << ",\"dead\":[";
  for (std::size_t i = 0; i < game.Dead.size(); ++i) std::cout << (i ? "," : "") << '"' << game.Dead[i] << '"';
  std::cout << "],\"territory\":[";
  for (std::size_t y = 0; y < game.Territory.size(); ++y) {
    std::cout << (y ? "," : "") << '"';
    for (std::uint8_t v : game.Territory[y]) std::cout << static_cast<int>(v);
    std::cout << '"';
  }
  std::cout << "],\"black\":" << game.Black << ",\"white\":" << game.White
            << ",\"blackPrisoners\":" << game.BlackPrisoners << ",\"whitePrisoners\":" << game.WhitePrisoners
            << ",\"milliseconds\":" << milliseconds << "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (qz::AnswerHelp(argc, argv, kUsage)) return 0;
  std::string error;
  const std::optional<Options> options = ParseArguments(argc, argv, error);
  if (!options) {
    std::cerr << "qzjudge: " << error << '\n' << kUsage;
    return 2;
  }
  std::string moves;
  int size = options->size;
  if (options->moves) {
    moves = *options->moves;
  } else {
    const qz::SgfImportResult imported = qz::ImportSgfFile(options->file);
    if (!imported.error.empty()) {
      std::cerr << options->file << ": " << imported.error << '\n';
      return 1;
    }
    moves = qz::RecordTextTriplets(imported.recordText);
    size = imported.boardSize;
  }
  if (size < 3 || size > kPackedSide) {
    std::cerr << "qzjudge: the judge takes boards of 3 to 19 lines\n";
    return 1;
  }
  void* library = dlopen(options->library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::cerr << "qzjudge: " << dlerror() << '\n';
    return 1;
  }
  const auto judge = reinterpret_cast<JudgeMoves>(dlsym(library, "DoAJudgeWithoutAI"));
  if (!judge) {
    std::cerr << "qzjudge: the library has no DoAJudgeWithoutAI\n";
    return 1;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(moves.data());
  const auto start = std::chrono::steady_clock::now();
  const std::uint8_t* result = judge(bytes, static_cast<std::int32_t>(moves.size()), static_cast<std::uint32_t>(size));
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const std::vector<std::uint8_t> record = result ? std::vector<std::uint8_t>(result, result + kRecordSize)
                                                  : std::vector<std::uint8_t>();
  if (record.size() != kRecordSize) {
    std::cerr << "qzjudge: the game could not be judged\n";
    return 1;
  }
  const qz::TJudgedGame game = qz::ReadJudgedGame(record, moves, size);
  if (options->json) PrintJson(game, size, milliseconds);
  else PrintText(game);
  return 0;
}
