// Where the editor finds the exercise library: the current folder first, then beside the
// program, then the installed data folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "editor/chooser/frame/library_location.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders first, since an ofstream makes no folders and would fail
// without raising an error. The content "x" is arbitrary.
void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// Each case builds its own temporary tree, puts the file in the chosen places and looks it up with
// the work folder as current folder.
TEST(LibraryLocation, CurrentFolderThenProgramThenInstalledData) {
  struct Case {
    const char* name;
    bool inCurrent;
    bool besideProgram;
    bool inData;
    const char* expected;  // "current", "program" or "data"
  };
  // Each row drops the place that won in the row before, so the order is proved step by step; with
  // no file at all, the current folder's path is still expected.
  const Case cases[] = {
      {"everywhere: the current folder wins", true, true, true, "current"},
      {"beside the program", false, true, true, "program"},
      {"installed data only", false, false, true, "data"},
      {"nowhere: the current folder's path", false, false, false, "current"},
  };
  const fs::path saved = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir root;
    const fs::path base = root.path().toStdString();
    const fs::path current = base / "work";
    // The program and its data where the install puts them.
    const fs::path program = base / "prefix" / QZ_LUMORA_DIR;
    const fs::path data = base / "prefix" / QZ_LUMORA_DATA_DIR;
    // This folder must exist even when the case puts no file in it, because fs::current_path
    // throws on a missing folder.
    fs::create_directories(current);
    fs::create_directories(program);
    const fs::path relative = fs::path("hwsy") / "homework.dat";
    if (c.inCurrent) Touch(current / relative);
    if (c.besideProgram) Touch(program / relative);
    if (c.inData) Touch(data / relative);
    fs::current_path(current);
    const fs::path found = LocateLibraryFile(relative, program);
    // Restored before root goes out of scope, so the process no longer stands in the folder being
    // removed.
    fs::current_path(saved);
    const fs::path want = std::string(c.expected) == "current" ? current / relative
                          : std::string(c.expected) == "program" ? program / relative
                                                                 : data / relative;
    // Both sides are normalised, so another spelling of the same path still matches; the weak form
    // also accepts the file that does not exist in the last case.
    EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(want));
  }
  EXPECT_EQ(LocateLibraryFile("/opt/lib/homework.dat", "/usr/bin"), fs::path("/opt/lib/homework.dat"));
}

}  // namespace
}  // namespace qz
