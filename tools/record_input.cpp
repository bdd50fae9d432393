/*
 * Reads the drawing tools' command line and loads the file it names into a record.
 * ParseDrawingArguments prints nothing on bad input and returns false, leaving the usage text to
 * its caller; values read before the failure stay in the arguments. LoadRecordOrSgf throws on an
 * SGF import error, but a cut reported while loading is only printed and the board size is still
 * returned.
 */
#include "tools/record_input.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "platform/text.h"
#include "platform/file_io.h"
#include "record/sgf/sgf_import.h"

namespace qz::tools {
namespace {

bool IsSgf(const std::string& file) { return LowerExtension(file) == ".sgf"; }

// Writes value only on success, so a rejected number leaves the caller's default standing.
bool ParseNumberInRange(std::string_view text, int low, int high, int& value) {
  const std::optional<int> number = ParseWholeInt(text);
  if (!number || *number < low || *number > high) return false;
  value = *number;
  return true;
}

}  // namespace

bool ParseDrawingArguments(int argc, char** argv, int maxWidth, int firstMove, DrawingArguments& arguments,
                           const OwnOption& own) {
  constexpr int kLastMove = 100000;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--width" && hasValue) {
      if (!ParseNumberInRange(argv[++i], 1, maxWidth, arguments.width)) return false;
    } else if (arg == "--move" && hasValue) {
      if (!ParseNumberInRange(argv[++i], firstMove, kLastMove, arguments.move)) return false;
    } else if (arg.starts_with("--")) {
      // Fetching the value advances the loop's own index, so it is not read again as a file name.
      // A trailing "--width" or "--move" without a value also arrives here.
      const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
      if (!own || !own(arg, value)) return false;
    } else if (arguments.input.empty()) {
      arguments.input = arg;
    } else if (arguments.output.empty()) {
      arguments.output = arg;
    } else {
      return false;
    }
  }
  return !arguments.input.empty() && !arguments.output.empty();
}

int LoadRecordOrSgf(const std::string& file, TAliasQipu& record) {
  constexpr int kUsualSize = 19;
  if (IsSgf(file)) {
    const SgfImportResult imported = ImportSgfFile(file);
    if (!imported.error.empty()) throw std::runtime_error(imported.error);
    record.BoardSize = imported.boardSize;
    if (const auto cut = record.LoadFromString(imported.recordText)) std::cerr << file << ": " << cut->message << '\n';
    return imported.boardSize;
  }
  if (const auto cut = record.LoadFromFile(file)) std::cerr << file << ": " << cut->message << '\n';
  // Zero or a negative size counts as not given.
  if (record.BoardSize <= 0) record.BoardSize = kUsualSize;
  return record.BoardSize;
}

}  // namespace qz::tools
