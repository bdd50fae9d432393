// Capture races of a loose pattern: trial captures judged on a stand-in trial board, the near
// patterns it can kill, the joins of short-of-liberty dragons, and their edge cases; the clear-cut
// races beside GNU Go.
#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/patterns/pattern_predicates.h"
#include "judger/tests/analysis_fixture.h"
#include "judger/tests/gnugo_status.h"
#include "judger/tests/trial_stand_in.h"

namespace qz {
namespace {

using test::PatternPosition;
using test::WireTrials;
using enum TLiveStatus;

// A yes-or-no test of the pattern at a stone of a diagram, and the answer expected.
struct PatternRow {
  const char* name;
  const char* diagram;
  std::pair<int, int> stone;
  bool expected;
};

void ExpectForPatterns(bool (TLoosePattern::*test)(), std::initializer_list<PatternRow> rows) {
  for (const PatternRow& r : rows) {
    auto position = PatternPosition(r.diagram);
    EXPECT_EQ((position->PatternAt(r.stone.first, r.stone.second)->*test)(), r.expected) << r.name;
  }
}

// White's corner group: one eye at (0,0) and black's stone at (2,0) in atari inside its space.
constexpr const char* kCaptureThenLive = R"(
    . O X . O X . . .
    O O O O O X . . .
    X X X X X X . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .)";

TEST(PatternRaces, CaptureThenLive) {
  auto position = PatternPosition(kCaptureThenLive);
  TLoosePattern& white = *position->PatternAt(1, 0);
  WireTrials(white);
  EXPECT_EQ(white.Live(), LSNotClear);  // one eye before the capture
  EXPECT_TRUE(white.EatingDragonAndMakeSelfLive(nullptr));
  EXPECT_TRUE(white.EatingDragonAndMakeSelfLive(position->PatternAt(2, 0)));
  EXPECT_FALSE(white.EatingDragonAndMakeSelfLive(position->PatternAt(5, 0)));  // the wall has none in atari
  int st = -1;
  EXPECT_TRUE(white.EatingDragonAndLinkOutSide(st));
  EXPECT_EQ(st, 2);
  int eyes = -1;
  int semis = -1;
  int qi = -1;
  EXPECT_TRUE(white.EatingDragonAndReturnData(eyes, semis, qi, nullptr));
  EXPECT_EQ(eyes, 2);
  EXPECT_EQ(semis, 0);
  EXPECT_EQ(qi, 2);  // the two eyes
  EXPECT_FALSE(white.EatingDragonAndReturnData(eyes, semis, qi, position->PatternAt(2, 0)));  // its only near atari
  EXPECT_EQ(eyes, 0);
  // With one eye, taking the stone is safe: the stone's one-stone pattern is marked dead.
  EXPECT_TRUE(white.KillDragonAndMakeSelfLive());
  EXPECT_EQ(position->PatternAt(2, 0)->Live(), LSDead);
}

// Black's stone inside white's group: two liberties to white's three (one of them white's eye), so
// black loses the race by one liberty.
constexpr const char* kLostByOne = R"(
    . O . X . O X . .
    O O O O O O X . .
    X X X X X X X . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .)";

TEST(PatternRaces, CanKillOthers) {
  ExpectForPatterns(&TLoosePattern::CanKillOthers, {
      // Black's stone in atari inside white's space: not clear, with fewer liberties.
      {"a near pattern short of liberties", kCaptureThenLive, {1, 0}, true},
      // Black's wall lives; black's stone has one liberty to white's two but only as a near
      // pattern of white: black cannot kill white's group, which has more.
      {"the stone against the group", kCaptureThenLive, {2, 0}, false},
      {"the race won by one liberty", kLostByOne, {1, 0}, true},
      {"the race lost by one liberty", kLostByOne, {3, 0}, false},
      // Black's two living groups around white's column.
      {"near patterns that live",
       R"(. X O . X . .
          . X O . X . .
          . X O . X . .
          X X O . X . .
          O O O X X . .
          X X X X . . .
          . . . . . . .)",
       {2, 0}, false},
      // A lone stone has no near pattern.
      {"no near pattern",
       R"(. . . . .
          . . . . .
          . . O . .
          . . . . .
          . . . . .)",
       {2, 2}, false},
  });
}

TEST(PatternRaces, RacesBesideGnuGo) {
  const std::string gnugo = test::FindGnuGo();
  if (gnugo.empty()) GTEST_SKIP() << "GNU Go is not installed";
  test::GtpEngine engine(gnugo, {"--mode", "gtp", "--chinese-rules", "--level", "0"}, std::chrono::seconds(60));
  // White captures and lives, so GNU Go calls white alive and black's stone dead.
  EXPECT_EQ(test::GnuGoStatus(engine, kCaptureThenLive, {1, 0}), "alive");
  EXPECT_EQ(test::GnuGoStatus(engine, kCaptureThenLive, {2, 0}), "dead");
  // Black's stone loses its race by one liberty.
  EXPECT_EQ(test::GnuGoStatus(engine, kLostByOne, {1, 0}), "alive");
  EXPECT_EQ(test::GnuGoStatus(engine, kLostByOne, {3, 0}), "dead");
}

// Two-liberty dragons of white's pattern and the liberties they share.
TEST(PatternRaces, JoiningTwoLibertyDragons) {
  const struct {
    const char* name;
    const char* diagram;
    std::pair<int, int> first;
    std::pair<int, int> second;
    int expected;
  } rows[] = {
      // One shared liberty; joined there the three stones keep two liberties.
      {"one shared liberty, two after the join",
       R"(. X X X .
          X O . O X
          . . X . .
          . . . . .
          . . . . .)",
       {1, 1}, {3, 1}, 1},
      // Two shared liberties, and either join leaves two.
      {"two shared liberties",
       R"(. X . . .
          X O . X .
          . . O X .
          . X X . .
          . . . . .)",
       {1, 1}, {2, 2}, 2},
      // Two shared liberties, and the join on the first leaves one.
      {"a join that leaves one",
       R"(. X X . .
          X O . X .
          . . O X .
          . X X . .
          . . . . .)",
       {1, 1}, {2, 2}, 3},
      // Three liberties for one of them: not such a pair.
      {"a dragon of three liberties",
       R"(. . . . .
          X O . O X
          . . X X .
          . . . . .
          . . . . .)",
       {1, 1}, {3, 1}, 0},
  };
  for (const auto& r : rows) {
    auto position = PatternPosition(r.diagram);
    TDragon* d1 = position->DragonAt(r.first.first, r.first.second);
    TDragon* d2 = position->DragonAt(r.second.first, r.second.second);
    auto p = test::PatternOf(*position, {d1, d2});
    EXPECT_EQ(p->CheckTwoDragonAfterConnectNoIncreaseQi(d1, d2), r.expected) << r.name;
    int points = -1;
    int before = -1;
    int after = -1;
    EXPECT_EQ(p->StepInThenCanNotGo(points, before, after), r.expected >= 1) << r.name;
    EXPECT_EQ(points, r.expected >= 1 ? 1 : 0) << r.name;
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
  }
}

TEST(PatternRaces, EdgeCases) {
  auto lone = PatternPosition(R"(
      . . . . .
      . . . . .
      . . O . .
      . . . . .
      . . . . .)");
  TLoosePattern& stone = *lone->PatternAt(2, 2);
  WireTrials(stone);
  int eyes = 7;
  int semis = 7;
  int qi = 7;
  // Without a near pattern nothing can be captured.
  EXPECT_FALSE(stone.CanKillOthers());
  EXPECT_FALSE(stone.EatingDragonAndReturnData(eyes, semis, qi, nullptr));
  EXPECT_EQ(qi, 0);
  EXPECT_FALSE(stone.EatingDragonAndMakeSelfLive(nullptr));
  // A single-dragon pattern is never captured in part: the outputs stay as they were.
  eyes = semis = qi = 7;
  EXPECT_FALSE(stone.BeEatingAndreturnData(eyes, semis, qi, nullptr));
  EXPECT_EQ(eyes + semis + qi, 21);
  // No closed liberties: pB keeps its value.
  stone.MakeAStepSequence();
  EXPECT_EQ(stone.pB(), 0);
  EXPECT_FALSE(stone.StepOnShareQiAndMakeSelfLive(nullptr));

  // Without a trial board nothing is tried.
  auto position = PatternPosition(kCaptureThenLive);
  position->PatternAt(1, 0)->OnTrialCheck = nullptr;
  int st = -1;
  EXPECT_FALSE(position->PatternAt(1, 0)->EatingDragonAndLinkOutSide(st));
  EXPECT_EQ(st, 0);
}

TEST(PatternRaces, TheFirstCaptureDecides) {
  // White can take black's stone at (2,0) or the one at (5,0); the first capture is judged and
  // its verdict (dead, 4) is the answer, though the second might have gone otherwise.
  auto position = PatternPosition(R"(
      . O X . O X . O .
      O O O O O O O O .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)");
  TLoosePattern& white = *position->PatternAt(1, 0);
  std::vector<TSqureBoard> tried;
  white.OnTrialCheck = [&](TAnalysisObject*, const TSqureBoard& board) {
    tried.push_back(board);
    return 4;
  };
  int st = -1;
  EXPECT_FALSE(white.EatingDragonAndLinkOutSide(st));
  EXPECT_EQ(st, 4);
  ASSERT_EQ(tried.size(), 1u);
  EXPECT_EQ(tried[0][0][3], 2);  // white's stone at (3,0)
  EXPECT_EQ(tried[0][0][2], 0);  // black's stone taken
  EXPECT_EQ(tried[0][0][5], 1);
}

TEST(PatternRaces, RoutesOutAreTheDragonsOwn) {
  auto position = PatternPosition(R"(
      . . . . . . .
      . O . O . . .
      . . X . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . O)");
  TLoosePattern& white = *position->PatternAt(1, 1);
  bool any = false;
  for (TDragon* d : white.allDragons()) {
    TPointSet out;
    any = any || d->CheckPossibleLink(out, white.Pattern());
  }
  EXPECT_EQ(white.HaveDuRoute(), any);
}

TEST(PatternRaces, FalseTigerMouth) {
  ExpectForPatterns(&TLoosePattern::PatternInFakeTigerMouse, {
      // White's stone stands where black's diagonals are cut by white: a false eye of black's.
      {"on a false eye",
       R"(. . . . . . .
          . O X . . . .
          . X O X . . .
          . . X O . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .)",
       {2, 2}, true},
      {"on a true eye",
       R"(. . . . . . .
          . X X X . . .
          . X O X . . .
          . X X X . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .)",
       {2, 2}, false},
      {"three stones",
       R"(. . . . . . .
          . O X . . . .
          . X O O O . .
          . . X O . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .)",
       {2, 2}, false},
  });
}

}  // namespace
}  // namespace qz
