#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "record/game/alias_qipu.h"

// What the drawing tools (board_render, preview_render) share: their number options and the
// record files they read.
namespace qz::tools {

// The arguments both drawing tools take: --width PX, --move N and the two file names.
struct DrawingArguments {
  int width = 0;
  int move = -1;  // -1: the last move of the main line
  std::string input;
  std::string output;
};

// A tool's own option: given the option and a function that takes the argument after it (null
// when there is none), true when the option was one of the tool's and well formed.
using OwnOption = std::function<bool(std::string_view option, const std::function<const char*()>& value)>;

// Reads the command line: --width (1..maxWidth), --move (firstMove..100000), the input and
// output file names, and every other "--" option through own. False for a bad number, an option
// neither knows, or a missing or third file name.
[[nodiscard]] bool ParseDrawingArguments(int argc, char** argv, int maxWidth, int firstMove,
                                         DrawingArguments& arguments, const OwnOption& own = {});

// Loads a record file, or an SGF file (by its .sgf extension), into record with its board size
// set; returns that size (19 for a record file that names none). std::runtime_error when the
// file cannot be read; a record file cut short by damage is told on standard error and what was
// read before the damage is kept.
int LoadRecordOrSgf(const std::string& file, TAliasQipu& record);

}  // namespace qz::tools
