// sgf2record [--board] FILE...: prints the record text each SGF file imports to or, with
// --board, the final position of its main line: one line per board row, top row first, "."
// empty, "X" black, "O" white, then the line "moves N": the main line's moves as a printed game
// counts them, passes included, its setup stones (a handicap) no move. With more
// than one file each output starts with a line holding the file name and ":". A file that
// cannot be imported, or whose record text cannot be replayed whole, gets its error text on
// stderr and makes the exit status 1; bad usage 2.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_help.h"
#include "record/record_error.h"
#include "record/rules/main_line_replay.h"
#include "record/sgf/sgf_import.h"

namespace {

constexpr const char* kUsage =
    "usage: sgf2record [--board] FILE...\n"
    "Prints the record text each SGF file imports to (with more than one file, each after a line\n"
    "naming the file).\n"
    "  --board  prints the final position of the main line instead: one line a row, top row first,\n"
    "           X black, O white, . empty, then \"moves N\"\n";

void PrintBoard(const qz::SgfImportResult& result) {
  const qz::MainLineEnd end = qz::PlayMainLine(result.recordText, result.boardSize);
  for (const qz::TSingleLine& row : end.board) {
    std::string line;
    for (const std::uint8_t point : row) line += point == 1 ? 'X' : point == 2 ? 'O' : '.';
    std::cout << line << '\n';
  }
  std::cout << "moves " << end.moves << '\n';
}

void PrintRecordText(const qz::SgfImportResult& result) {
  if (!result.startText.empty()) std::cout << result.startText << '\n';
  std::cout << result.recordText << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (qz::AnswerHelp(argc, argv, kUsage)) return 0;
  bool board = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--board") {
      board = true;
    } else if (arg.starts_with("-") && arg != "-") {
      std::cerr << kUsage;
      return 2;
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  int status = 0;
  for (const std::string& file : files) {
    const qz::SgfImportResult result = qz::ImportSgfFile(file);
    if (!result.error.empty()) {
      std::cerr << file << ": " << result.error << '\n';
      status = 1;
      continue;
    }
    if (files.size() > 1) std::cout << file << ":\n";
    if (!board) {
      PrintRecordText(result);
      continue;
    }
    try {
      PrintBoard(result);
    } catch (const qz::RecordError& error) {
      std::cerr << file << ": " << error.what() << '\n';
      status = 1;
    }
  }
  return status;
}
