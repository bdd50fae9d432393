// board_render, run as a program: where it finds its picture packages.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>

#include "platform/tests/program_fixture.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

class BoardRender : public test::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Write("game.sgf", "(;GM[1]SZ[9]HA[2]AB[cc][gg];W[gc];B[cg];W[ee])");
  }

  // Runs the program from the test's own folder, which holds no picture packages.
  int Run(const std::string& arguments) {
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    const int status = RunProgram(QZ_BOARD_RENDER, arguments);
    fs::current_path(before);
    return status;
  }

  QImage Picture(const std::string& name) const { return QImage(QString::fromStdString((folder_ / name).string())); }
};

// Run from another folder, the program draws with the packages beside it, as when it is told
// that folder.
TEST_F(BoardRender, ReadsThePicturePackagesBesideItself) {
  const std::string beside = fs::path(QZ_BOARD_RENDER).parent_path().string();
  for (const std::string mode : {"", "--stone-package "}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(Run(mode + "--width 300 " + In("game.sgf") + " " + In("own.png")), 0) << err_;
    ASSERT_EQ(Run(mode + "--width 300 --pictures '" + beside + "' " + In("game.sgf") + " " + In("told.png")), 0) << err_;
    const QImage own = Picture("own.png");
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own, Picture("told.png"));
  }
}

// Without a picture package the program draws nothing and says which one is missing.
TEST_F(BoardRender, AMissingPicturePackageIsAnError) {
  fs::create_directory(folder_ / "no pictures");
  for (const std::string mode : {"", "--stone-package "}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Run(mode + "--pictures " + In("no pictures") + " " + In("game.sgf") + " " + In("board.png")), 1);
    EXPECT_NE(err_.find("the picture package " + (folder_ / "no pictures" / "boardPics.dat").string() + " is missing"),
              std::string::npos)
        << err_;
    EXPECT_FALSE(fs::exists(folder_ / "board.png"));
  }
}

}  // namespace
}  // namespace qz
