// The index verdicts of a pattern group: whether its index pattern can kill the patterns around it
// and whether it lives, level by level, on diagrams; the clear-cut positions beside GNU Go.
#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/gnugo_status.h"
#include "judger/tests/group_fixture.h"

namespace qz {
namespace {

using test::GroupPositionOf;
using enum TLiveStatus;

// White's stone in the corner has no liberty left; black's stones around it have no eye.
constexpr const char* kNoLiberty = R"(
    O X . . .
    X . . . .
    . . . . .
    . . . . .
    . . . . O)";

TEST(IndexVerdicts, IndexWithoutLibertyDiesAtEveryLevel) {
  for (int level = 0; level <= 3; ++level) {
    auto g = GroupPositionOf(kNoLiberty);
    EXPECT_TRUE(g.Group(0, 0).CheckIndexLiveStatus(level)) << level;
    EXPECT_EQ(g.At(0, 0)->Live(), LSDead) << level;
  }
}

// Black's stone on the edge beside white's group of one eye and seven liberties.
constexpr const char* kStoneBesideOneEye = R"(
    . O . X . . .
    O O O O . . .
    . . . . . . .
    . . . . . . .
    . . . . . . .
    . . . . . . .
    . . . . . . .)";

// At level 1 an index pattern without areas dies beside a pattern that does not live but has an
// eye and more liberties; level 0 decides nothing.
TEST(IndexVerdicts, LevelOneKillsBesideAnEyeAndMoreLiberties) {
  const struct {
    int level;
    bool decided;
  } rows[] = {{0, false}, {1, true}};
  for (const auto& r : rows) {
    auto g = GroupPositionOf(kStoneBesideOneEye);
    TPatternGroup& group = g.Group(3, 0);
    ASSERT_TRUE(group.indexPattern->AllAreas().empty());
    ASSERT_NE(g.At(1, 0)->Live(), LSLive);
    EXPECT_EQ(group.CheckIndexLiveStatus(r.level), r.decided) << r.level;
    EXPECT_EQ(g.At(3, 0)->Live() == LSDead, r.decided) << r.level;
    EXPECT_NE(g.At(1, 0)->Live(), LSDead) << r.level;
  }
}

// A decision is final: an index pattern already dead gives no new decision.
TEST(IndexVerdicts, DeadIndexGivesNoNewDecision) {
  auto g = GroupPositionOf(kStoneBesideOneEye);
  TPatternGroup& group = g.Group(3, 0);
  ASSERT_TRUE(group.CheckIndexLiveStatus(1));
  EXPECT_FALSE(group.CheckIndexLiveStatus(1));
  auto fresh = GroupPositionOf(kStoneBesideOneEye);
  fresh.At(3, 0)->ForceSetLiveStatus(LSDead);
  for (int level = 0; level <= 3; ++level) EXPECT_FALSE(fresh.Group(3, 0).CheckIndexLiveStatus(level)) << level;
}

// Black's stone can link out through (4,0) to its stone at (5,1). When a pattern of the group has no
// near pattern at all, the confirmation agrees at once and makes nothing dead.
TEST(IndexVerdicts, RouteWithoutNearPatternsConfirmsWithoutDeaths) {
  auto g = GroupPositionOf(R"(
      . O . X . . .
      O O O O . X .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  TPatternGroup& group = g.Group(3, 0);
  ASSERT_TRUE(group.indexPattern->HaveDuRoute());
  TLoosePattern* white = g.At(1, 0);
  white->OnGetNearPatterns = [](TAnalysisObject*, TLoosePatternList& near) { near.clear(); };
  EXPECT_TRUE(group.IndexMayKillPatterns());
  EXPECT_NE(white->Live(), LSDead);
  EXPECT_NE(g.At(3, 0)->Live(), LSDead);
}

// Nothing to kill: a combined group, and a group without patterns (whose every pattern, of none,
// counts as alive).
TEST(IndexVerdicts, NothingToKill) {
  auto g = GroupPositionOf(kStoneBesideOneEye);
  TPatternGroup& group = g.Group(3, 0);
  group.combined = true;
  EXPECT_FALSE(group.IndexMayKillPatterns());
  TPatternGroup alone;
  alone.indexPattern = g.At(3, 0);
  EXPECT_FALSE(alone.IndexMayKillPatterns());
  EXPECT_FALSE(alone.CheckIndexLiveStatus(3));
}

// Black's stone inside white's corner group is in atari; taken, it gives white a second eye.
constexpr const char* kStoneInWhitesEye = R"(
    . O X . O X . . .
    O O O O O X . . .
    X X X X X X . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .)";

// Black's two stones have two liberties; white on (2,0) puts them in atari and keeps two.
constexpr const char* kSingleKill = R"(
    O X . O X . . . .
    O X . . . . . . .
    O O . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .)";

// Black's stone in atari inside white's group of two eyes.
constexpr const char* kStoneInLivingGroup = R"(
    . O X O . O X . .
    O O . O O O X . .
    X O O O X X X . .
    X X X X X . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .)";

TEST(IndexVerdicts, ClearCutIndexes) {
  const struct {
    const char* name;
    const char* diagram;
    std::pair<int, int> index;
    int level;
  } rows[] = {
      {"stone whose capture gives white a second eye", kStoneInWhitesEye, {2, 0}, 3},
      {"two stones killed by one move", kSingleKill, {1, 0}, 1},
      {"stone in atari inside a living group, level 1", kStoneInLivingGroup, {2, 0}, 1},
      {"stone in atari inside a living group, level 2", kStoneInLivingGroup, {2, 0}, 2},
      {"stone in atari inside a living group, level 3", kStoneInLivingGroup, {2, 0}, 3},
  };
  for (const auto& r : rows) {
    auto g = GroupPositionOf(r.diagram);
    EXPECT_TRUE(g.Group(r.index.first, r.index.second).CheckIndexLiveStatus(r.level)) << r.name;
    EXPECT_EQ(g.At(r.index.first, r.index.second)->Live(), LSDead) << r.name;
  }
}

// Black's four stones and white's six share their only two liberties: a seki. The races between
// them are found and no level decides either side.
constexpr const char* kSeki = R"(
    X . O X . . .
    X . O X . . .
    X X O X . . .
    O O O X . . .
    X X X X . . .
    . . . . . . .
    . . . . . . .)";

TEST(IndexVerdicts, SekiStaysUndecided) {
  for (const auto& index : {std::pair{0, 0}, std::pair{2, 0}}) {
    for (int level = 0; level <= 3; ++level) {
      auto g = GroupPositionOf(kSeki);
      EXPECT_FALSE(g.Group(index.first, index.second).CheckIndexLiveStatus(level)) << index.first << " " << level;
      EXPECT_NE(g.At(0, 0)->Live(), LSDead);
      EXPECT_NE(g.At(2, 0)->Live(), LSDead);
    }
  }
  auto g = GroupPositionOf(kSeki);
  TPatternGroup& black = g.Group(0, 0);
  TDragon* coLiveD = nullptr;
  TLoosePattern* coLiveP = nullptr;
  EXPECT_TRUE(black.FindOutShareQisWithDragon(coLiveD));
  EXPECT_EQ(coLiveD, g.At(2, 0)->allDragons().front());
  EXPECT_TRUE(black.FindOutKillEachOther(coLiveP));
  EXPECT_EQ(coLiveP, g.At(2, 0));
  // Beside white's group of seven liberties black's stone shares one and races nothing.
  auto beside = GroupPositionOf(kStoneBesideOneEye);
  TPatternGroup& stone = beside.Group(3, 0);
  EXPECT_FALSE(stone.FindOutShareQisWithDragon(coLiveD));
  EXPECT_EQ(coLiveD, nullptr);
  EXPECT_FALSE(stone.FindOutKillEachOther(coLiveP));
  EXPECT_EQ(coLiveP, nullptr);
}

TEST(IndexVerdicts, VerdictsBesideGnuGo) {
  const std::string gnugo = test::FindGnuGo();
  if (gnugo.empty()) GTEST_SKIP() << "GNU Go is not installed";
  test::GtpEngine engine(gnugo, {"--mode", "gtp", "--chinese-rules", "--level", "0"}, std::chrono::seconds(60));
  EXPECT_EQ(test::GnuGoStatus(engine, kStoneInWhitesEye, {2, 0}), "dead");
  EXPECT_EQ(test::GnuGoStatus(engine, kStoneInWhitesEye, {1, 0}), "alive");
  EXPECT_EQ(test::GnuGoStatus(engine, kSingleKill, {1, 0}), "dead");
  EXPECT_EQ(test::GnuGoStatus(engine, kStoneInLivingGroup, {2, 0}), "dead");
  EXPECT_EQ(test::GnuGoStatus(engine, kStoneInLivingGroup, {1, 0}), "alive");
  EXPECT_EQ(test::GnuGoStatus(engine, kSeki, {0, 0}, 7), "seki");
  EXPECT_EQ(test::GnuGoStatus(engine, kSeki, {2, 0}, 7), "seki");
}

}  // namespace
}  // namespace qz
