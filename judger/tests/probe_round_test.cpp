// The probe's report of a judging round: the positions F1 to F10 of the reading notes built
// through the judging board's own influence square and builders, the JSON form, and the options
// of the program.
#include <gtest/gtest.h>

#include "judger/probe/analysis_position.h"
#include "judger/probe/probe_round.h"
#include "judger/tests/judging_round.h"
#include "platform/tests/program_fixture.h"

namespace qz {
namespace {
using test::NineLines;

// The round's objects of a position whose influence is the judging board's own: the report from
// "round" up to the counts.
std::string RoundObjects(const std::string& diagram) {
  auto position = ReadAnalysisDiagram(diagram);
  position->FillInfluence();
  const std::string report = DescribeRound(*position);
  return report.substr(0, report.find("influence\n"));
}

struct RoundCase {
  const char* name;
  std::string diagram;
  std::string expected;
};

// GNU Go 3.8's final_status (--chinese-rules, measured) is given for each; the verdicts here are
// the first ones, before the verdict passes, so an unclear pattern may still turn out either way.
const RoundCase kCornerCases[] = {
    // GNU Go: white alive.
    {"F1 two eyes", NineLines({".O.OX", "OOOOX", "XXXXX"}),
     "round\n"
     "verdict pattern 1 white dragons 1 stones 6 live LSLive eyes 2 semis 0\n"
     "verdict pattern 2 black dragons 1 stones 7 live LSLive eyes 2 semis 0\n"
     "group 1 index 1 patterns 2\ngroup 2 index 2 patterns 1\nlive 1 2\n"
     "counts black-stones 7 white-stones 6 black-closed 0 white-closed 2\n"},
    // GNU Go: white dead.
    {"F2 two-point eye", NineLines({"..OX", "OOOX", "XXXX"}),
     "round\n"
     "verdict pattern 1 white dragons 1 stones 4 live LSNotClear eyes 1 semis 0\n"
     "verdict pattern 2 black dragons 1 stones 6 live LSLive eyes 2 semis 0\n"
     "group 1 index 1 patterns 2\ngroup 2 index 2 patterns 1\nlive 2\n"
     "counts black-stones 6 white-stones 4 black-closed 0 white-closed 2\n"},
    // GNU Go: white alive (dragon_status critical, vital point B9).
    {"F3 straight three", NineLines({"...OX", "OOOOX", "XXXXX"}),
     "round\n"
     "verdict pattern 1 white dragons 1 stones 5 live LSLive eyes 2 semis 1\n"
     "verdict pattern 2 black dragons 1 stones 7 live LSLive eyes 2 semis 0\n"
     "group 1 index 1 patterns 2\ngroup 2 index 2 patterns 1\nlive 1 2\n"
     "counts black-stones 7 white-stones 5 black-closed 0 white-closed 3\n"},
    // GNU Go: white alive (critical, vital point A9).
    {"F4 bent three in the corner", NineLines({"..OX", ".OOX", "OOOX", "XXXX"}),
     "round\n"
     "verdict pattern 1 white dragons 1 stones 6 live LSLive eyes 2 semis 1\n"
     "verdict pattern 2 black dragons 1 stones 7 live LSLive eyes 2 semis 0\n"
     "group 1 index 1 patterns 2\ngroup 2 index 2 patterns 1\nlive 1 2\n"
     "counts black-stones 7 white-stones 6 black-closed 0 white-closed 3\n"},
    // GNU Go: white alive.
    {"F5 straight four", NineLines({"....OX", "OOOOOX", "XXXXXX"}),
     "round\n"
     "verdict pattern 1 white dragons 1 stones 6 live LSLive eyes 2 semis 0\n"
     "verdict pattern 2 black dragons 1 stones 8 live LSLive eyes 2 semis 0\n"
     "group 1 index 1 patterns 2\ngroup 2 index 2 patterns 1\nlive 1 2\n"
     "counts black-stones 8 white-stones 6 black-closed 0 white-closed 4\n"},
    // GNU Go: white dead.
    {"F6 squared four", NineLines({"..OX", "..OX", "OOOX", "XXXX"}),
     "round\n"
     "verdict pattern 1 white dragons 1 stones 5 live LSNotClear eyes 1 semis 0\n"
     "verdict pattern 2 black dragons 1 stones 7 live LSLive eyes 2 semis 0\n"
     "group 1 index 1 patterns 2\ngroup 2 index 2 patterns 1\nlive 2\n"
     "counts black-stones 7 white-stones 5 black-closed 0 white-closed 4\n"},
    // GNU Go: white alive (critical, vital point B9).
    {"F7 bulky five", NineLines({"...OX", "..OOX", "OOOOX", "XXXXX"}),
     "round\n"
     "verdict pattern 1 white dragons 1 stones 7 live LSLive eyes 2 semis 1\n"
     "verdict pattern 2 black dragons 1 stones 8 live LSLive eyes 2 semis 0\n"
     "group 1 index 1 patterns 2\ngroup 2 index 2 patterns 1\nlive 1 2\n"
     "counts black-stones 8 white-stones 7 black-closed 0 white-closed 5\n"},
    // GNU Go: both white groups dead. White's two dragons make one pattern: no group of its own.
    {"F8 false eye", NineLines({".O.OOX", "OOOXXX", "XXXX."}),
     "round\n"
     "verdict pattern 1 white dragons 2 stones 6 live LSNotClear eyes 1 semis 0\n"
     "verdict pattern 2 black dragons 1 stones 8 live LSLive eyes 2 semis 0\n"
     "group 1 index 2 patterns 1\nlive 2\n"
     "counts black-stones 8 white-stones 6 black-closed 0 white-closed 2\n"},
    // GNU Go: the inner black (B9) and white (D9, F9) groups seki, the outer black alive. The two
    // inner groups share C9 and twine.
    {"F9 seki", NineLines({".X.O.OX", "XXXOOOX", "OOOXXXX", "..OX", "..OX", "..OX", "..OX", "..OX", "..OX"}),
     "round\n"
     "verdict pattern 1 black dragons 1 stones 4 live LSNotClear eyes 1 semis 0\n"
     "verdict pattern 2 white dragons 1 stones 9 live LSLive eyes 2 semis 0\n"
     "verdict pattern 3 white dragons 1 stones 5 live LSNotClear eyes 1 semis 0\n"
     "verdict pattern 4 black dragons 1 stones 12 live LSLive eyes 2 semis 0\n"
     "group 1 index 1 patterns 3 2\ngroup 2 index 3 patterns 1 4\n"
     "group 3 index 2 patterns 1 4\ngroup 4 index 4 patterns 2 3\n"
     "twine 1 index 1 3 patterns 3 2 1 4\nlive 2 4\n"
     "counts black-stones 16 white-stones 14 black-closed 1 white-closed 13\n"},
    // GNU Go: black's inner group (C8) dead, white's B9/B8 and the outer white alive: a false seki.
    {"F10 false seki", NineLines({".O.XO", "XOXXO", "XXXOO", "OOOO."}),
     "round\n"
     "verdict pattern 1 black dragons 1 stones 7 live LSNotClear eyes 0 semis 0\n"
     "verdict pattern 2 white dragons 1 stones 8 live LSLive eyes 2 semis 0\n"
     "verdict pattern 3 white dragons 1 stones 2 live LSNotClear eyes 0 semis 0\n"
     "group 1 index 3 patterns 1\ngroup 2 index 1 patterns 3 2\ngroup 3 index 2 patterns 1\n"
     "twine 1 index 3 1 patterns 1 3 2\nlive 2\n"
     "counts black-stones 7 white-stones 10 black-closed 0 white-closed 0\n"},
};

TEST(ProbeRound, CornerPositionsThroughTheJudgingBoardsBuilders) {
  for (const RoundCase& c : kCornerCases) EXPECT_EQ(RoundObjects(c.diagram), c.expected) << c.name;
}

TEST(ProbeRound, PatternsNeedAreasInARound) {
  // The diagram's square has no area at all: the round builds dragons but no pattern.
  auto position = ReadAnalysisDiagram("X.\n.O\n");
  EXPECT_EQ(RoundJson(*position),
            "{\"size\":2,\"patterns\":[],\"groups\":[],\"twines\":[],\"live\":[],"
            "\"counts\":{\"blackStones\":1,\"whiteStones\":1,\"blackClosed\":0,\"whiteClosed\":0},"
            "\"influence\":[[9999,0],[0,-9999]],\"territory\":[[0,0],[0,0]],\"area\":[[0,0],[0,0]]}\n");
}

TEST(ProbeRound, JsonCarriesTheSameRound) {
  const std::string diagram = NineLines({".O.OX", "OOOOX", "XXXXX"});
  auto position = ReadAnalysisDiagram(diagram);
  position->FillInfluence();
  const std::string json = RoundJson(*position);
  EXPECT_TRUE(json.starts_with(
      "{\"size\":9,\"patterns\":[{\"number\":1,\"colour\":\"white\",\"dragons\":1,\"stones\":6,\"live\":\"LSLive\","
      "\"eyes\":2,\"semis\":0},{\"number\":2,\"colour\":\"black\",\"dragons\":1,\"stones\":7,\"live\":\"LSLive\","
      "\"eyes\":2,\"semis\":0}],\"groups\":[{\"index\":1,\"patterns\":[2]},{\"index\":2,\"patterns\":[1]}],"
      "\"twines\":[],\"live\":[1,2],"))
      << json;
  EXPECT_NE(json.find("\"territory\":[[2,0,2,0,0,1,1,1,1],[0,0,0,0,0,1,1,1,1],"), std::string::npos) << json;
}

class ProbeRoundProgram : public test::ProgramFixture {
 protected:
  int Run(const std::string& arguments) { return RunProgram(QZ_JUDGER_PROBE, arguments); }
};

TEST_F(ProbeRoundProgram, Options) {
  const std::string file = Write("f1.txt", NineLines({".O.OX", "OOOOX", "XXXXX"}));
  ASSERT_EQ(Run("--fill --round " + file), 0);
  EXPECT_NE(out_.find("\nround\nverdict pattern 1 white dragons 1 stones 6 live LSLive"), std::string::npos) << out_;
  EXPECT_NE(out_.find("\nterritory\n- O - O X + + + +\n"), std::string::npos) << out_;
  ASSERT_EQ(Run("--json --fill " + file), 0);
  EXPECT_TRUE(out_.starts_with("{\"size\":9,")) << out_;
  EXPECT_EQ(Run("--json --round " + file), 2);
  EXPECT_EQ(Run("--fill " + file + " " + file), 2);
  EXPECT_EQ(Run("--colour " + file), 2);
}

}  // namespace
}  // namespace qz
