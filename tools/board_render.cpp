// board_render [--width PX] [--move N] [--numbers] [--no-coordinates] [--stone-package]
//              [--pictures DIR] FILE OUT.png
// Renders a record file (.ctn) or an SGF file as the board view shows it, at the given width
// (default 600 pixels), on move N of the main line (default its last move), with move numbers
// when asked, into a PNG file for a person to look at. The board and stone pictures come from
// the picture packages in DIR (default: the program's own folder). With --stone-package the view
// draws as a host that opens the stone package does: at the resolution of the stone pictures
// of its cell's size bucket, scaled to the width. Exit status 1 when the file or a picture
// package cannot be read or the picture not written, 2 for bad usage.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <stdexcept>
#include <string_view>

#include "boardview/board_view.h"
#include "boardview/drawing/board_renderer.h"
#include "platform/program_help.h"
#include "tools/record_input.h"

namespace {

constexpr const char* kUsage =
    "usage: board_render [--width PX] [--move N] [--numbers] [--no-coordinates] [--stone-package] [--pictures DIR]"
    " FILE OUT.png\n"
    "Draws a record (.ctn) or SGF file as the board view shows it into a PNG file.\n"
    "  --width PX        the picture's width, 1 to 8192 (default 600)\n"
    "  --move N          the main line's move N (default its last move)\n"
    "  --numbers         move numbers on the stones\n"
    "  --no-coordinates  no coordinates around the board\n"
    "  --stone-package   the stones from the stone package's pictures of the cell's size\n"
    "  --pictures DIR    the picture packages in DIR (default: those beside the program)\n";

struct Options {
  qz::tools::DrawingArguments common;
  bool numbers = false;
  bool coordinates = true;
  bool stonePackage = false;
  std::string pictures;  // empty: the program's own folder
};

bool Parse(int argc, char** argv, Options& options) {
  constexpr int kMaxWidth = 8192;
  options.common.width = 600;
  return qz::tools::ParseDrawingArguments(
      argc, argv, kMaxWidth, 0, options.common, [&options](std::string_view option, const auto& value) {
        if (option == "--numbers") options.numbers = true;
        else if (option == "--no-coordinates") options.coordinates = false;
        else if (option == "--stone-package") options.stonePackage = true;
        else if (const char* folder = option == "--pictures" ? value() : nullptr) options.pictures = folder;
        else return false;
        return true;
      });
}

}  // namespace

int main(int argc, char** argv) {
  if (qz::AnswerHelp(argc, argv, kUsage)) return 0;
  Options options;
  if (!Parse(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  try {
    qz::TAliasQipu record;
    qz::vg_board::TvgWQBoard view(static_cast<float>(options.common.width), static_cast<float>(options.common.width));
    qz::drawing::BoardRenderer renderer(view);
    qz::SetPicturePackageFolder(options.pictures.empty() ? QCoreApplication::applicationDirPath().toStdString()
                                                         : options.pictures);
    // Without its pictures the view draws a bare board: no picture rather than a wrong one.
    const std::filesystem::path& folder = qz::PicturePackageFolder();
    for (const std::string_view name : {qz::kBoardPackageName, qz::kStonePackageName}) {
      std::error_code error;
      if (!std::filesystem::is_regular_file(folder / name, error))
        throw std::runtime_error("the picture package " + (folder / name).string() + " is missing");
    }
    view.DatMode = !options.stonePackage;
    view.SetShowCor(options.coordinates);
    const int size = qz::tools::LoadRecordOrSgf(options.common.input, record);
    view.SetBoardSize(size);
    if (options.stonePackage) {
      // The board picture is handed over, the stones come from the package's bucket pictures.
      view.DefineResMode = true;
      if (const auto boards = qz::OpenSharedPicturePackage(folder / qz::kBoardPackageName))
        if (const auto wood = boards->Picture(std::to_string(view.BoardValue) + ".jpg")) view.SetBoardBackgroud(*wood);
      view.SetDoubleBuffer(true);
      view.reLoadStone(folder / qz::kStonePackageName);
      renderer.Resize();
    }
    view.pu = &record;
    // A record just read may still stand on its starting position, which the top code keeps.
    view.GotoStep(-5);
    view.GotoStep(-1);
    // The move is made current in the record and the board shows it at once: each shown
    // position is played from the start, so stepping there move by move would cost the square
    // of the moves.
    const int total = record.GetTotalSteps();
    const int move = options.common.move < 0 ? total : std::clamp(options.common.move, 1, std::max(total, 1));
    if (record.GetCurrentStepNode(move)) view.GotoStep(0);  // code 0: no step, the current move shown
    view.SetWriteCount(options.numbers);
    renderer.BuildBoardBitmap();
    const QImage picture = renderer.Snapshot();
    if (picture.isNull() || !picture.save(QString::fromStdString(options.common.output), "PNG"))
      throw std::runtime_error("cannot write " + options.common.output);
  } catch (const std::exception& error) {
    std::cerr << options.common.input << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
