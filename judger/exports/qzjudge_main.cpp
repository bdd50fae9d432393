// qzjudge [--json] [--size N] [--library PATH] (--moves TEXT | FILE.sgf): judges a finished game
// through libQZJudger.so, loaded with dlopen as any host loads it. The game is an SGF file or a
// move text of three characters a move ("BPDWDD..."). Prints the dead stones (GTP point names:
// columns A-T without I, rows counted from the bottom), the board after judging (rows top first:
// X O stones left, x o dead stones, + black's territory, - white's, . neither) and the counts
// (territory plus dead stones plus prisoners). --json prints one JSON object instead, with the
// judging time in milliseconds. The game goes to DoAJudgeWithoutAI as move triplets, an SGF
// file's setup stones as moves of their own. Exit status 1 when the game cannot be read or judged, 2 for bad
// usage.
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judger/judge/move_intake.h"
#include "judger/judge/record_replay.h"
#include "platform/text.h"
#include "record/text/path_text.h"
#include "record/sgf/sgf_import.h"

namespace {

constexpr const char* kUsage =
    "usage: qzjudge [--json] [--size N] [--library PATH] (--moves TEXT | FILE.sgf)\n";
constexpr int kPackedSide = 19;
constexpr std::size_t kPackedBoard = 95;
constexpr std::size_t kRecordSize = 199;
constexpr std::string_view kGtpColumns = "ABCDEFGHJKLMNOPQRSTUVWXYZ";

using JudgeMoves = const std::uint8_t* (*)(const std::uint8_t*, std::int32_t, std::uint32_t);

struct Options {
  bool json = false;
  int size = 19;
  std::string library = QZJUDGER_LIBRARY;
  std::optional<std::string> moves;
  std::string file;
};

// The board a packed 95-byte block holds, cut to size: 5 bytes a column, 2 bits a point.
qz::TSqureBoard Unpack(const std::vector<std::uint8_t>& record, std::size_t offset, int size) {
  qz::TSqureBoard board = qz::MakeSqureBoard(size);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y)
      board[y][x] = (record[offset + 5 * x + y / 4] >> (2 * (y % 4))) & 3;
  return board;
}

int Int16At(const std::vector<std::uint8_t>& record, std::size_t offset) {
  return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

std::string GtpName(int x, int y, int size) {
  return std::string(1, kGtpColumns[static_cast<std::size_t>(x)]) + std::to_string(size - y);
}

// Move triplets of a record text: each node's colour letter and point letters, then each of its
// setup stones as a move of its own.
std::string TripletsOfRecordText(std::string_view recordText) {
  std::string moves;
  while (!recordText.empty()) {
    const std::string_view node = qz::TrimView(qz::CutNextStepNode(recordText));
    if (node.size() < 4 || node[1] != '[') continue;
    moves += node[0];
    moves += node.substr(2, 2);
    const std::size_t close = node.find(']');
    const std::string_view setup = node.substr(4, close == std::string_view::npos ? 0 : close - 4);
    for (std::size_t i = 0; i + 3 <= setup.size(); i += 3) moves += setup.substr(i, 3);
  }
  return moves;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--size" && hasValue) {
      const auto size = qz::ParseWholeInt(argv[++i]);
      if (!size || *size < 3 || *size > kPackedSide) return std::nullopt;
      options.size = *size;
    } else if (arg == "--library" && hasValue) {
      options.library = argv[++i];
    } else if (arg == "--moves" && hasValue) {
      options.moves = argv[++i];
    } else if (!arg.starts_with("-") && options.file.empty()) {
      options.file = arg;
    } else {
      return std::nullopt;
    }
  }
  if (options.moves.has_value() == !options.file.empty()) return std::nullopt;
  return options;
}

void PrintText(const std::vector<std::string>& dead, const qz::TSqureBoard& before, const qz::TSqureBoard& after,
               const qz::TSqureBoard& territory, const std::vector<std::uint8_t>& record) {
  std::cout << "dead:";
  for (const std::string& name : dead) std::cout << ' ' << name;
  std::cout << '\n';
  for (std::size_t y = 0; y < before.size(); ++y) {
    std::string row;
    for (std::size_t x = 0; x < before.size(); ++x) {
      const int stone = after[y][x];
      const int was = before[y][x];
      row += stone == 1 ? 'X' : stone == 2 ? 'O' : was == 1 ? 'x' : was == 2 ? 'o'
           : territory[y][x] == 1 ? '+' : territory[y][x] == 2 ? '-' : '.';
    }
    std::cout << row << '\n';
  }
  std::cout << "black " << Int16At(record, 192) << " white " << Int16At(record, 190) << " (prisoners black "
            << Int16At(record, 197) << " white " << Int16At(record, 195) << ")\n";
}

void PrintJson(const std::vector<std::string>& dead, const qz::TSqureBoard& territory,
               const std::vector<std::uint8_t>& record, int size, double milliseconds) {
  std::cout << "{\"size\":" << size << ",\"dead\":[";
  for (std::size_t i = 0; i < dead.size(); ++i) std::cout << (i ? "," : "") << '"' << dead[i] << '"';
  std::cout << "],\"territory\":[";
  for (std::size_t y = 0; y < territory.size(); ++y) {
    std::cout << (y ? "," : "") << '"';
    for (std::uint8_t v : territory[y]) std::cout << static_cast<int>(v);
    std::cout << '"';
  }
  std::cout << "],\"black\":" << Int16At(record, 192) << ",\"white\":" << Int16At(record, 190)
            << ",\"blackPrisoners\":" << Int16At(record, 197) << ",\"whitePrisoners\":" << Int16At(record, 195)
            << ",\"milliseconds\":" << milliseconds << "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << kUsage;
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
    moves = TripletsOfRecordText(imported.recordText);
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
  const qz::TSqureBoard before = qz::ReplayRecordText(
      qz::MoveTripletsToRecordText(std::span(bytes, moves.size())), size).Position;
  const qz::TSqureBoard territory = Unpack(record, 0, size);
  const qz::TSqureBoard after = Unpack(record, kPackedBoard, size);
  std::vector<std::string> dead;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (before[y][x] != 0 && after[y][x] == 0) dead.push_back(GtpName(x, y, size));
  if (options->json) PrintJson(dead, territory, record, size, milliseconds);
  else PrintText(dead, before, after, territory, record);
  return 0;
}
