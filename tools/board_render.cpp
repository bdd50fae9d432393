// board_render [--width PX] [--move N] [--numbers] [--no-coordinates] [--pictures DIR] FILE OUT.png
// Renders a record file (.ctn) or an SGF file as the board view shows it, at the given width
// (default 600 pixels), on move N of the main line (default its last move), with move numbers
// when asked, into a PNG file for a person to look at. The board and stone pictures come from
// the picture packages in DIR (default: the build's resources). Exit status 1 when the file
// cannot be read or the picture not written, 2 for bad usage.
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "boardview/board_view.h"
#include "boardview/drawing/board_renderer.h"
#include "platform/text.h"
#include "record/sgf/sgf_import.h"

namespace {

constexpr const char* kUsage =
    "usage: board_render [--width PX] [--move N] [--numbers] [--no-coordinates] [--pictures DIR] FILE OUT.png\n";

struct Options {
  int width = 600;
  int move = -1;  // -1: the last move
  bool numbers = false;
  bool coordinates = true;
  std::string pictures = QZ_RESOURCES_DIR;
  std::string input;
  std::string output;
};

bool ParseNumber(std::string_view text, int low, int high, int& value) {
  const std::optional<int> number = qz::ParseWholeInt(text);
  if (!number || *number < low || *number > high) return false;
  value = *number;
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  constexpr int kMaxWidth = 8192;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--width" && hasValue) {
      if (!ParseNumber(argv[++i], 1, kMaxWidth, options.width)) return false;
    } else if (arg == "--move" && hasValue) {
      if (!ParseNumber(argv[++i], 0, 100000, options.move)) return false;
    } else if (arg == "--pictures" && hasValue) {
      options.pictures = argv[++i];
    } else if (arg == "--numbers") {
      options.numbers = true;
    } else if (arg == "--no-coordinates") {
      options.coordinates = false;
    } else if (arg.starts_with("--")) {
      return false;
    } else if (options.input.empty()) {
      options.input = arg;
    } else if (options.output.empty()) {
      options.output = arg;
    } else {
      return false;
    }
  }
  return !options.input.empty() && !options.output.empty();
}

bool IsSgf(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return extension == ".sgf";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  try {
    qz::TAliasQipu record;
    qz::vg_board::TvgWQBoard view(static_cast<float>(options.width), static_cast<float>(options.width));
    qz::drawing::BoardRenderer renderer(view);
    qz::SetPicturePackageFolder(options.pictures);
    view.DatMode = true;
    view.SetShowCor(options.coordinates);
    std::string text;
    int size = 19;
    if (IsSgf(options.input)) {
      const qz::SgfImportResult imported = qz::ImportSgfFile(options.input);
      if (!imported.error.empty()) throw std::runtime_error(imported.error);
      text = imported.recordText;
      size = imported.boardSize;
    } else {
      record.LoadFromFile(options.input);
      size = record.BoardSize > 0 ? record.BoardSize : 19;
    }
    record.BoardSize = size;
    view.SetBoardSize(size);
    view.pu = &record;
    if (!text.empty()) view.LoadFromString(text);
    view.GotoStep(-1);
    const int move = options.move < 0 ? record.GetTotalSteps() : options.move;
    for (int i = 1; i < move; ++i) view.GotoStep(-3);
    view.SetWriteCount(options.numbers);
    renderer.BuildBoardBitmap();
    const QImage picture = renderer.Snapshot();
    if (picture.isNull() || !picture.save(QString::fromStdString(options.output), "PNG"))
      throw std::runtime_error("cannot write " + options.output);
  } catch (const std::exception& error) {
    std::cerr << options.input << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
