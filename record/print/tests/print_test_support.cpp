/*
 * Builds input for the print tests and makes results comparable. Print texts come either from
 * header fields and generated moves, or from an SGF game passed through a game record.
 * NumberDiagram turns a loaded board into text, and Run collects what a command prints.
 */
#include "record/print/tests/print_test_support.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/file_io.h"
#include "record/game/alias_qipu.h"
#include "record/tree/board_common.h"
#include "record/sgf/sgf_import.h"

namespace qz::test {

std::string PrintText(const PrintHeader& h, std::string_view moves) {
  // Fields are told apart by their position, so the order here matters and differs from that of
  // the struct.
  const std::array<std::string, 11> lines = {h.boardSize, h.date, h.white, h.black, h.place, h.match,
                                             "",          h.result, "1", "0", ""};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  text += moves;
  return text;
}

std::string AlternatingMoves(const std::vector<std::string>& points, int count) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    text += k % 2 == 0 ? "B[" : "W[";
    // The points are used in a circle; the list must not be empty when count is above 0, as its
    // size is the divisor.
    text += points[static_cast<std::size_t>(k) % points.size()];
    text += "];";
  }
  return text;
}

std::string PrintTextOfSgf(const std::filesystem::path& file, const PrintHeader& header, int& moves) {
  const SgfImportResult game = ImportSgfFile(file.string());
  if (!game.error.empty()) throw std::runtime_error(game.error);
  TAliasQipu record;
  record.BoardSize = game.boardSize;
  record.LoadFromString(game.recordText);
  // Set after loading, so header's texts are the ones written; its boardSize is not used, the
  // game's own size counts.
  record.MatchTime = header.date;
  record.WPlayer = header.white;
  record.BPlayer = header.black;
  record.MatchLocation = header.place;
  record.MatchName = header.match;
  record.MatchResult = header.result;
  moves = record.Count();
  return record.SaveToString();
}

std::string NumberDiagram(const TPrintBoard& board) {
  const int size = board.BoardSize();
  std::string text = "\n";
  for (int j = 1; j <= size; ++j) {
    for (int i = 1; i <= size; ++i) {
      // Rows are stored bottom up: on a board of 19, the top line reads row 19.
      const int v = board.Board[static_cast<std::size_t>(BoardArrayIndex(i, size - j + 1))];
      if (i > 1) text += ' ';
      // Positive values are hand numbers; of the negative setup stones, odd ones such as -1 are
      // black.
      text += v == 0 ? "." : v > 0 ? std::to_string(v) : (-v) % 2 != 0 ? "X" : "O";
    }
    text += '\n';
  }
  return text;
}

std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

}  // namespace qz::test
