// sgf2record, run as a program: record text, final positions, error texts and exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/file_io.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

class Sgf2Record : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("qz_sgf2record_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Black captures the white stone at B1 (SGF "ba"); the second branch must not count.
    ReplaceFile(folder_ / "capture.sgf",
                "(;GM[1]SZ[9]C[capture];B[aa];W[ba];C[note];B[ca](;W[ee];B[bb])(;W[hh]))");
    ReplaceFile(folder_ / "open.sgf", "(;B[aa];W[bb]");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the program with these arguments; its exit code, with stdout and stderr kept.
  int Run(const std::string& arguments) {
    const std::string command = std::string("'") + QZ_SGF2RECORD + "' " + arguments + " >'" +
                                (folder_ / "out").string() + "' 2>'" + (folder_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    out_ = ReadWholeFile(folder_ / "out");
    err_ = ReadWholeFile(folder_ / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string In(const std::string& name) const { return "'" + (folder_ / name).string() + "'"; }

  fs::path folder_;
  std::string out_;
  std::string err_;
};

TEST_F(Sgf2Record, PrintsTheRecordText) {
  ASSERT_EQ(Run(In("capture.sgf")), 0);
  EXPECT_EQ(out_, "B[AA]<C capture/C>;W[BA];B[CA]<C note/C><V W[HH]; /V>;W[EE];B[BB];\n");
  EXPECT_EQ(err_, "");
}

TEST_F(Sgf2Record, BoardShowsTheMainLinesFinalPosition) {
  ASSERT_EQ(Run("--board " + In("capture.sgf")), 0);
  EXPECT_EQ(out_, R"(X.X......
.X.......
.........
.........
....O....
.........
.........
.........
.........
moves 5
)");
}

TEST_F(Sgf2Record, FailuresGiveTheReadersErrorText) {
  EXPECT_EQ(Run(In("open.sgf")), 1);
  EXPECT_EQ(err_, (folder_ / "open.sgf").string() + ": Game tree did not close properly.\n");
  EXPECT_EQ(Run("--board " + In("missing.sgf") + " " + In("capture.sgf")), 1);
  EXPECT_EQ(err_, (folder_ / "missing.sgf").string() + ": can not find the File\n");
  // The other files are still printed, each under its name.
  EXPECT_EQ(out_.substr(0, out_.find('\n')), (folder_ / "capture.sgf").string() + ":");
  EXPECT_NE(out_.find("moves 5\n"), std::string::npos);

  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(Run("--bogus " + In("capture.sgf")), 2);
}

}  // namespace
}  // namespace qz
