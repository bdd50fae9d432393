// sgf2record, run as a program: record text, final positions, error texts and exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_io.h"
#include "platform/tests/program_fixture.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

class Sgf2Record : public test::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Black captures the white stone at B1 (SGF "ba"); the second branch must not count.
    Write("capture.sgf", "(;GM[1]SZ[9]C[capture];B[aa];W[ba];C[note];B[ca](;W[ee];B[bb])(;W[hh]))");
    Write("open.sgf", "(;B[aa];W[bb]");
    // Two handicap stones, then two moves and a pass.
    Write("handicap.sgf", "(;SZ[5]HA[2]AB[bb][dd];W[cc];B[bd];W[])");
    // A lone setup stone, then two moves.
    Write("lone.sgf", "(;SZ[9]AW[bb];B[aa];W[cc])");
    // Cut off inside a value, on the first line and on the third.
    Write("cut.sgf", "(;GM[1]SZ[9];B[aa];W[bb]C[cut");
    Write("cut3.sgf", "(;GM[1]SZ[9]\n;B[aa]\n;W[bb]C[cut");
  }

  int Run(const std::string& arguments) { return RunProgram(QZ_SGF2RECORD, arguments); }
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

TEST_F(Sgf2Record, BoardCountsMovesNotTheSetupNode) {
  ASSERT_EQ(Run("--board " + In("handicap.sgf")), 0);
  EXPECT_EQ(out_, R"(.....
.X...
..O..
.X.X.
.....
moves 3
)");
}

TEST_F(Sgf2Record, ALoneSetupStoneIsNoMove) {
  ASSERT_EQ(Run(In("lone.sgf")), 0);
  EXPECT_EQ(out_, "W[BBWBB];B[AA];W[CC];\n");
  ASSERT_EQ(Run("--board " + In("lone.sgf")), 0);
  EXPECT_EQ(out_, R"(X........
.O.......
..O......
.........
.........
.........
.........
.........
.........
moves 2
)");
}

TEST_F(Sgf2Record, FailuresGiveTheReadersErrorText) {
  // Lines count from 1.
  EXPECT_EQ(Run(In("cut.sgf")), 1);
  EXPECT_EQ(err_, (folder_ / "cut.sgf").string() + ": value left open @line:1, position:29\n");
  EXPECT_EQ(Run(In("cut3.sgf")), 1);
  EXPECT_EQ(err_, (folder_ / "cut3.sgf").string() + ": value left open @line:3, position:31\n");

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
