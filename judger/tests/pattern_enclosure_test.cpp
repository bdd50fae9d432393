// Whether a loose pattern is wrapped or can run out, and whether dragons of it are cut off from
// home.
#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::PatternPosition;
using test::PatternOf;
using test::PointsText;

struct Wrapped {
  bool wrapped;
  bool closed;
  friend bool operator==(const Wrapped&, const Wrapped&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Wrapped& w) {
    return os << "wrapped " << w.wrapped << " closed " << w.closed;
  }
};

Wrapped WrappedAt(TAnalysisPosition& position, int x, int y) {
  Wrapped w{false, true};
  w.wrapped = position.PatternAt(x, y)->PatternBeWrapped(w.closed);
  return w;
}

TEST(PatternBeWrapped, EscapesAndEnclosures) {
  const struct {
    const char* name;
    const char* diagram;
    std::pair<int, int> stone;
    Wrapped expected;
  } rows[] = {
      // Its only liberty is surrounded by its own stones: wrapped before any ring is drawn.
      {"liberty among its own stones",
       R"(. O X . . . . . .
          O O X . . . . . .
          X X X . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .)",
       {1, 0}, {true, false}},
      // Open space in every direction; a white stone elsewhere borders its space too.
      {"in the open",
       R"(. . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . O . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . X .
          . . . . . . . . O)",
       {4, 4}, {false, false}},
      // The same stone with room to run, but only black stones border the space it runs in.
      {"room inside black's wall",
       R"(. . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . O . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . X .
          . . . . . . . . .)",
       {4, 4}, {true, true}},
      // Black's U holds every way out but down, and two steps down from the ring end on the first
      // line: no escape.
      {"a run that ends on the first line",
       R"(. . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . X X X X X . .
          . . X O O O X . .
          . . X . . . X . .
          . . X . . . X . .
          . . X . . . X . .
          . . X . . . X . .)",
       {4, 4}, {true, false}},
      // One line more below: the run escapes, but only black borders the space it runs in.
      {"a run inside black's U",
       R"(. . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . X X X X X . . .
          . . X O O O X . . .
          . . X . . . X . . .
          . . X . . . X . . .
          . . X . . . X . . .
          . . X . . . X . . .
          . . X . . . X . . .)",
       {4, 4}, {true, true}},
  };
  for (const auto& r : rows) {
    auto position = PatternPosition(r.diagram);
    EXPECT_EQ(WrappedAt(*position, r.stone.first, r.stone.second), r.expected) << r.name;
  }
}

TEST(PatternBeWrapped, NeedsTheInfluenceSquare) {
  auto position = PatternPosition(R"(
      . . . . .
      . . . . .
      . . O . .
      . . . . .
      . . . . X)");
  auto p = PatternOf(*position, {position->DragonAt(2, 2)});
  bool isFull = true;
  p->OnGetBigBoard = nullptr;
  EXPECT_TRUE(p->PatternBeWrapped(isFull));  // no ring around it without the square
  EXPECT_FALSE(isFull);
  TLoosePattern unwired;
  EXPECT_TRUE(unwired.PatternBeWrapped(isFull));
  EXPECT_TRUE(unwired.PatternBeWrappedEX());
}

TEST(PatternBeWrappedEX, FourPointLookout) {
  // Three free points beyond the ring and black's influence on the fourth: a lookout, so not
  // wrapped; without black's influence there, wrapped.
  const struct {
    const char* name;
    const char* diagram;
    bool expected;
  } rows[] = {
      {"black's influence four points out",
       R"(. . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . O . . . . . + .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . X)",
       false},
      {"nothing four points out",
       R"(. . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . O . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . .
          . . . . . . . . . . . X)",
       true},
  };
  for (const auto& r : rows) EXPECT_EQ(PatternPosition(r.diagram)->PatternAt(4, 5)->PatternBeWrappedEX(), r.expected) << r.name;
}

// White's stone at (1,0) in atari at the head of a black cup; its liberty (1,1) has no empty
// neighbour; white's (1,2) below shares that liberty and has one more.
constexpr const char* kCutOff = R"(
    X O X . . . .
    X . X . . . .
    X O X . . . .
    X . . . . . .
    X . . . . . .
    . . . . . . .
    . . . . . . .)";

TEST(IsCanNotGoHome, TheDragonInAtariIsGivenUp) {
  auto position = PatternPosition(kCutOff);
  auto p = PatternOf(*position, {position->DragonAt(1, 0), position->DragonAt(1, 2)});
  TDragonList broken{position->DragonAt(5, 5)};
  ASSERT_TRUE(p->IsCanNotGoHome(broken));
  EXPECT_EQ(broken, TDragonList{position->DragonAt(1, 0)});
  EXPECT_EQ(position->DragonAt(1, 0)->Live(), TLiveStatus::LSDead);
  EXPECT_EQ(PointsText(p->Pattern()), "(1,2)");  // the stones without the dead dragon
}

TEST(IsCanNotGoHome, EdgeCases) {
  // Four white stones in atari in black cups along the top edge, and a fifth stone below.
  auto position = PatternPosition(R"(
      X O X X O X X O X X O X .
      X . X X . X X . X X . X .
      . X . . X . . X . . X . .
      . . . . . . . . . . . . .
      . . . . . . O . . . . . .
      . . . . . . . . . . . . .
      . . . . . . . . . . . . .
      . . . . . . . . . . . . .
      . . . . . . . . . . . . .
      . . . . . . . . . . . . .
      . . . . . . . . . . . . .
      . . . . . . . . . . . . .
      . . . . . . . . . . . . .)");
  const auto at = [&](int x, int y) { return position->DragonAt(x, y); };
  TDragonList broken;
  EXPECT_FALSE(PatternOf(*position, {at(1, 0), at(4, 0), at(7, 0), at(10, 0), at(6, 4)})->IsCanNotGoHome(broken))
      << "four dragons in atari";
  EXPECT_FALSE(PatternOf(*position, {at(1, 0), at(4, 0), at(7, 0), at(6, 4)})->IsCanNotGoHome(broken))
      << "no two-liberty dragon shares the liberty";
  EXPECT_FALSE(PatternOf(*position, {at(1, 0), at(4, 0)})->IsCanNotGoHome(broken)) << "every dragon in atari";
  EXPECT_FALSE(PatternOf(*position, {at(1, 0)})->IsCanNotGoHome(broken)) << "one dragon";
  EXPECT_TRUE(broken.empty());
  EXPECT_EQ(at(1, 0)->Live(), TLiveStatus::LSNotClear);
}

TEST(IsCanNotGoHome, ThroughTheNearPatterns) {
  auto position = PatternPosition(kCutOff);
  TLoosePattern* white = position->PatternAt(1, 0);
  ASSERT_EQ(white, position->PatternAt(1, 2)) << "one pattern of the two white dragons";
  EXPECT_TRUE(position->PatternAt(0, 0)->CheckNearPatternsHaveCanNotGoHome());
  EXPECT_FALSE(white->CheckNearPatternsHaveCanNotGoHome());
}

TEST(ShortQiCompareNear, AgainstTheNearPatterns) {
  // White's corner group, wrapped, reaches fewer liberties than black's wall around it.
  auto position = PatternPosition(R"(
      . O O X . . .
      O O X X . . .
      X X X . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  EXPECT_TRUE(position->PatternAt(1, 0)->ShortQiCompareNear());
  // White's group and black's stone inside it share their two liberties: equal, not shorter.
  auto race = PatternPosition(R"(
      O O . X . O X
      O O O O O O X
      X X X X X X X
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  bool isFull = false;
  ASSERT_TRUE(race->PatternAt(1, 0)->PatternBeWrapped(isFull));
  EXPECT_EQ(race->PatternAt(1, 0)->ActualQiFromDragon(nullptr), 2);
  EXPECT_EQ(race->PatternAt(3, 0)->ActualQiFromDragon(nullptr), 2);
  EXPECT_FALSE(race->PatternAt(1, 0)->ShortQiCompareNear());
  // From black's stone: white's group is its one wrapped, not living neighbour, with as few eyes
  // (none) and two shared liberties; not when white's group is in the list already.
  TLoosePattern& stone = *race->PatternAt(3, 0);
  EXPECT_TRUE(stone.JudgeneighbourIndependentWith({}));
  EXPECT_FALSE(stone.JudgeneighbourIndependentWith({race->PatternAt(1, 0)}));
  TLoosePattern alone;
  EXPECT_FALSE(alone.ShortQiCompareNear());
  EXPECT_FALSE(alone.JudgeneighbourIndependentWith({}));
}

}  // namespace
}  // namespace qz
