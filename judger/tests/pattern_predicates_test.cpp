// The questions about one loose pattern or a pair of them.
#include "judger/analysis/patterns/pattern_predicates.h"

#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::DragonPosition;
using test::PatternOf;
using test::PatternPosition;
using test::Points;
using test::PointsText;

// Black's stone B at (2,2) and white's W at (4,2) have two liberties each and share (3,2), which
// has no empty neighbour; black's N and S hold W from above and below; white's F is far away.
constexpr const char* kRace = R"(
    . . . . . . .
    . . O X X . .
    . O X . O . .
    . . . X X . .
    . . . . . . .
    . . . . . . .
    . . . . . . O)";

// One pattern for each of B, W, N, S and F.
struct RacePatterns {
  std::unique_ptr<TAnalysisPosition> position = DragonPosition(kRace);
  std::unique_ptr<TLoosePattern> B = PatternOf(*position, {position->DragonAt(2, 2)});
  std::unique_ptr<TLoosePattern> W = PatternOf(*position, {position->DragonAt(4, 2)});
  std::unique_ptr<TLoosePattern> N = PatternOf(*position, {position->DragonAt(3, 1)});
  std::unique_ptr<TLoosePattern> S = PatternOf(*position, {position->DragonAt(3, 3)});
  std::unique_ptr<TLoosePattern> F = PatternOf(*position, {position->DragonAt(6, 6)});
};

TEST(PatternPredicates, SharedLibertiesInARace) {
  RacePatterns r;
  EXPECT_EQ(SharedQiRaceCode(r.B.get(), r.W.get()), 2);  // two liberties each, one shared
  EXPECT_EQ(SharedQiRaceCode(r.N.get(), r.W.get()), 0);  // N has four
  EXPECT_TRUE(ShortQiPatternsShareQi(r.B.get(), r.W.get()));
  EXPECT_FALSE(ShortQiPatternsShareQi(r.N.get(), r.W.get()));
  EXPECT_FALSE(ShortQiPatternsShareQi(r.B.get(), r.F.get()));  // nothing shared
  EXPECT_EQ(SharedQiAtariCount(r.B.get(), r.W.get()), 1);      // (3,2) is closed
  EXPECT_EQ(SharedQiAtariCount(r.F.get(), r.W.get()), 0);
  EXPECT_TRUE(SharedQiStepsAreShort(r.B.get(), r.W.get()));  // one dragon, one shared point
  EXPECT_FALSE(PatternsQiApart(r.B.get(), r.W.get()));
  EXPECT_TRUE(PatternsQiApart(r.B.get(), r.F.get()));
  // White at (3,2) is self-atari, at (5,2) not; N has liberties enough not to ask.
  EXPECT_TRUE(PatternStepIsSelfAtari(3, 2, r.W.get()));
  EXPECT_FALSE(PatternStepIsSelfAtari(5, 2, r.W.get()));
  EXPECT_FALSE(PatternStepIsSelfAtari(3, 2, r.N.get()));
  const TLoosePatternList all{r.B.get(), r.W.get(), r.N.get()};
  EXPECT_EQ(PatternHoldingPoint(4, 1, all), r.N.get());
  EXPECT_EQ(PatternHoldingPoint(0, 0, all), nullptr);
  // The ring around the smaller pattern lies beyond its own liberties: W's ring reaches N's
  // liberty (5,1) but none of B's.
  EXPECT_FALSE(PatternOuterTouchesQi(r.B.get(), r.W.get()));
  EXPECT_TRUE(PatternOuterTouchesQi(r.N.get(), r.W.get()));
  EXPECT_TRUE(PatternTouchesAnyInList(r.W.get(), {r.B.get(), r.N.get()}));
  EXPECT_FALSE(PatternTouchesAnyInList(r.W.get(), {r.B.get()}));
}

TEST(PatternPredicates, AdjacentLibertiesDoNotShareOne) {
  // White's two stones on the first row have the adjacent liberties (1,1) and (2,1); black's
  // stone at (1,2) shares one of them.
  auto position = DragonPosition(R"(
      X O O X . . .
      . . . . . . .
      . X O . . . .
      . O . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  auto black = PatternOf(*position, {position->DragonAt(1, 2)});
  auto white = PatternOf(*position, {position->DragonAt(1, 0)});
  EXPECT_EQ(SharedQiRaceCode(black.get(), white.get()), 2);
  EXPECT_FALSE(ShortQiPatternsShareQi(black.get(), white.get()));

  // Black's corner stone is in atari; white's pair can take it.
  auto corner = PatternOf(*position, {position->DragonAt(0, 0)});
  TPointSet atari{9, 9};
  AtariLibertiesOf(corner.get(), atari);
  EXPECT_EQ(PointsText(atari), "(0,1)");
  AtariLibertiesOf(white.get(), atari);
  EXPECT_TRUE(atari.empty());
  EXPECT_EQ(EatenDragonsOf(white.get()), (TDragonList{position->DragonAt(0, 0)}));
  EXPECT_TRUE(EatenDragonsOf(black.get()).empty());
}

TEST(PatternPredicates, ComparePatternOverlap) {
  const auto patternOf = [](const TPointSet& stones) {
    auto p = std::make_unique<TLoosePattern>();
    p->AddData(stones);
    return p;
  };
  const auto pair = patternOf(Points({{0, 0}, {1, 0}}));
  const auto samePair = patternOf(Points({{1, 0}, {0, 0}}));
  const auto three = patternOf(Points({{0, 0}, {1, 0}, {2, 0}}));
  const auto partial = patternOf(Points({{0, 0}, {5, 5}}));
  const auto apart = patternOf(Points({{4, 4}}));
  EXPECT_EQ(ComparePatternOverlap(pair.get(), samePair.get()), 1);
  EXPECT_EQ(ComparePatternOverlap(pair.get(), three.get()), 2);
  EXPECT_EQ(ComparePatternOverlap(three.get(), pair.get()), 3);
  EXPECT_EQ(ComparePatternOverlap(partial.get(), three.get()), 4);
  EXPECT_EQ(ComparePatternOverlap(three.get(), partial.get()), 5);
  EXPECT_EQ(ComparePatternOverlap(pair.get(), apart.get()), 0);
  EXPECT_EQ(ComparePatternOverlap(nullptr, pair.get()), 0);
}

TEST(PatternPredicates, NearPatternsOfALivingGroup) {
  // White's two eyes; black's wall shares no liberty with white.
  auto position = PatternPosition(R"(
      . O . O X . . . .
      O O O O X . . . .
      X X X X X . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)");
  TLoosePattern* white = position->PatternAt(1, 0);
  ASSERT_EQ(white->Live(), TLiveStatus::LSLive);
  EXPECT_TRUE(CompareQiWithNearPatterns(white, nullptr));
  // The same living group without near patterns answers false.
  auto alone = PatternOf(*position, {position->DragonAt(1, 0)});
  ASSERT_EQ(alone->Live(), TLiveStatus::LSLive);
  EXPECT_FALSE(CompareQiWithNearPatterns(alone.get(), nullptr));
  EXPECT_EQ(NearPatternsLifeCode(white, nullptr), 0);  // a single near pattern
  TPointSet points;
  AtariLibertiesOfNear(white, nullptr, points);
  EXPECT_TRUE(points.empty());
  EXPECT_FALSE(CanKillWithOneQiLeft(white, nullptr));
}

TEST(PatternPredicates, FalseEyesAndTheirCutters) {
  struct Case {
    const char* name;
    const char* diagram;
    bool touches;
  };
  const Case cases[] = {
      // The false eye at (2,0) is cut by black's (3,1) alone.
      {"one cutter", R"(
          O O . O O X . . .
          O O O X X X . . .
          X X X X . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .)",
       true},
      // Two cutters on the first row do not count, though black holds both.
      {"two cutters on the edge", R"(
          O O . O O X . . .
          O X O X X X . . .
          X X X X . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .)",
       false},
  };
  for (const Case& c : cases) {
    auto position = PatternPosition(c.diagram);
    TLoosePattern* white = position->PatternAt(0, 0);
    TLoosePattern* black = position->PatternAt(3, 1);
    static_cast<void>(white->Live());
    EXPECT_EQ(white->Fakes(), 1) << c.name;
    EXPECT_EQ(FakeEyeTouchesPattern(white, black), c.touches) << c.name;
    EXPECT_FALSE(FakeEyeTouchesPattern(black, white)) << c.name;  // black has no false eye
  }
}

TEST(PatternPredicates, LinkPointsBesideTheOtherPattern) {
  // Black's two stones link at (3,3), diagonal to white's stones at (2,2) and (4,2).
  auto position = PatternPosition(R"(
      . . . . . . .
      . . . . . . .
      . . O . O . .
      . O X . X O .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  TLoosePattern* black = position->PatternAt(2, 3);
  TLoosePattern* white = position->PatternAt(2, 2);
  TPointSet points;
  EXPECT_TRUE(LinkPointsNearPattern(black, white, points));
  EXPECT_EQ(PointsText(points), "(3,3)");
  TPointSet none;
  EXPECT_FALSE(LinkPointsNearPattern(white, nullptr, none));
}

TEST(PatternPredicates, StonesOnTheOpponentsFalseEye) {
  // Black's stone sits in white's false eye at (2,0): taken off, it leaves a false eye.
  auto position = DragonPosition(R"(
      O O X O O X . . .
      O X O X X X . . .
      X X X X . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)");
  EXPECT_EQ(DragonSpaceFakeEyes(position->DragonAt(2, 0), nullptr), 1);
  EXPECT_EQ(DragonSpaceFakeEyes(position->DragonAt(5, 0), nullptr), 0);
  EXPECT_EQ(DragonSpaceFakeEyes(nullptr, nullptr), 0);
}

}  // namespace
}  // namespace qz
