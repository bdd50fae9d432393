// The probe: diagrams read into positions, the text it writes, and the program's exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "judger/judge_error.h"
#include "judger/probe/analysis_position.h"
#include "judger/probe/probe_report.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "platform/tests/program_fixture.h"

namespace qz {
namespace {
namespace fs = std::filesystem;

// White's corner group with one eye and little room beside a black group whose eye is a point on
// the first row; '-' marks a small open white region around the lone white stone.
constexpr const char* kPosition = R"(
    O . O X + X .
    O O O X X X .
    X X X . . . .
    . . . . . . .
    . . . - - O .
    . . . . . . .
    . . . . . . .)";

// Dragons, areas and patterns refer to each other by number, so a change in the order they are
// found alters many lines. Pattern 2 joins dragons 2 and 3 through the link at (3,2): their 4 and
// 6 liberties both include that point, which leaves 4 + 6 - 1 = 9. Area 2 has 5 open points, the
// empty neighbours (3,3), (4,3), (2,4), (3,5) and (4,5) of its two points; the stone at (5,4) does
// not count.
constexpr const char* kReport =
    "board 7\n"
    "dragon 1 white stones 5 qi 1 shape TSQ5 areas 1 at (0,0)(0,1)(1,1)(2,1)(2,0)\n"
    "dragon 2 black stones 3 qi 4 shape TSZ3 areas - at (0,2)(1,2)(2,2)\n"
    "dragon 3 black stones 5 qi 6 shape TSQ5 areas 3 at (3,0)(3,1)(4,1)(5,1)(5,0)\n"
    "dragon 4 white stones 1 qi 4 shape TS1 areas 2 at (5,4)\n"
    "area 1 white points 1 closed open-points 0 parents 1 eye ESOne at (1,0)\n"
    "area 2 white points 2 open open-points 5 parents 4 eye ESNone at (3,4)(4,4)\n"
    "area 3 black points 1 closed open-points 0 parents 3 eye ESOne at (4,0)\n"
    "cluster 1\n"
    "cluster 2 3\n"
    "cluster 4\n"
    "pattern 1 white dragons 1 stones 5 qi 1 live LSNotClear eyes 1 semis 0 fakes 0 areas 1 actual-qi 1 routes 0 "
    "liberties (1,0)\n"
    "shape pattern 1 TSB6 lives yes eye-space TSB6 wrapped yes closed no\n"
    "race pattern 1 can-kill-others no joins-gain-nothing 0 route-out no false-tiger-mouth no\n"
    "pattern 2 black dragons 2 3 stones 8 qi 9 live LSNotClear eyes 1 semis 0 fakes 0 areas 3 actual-qi 9 routes 1 "
    "liberties (0,3)(1,3)(3,2)(2,3)(4,0)(4,2)(6,1)(5,2)(6,0)\n"
    "link 3,2 pattern 2 level 1 dragons 2 3\n"
    "shape pattern 2 TSNOTDefined lives yes eye-space TSNOTDefined wrapped yes closed no\n"
    "race pattern 2 can-kill-others yes joins-gain-nothing 0 route-out no false-tiger-mouth no\n"
    "pattern 3 white dragons 4 stones 1 qi 4 live LSNotClear eyes 0 semis 0 fakes 0 areas 2 actual-qi 4 routes 0 "
    "liberties (4,4)(6,4)(5,3)(5,5)\n"
    "shape pattern 3 TSNOTDefined lives yes eye-space TSZ3 wrapped yes closed yes\n"
    "race pattern 3 can-kill-others no joins-gain-nothing 0 route-out no false-tiger-mouth no\n";

TEST(JudgerProbe, DescribesDragonsAreasClustersAndPatterns) {
  const auto position = ReadAnalysisDiagram(kPosition);
  // The whole text is compared, so a change of wording, order or spacing in the report needs a
  // matching change in kReport, which the program tests use as well.
  EXPECT_EQ(DescribeAnalysis(*position), kReport);
}

TEST(JudgerProbe, AFalseEyeShowsItsCutter) {
  // White's eye at C9 (2,0) has two parents and black's stone on D8 (3,1) on its diagonal.
  const auto position = ReadAnalysisDiagram(R"(
      . O . O O X . . .
      O O O X X X . . .
      X X X X . . . . .
      . . . . . . . . .
      . . . . . . . . O
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)");
  const std::string report = DescribeAnalysis(*position);
  // Parents 1 and 3 are white's chains (1,0)(0,1)(1,1)(2,1) and (3,0)(4,0). They touch only
  // diagonally, and with black on (3,1) the eye point (2,0) is their one remaining joint. The
  // newline in the searched text makes sure that nothing follows the point list.
  EXPECT_NE(report.find("area 2 white points 1 closed open-points 0 parents 1 3 eye ESFake fake (3,1) at (2,0)\n"),
            std::string::npos)
      << report;
}

TEST(JudgerProbe, DiagramInfluence) {
  const auto position = ReadAnalysisDiagram(R"(
      . X . . .
      X X . - .
      . . + . O
      . . . . .
      . . . . .)");
  // Stops the test on a wrong size, before the fixed indexes below are used. Those are
  // [row][column], so the '-' in column 3 of row 1 is [1][3]. Both marks lie in the same open
  // space as [4][4], which shows that a mark overrides the 0 of a region touching both colours.
  ASSERT_EQ(position->Board().size(), 5u);
  EXPECT_EQ(position->Influence[0][0], 50);     // walled in by black alone
  EXPECT_EQ(position->Influence[0][1], 9999);   // a black stone
  EXPECT_EQ(position->Influence[2][4], -9999);  // a white stone
  EXPECT_EQ(position->Influence[1][3], -50);    // marked for white
  EXPECT_EQ(position->Influence[2][2], 50);     // marked for black
  EXPECT_EQ(position->Influence[4][4], 0);      // bordered by both colours
}

TEST(JudgerProbe, ADiagramMayStartWithAByteOrderMark) {
  const auto position = ReadAnalysisDiagram("\xEF\xBB\xBFX.\n.O\n");
  EXPECT_EQ(position->Board(), (TSqureBoard{{1, 0}, {0, 2}}));
}

TEST(JudgerProbe, TheMessageNamesAWholeCharacter) {
  // A complete character is quoted as it stands, while broken sequences and the zero byte are
  // written in hex, so the message stays valid UTF-8 whatever the diagram holds. The last case
  // shows that just one leading byte order mark is skipped; a second one is refused like other
  // characters.
  const struct {
    // A std::string, not a char pointer, because one case holds a zero byte; its explicit length
    // of 5 covers X, the zero, the newline and two dots.
    std::string diagram;
    std::string message;
  } cases[] = {
      {"X.\n.Z", "Line 2 of the diagram holds 'Z'; use X, O, ., + and -"},
      {"X\xE9\xBB\x91\n..", "Line 1 of the diagram holds '\xE9\xBB\x91'; use X, O, ., + and -"},  // 黑
      {"X\xFF\n..", "Line 1 of the diagram holds the bytes FF; use X, O, ., + and -"},
      {"X\xE9\xBB\n..", "Line 1 of the diagram holds the bytes E9 BB; use X, O, ., + and -"},  // cut short
      {std::string("X\0\n..", 5), "Line 1 of the diagram holds the bytes 00; use X, O, ., + and -"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFX", "Line 1 of the diagram holds '\xEF\xBB\xBF'; use X, O, ., + and -"},
  };
  for (const auto& c : cases) {
    try {
      static_cast<void>(ReadAnalysisDiagram(c.diagram));
      // Reached only when the diagram was accepted without an exception.
      ADD_FAILURE() << "accepted: " << c.diagram;
    } catch (const JudgeError& error) {
      EXPECT_EQ(error.what(), c.message);
      EXPECT_TRUE(IsValidUtf8(error.what())) << error.what();
    }
  }
}

TEST(JudgerProbe, BadDiagramsAreRefused) {
  EXPECT_THROW(static_cast<void>(ReadAnalysisDiagram("")), JudgeError);
  EXPECT_THROW(static_cast<void>(ReadAnalysisDiagram("X.\n.")), JudgeError);
  EXPECT_THROW(static_cast<void>(ReadAnalysisDiagram("X.\n.Z")), JudgeError);
  std::string big;
  // 22 full rows of 22 points: the shape is regular, so the size alone is the reason for refusal.
  for (int i = 0; i < 22; ++i) big += std::string(22, '.') + "\n";
  EXPECT_THROW(static_cast<void>(ReadAnalysisDiagram(big)), JudgeError);
  // Spaces, carriage returns and blank lines are tolerated, so this counts as a regular board of
  // two rows.
  EXPECT_NO_THROW(static_cast<void>(ReadAnalysisDiagram(" X . \r\n\n . O\r\n")));
  // The constructor checks its input too: two board rows do not go with a single influence row.
  EXPECT_THROW(TAnalysisPosition(TSqureBoard{{0, 1}, {2, 0}}, TSqureSmallInt{{0, 0}}), JudgeError);
}

class JudgerProbeProgram : public test::ProgramFixture {
 protected:
  // Returns the exit code; the output and error text of the run are then in out_ and err_.
  int Run(const std::string& arguments) { return RunProgram(QZ_JUDGER_PROBE, arguments); }
};

TEST_F(JudgerProbeProgram, ReadsAFileOrStandardInput) {
  const std::string file = Write("position.txt", kPosition);
  ASSERT_EQ(Run(file), 0);
  EXPECT_EQ(out_, kReport);
  EXPECT_EQ(err_, "");
  // A lone - makes the program read standard input, which the shell's < fills from the same file.
  // The report must come out identical, and out_ must hold this run's text alone.
  ASSERT_EQ(Run("- <" + file), 0);
  EXPECT_EQ(out_, kReport);
}

TEST_F(JudgerProbeProgram, ErrorsAndUsage) {
  // Exit code 1 means that the input was refused or could not be read, 2 that the command line was
  // wrong. On failure standard output stays empty and the message goes to standard error behind
  // the program's name.
  EXPECT_EQ(Run(Write("bad.txt", "X.\n.Z\n")), 1);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_, "judger_probe: Line 2 of the diagram holds 'Z'; use X, O, ., + and -\n");
  // The quotes keep the path one argument for the shell even if the folder's name has spaces.
  EXPECT_EQ(Run("'" + (folder_ / "missing.txt").string() + "'"), 1);
  EXPECT_TRUE(err_.starts_with("judger_probe: ")) << err_;
  EXPECT_EQ(Run("--judge"), 2);
  EXPECT_EQ(Run("a b"), 2);
}

}  // namespace
}  // namespace qz
