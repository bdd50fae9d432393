// The death test of a loose pattern and its near-pattern deciders: whole positions beside GNU Go,
// the early answers, the cut recursion between two patterns that test each other, and the
// deciders' own edge cases.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/analysis/verdicts/death_test.h"
#include "judger/judging_board.h"
#include "judger/tests/analysis_fixture.h"
#include "judger/tests/pattern_stones.h"
#include "judger/tests/gnugo_status.h"
#include "judger/tests/random_games.h"
#include "judger/tests/reference_positions.h"

namespace qz {
namespace {

using test::DragonPosition;
using test::kReferencePositions;
using test::NineByNine;
using test::PatternAtStones;
using test::SetNear;
using test::Stones;
using enum TLiveStatus;

// The death test of the pattern at the position's stone.
bool IsDead(const test::ReferencePosition& r, bool& killOther) {
  auto position = test::PatternPosition(NineByNine(r.top));
  TAIaliasRealBoard board(9);
  return board.PatternIsDead(position->PatternAt(r.stone.first, r.stone.second), killOther);
}

// Every group GNU Go calls dead is dead, and no other: the seki groups and the groups that live
// without having played their vital point among them.
TEST(PatternDeathTest, WholePositionsAsGnuGoJudgesThem) {
  for (const auto& r : kReferencePositions) {
    bool killOther = true;
    EXPECT_EQ(IsDead(r, killOther), std::string(r.gnugo) == "dead") << r.name;
    EXPECT_FALSE(killOther) << r.name;
  }
}

TEST(PatternDeathTest, ReferencePositionsBesideGnuGo) {
  const std::string gnugo = test::FindGnuGo();
  if (gnugo.empty()) GTEST_SKIP() << "GNU Go is not installed";
  test::GtpEngine engine(gnugo, {"--mode", "gtp", "--chinese-rules", "--level", "0"}, std::chrono::seconds(60));
  for (const auto& r : kReferencePositions)
    EXPECT_EQ(test::GnuGoStatus(engine, NineByNine(r.top), r.stone), r.gnugo) << r.name;
}

// White's (4,0) has the liberties (3,0) and (5,0), both on the first row; black's stone at (4,1)
// below it has three. White's corner stone keeps the space open: (4,0) is not wrapped.
constexpr const char* kEdgeStone = R"(
    . . . . O . . . .
    . . . . X . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . X .
    . . . . . . . . O)";

TEST(PatternDeathTest, EarlyAnswers) {
  TAIaliasRealBoard board(9);
  bool killOther = true;
  // A living pattern is never dead: the dead white group of the two-point eye forced alive.
  {
    auto position = test::PatternPosition(NineByNine("..OX / OOOX / XXXX"));
    TLoosePattern* white = position->PatternAt(2, 0);
    white->ForceSetLiveStatus(LSLive);
    EXPECT_FALSE(board.PatternIsDead(white, killOther));
    EXPECT_FALSE(killOther);
  }
  // Two dragons in atari on their one shared liberty are dead before any near pattern is asked.
  {
    auto position = DragonPosition(R"(
        O . O X .
        X O X . .
        . X . . .
        . . . . .
        . . . . .)");
    auto white = PatternAtStones(*position, {{0, 0}, {2, 0}});
    white->OnGetNearPatterns = [](TAnalysisObject*, TLoosePatternList&) { FAIL() << "near patterns asked"; };
    ASSERT_EQ(white->Qi(), 1);
    EXPECT_TRUE(board.PatternIsDead(white.get(), killOther));
  }
  // A pattern that is not wrapped with two liberties on the first row: dead among neighbours of
  // three liberties or more, not dead without neighbours or beside one as short as itself.
  {
    auto position = test::PatternPosition(kEdgeStone);
    TLoosePattern* white = position->PatternAt(4, 0);
    bool isFull = false;
    ASSERT_FALSE(white->PatternBeWrapped(isFull));
    EXPECT_TRUE(board.PatternIsDead(white, killOther));  // its near pattern is black's (4,1)
    SetNear(*white, {});
    EXPECT_FALSE(board.PatternIsDead(white, killOther));
    SetNear(*white, {position->PatternAt(7, 7), position->PatternAt(4, 1)});
    EXPECT_TRUE(board.PatternIsDead(white, killOther));
    // The corner stone has two liberties only.
    SetNear(*white, {position->PatternAt(4, 1), position->PatternAt(8, 8)});
    EXPECT_FALSE(board.PatternIsDead(white, killOther));
  }
}

// Black's stones at (1,1) and (2,3) inside white's corner, which the analysis calls alive (GNU Go
// 3.8 at level 0 calls the three seki, so this is no oracle row): each shares liberties with
// white only, reaches fewer of them and is wrapped in white's influence.
constexpr const char* kTwoCaptives = R"(
    - - - O X . . . .
    - X - O X . . . .
    - - - O X . . . .
    - - X O X . . . .
    - - - O X . . . .
    O O O O X . . . .
    X X X X X . . . .
    . . . . . . . . .
    . . . . . . . . .)";

TEST(PatternDeathTest, CaptivesInsideAGroup) {
  auto position = test::PatternPosition(kTwoCaptives);
  TLoosePattern* white = position->PatternAt(0, 5);
  TLoosePattern* first = position->PatternAt(1, 1);
  TLoosePattern* second = position->PatternAt(2, 3);
  ASSERT_EQ(white->Live(), LSLive);
  TAIaliasRealBoard board(9);
  bool killOther = true;
  // Wrapped, with every near pattern alive: dead.
  EXPECT_TRUE(board.PatternIsDead(first, killOther));
  EXPECT_TRUE(board.PatternIsDead(second, killOther));
  EXPECT_FALSE(killOther);
  // Were white not alive, its two captives would die together and white would not.
  white->ForceSetLiveStatus(LSNotClear);
  EXPECT_FALSE(board.PatternIsDead(white, killOther));
  EXPECT_TRUE(killOther);
  EXPECT_EQ(first->Live(), LSDead);
  EXPECT_EQ(second->Live(), LSDead);
}

// White's stone P at (0,0) and black's Y at (1,1) share their two liberties (1,0) and (0,1); the
// stones around keep both from linking out.
constexpr const char* kMutualNeighbours = R"(
    O . X O .
    . X O . O
    X O . O .
    O . O . O
    . O . O .)";

TEST(PatternDeathTest, PatternsThatTestEachOtherEnd) {
  auto position = DragonPosition(kMutualNeighbours);
  auto P = PatternAtStones(*position, {{0, 0}});
  auto Y = PatternAtStones(*position, {{1, 1}});
  P->ForceSetEye();
  Y->ForceSetEye();
  SetNear(*P, {Y.get()});
  SetNear(*Y, {P.get()});
  // Both are wrapped, have an eye and cannot link out; each fills a shared liberty at its peril,
  // so each one's test asks the other's, which asks it back.
  bool isFull = false;
  ASSERT_TRUE(P->PatternBeWrapped(isFull));
  ASSERT_TRUE(Y->PatternBeWrapped(isFull));
  TAIaliasRealBoard board(5);
  for (TLoosePattern* tested : {P.get(), Y.get()}) {
    bool killOther = true;
    EXPECT_FALSE(board.PatternIsDead(tested, killOther));
    EXPECT_FALSE(killOther);
    EXPECT_NE(P->Live(), LSDead);
    EXPECT_NE(Y->Live(), LSDead);
  }
}

// White's six stones P on the first row have five liberties; black's two stones X have two each,
// four of them shared with P, and do not link: X reaches two liberties along any route while the
// two share four. Taken as bytes, X's liberties outside the shared ones (2 - 4) would wrap to 254,
// far above P's (5 - 4 = 1), and P would be declared dead.
constexpr const char* kSharedBeyondRoute = R"(
    O O O O O O . . .
    . X . . X . . . .
    . O . . O . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .)";

TEST(NearPatternDeciders, OneNeighbourComparesSignedLiberties) {
  auto position = DragonPosition(kSharedBeyondRoute);
  auto P = PatternAtStones(*position, {{0, 0}});
  auto X = PatternAtStones(*position, {{1, 1}, {4, 1}});
  ASSERT_EQ(P->Count(), 6);
  ASSERT_EQ(P->ActualQiFromDragon(nullptr), 5);
  ASSERT_EQ(X->ActualQiFromDragon(nullptr), 2);
  TAIaliasRealBoard board(9);
  bool killOther = false;
  TDeathTest t(board, P.get(), killOther);
  t.N = {X.get()};
  EXPECT_EQ(OneNeighbourDecider(t), kPatternNotDead);
  EXPECT_EQ(t.shared, 4);
  EXPECT_FALSE(killOther);
}

// Lone stones: white's P in the middle and black neighbours around it.
constexpr const char* kNeighbours = R"(
    . . . . . . .
    . . . X . . .
    . . . . . . .
    . X . O . X .
    . . . . . . .
    . . . X . . .
    . . . . . . .)";

TEST(NearPatternDeciders, EveryNeighbourAlive) {
  auto position = DragonPosition(kNeighbours);
  auto P = PatternAtStones(*position, {{3, 3}});
  std::vector<std::unique_ptr<TLoosePattern>> living;
  for (const auto& stone : {std::pair{3, 1}, std::pair{1, 3}, std::pair{5, 3}, std::pair{3, 5}}) {
    living.push_back(PatternAtStones(*position, {stone}));
    living.back()->ForceSetLiveStatus(LSLive);
  }
  TAIaliasRealBoard board(7);
  const struct {
    int (*decider)(TDeathTest&);
    std::size_t neighbours;
  } rows[] = {{TwoNeighbourDecider, 2}, {ThreeNeighbourDecider, 3}, {FourNeighbourDecider, 4}};
  for (const auto& r : rows) {
    bool killOther = false;
    TDeathTest t(board, P.get(), killOther);
    for (std::size_t i = 0; i < r.neighbours; ++i) t.N.push_back(living[i].get());
    EXPECT_EQ(r.decider(t), kPatternDead) << r.neighbours << " neighbours";
    EXPECT_FALSE(killOther);
  }
  // With one of them not alive (and no way out), the four-neighbour decider leaves it open.
  living[3]->ForceSetLiveStatus(LSNotClear);
  bool killOther = false;
  TDeathTest t(board, P.get(), killOther);
  for (const auto& X : living) t.N.push_back(X.get());
  EXPECT_EQ(FourNeighbourDecider(t), kNoDecision);
}

// A single neighbour with an eye against P without one: P dies, whatever their liberties.
TEST(NearPatternDeciders, OneNeighbourWithAnEye) {
  auto position = DragonPosition(kNeighbours);
  TAIaliasRealBoard board(7);
  for (const auto& stone : {std::pair{3, 1}, std::pair{1, 3}}) {
    auto P = PatternAtStones(*position, {{3, 3}});
    auto X = PatternAtStones(*position, {stone});
    bool killOther = false;
    TDeathTest t(board, P.get(), killOther);
    t.N = {X.get()};
    X->ForceSetEye();
    EXPECT_EQ(OneNeighbourDecider(t), kPatternDead);
    // P with an eye too, and four liberties: no decision here.
    P->ForceSetEye();
    EXPECT_EQ(OneNeighbourDecider(t), kNoDecision);
  }
}

// Random final positions: the death test ends on every pattern, a dead pattern never reports a
// killed neighbour, and a reported one is dead; the relation tests answer for every pair.
TEST(PatternDeathTest, RandomPositions) {
  for (const auto& [size, seeds] : {std::pair{9, 12U}, std::pair{13, 4U}}) {
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
      const test::RandomGame game = test::MakeRandomGame(size, size * size * 2 / 3, seed);
      TAnalysisPosition position(game.final, test::StoneSquare(game.final));
      position.BuildAnalysis();
      TAIaliasRealBoard board(size);
      for (const auto& p : position.Patterns) {
        for (const auto& q : position.Patterns) {
          bool isLinkPoint = false;
          int stype = -1;
          static_cast<void>(board.PatternKillEachOther(p.get(), q.get()));
          static_cast<void>(board.PatternSharePointCanNotStep(p.get(), q.get(), isLinkPoint, stype));
          EXPECT_TRUE(stype >= 0 && stype <= 3) << size << " " << seed;
        }
        std::vector<TLiveStatus> before;
        for (const auto& q : position.Patterns) before.push_back(q->Live());
        bool killOther = false;
        const bool dead = board.PatternIsDead(p.get(), killOther);
        EXPECT_FALSE(dead && killOther) << size << " " << seed;
        if (!killOther) continue;
        bool someKilled = false;
        for (std::size_t k = 0; k < position.Patterns.size(); ++k)
          someKilled = someKilled || (before[k] != LSDead && position.Patterns[k]->Live() == LSDead);
        EXPECT_TRUE(someKilled) << size << " " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace qz
