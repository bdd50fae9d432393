// The loose pattern's members and the point sets around it.
#include "judger/analysis/patterns/loose_pattern.h"

#include <gtest/gtest.h>

#include "judger/analysis/areas/valued_area.h"
#include "judger/analysis/dragons/dragon.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::DragonPosition;
using test::PatternOf;
using test::PatternPosition;
using test::Points;
using test::PointsText;

constexpr const char* kMembers = R"(
    . . . . .
    . X . O .
    . . . . .
    . X X . .
    . . . . .)";

TEST(LoosePattern, MembershipBoxAndStones) {
  auto position = DragonPosition(kMembers);
  TDragon* single = position->DragonAt(1, 1);
  TDragon* pair = position->DragonAt(1, 3);
  TDragon* white = position->DragonAt(3, 1);
  TLoosePattern p;
  EXPECT_EQ(p.Count(), 0);
  EXPECT_EQ(p.ML(), 255);
  EXPECT_EQ(p.MB(), 0);
  EXPECT_TRUE(p.AddDragon(single));
  EXPECT_EQ(p.Color(), 1);
  EXPECT_FALSE(p.AddDragon(white));   // another colour
  EXPECT_FALSE(p.AddDragon(single));  // a member already
  EXPECT_TRUE(p.AddDragon(pair));
  EXPECT_EQ(p.allDragons().size(), 2u);
  EXPECT_EQ(PointsText(p.Pattern()), "(1,1)(1,3)(2,3)");
  EXPECT_EQ(p.Count(), 3);
  EXPECT_EQ((std::array{p.ML(), p.MR(), p.MT(), p.MB()}), (std::array{1, 2, 1, 3}));
  EXPECT_TRUE(p.CheckDragonIn(pair));
  EXPECT_FALSE(p.CheckDragonIn(white));

  // Taking stones out leaves the box and the dragons as they were.
  p.delDragonfromData(Points({{1, 1}}));
  EXPECT_EQ(PointsText(p.Pattern()), "(1,3)(2,3)");
  EXPECT_EQ(p.ML(), 1);
  EXPECT_EQ(p.MT(), 1);
  EXPECT_EQ(p.allDragons().size(), 2u);

  // Replacing the stones widens the box from its current values.
  TLoosePattern q;
  q.AddData({});
  EXPECT_EQ(q.Count(), 0);
  q.AddData(Points({{2, 2}, {3, 4}}));
  EXPECT_EQ((std::array{q.ML(), q.MR(), q.MT(), q.MB()}), (std::array{2, 3, 2, 4}));
  q.AddData(Points({{0, 0}}));
  EXPECT_EQ((std::array{q.ML(), q.MR(), q.MT(), q.MB()}), (std::array{0, 3, 0, 4}));
  EXPECT_EQ(q.Count(), 1);
}

TEST(LoosePattern, AreasAreAttachedOncePerPointSet) {
  auto position = DragonPosition(kMembers);
  TValuedArea& a = position->AddArea(Points({{0, 0}, {0, 1}}), 1, false, 0);
  TValuedArea& same = position->AddArea(Points({{0, 1}, {0, 0}}), 1, false, 0);
  TValuedArea& other = position->AddArea(Points({{0, 2}}), 1, false, 0);
  TLoosePattern p;
  p.AddArea(&a);
  p.AddArea(&a);
  p.AddArea(&same);
  p.AddArea(&other);
  EXPECT_EQ(p.AllAreas(), (TValuedAreaList{&a, &other}));

  // A dragon brings its areas along.
  TDragon* single = position->DragonAt(1, 1);
  single->AddArea(&same);
  TLoosePattern withDragon;
  withDragon.AddDragon(single);
  EXPECT_EQ(withDragon.AllAreas(), (TValuedAreaList{&same}));
}

TEST(LoosePattern, CheckPointsInTellsHowASetLiesAgainstTheStones) {
  auto position = DragonPosition(kMembers);
  TLoosePattern p;
  p.AddDragon(position->DragonAt(1, 1));
  p.AddDragon(position->DragonAt(1, 3));  // stones (1,1)(1,3)(2,3)
  struct Case {
    const char* name;
    TPointSet set;
    int answer;
    const char* left;
  };
  const Case cases[] = {
      {"empty", {}, 0, ""},
      {"apart", Points({{0, 0}}), 0, "(0,0)"},
      {"the same points", Points({{2, 3}, {1, 1}, {1, 3}}), 1, ""},
      {"a superset", Points({{1, 1}, {4, 4}, {1, 3}, {2, 3}}), 2, "(4,4)"},
      {"a subset", Points({{1, 3}}), 4, ""},
      {"partial, smaller", Points({{1, 1}, {4, 4}}), 3, "(4,4)"},
      {"partial, larger", Points({{1, 1}, {0, 0}, {4, 4}, {3, 3}}), 3, "(0,0)(4,4)(3,3)"},
  };
  for (const Case& c : cases) {
    TPointSet set = c.set;
    EXPECT_EQ(p.CheckPointsIn(set), c.answer) << c.name;
    EXPECT_EQ(PointsText(set), c.left) << c.name;
  }
  TLoosePattern empty;
  TPointSet set = Points({{1, 1}});
  EXPECT_EQ(empty.CheckPointsIn(set), 0);
}

TEST(LoosePattern, LibertiesAreReadAfreshButTheirCacheIsKept) {
  auto position = PatternPosition(R"(
      . . . . . . .
      . X X . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . O)");
  TLoosePattern& p = *position->PatternAt(1, 1);
  EXPECT_EQ(PointsText(p.QisData()), "(0,1)(1,0)(1,2)(3,1)(2,0)(2,2)");
  ASSERT_TRUE(position->Judge.inStep(3, 1, 2, 1));  // a white stone on one of the liberties
  EXPECT_EQ(PointCount(p.QisData()), 6);  // the cache stays until Qi is read
  EXPECT_EQ(p.Qi(), 5);
  EXPECT_EQ(PointsText(p.QisData()), "(0,1)(1,0)(1,2)(2,0)(2,2)");

  TLoosePattern unwired;
  unwired.AddDragon(position->DragonAt(1, 1));
  EXPECT_EQ(unwired.Qi(), 0);
  EXPECT_TRUE(unwired.QisData().empty());
  EXPECT_TRUE(unwired.OuterPoints().empty());
  EXPECT_TRUE(unwired.HaveKillPoints().empty());
  EXPECT_EQ(unwired.QiCanNotStepIn(), 0);
  EXPECT_EQ(unwired.BigValueAt(0, 0), -3333);
}

TEST(LoosePattern, SecondOrderLiberties) {
  auto position = PatternPosition(R"(
      . . . . .
      . . . . .
      . . X . .
      . . . . .
      . . . . O)");
  // The empty neighbours of (1,2), (3,2), (2,1) and (2,3) in turn; the liberties are not
  // neighbours of each other.
  EXPECT_EQ(PointsText(position->PatternAt(2, 2)->QiSQi()), "(0,2)(1,1)(1,3)(4,2)(3,1)(3,3)(2,0)(2,4)");
}

TEST(LoosePattern, EyesInTheLibertyCounts) {
  // White has three one-point eyes and no other liberty.
  auto position = PatternPosition(R"(
      . O . O . O X
      O O O O O O X
      X X X X X X X
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  TLoosePattern& white = *position->PatternAt(1, 0);
  EXPECT_EQ(white.Qi(), 3);
  EXPECT_EQ(white.GetQiWithOutEyes(), 0);
  EXPECT_EQ(white.QiCanNotStepIn(), 3);
  // The dragon's own count looks only at a dragon of two liberties or fewer.
  EXPECT_EQ(white.allDragons().front()->QiCanNotStepIn(), 0);
  EXPECT_EQ(PointsText(white.PointsInTrueEyes()), "(0,0)(2,0)(4,0)");
  const TPointSet except = white.ExceptPoints();
  EXPECT_EQ(PointsText(except).substr(0, 15), "(0,0)(2,0)(4,0)");  // areas, then liberties, then stones
  EXPECT_EQ(PointCount(except), 3 + 9);
}

TEST(LoosePattern, LibertiesWithFewFreeNeighbours) {
  const char* alone = R"(
      . X . . .
      . . . . .
      . . . . .
      . . . . .
      . . . . O)";
  auto position = PatternPosition(alone);
  TLoosePattern& black = *position->PatternAt(1, 0);
  EXPECT_EQ(PointsText(black.GetQiHave1Qi()), "(0,0)");
  EXPECT_TRUE(black.GetQiHave0Qi().empty());

  // White's stone and its liberties around the corner leave (0,0) no free neighbour.
  auto withWhite = PatternPosition(R"(
      . X . . .
      O . . . .
      . . . . .
      . . . . .
      . . . . .)");
  TLoosePattern& corner = *withWhite->PatternAt(1, 0);
  EXPECT_EQ(PointsText(corner.GetQiHave0Qi()), "(0,0)");
  EXPECT_TRUE(corner.GetQiHave1Qi().empty());
}

// Black's dragons: a two-stone dragon with both liberties on the first column (A), a lone stone
// on the first row (B), a stone in atari (C), and a two-stone dragon on the last column whose
// inner liberty comes first (D).
constexpr const char* kKillPoints = R"(
    . X O . X O .
    . X O . . . .
    . O . . . . O
    . . . . . O X
    X O . . . . X
    O . . . . . .
    . . . . . . .)";

TEST(LoosePattern, KillPointsAndTheDragonWithALiberty) {
  auto position = DragonPosition(kKillPoints);
  TDragon* a = position->DragonAt(1, 0);
  TDragon* b = position->DragonAt(4, 0);
  TDragon* c = position->DragonAt(0, 4);
  TDragon* d = position->DragonAt(6, 3);
  auto p = PatternOf(*position, {a, b, c, d});
  // The lone first-row stone and the stone in atari give none.
  EXPECT_EQ(PointsText(p->HaveKillPoints()), "(0,1)(5,4)");
  EXPECT_EQ(PointsText(p->GetKillPoints()), "(0,3)");
  EXPECT_EQ(p->DragonWithQi(Points({{0, 1}, {5, 4}})), a);  // equal sizes: the earlier dragon
  EXPECT_EQ(p->DragonWithQi(Points({{5, 4}})), d);
  EXPECT_EQ(p->DragonWithQi(Points({{3, 0}, {6, 5}})), d);  // the larger of B and D
  EXPECT_EQ(p->DragonWithQi(Points({{3, 3}})), nullptr);
  TLoosePattern empty;
  EXPECT_EQ(empty.DragonWithQi(Points({{0, 1}})), nullptr);

  EXPECT_EQ(p->BigValueAt(1, 0), 9999);
  EXPECT_EQ(p->BigValueAt(255, 2), -3333);
  EXPECT_EQ(p->BigValueAt(2, 255), -3333);
}

TEST(LoosePattern, OuterRing) {
  struct Case {
    const char* name;
    const char* diagram;
    std::pair<int, int> stone;
    const char* ring;
  };
  const Case cases[] = {
      // The neighbours of the liberties; white's influence at (5,3) keeps that point out, and
      // black's influence at (0,3) joins as the second ring.
      {"open board",
       R"(. . . . . . .
          . . . . . . .
          . . . . . . .
          + . . X . - .
          . . . . . . .
          . . . . . . .
          . . . . . . O)",
       {3, 3},
       "(1,3)(2,2)(2,4)(4,2)(4,4)(3,1)(3,5)(0,3)"},
      // (3,0) lies along the edge from the liberty (2,0), and white's stone is inside it.
      {"edge step cut off",
       R"(. . . . . . .
          . . X O . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .
          . . . . . . .)",
       {2, 1},
       "(0,1)(1,0)(1,2)(3,2)(2,3)"},
  };
  for (const Case& c : cases) {
    auto position = PatternPosition(c.diagram);
    EXPECT_EQ(PointsText(position->PatternAt(c.stone.first, c.stone.second)->OuterPoints()), c.ring) << c.name;
  }
}

TEST(LoosePattern, OuterRingNeedsTheInfluenceSquare) {
  auto position = DragonPosition(kMembers);
  TLoosePattern p;
  p.AddDragon(position->DragonAt(1, 1));
  p.OnGetBoard = [&]() -> const TSqureBoard& { return position->Board(); };
  EXPECT_TRUE(p.OuterPoints().empty());
  p.OnGetBigBoard = [&](TSqureSmallInt& b) { b = position->Influence; };
  EXPECT_FALSE(p.OuterPoints().empty());
}

TEST(LoosePattern, OuterRingOnTinyBoardsStaysOnTheBoard) {
  for (const char* diagram : {"X", "X.\n.O", "...\n.X.\n...", "X...\n.O..\n....\n..X."}) {
    auto position = PatternPosition(diagram);
    const int size = static_cast<int>(position->Board().size());
    for (const auto& p : position->Patterns) {
      const TPointSet ring = p->OuterPoints();
      for (std::size_t i = 0; i + 1 < ring.size(); i += 2) {
        EXPECT_LT(ring[i], size) << diagram;
        EXPECT_LT(ring[i + 1], size) << diagram;
      }
    }
  }
}

TEST(LoosePattern, CutPointsOfNearPatterns) {
  // White's two stones share only (2,1); black's stone touches that liberty.
  auto position = PatternPosition(R"(
      . . . . . . .
      . O . O . . .
      . . X . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . O)");
  TLoosePattern& black = *position->PatternAt(2, 2);
  EXPECT_EQ(PointsText(black.GetCutPoints()), "(2,1)");
  // The lone white stone's pattern has no near pattern of two dragons.
  EXPECT_TRUE(position->PatternAt(1, 1)->GetCutPoints().empty());
}

TEST(LoosePattern, PossibleLinkOnlyForOneDragon) {
  auto position = PatternPosition(R"(
      . . . . . . .
      . O . O . . .
      . . X . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . O)");
  TPointSet out;
  EXPECT_FALSE(position->PatternAt(1, 1)->checkPossibleLink(out));  // two dragons
  TLoosePattern& black = *position->PatternAt(2, 2);
  TPointSet fromDragon;
  EXPECT_EQ(black.checkPossibleLink(out), black.allDragons().front()->CheckPossibleLink(fromDragon, black.Pattern()));
  EXPECT_EQ(out, fromDragon);
}

TEST(LoosePattern, LargePatternsCountBeyondAByte) {
  std::string diagram;
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 19; ++x) diagram += (x == 9 && y % 4 == 1) ? '.' : 'X';
    diagram += '\n';
  }
  auto position = PatternPosition(diagram);
  TLoosePattern& p = *position->PatternAt(0, 0);
  EXPECT_EQ(p.Count(), 361 - 5);
  EXPECT_EQ(p.Qi(), 5);
}

}  // namespace
}  // namespace qz
