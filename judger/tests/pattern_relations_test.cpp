// The relations between loose patterns the verdict passes and the death test ask: races over
// shared liberties, shared points one side cannot play, capturable dragons, and the sealed-in
// index pattern of a plain group.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/judging_board.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::DragonPosition;
using test::PatternOf;
using Stones = std::initializer_list<std::pair<int, int>>;

// A pattern of the dragons holding the given stones of a position.
std::unique_ptr<TLoosePattern> PatternAtStones(TAnalysisPosition& position, Stones stones) {
  auto p = std::make_unique<TLoosePattern>();
  for (const auto& [x, y] : stones) EXPECT_TRUE(p->AddDragon(position.DragonAt(x, y))) << x << "," << y;
  p->OnGetBoard = [&position](TSqureBoard& b) { b = position.Board(); };
  p->OnGetBigBoard = [&position](TSqureSmallInt& b) { b = position.Influence; };
  return p;
}

// Gives P the near patterns of the list.
void SetNear(TLoosePattern& P, TLoosePatternList near) {
  P.OnGetNearPatterns = [near](TAnalysisObject*, TLoosePatternList& list) { list = near; };
}

// A 9 x 9 diagram from its top rows, given as rows separated by '/'; the rest is empty.
std::string NineByNine(std::string_view top) {
  std::string text;
  int rows = 0;
  std::string row;
  const auto endRow = [&] {
    row.resize(9, '.');
    text += row + "\n";
    row.clear();
    ++rows;
  };
  for (const char ch : top) {
    if (ch == '/') {
      endRow();
    } else if (ch != ' ') {
      row += ch;
    }
  }
  endRow();
  while (rows < 9) endRow();
  return text;
}

// The seki of two inner groups that share C9 (2,0) inside walls that live, and the false seki of
// black's inner group against white's B9/B8 (1,0)-(1,1).
constexpr const char* kSeki =
    ".X.O.OX.. / XXXOOOX.. / OOOXXXX.. / ..OX..... / ..OX..... / ..OX..... / ..OX..... / ..OX..... / ..OX.....";
constexpr const char* kFalseSeki = ".O.XO / XOXXO / XXXOO / OOOO.";

// A pair of patterns of one diagram and what a relation answers for them.
struct PairRow {
  const char* name;
  const char* diagram;
  Stones first;
  Stones second;
  bool expected;
};

// Black's B at (2,2) and white's W at (4,2), two liberties each, share (3,2); neither liberty pair
// lies side by side.
constexpr const char* kShortRace = R"(
    . . . . . . .
    . . O X X . .
    . O X . O . .
    . . . X X . .
    . . . . . . .
    . . . . . . .
    . . . . . . .)";

// White's two stones have the side-by-side liberties (1,1) and (2,1); black's stone at (1,2)
// shares (1,1) and has (0,2) besides.
constexpr const char* kSideBySide = R"(
    X O O X . . .
    . . . . . . .
    . X O . . . .
    . O . . . . .
    . . . . . . .
    . . . . . . .
    . . . . . . .)";

// White's W at (3,1) has two liberties, (2,1) and (3,2); black's K at (2,2) has both and (2,3).
constexpr const char* kThreeAgainstTwo = R"(
    . . . X .
    . . . O X
    . O X . .
    . . . . .
    . . . . .)";

// The same with (2,3) taken: K keeps only the two liberties W has.
constexpr const char* kTwoAgainstTwo = R"(
    . . . X .
    . . . O X
    . O X . .
    . . O . .
    . . . . .)";

// Asks a relation of two patterns of the dragons at the given stones, row by row.
void ExpectForPairs(bool (TAIaliasRealBoard::*relation)(TLoosePattern*, TLoosePattern*),
                    std::initializer_list<PairRow> rows) {
  TAIaliasRealBoard board(19);
  for (const PairRow& r : rows) {
    auto position = DragonPosition(r.diagram);
    auto P1 = PatternAtStones(*position, r.first);
    auto P2 = PatternAtStones(*position, r.second);
    EXPECT_EQ((board.*relation)(P1.get(), P2.get()), r.expected) << r.name;
  }
}

TEST(PatternRelations, KillEachOtherOverSharedLiberties) {
  ExpectForPairs(&TAIaliasRealBoard::PatternKillEachOther, {
      {"one shared liberty, liberties apart", kShortRace, {{2, 2}}, {{4, 2}}, true},
      {"the same the other way round", kShortRace, {{4, 2}}, {{2, 2}}, true},
      {"one shared liberty, one side's liberties side by side", kSideBySide, {{1, 2}}, {{1, 0}}, false},
      {"the same the other way round", kSideBySide, {{1, 0}}, {{1, 2}}, false},
      // Three actual liberties are too many to race, whatever the two share.
      {"three liberties against two", kThreeAgainstTwo, {{2, 2}}, {{3, 1}}, false},
      {"two against three", kThreeAgainstTwo, {{3, 1}}, {{2, 2}}, false},
      {"two shared liberties of two", kTwoAgainstTwo, {{2, 2}}, {{3, 1}}, true},
      // A far stone shares nothing.
      {"nothing shared", kShortRace, {{2, 2}}, {{2, 1}}, false},
  });
}

TEST(PatternRelations, KillSelfIsNotSymmetric) {
  ExpectForPairs(&TAIaliasRealBoard::PatternKillSelf, {
      {"two liberties against three, sharing", kThreeAgainstTwo, {{3, 1}}, {{2, 2}}, true},
      {"three against two", kThreeAgainstTwo, {{2, 2}}, {{3, 1}}, false},
      {"two against two", kTwoAgainstTwo, {{3, 1}}, {{2, 2}}, false},
  });
}

// q = (3,2) has no empty neighbour. Black's B at (2,2) has two liberties, q and (2,1); black's
// L at (3,1) also touches q, black's F at (0,5) is far away; white's W holds (4,1), (4,2) and
// (5,2).
constexpr const char* kClosedPoint = R"(
    . . . . . .
    . . . X O .
    . O X . O O
    . . O O . .
    . . . . . .
    X . . . . .)";

// White's W at (1,0) is in atari at (2,0), which black's B at (3,0) shares; with (3,1) white, B is
// in atari too.
constexpr const char* kSharedAtari = R"(
    X O . X
    . X . .
    . . . .
    . . . .)";
constexpr const char* kBothInAtari = R"(
    X O . X
    . X . O
    . . . .
    . . . .)";

TEST(PatternRelations, SharedPointThatCannotBePlayed) {
  const struct {
    const char* name;
    const char* diagram;
    Stones keyP;
    Stones p2;
    bool expected;
    int stype;
    bool isLinkPoint;
  } rows[] = {
      // W's two liberties are both shared with K: answered before the board is looked at.
      {"both liberties shared", kThreeAgainstTwo, {{3, 1}}, {{2, 2}}, true, 1, false},
      {"a one-stone pattern in atari", kSharedAtari, {{1, 0}}, {{3, 0}}, true, 1, false},
      {"the other one in atari", kSharedAtari, {{3, 0}}, {{1, 0}}, true, 2, false},
      {"both in atari", kBothInAtari, {{1, 0}}, {{3, 0}}, true, 3, false},
      // KeyP's short dragon B would fill its own liberty at q, which has no empty neighbour.
      {"a closed shared point of KeyP", kClosedPoint, {{2, 2}, {0, 5}}, {{4, 2}}, true, 1, false},
      // q is also L's liberty: it links KeyP's dragons, so nothing is decided for KeyP, and W has
      // only one dragon.
      {"a link point of KeyP", kClosedPoint, {{2, 2}, {3, 1}}, {{4, 2}}, false, 0, true},
      // KeyP's dragon has liberties enough; P2's short dragon B cannot play on q.
      {"a closed shared point of P2", kClosedPoint, {{4, 2}}, {{2, 2}, {0, 5}}, true, 2, false},
      {"a link point of P2", kClosedPoint, {{4, 2}}, {{2, 2}, {3, 1}}, false, 0, true},
      // B alone fills its last liberty but one at q, W does not: nothing decided.
      {"a single short dragon against a free one", kClosedPoint, {{2, 2}}, {{4, 2}}, false, 0, false},
      {"nothing shared", kShortRace, {{2, 2}}, {{2, 1}}, false, 0, false},
  };
  TAIaliasRealBoard board(19);
  for (const auto& r : rows) {
    auto position = DragonPosition(r.diagram);
    auto KeyP = PatternAtStones(*position, r.keyP);
    auto P2 = PatternAtStones(*position, r.p2);
    bool isLinkPoint = !r.isLinkPoint;
    int stype = -1;
    EXPECT_EQ(board.PatternSharePointCanNotStep(KeyP.get(), P2.get(), isLinkPoint, stype), r.expected) << r.name;
    EXPECT_EQ(stype, r.stype) << r.name;
    EXPECT_EQ(isLinkPoint, r.isLinkPoint) << r.name;
  }
}

// Black's B at (2,2) has the liberties (3,2) and (2,3). White's W1 at (4,2) shares (3,2) and kills
// each other with B; white's W2 of two stones shares (2,3) and has liberties enough.
constexpr const char* kTwoNeighbours = R"(
    . . . . . . .
    . . O X X . .
    . O X . O . .
    . O . X X . .
    . . . . . . .
    . . . . . . .
    . . . . . . .)";

TEST(PatternRelations, KillEachOtherWithNearPatternsTakesTheLastAsked) {
  auto position = DragonPosition(kTwoNeighbours);
  auto B = PatternAtStones(*position, {{2, 2}});
  auto W1 = PatternAtStones(*position, {{4, 2}});
  auto W2 = PatternAtStones(*position, {{1, 2}});
  auto far = PatternAtStones(*position, {{2, 1}});  // shares no liberty with B
  TAIaliasRealBoard board(19);
  ASSERT_TRUE(board.PatternKillEachOther(B.get(), W1.get()));
  ASSERT_FALSE(board.PatternKillEachOther(B.get(), W2.get()));
  const struct {
    const char* name;
    TLoosePatternList near;
    bool expected;
  } rows[] = {
      {"the racing neighbour, then one that does not race", {W1.get(), W2.get()}, false},
      {"the other order", {W2.get(), W1.get()}, true},
      {"a neighbour sharing nothing is not asked", {W1.get(), far.get()}, true},
      {"no neighbour sharing a liberty", {far.get()}, false},
      {"no near patterns", {}, false},
  };
  for (const auto& r : rows) {
    SetNear(*B, r.near);
    EXPECT_EQ(board.PatternKillEachOther(B.get()), r.expected) << r.name;
  }
  // A living neighbour is not asked.
  SetNear(*B, {W1.get(), W2.get()});
  W2->ForceSetLiveStatus(TLiveStatus::LSLive);
  EXPECT_TRUE(board.PatternKillEachOther(B.get()));
  W1->ForceSetLiveStatus(TLiveStatus::LSLive);
  EXPECT_FALSE(board.PatternKillEachOther(B.get()));
}

// Lone black stones I1, I2 and I3 with no stone of their colour to link to; black's L, held
// between two white stones, can link out to black's stone at (3,8); white's X and Y.
constexpr const char* kIndexStones = R"(
    X . . . X . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . O . . . .
    . . . . . . . . .
    . . . . . . . . .
    X . . O X O . . O
    . . . . . . . . .
    . . . X . . . . .)";

TEST(PatternRelations, IndexPatternOfAPlainGroup) {
  auto position = DragonPosition(kIndexStones);
  auto I1 = PatternAtStones(*position, {{0, 0}});
  auto I2 = PatternAtStones(*position, {{4, 0}});
  auto I3 = PatternAtStones(*position, {{0, 6}});
  auto L = PatternAtStones(*position, {{4, 6}});
  auto X = PatternAtStones(*position, {{4, 3}});
  auto Y = PatternAtStones(*position, {{8, 6}});
  ASSERT_FALSE(I3->HaveDuRoute());
  ASSERT_TRUE(L->HaveDuRoute());
  TAIaliasRealBoard board(9);
  const auto addGroup = [&board](TLoosePattern* index, TLoosePatternList patterns, bool combined) {
    auto g = std::make_unique<TPatternGroup>();
    g->indexPattern = index;
    g->Patterns = std::move(patterns);
    g->combined = combined;
    board.GroupList.push_back(std::move(g));
  };
  EXPECT_EQ(board.GetOutIndexPattern(X.get()), nullptr);  // no groups
  EXPECT_FALSE(board.PatternHaveIndex(X.get(), Y.get()));
  // Groups that are combined or hold two patterns are passed over, and so is an index with a
  // way out.
  addGroup(I1.get(), {X.get()}, true);
  addGroup(I2.get(), {X.get(), Y.get()}, false);
  addGroup(L.get(), {X.get()}, false);
  addGroup(I3.get(), {X.get()}, false);
  EXPECT_EQ(board.GetOutIndexPattern(X.get()), I3.get());
  EXPECT_EQ(board.GetOutIndexPattern(X.get(), I3.get()), nullptr);
  EXPECT_EQ(board.GetOutIndexPattern(Y.get()), nullptr);
  // With eX given the first plain group around X other than eX decides (a pattern without
  // areas is sealed in); without eX its index must also be wrapped, which a lone stone in the
  // open is not.
  EXPECT_TRUE(board.PatternHaveIndex(X.get(), Y.get()));
  EXPECT_TRUE(board.PatternHaveIndex(X.get(), L.get()));
  EXPECT_FALSE(board.PatternHaveIndex(X.get()));
  EXPECT_FALSE(board.PatternHaveIndex(Y.get(), X.get()));
}

// White's dragons are in atari at (2,0), white's false eye, and black's wall beside them can
// capture them; black's stone at (6,6) captures nothing.
constexpr const char* kFalseEyeInAtari = R"(
    O O . O O X . . .
    O O O X X X . . .
    X X X X . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . X . .
    . . . . . . . . .
    . . . . . . . . .)";

TEST(PatternRelations, CapturableDragonsAndTheFalseEyesOnThem) {
  auto position = test::PatternPosition(kFalseEyeInAtari);
  TLoosePattern* white = position->PatternAt(0, 0);
  TLoosePattern* wall = position->PatternAt(3, 1);
  auto stone = PatternAtStones(*position, {{6, 6}});
  static_cast<void>(white->Live());
  ASSERT_EQ(white->Fakes(), 1);
  TAIaliasRealBoard board(9);
  const TDragonList eaten = board.ReturnEatingDragon(wall);
  // Both white dragons are in atari at (2,0); each is listed once, though several stones of the
  // wall touch them.
  EXPECT_EQ(eaten, (TDragonList{position->DragonAt(0, 0), position->DragonAt(3, 0)}));
  EXPECT_TRUE(board.ReturnEatingDragon(white).empty());
  EXPECT_TRUE(board.ReturnEatingDragon(stone.get()).empty());
  // The false eye hangs on the capture of the stones in atari, which the wall can make.
  EXPECT_TRUE(board.FakeRelativeWithPattern(white, wall));
  EXPECT_FALSE(board.FakeRelativeWithPattern(white, stone.get()));
  EXPECT_FALSE(board.FakeRelativeWithPattern(wall, white));  // the wall has no false eye
}

// The relations on whole positions whose life and death GNU Go 3.8 settles (its final status in
// each row's comment): the inner group against the wall around it, and the two inner groups of a
// seki and of a false seki.
TEST(PatternRelations, WholePositions) {
  const struct {
    const char* name;
    const char* diagram;
    std::pair<int, int> first;
    std::pair<int, int> second;
    bool killEachOther;
    bool killEachOtherWithNear;  // the first against its near patterns
    bool cannotStep;
    int stype;
  } rows[] = {
      // White alive: two eyes, nothing shared with the wall.
      {"two eyes", ".O.OX / OOOOX / XXXXX", {1, 0}, {4, 0}, false, false, false, 0},
      // White dead: one two-point eye; the wall shares none of white's liberties.
      {"two-point eye", "..OX / OOOX / XXXX", {2, 0}, {3, 0}, false, false, false, 0},
      // White alive: a straight three nobody has played in.
      {"straight three", "...OX / OOOOX / XXXXX", {3, 0}, {4, 0}, false, false, false, 0},
      {"bent three in the corner", "..OX / .OOX / OOOX / XXXX", {2, 0}, {3, 0}, false, false, false, 0},
      {"straight four", "....OX / OOOOOX / XXXXXX", {4, 0}, {5, 0}, false, false, false, 0},
      // White dead: a squared four.
      {"squared four", "..OX / ..OX / OOOX / XXXX", {2, 0}, {3, 0}, false, false, false, 0},
      {"bulky five", "...OX / ..OOX / OOOOX / XXXXX", {3, 0}, {4, 0}, false, false, false, 0},
      // All white dead: one eye and a false eye.
      {"false eye", ".O.OOX / OOOXXX / XXXX.", {1, 0}, {5, 0}, false, false, false, 0},
      // Seki: the inner groups share (2,0), and either side filling it leaves itself in atari.
      {"seki, black inside", kSeki, {1, 0}, {3, 0}, true, true, true, 0},
      {"seki, white inside", kSeki, {3, 0}, {1, 0}, true, true, true, 0},
      {"seki, white inside against the wall", kSeki, {3, 0}, {6, 0}, false, true, false, 0},
      // Black's inner group dead, white's B9/B8 alive: a false seki. Both inner groups have
      // exactly the two liberties they share, so neither may fill one.
      {"false seki, black inside", kFalseSeki, {3, 0}, {1, 0}, true, true, true, 1},
      {"false seki, white inside", kFalseSeki, {1, 0}, {3, 0}, true, true, true, 1},
  };
  for (const auto& r : rows) {
    auto position = test::PatternPosition(NineByNine(r.diagram));
    TLoosePattern* P1 = position->PatternAt(r.first.first, r.first.second);
    TLoosePattern* P2 = position->PatternAt(r.second.first, r.second.second);
    ASSERT_NE(P1, P2) << r.name;
    TAIaliasRealBoard board(9);
    EXPECT_EQ(board.PatternKillEachOther(P1, P2), r.killEachOther) << r.name;
    EXPECT_EQ(board.PatternKillEachOther(P1), r.killEachOtherWithNear) << r.name;
    bool isLinkPoint = true;
    int stype = -1;
    EXPECT_EQ(board.PatternSharePointCanNotStep(P1, P2, isLinkPoint, stype), r.cannotStep) << r.name;
    EXPECT_EQ(stype, r.stype) << r.name;
    EXPECT_FALSE(isLinkPoint) << r.name;
  }
}

}  // namespace
}  // namespace qz
