// qz_exercise_library: writes a small exercise library for the record chooser:
// DIR/hwsy/homework.dat (a two-level textbook tree over two nested textbook packages with
// ".txt", ".prj" and ".file" lists) and DIR/hwsy/classify.dat (two root categories and the
// classification of every exercise).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "record/package/package_format.h"
#include "tools/exercise_library/exercise_library.h"

namespace {

constexpr const char* kUsage =
    "usage: qz_exercise_library --output-dir DIR\n"
    "  writes DIR/hwsy/homework.dat and DIR/hwsy/classify.dat; run the chooser with DIR as its\n"
    "  current folder\n";

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace qz::fixtures;
  if (argc != 3 || std::string(argv[1]) != "--output-dir") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    const fs::path folder = fs::path(argv[2]) / kLibraryFolder;
    fs::create_directories(folder);
    qz::ReplaceFile(folder / kHomeworkPackageName,
                    qz::EncodePackage(HomeworkPackageFiles(), kLibraryPackageVersion, {}));
    qz::ReplaceFile(folder / kClassifyPackageName,
                    qz::EncodePackage(ClassifyPackageFiles(), kLibraryPackageVersion, {}));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qz_exercise_library: %s\n", e.what());
    return 1;
  }
  return 0;
}
