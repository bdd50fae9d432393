// The trial board: verdicts on a real pattern after a trial move, the group check, the simple
// check, the results, and the trial callbacks the judging board gives its patterns.
#include <gtest/gtest.h>

#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/trial/calc_board.h"
#include "judger/tests/analysis_fixture.h"
#include "judger/tests/judging_round.h"

namespace qz {
namespace {
using test::Board;
using test::NineLines;
using test::PatternPosition;

// White's straight four (alive) and two-point eye (not clear) in the corner, and the trial boards
// where white has filled one point of its eye space.
const std::string kStraightFour = NineLines({"....OX", "OOOOOX", "XXXXXX"});
const std::string kStraightFourFilled = NineLines({"O...OX", "OOOOOX", "XXXXXX"});
const std::string kTwoPointEye = NineLines({"..OX", "OOOX", "XXXX"});
const std::string kTwoPointEyeFilled = NineLines({"O.OX", "OOOX", "XXXX"});
// White's stone at (1,0) in atari, and the board after black captured it at (1,1).
const std::string kAtari = NineLines({"XO.X", "X..X", "XXXX"});
const std::string kCaptured = NineLines({"X..X", "XX.X", "XXXX"});

int TrialVerdict(const std::string& real, std::pair<int, int> stone, const std::string& trial) {
  auto position = PatternPosition(real);
  TcalcBoard calc(Board(trial));
  calc.DoTheJudge();
  return calc.CheckPattern(position->PatternAt(stone.first, stone.second));
}

TEST(TrialBoard, PatternVerdicts) {
  const struct {
    const char* name;
    const std::string& real;
    std::pair<int, int> stone;  // a stone of the real pattern
    const std::string& trial;
    int expected;
  } cases[] = {
      {"unchanged on the trial board, whatever its status", kStraightFour, {4, 0}, kStraightFour, 0},
      {"unchanged and not alive", kTwoPointEye, {2, 0}, kTwoPointEye, 0},
      {"grown and alive", kStraightFour, {4, 0}, kStraightFourFilled, 2},
      {"grown with the same unclear verdict", kTwoPointEye, {2, 0}, kTwoPointEyeFilled, 1},
      {"captured by the trial move", kAtari, {1, 0}, kCaptured, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(TrialVerdict(c.real, c.stone, c.trial), c.expected) << c.name;
}

TEST(TrialBoard, AGroupCheckStopsAtTheFirstPatternThatLives) {
  auto position = PatternPosition(kStraightFour);
  TLoosePattern* white = position->PatternAt(4, 0);
  TLoosePattern* black = position->PatternAt(5, 0);
  TcalcBoard calc(Board(kStraightFourFilled));
  calc.DoTheJudge();
  ASSERT_EQ(calc.CheckPattern(black), 0);  // unchanged
  TPatternGroup group;
  group.Patterns = {white, black};
  EXPECT_EQ(calc.CheckPattern(&group), 2);
  group.Patterns = {black, white};
  EXPECT_EQ(calc.CheckPattern(&group), 2);
  group.Patterns = {black};
  EXPECT_EQ(calc.CheckPattern(&group), 0);
  group.Patterns.clear();
  EXPECT_EQ(calc.CheckPattern(&group), 0);
}

TEST(TrialBoard, SimpleCheckAndResults) {
  auto position = PatternPosition(kStraightFour);
  TLoosePattern* white = position->PatternAt(4, 0);
  TcalcBoard calc(Board(kStraightFourFilled));
  calc.JustPatterns();
  int qi = -1;
  int eyes = -1;
  int semis = -1;
  // The trial pattern holds the real one: its straight three of liberties, two eyes, a half eye.
  EXPECT_EQ(calc.SimpleCheckPattern(white, qi, eyes, semis), 2);
  EXPECT_EQ(qi, 3);
  EXPECT_EQ(eyes, 2);
  EXPECT_EQ(semis, 1);

  auto atari = PatternPosition(kAtari);
  qi = eyes = semis = -1;
  EXPECT_EQ(calc.SimpleCheckPattern(atari->PatternAt(1, 0), qi, eyes, semis), 5);
  EXPECT_EQ(qi + eyes + semis, -3);  // left alone

  TcalcBoard judged(Board(NineLines({".O.OX", "OOOOX", "XXXXX"})));
  judged.DoTheJudge();
  EXPECT_EQ(judged.BlackResult(), 7);  // stones only: black's area is open
  EXPECT_EQ(judged.WhiteResult(), 6 + 2);
}

TEST(TrialBoard, AnEmptyBoardJudgesNothing) {
  TcalcBoard calc(TSqureBoard{});
  calc.DoTheJudge();
  EXPECT_EQ(calc.CurrentBoard(), nullptr);
  auto position = PatternPosition(kStraightFour);
  TLoosePattern* white = position->PatternAt(4, 0);
  EXPECT_EQ(calc.CheckPattern(white), 0);
  int qi = 7;
  int eyes = 7;
  int semis = 7;
  EXPECT_EQ(calc.SimpleCheckPattern(white, qi, eyes, semis), 0);
  EXPECT_EQ(calc.BlackResult(), 0);
  EXPECT_EQ(calc.WhiteResult(), 0);
}

TEST(TrialBoard, TheJudgingBoardGivesItsPatternsTheTrialBoard) {
  auto judge = test::JudgedRound(kStraightFour);
  TLoosePattern* white = nullptr;
  for (const auto& p : judge->LoosePatterns)
    if (p->Color() == 2) white = p.get();
  ASSERT_NE(white, nullptr);
  ASSERT_TRUE(white->OnTrialCheck);
  EXPECT_EQ(white->OnTrialCheck(white, Board(kStraightFourFilled)), 2);
  int qi = 0;
  int eyes = 0;
  int semis = 0;
  ASSERT_TRUE(white->OnTrialSimpleCheck);
  EXPECT_EQ(white->OnTrialSimpleCheck(white, Board(kStraightFourFilled), qi, eyes, semis), 2);
  EXPECT_EQ(qi, 3);
  // The real board is untouched by the trials.
  EXPECT_EQ(judge->Board(), Board(kStraightFour));
}

}  // namespace
}  // namespace qz
