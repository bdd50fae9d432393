// qz_picture_generator: draws the board and stone pictures of the board view and packs them
// into the picture packages "boardPics.dat" and "qiziPics.dat", and the record chooser's preview
// board pictures "weiqi/board1.png" … "weiqi/board6.png".
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "record/package/package_format.h"
#include "tools/pictures/picture_packages.h"

namespace {

// The two command lines in the text carry the folder and file names as literals, so a change to
// the name constants in picture_packages.h has to be repeated here by hand.
constexpr const char* kUsage =
    "usage: qz_picture_generator --output-dir DIR [--pictures DIR]\n"
    "  writes DIR/boardPics.dat, DIR/qiziPics.dat and DIR/weiqi/board1.png … board6.png;\n"
    "  --pictures also writes every packed picture as a file, for looking at them\n";

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path output;
  fs::path pictures;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // An option counts only when another argument follows it: a trailing "--pictures" drops to the
    // usage text and exit status 2. Whatever follows is taken as the folder, even if it begins
    // with dashes.
    if ((option == "--output-dir" || option == "--pictures") && i + 1 < argc) {
      (option == "--output-dir" ? output : pictures) = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (output.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    using namespace qz::pictures;
    // Both sets are painted and encoded before any folder is created, so an encoding error here
    // leaves the output folder untouched.
    const std::vector<qz::TSingleRecord> boards = BoardPictureFiles();
    const std::vector<qz::TSingleRecord> stones = StonePictureFiles();
    fs::create_directories(output);
    qz::ReplaceFile(output / kBoardPackageName, qz::EncodePackage(boards, kPicturePackageVersion, {}));
    qz::ReplaceFile(output / kStonePackageName, qz::EncodePackage(stones, kPicturePackageVersion, {}));
    fs::create_directories(output / kPreviewPictureFolder);
    // These pictures are encoded only now, after both packages are written; an error here ends
    // with status 1 but leaves the packages in place.
    for (const qz::TSingleRecord& file : PreviewBoardPictureFiles())
      qz::ReplaceFile(output / kPreviewPictureFolder / file.FFileName, file.FData);
    if (!pictures.empty()) {
      fs::create_directories(pictures);
      // The sets can share one folder because board names are a number with ".jpg" and stone names
      // start with a colour word and end in ".png".
      for (const auto* files : {&boards, &stones})
        for (const qz::TSingleRecord& file : *files) qz::ReplaceFile(pictures / file.FFileName, file.FData);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qz_picture_generator: %s\n", e.what());
    return 1;
  }
  return 0;
}
