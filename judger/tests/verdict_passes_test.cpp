// The verdict passes of the judging board on small diagrams: the thresholds that decide whether a
// pass changes a verdict (stones in atari, capturable stones, pattern sizes, eyes of not-clear
// pairs), the chains of weak patterns, the closed-space test and the early answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judging_board.h"
#include "judger/tests/analysis_fixture.h"
#include "judger/tests/judging_round.h"
#include "judger/tests/pattern_stones.h"
#include "judger/tests/reference_positions.h"

namespace qz {
namespace {

using test::NineByNine;
using test::SetNear;
using test::Stones;
using enum TLiveStatus;

// The dragons of a 9 x 9 diagram on a judging board whose loose patterns the test puts together.
struct PassBoard {
  std::unique_ptr<TAnalysisPosition> position;
  TAIaliasRealBoard& judge;

  explicit PassBoard(const char* top)
      : position(test::DragonPosition(NineByNine(top))), judge(position->Judge) {}

  // A pattern of the dragons at the stones, listed on the board with the verdict given.
  TLoosePattern* Pattern(Stones stones, TLiveStatus live) {
    auto p = test::PatternAtStones(*position, stones);
    p->ForceSetLiveStatus(live);
    judge.LoosePatterns.push_back(std::move(p));
    return judge.LoosePatterns.back().get();
  }
};

bool Holds(const TPointSet& points, int x, int y) { return InPointSet(x, y, points); }

// LastCheck on one not-live black pattern of the stones listed: a pattern of several dragons
// with one liberty dies; a dragon of three stones in atari leaves a pattern of several dragons,
// one of two stays in it.
TEST(VerdictPasses, LastCheckOnDragonsInAtari) {
  struct Row {
    const char* name;
    const char* top;
    Stones stones;
    bool patternDead;
    bool atariStonesRemoved;
  };
  const Row rows[] = {
      {"two dragons on one shared liberty", "X.XO / OOO", {{0, 0}, {2, 0}}, true, false},
      {"a 3-stone dragon in atari beside a free dragon", "XXX.O / OOOO / .... / ...XX", {{0, 0}, {3, 3}}, false, true},
      {"a 2-stone dragon in atari beside a free dragon", "XX.O / OOO / .... / ...XX", {{0, 0}, {3, 3}}, false, false},
  };
  for (const Row& r : rows) {
    PassBoard b(r.top);
    TLoosePattern* P = b.Pattern(r.stones, LSNotClear);
    TDragon* atari = b.position->DragonAt(0, 0);
    b.judge.LastCheck();
    EXPECT_EQ(P->Live() == LSDead, r.patternDead) << r.name;
    EXPECT_EQ(!Holds(P->Pattern(), 0, 0), r.atariStonesRemoved) << r.name;
    EXPECT_EQ(atari->Live() == LSDead, r.atariStonesRemoved) << r.name;
  }
  // A single dragon in atari is left to the death test, which sees it without liberties to win.
  PassBoard single("X.O / OO");
  TLoosePattern* P = single.Pattern({{0, 0}}, LSNotClear);
  bool killOther = false;
  const bool dead = single.judge.PatternIsDead(P, killOther);
  P->ForceSetLiveStatus(LSNotClear);
  EXPECT_EQ(single.judge.LastCheck(), dead || killOther);
  EXPECT_TRUE(Holds(P->Pattern(), 0, 0));
}

// CheckSpecial on a sealed single-stone black index pattern in atari: the white dragons in atari
// beside it die when they hold five stones together, not with four.
TEST(VerdictPasses, CheckSpecialCapturesFiveStonesNotFour) {
  struct Row {
    const char* name;
    const char* top;
    int indexX;
    bool kills;
  };
  const Row rows[] = {
      {"five white stones in atari", "OOOOOXO / XXXX", 5, true},
      {"four white stones in atari", "XOOOOXO / XXXX", 5, false},
  };
  for (const Row& r : rows) {
    PassBoard b(r.top);
    TLoosePattern* index = b.Pattern({{r.indexX, 0}}, LSNotClear);
    auto group = std::make_unique<TPatternGroup>();
    group->indexPattern = index;
    TPatternGroup* G = group.get();
    b.judge.GroupList.push_back(std::move(group));
    EXPECT_EQ(b.judge.CheckSpecial(G), r.kills) << r.name;
    EXPECT_EQ(b.position->DragonAt(4, 0)->Live() == LSDead, r.kills) << r.name;
    // The white stone beyond the index pattern has two liberties: never taken.
    EXPECT_NE(b.position->DragonAt(6, 0)->Live(), LSDead) << r.name;
    // CheckGroup at level 1 asks the same capture first.
    if (r.kills) {
      EXPECT_TRUE(b.judge.CheckGroup(1)) << r.name;
    }
  }
}

// CheckSpecial on two groups of black single stones with two liberties each around the same
// white stone: both index patterns die together when the other one is weak too.
TEST(VerdictPasses, CheckSpecialTwoWeakStonesAroundOnePattern) {
  struct Row {
    const char* name;
    TLiveStatus other;
    bool kills;
  };
  const Row rows[] = {{"the other stone not clear", LSNotClear, true}, {"the other stone alive", LSLive, false}};
  for (const Row& r : rows) {
    PassBoard b("X.O.X");
    TLoosePattern* A = b.Pattern({{0, 0}}, LSNotClear);
    TLoosePattern* B = b.Pattern({{4, 0}}, r.other);
    TLoosePattern* Q = b.Pattern({{2, 0}}, LSLive);
    for (TLoosePattern* index : {A, B}) {
      auto group = std::make_unique<TPatternGroup>();
      group->indexPattern = index;
      group->Patterns = {Q};
      b.judge.GroupList.push_back(std::move(group));
    }
    EXPECT_EQ(b.judge.CheckSpecial(b.judge.GroupList.front().get()), r.kills) << r.name;
    EXPECT_EQ(A->Live() == LSDead, r.kills) << r.name;
    EXPECT_EQ(B->Live() == LSDead, r.kills) << r.name;
  }
}

// ReCalcPattern on a black pattern beside a free white stone: a living pattern of three stones
// is too small to keep, one of four stays; a lone stone and a pattern with no neighbour die.
TEST(VerdictPasses, ReCalcPatternBySize) {
  struct Row {
    const char* name;
    const char* top;
    Stones stones;
    TLiveStatus live;
    bool withNear;
    bool dies;
  };
  const Row rows[] = {
      {"live, 3 stones", "XXX", {{0, 0}}, LSLive, true, true},
      {"live, 4 stones", "XXXX", {{0, 0}}, LSLive, true, false},
      {"live, 1 stone", "X", {{0, 0}}, LSLive, true, true},
      {"live, 4 stones, no neighbour", "XXXX", {{0, 0}}, LSLive, false, true},
      {"not live, 4 stones, no group around it", "XXXX", {{0, 0}}, LSNotClear, true, true},
  };
  for (const Row& r : rows) {
    PassBoard b((std::string(r.top) + " / ... / ... / ... / ....O").c_str());
    TLoosePattern* P = b.Pattern(r.stones, r.live);
    TLoosePattern* white = b.Pattern({{4, 4}}, LSLive);
    if (r.withNear) SetNear(*P, {white});
    EXPECT_EQ(b.judge.ReCalcPattern(P), r.dies) << r.name;
    EXPECT_EQ(P->Live(), r.dies ? LSDead : r.live) << r.name;
  }
  TAIaliasRealBoard empty(9);
  EXPECT_FALSE(empty.ReCalcPattern(nullptr));
}

// TreateNotClear on exactly two not-clear black patterns beside the same living white pattern:
// the same eye count above zero keeps both, one eye against none kills both, other neighbours
// keep both.
TEST(VerdictPasses, TreateNotClearPairs) {
  struct Row {
    const char* name;
    int eyesA;
    int eyesB;
    bool sameNeighbours;
    bool kills;
  };
  const Row rows[] = {
      {"one eye each", 1, 1, true, false},
      {"one eye and none", 1, 0, true, true},
      {"no eye either", 0, 0, true, true},
      {"other neighbours", 1, 0, false, false},
  };
  for (const Row& r : rows) {
    PassBoard b("X...X / ..... / ..O.O");
    TLoosePattern* A = b.Pattern({{0, 0}}, LSNotClear);
    TLoosePattern* B = b.Pattern({{4, 0}}, LSNotClear);
    TLoosePattern* W1 = b.Pattern({{2, 2}}, LSLive);
    TLoosePattern* W2 = b.Pattern({{4, 2}}, LSLive);
    if (r.eyesA > 0) A->ForceSetEye();
    if (r.eyesB > 0) B->ForceSetEye();
    SetNear(*A, {W1});
    SetNear(*B, {r.sameNeighbours ? W1 : W2});
    SetNear(*W1, {A, B});
    b.judge.LivePatterns = TLoosePatternList{W1, W2};
    EXPECT_EQ(b.judge.GetNotClearCount(), 2) << r.name;
    EXPECT_EQ(b.judge.TreateNotClear(), r.kills) << r.name;
    EXPECT_EQ(A->Live() == LSDead && B->Live() == LSDead, r.kills) << r.name;
  }
}

// Without the live list there is nothing counted as not clear, so TreateNotClear changes nothing.
TEST(VerdictPasses, NotClearCountNeedsTheLiveList) {
  PassBoard b("X...X");
  TLoosePattern* A = b.Pattern({{0, 0}}, LSNotClear);
  TLoosePattern* B = b.Pattern({{4, 0}}, LSNotClear);
  SetNear(*A, {});
  SetNear(*B, {});
  EXPECT_EQ(b.judge.GetNotClearCount(), 0);
  EXPECT_FALSE(b.judge.TreateNotClear());
  b.judge.LivePatterns = TLoosePatternList{};
  EXPECT_EQ(b.judge.GetNotClearCount(), 2);
}

// GetLargeLoosePattern chains weak black stones that share a living white neighbour; one weak
// stone alone is no chain.
TEST(VerdictPasses, LargeLoosePatternNeedsTwo) {
  struct Row {
    const char* name;
    const char* top;
    Stones weak;
    std::size_t chained;
  };
  const Row rows[] = {
      {"one weak stone", "X...O...X / ......... / ....X....", {{8, 0}}, 0},
      {"two weak stones beside one white stone", "X...O...X / ......... / ....X....", {{4, 2}, {8, 0}}, 2},
  };
  for (const Row& r : rows) {
    PassBoard b(r.top);
    TLoosePattern* white = b.Pattern({{4, 0}}, LSLive);
    std::vector<TLoosePattern*> weak;
    for (const auto& s : r.weak) {
      weak.push_back(b.Pattern({s}, LSNotClear));
      SetNear(*weak.back(), {white});
    }
    EXPECT_EQ(b.judge.GetLargeLoosePattern(1).size(), r.chained) << r.name;
    EXPECT_TRUE(b.judge.GetLargeLoosePattern(2).empty()) << r.name;
  }
}

// CheckNear kills a not-clear neighbour whose own neighbours all live, and only then.
TEST(VerdictPasses, CheckNearKillsANotClearNeighbourAmongTheLiving) {
  struct Row {
    const char* name;
    TLiveStatus otherNeighbour;
    bool kills;
  };
  const Row rows[] = {{"all its neighbours live", LSLive, true}, {"one neighbour not clear", LSNotClear, false}};
  for (const Row& r : rows) {
    PassBoard b("X.O.X");
    TLoosePattern* P = b.Pattern({{0, 0}}, LSLive);
    TLoosePattern* Q = b.Pattern({{2, 0}}, LSNotClear);
    TLoosePattern* R = b.Pattern({{4, 0}}, r.otherNeighbour);
    SetNear(*P, {Q});
    SetNear(*Q, {P, R});
    EXPECT_EQ(b.judge.CheckNear(P), r.kills) << r.name;
    EXPECT_EQ(Q->Live() == LSDead, r.kills) << r.name;
  }
}

// PatternClosedByOpp on a white stone without neighbours: closed when black's influence alone
// borders its space; open when white's influence or the whole empty board is reached. A stone
// without liberties has no space and answers false.
TEST(VerdictPasses, PatternClosedByOpponentInfluence) {
  struct Row {
    const char* name;
    const char* diagram;
    bool closed;
  };
  const Row rows[] = {
      {"black's influence all round", "+++++++\n+++++++\n+++++++\n+++O+++\n+++++++\n+++++++\n+++++++", true},
      {"white's influence on one side", "+++++++\n+++++++\n+++++++\n+++O+--\n+++++--\n+++++++\n+++++++", false},
      {"no influence: only the edges border it", ".......\n.......\n.......\n...O...\n.......\n.......\n.......", true},
  };
  for (const Row& r : rows) {
    auto position = test::PatternPosition(r.diagram);
    TLoosePattern* P = position->PatternAt(3, 3);
    ASSERT_NE(P, nullptr) << r.name;
    EXPECT_EQ(position->Judge.PatternClosedByOpp(P), r.closed) << r.name;
    EXPECT_NE(P->Live(), LSDead) << r.name;  // the test changes no verdict
  }
  PassBoard b("OX / X");
  TLoosePattern* captured = b.Pattern({{0, 0}}, LSNotClear);
  EXPECT_FALSE(b.judge.PatternClosedByOpp(captured));
}

// CheckGroup on a judging round: black's corner stones against white's wall are decided at
// level 0 and the pass says so; from level 4 on every group is asked and the pass answers false
// although the same verdict changes.
TEST(VerdictPasses, CheckGroupFromLevelFourAnswersFalse) {
  struct Row {
    int level;
    bool answer;
  };
  for (const Row& r : {Row{0, true}, Row{4, false}, Row{5, false}}) {
    auto judge = test::JudgedRound(test::NineLines({".XO", "XXO", "OO", "", "....X"}));
    TLoosePattern* corner = judge->LoosePatterns.front().get();
    ASSERT_EQ(corner->Color(), 1);
    EXPECT_NE(corner->Live(), LSDead);
    EXPECT_EQ(judge->CheckGroup(r.level), r.answer) << r.level;
    EXPECT_EQ(corner->Live(), LSDead) << r.level;
  }
}

// CheckCombined runs the combine passes itself and frees the groups they made in every case: here
// two black stones between white's walls share the walls as their groups' patterns.
TEST(VerdictPasses, CheckCombinedFreesItsGroups) {
  const std::string diagram = test::NineLines({"OOOOOOOOO", ".X...X...", "OOOOOOOOO"});
  auto combining = test::JudgedRound(diagram);
  combining->CombineTheGroupStrict();
  combining->CombineTheGroup();
  ASSERT_FALSE(combining->CombinedGroups.empty());
  auto judge = test::JudgedRound(diagram);
  judge->CheckCombined();
  EXPECT_TRUE(judge->CombinedGroups.empty());
}

// The passes answer false on a board without analysis; CheckCombined leaves no combined group.
TEST(VerdictPasses, EmptyListsChangeNothing) {
  TAIaliasRealBoard board(9);
  EXPECT_FALSE(board.CheckGroup(1));
  EXPECT_FALSE(board.CheckSpecial(nullptr));
  EXPECT_FALSE(board.CheckCombined());
  EXPECT_TRUE(board.CombinedGroups.empty());
  EXPECT_FALSE(board.CheckScatter());
  EXPECT_FALSE(board.LastCheck());
  EXPECT_FALSE(board.LastCheckAgain());
  EXPECT_FALSE(board.TreateNotClear());
  EXPECT_TRUE(board.GetLargeLoosePattern(1).empty());
}

}  // namespace
}  // namespace qz
