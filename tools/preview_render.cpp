// preview_render [--width PX] [--move N] RECORD OUT.png
// Draws a record file (.ctn and the other record files) or an SGF file as the record chooser's
// preview board shows a thumbnail: the chooser's settings (move numbers across the whole path,
// counted from 1 after the first move), at the given width (default 400 pixels), on move N of
// the main line (default its last move), into a PNG file for a person to look at. The board
// pictures are the ones installed beside this program. Exit status 1 when the file cannot be
// read or the picture not written, 2 for bad usage.
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editor/chooser/preview/preview_board.h"
#include "platform/program_help.h"
#include "tools/pictures/stone_picture.h"
#include "tools/record_input.h"

namespace {

constexpr const char* kUsage =
    "usage: preview_render [--width PX] [--move N] RECORD OUT.png\n"
    "Draws a record file or SGF file as the record chooser's thumbnails show it into a PNG file.\n"
    "  --width PX  the picture's width, 1 to 4096 (default 400)\n"
    "  --move N    the main line's move N (default its last move)\n";
constexpr int kStoneSide = 128;
constexpr int kToLineStart = -4;  // step codes of the record
constexpr int kForward = -3;
constexpr int kToLineEnd = -5;

}  // namespace

int main(int argc, char** argv) {
  if (qz::AnswerHelp(argc, argv, kUsage)) return 0;
  constexpr int kMaxWidth = 4096;
  qz::tools::DrawingArguments options;
  options.width = 400;
  if (!qz::tools::ParseDrawingArguments(argc, argv, kMaxWidth, 1, options)) {
    std::cerr << kUsage;
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  try {
    using qz::pictures::StoneColour;
    const qz::pictures::StoneStyle& style = qz::pictures::StoneStyles()[2];
    const QImage black = qz::pictures::PaintStone(style, StoneColour::Black, kStoneSide);
    const QImage white = qz::pictures::PaintStone(style, StoneColour::White, kStoneSide);

    qz::TAliasQipu record;
    qz::vg_boards_fordead::TvgWQBoard board({{}, [](const std::string& message) { std::cerr << message << '\n'; }, {}});
    board.SetShowCor(true);
    board.SetQiBuffer(&white, &black);
    board.Clear();
    const int size = qz::tools::LoadRecordOrSgf(options.input, record);
    board.SetBoardSize(size);
    board.pu = &record;
    board.SetControlSize(static_cast<float>(options.width), static_cast<float>(options.width));
    board.SetWriteCount(true);
    board.SetContinueCount(true);
    board.CountStart = 1;
    board.GotoStep(kToLineStart);
    if (options.move < 0) board.GotoStep(kToLineEnd);
    for (int i = 1; i < options.move; ++i) board.GotoStep(kForward);
    const QImage& picture = board.BoardBackGround();
    if (picture.isNull() || !picture.save(QString::fromStdString(options.output), "PNG"))
      throw std::runtime_error("cannot write " + options.output);
  } catch (const std::exception& error) {
    std::cerr << options.input << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
