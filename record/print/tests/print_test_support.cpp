#include "record/print/tests/print_test_support.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "platform/file_io.h"
#include "record/board_common.h"

namespace qz::test {

std::string PrintText(const PrintHeader& h, std::string_view moves) {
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
    text += points[static_cast<std::size_t>(k) % points.size()];
    text += "];";
  }
  return text;
}

std::string SgfMainLine(const std::filesystem::path& file) {
  const std::string sgf = ReadWholeFile(file);
  static const std::regex move(R"(;\s*([BW])\[([a-t]{0,2})\])");
  std::string text;
  for (auto it = std::sregex_iterator(sgf.begin(), sgf.end(), move); it != std::sregex_iterator(); ++it) {
    const std::string colour = (*it)[1];
    const std::string point = (*it)[2];
    text += colour + "[";
    if (point.size() != 2 || point == "tt") {
      text += "WW";
    } else {
      text += BoardIndexToLetter(point[0] - 'a' + 1) + BoardIndexToLetter(point[1] - 'a' + 1);
    }
    text += "];";
  }
  return text;
}

std::string NumberDiagram(const TPrintBoard& board) {
  const int size = board.BoardSize();
  std::string text = "\n";
  for (int j = 1; j <= size; ++j) {
    for (int i = 1; i <= size; ++i) {
      const int v = board.Board[static_cast<std::size_t>(BoardArrayIndex(i, size - j + 1))];
      if (i > 1) text += ' ';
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

std::filesystem::path SharedData() {
  namespace fs = std::filesystem;
  if (const char* data = std::getenv("QZ_SHARED_DATA"); data != nullptr && fs::is_directory(data)) return data;
  // A checkout in a work tree sits deeper than the main one: look upwards for shared/data.
  const char* source = std::getenv("QZ_SOURCE_DIR");
  for (fs::path dir = fs::absolute(source ? source : "."); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "shared" / "data")) return dir / "shared" / "data";
    if (dir == dir.parent_path()) break;
  }
  return "shared/data";
}

std::filesystem::path TestFolder(std::string_view name) {
  const auto folder = std::filesystem::temp_directory_path() / ("qz_print_" + std::string(name));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace qz::test
