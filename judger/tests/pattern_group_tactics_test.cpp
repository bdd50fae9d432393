// Tactical tests of a pattern group: whether its index pattern is sealed in, the cutting points
// it makes, a single kill, false tiger's mouths, false eyes that rest on the index pattern, the
// capture of the index pattern on a stand-in trial board, and which of two short patterns loses.
#include <gtest/gtest.h>

#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/group_fixture.h"

namespace qz {
namespace {

using test::GroupPositionOf;

// Black's stone at the centre of a board that is all black influence: one area of 48 points.
constexpr const char* kStoneInItsArea = R"(
    + + + + + + +
    + + + + + + +
    + + + + + + +
    + + + X + + +
    + + + + + + +
    + + + + + + +
    + + + + + + +)";

// Whether the stone is sealed in once the listed points are made neutral: two neutral points in a
// row from an area point open it, except towards the last line on the right and at the bottom.
TEST(PatternGroupTactics, IndexBeWarpedByNeutralPoints) {
  const struct {
    const char* name;
    TPointSet neutral;
    bool sealed;
  } rows[] = {
      {"no neutral point", {}, true},
      {"two to the left reaching the first column", {0, 3, 1, 3}, false},
      {"two to the right reaching the last column", {5, 3, 6, 3}, true},
      {"two above reaching the first row", {3, 0, 3, 1}, false},
      {"two below reaching the last row", {3, 5, 3, 6}, true},
      {"one point alone", {1, 3}, true},
      {"two to the right short of the last column", {4, 1, 5, 1}, false},
  };
  for (const auto& r : rows) {
    auto g = GroupPositionOf(kStoneInItsArea);
    for (std::size_t i = 0; i + 1 < r.neutral.size(); i += 2) g.position->Influence[r.neutral[i + 1]][r.neutral[i]] = 0;
    TPatternGroup group;
    group.indexPattern = g.At(3, 3);
    ASSERT_EQ(group.indexPattern->AllAreas().size(), 1U);
    EXPECT_EQ(group.IndexBeWarped(nullptr), r.sealed) << r.name;
  }
}

TEST(PatternGroupTactics, IndexBeWarpedWithoutAreasOrInfluence) {
  auto g = GroupPositionOf(kStoneInItsArea);
  TPatternGroup group;
  EXPECT_FALSE(group.IndexBeWarped(nullptr));  // no pattern at all
  TLoosePattern* stone = g.At(3, 3);
  stone->OnGetBigBoard = nullptr;
  EXPECT_FALSE(group.IndexBeWarped(stone));  // areas but no influence to read
  auto bare = GroupPositionOf(R"(
      . . .
      . X .
      . O .)");
  EXPECT_TRUE(group.IndexBeWarped(bare.At(1, 1)));  // no areas
}

// Black's wall between two white groups. The right group's eye space below it is open; an open
// space of an eye or more that does not reach the wall's liberties leaves the group unenclosed.
TEST(PatternGroupTactics, GroupBeWraped) {
  const struct {
    const char* name;
    const char* diagram;
    bool expected;
  } rows[] = {
      {"closed eyes only",
       R"(. O . O X . O . O
          O O O O X . O O O
          . . . O X . O . .
          O O O O X . O O O
          . . . . X . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .)",
       true},
      {"an open eye space away from the wall",
       R"(. O . O X . O . O
          O O O O X . O O O
          . . . O X . O - -
          O O O O X . O - -
          . . . . X . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .)",
       false},
  };
  for (const auto& r : rows) {
    auto g = GroupPositionOf(r.diagram);
    TPatternGroup& group = g.Group(4, 0);
    ASSERT_EQ(group.Patterns.size(), 2U) << r.name;
    EXPECT_EQ(group.GroupBeWraped(), r.expected) << r.name;
  }
  TPatternGroup none;
  EXPECT_FALSE(none.GroupBeWraped());
}

// White's two stones share one liberty, which is also a liberty of black's stone between them:
// black cuts there. When white's link point is only diagonal to black's stone it is collected as a
// cutting point, once: points left by an earlier call stand.
TEST(PatternGroupTactics, IndexMayCutPattern) {
  auto cut = GroupPositionOf(R"(
      . O . O .
      . O X O .
      . . . . .
      . . . . .
      . . . . .)");
  TPatternGroup& between = cut.Group(2, 1);
  ASSERT_EQ(between.Patterns.size(), 1U);
  EXPECT_TRUE(between.IndexMayCutPattern());
  EXPECT_EQ(between.CutPoints, (TPointSet{2, 0}));

  auto diagonal = GroupPositionOf(R"(
      . . . . .
      . O . O .
      . X . . .
      . . . . .
      . . . . .)");
  TPatternGroup& below = diagonal.Group(1, 2);
  EXPECT_FALSE(below.IndexMayCutPattern());
  EXPECT_EQ(below.CutPoints, (TPointSet{2, 1}));
  below.CutPoints = {4, 4};
  EXPECT_FALSE(below.IndexMayCutPattern());
  EXPECT_EQ(below.CutPoints, (TPointSet{4, 4}));
  below.combined = true;
  below.CutPoints.clear();
  EXPECT_FALSE(below.IndexMayCutPattern());
  EXPECT_TRUE(below.CutPoints.empty());
}

// Black's two stones have two liberties; white's stone at (3,0) shares one of them. White on
// (2,0) leaves black in atari and keeps two liberties itself.
TEST(PatternGroupTactics, IndexBeSingleKill) {
  const struct {
    const char* name;
    const char* diagram;
    bool expected;
  } rows[] = {
      {"single kill",
       R"(O X . O X
          O X . . .
          O O . . .
          . . . . .
          . . . . .)",
       true},
      {"black has three liberties",
       R"(O X . O X
          O X . . .
          O . . . .
          . . . . .
          . . . . .)",
       false},
      {"black can capture white's wall first",
       R"(O X . O X
          O X . . .
          O O X . .
          X X . . .
          . . . . .)",
       false},
      {"white's stone has three liberties",
       R"(O X . O .
          O X . . .
          O O . . .
          . . . . .
          . . . . .)",
       false},
  };
  for (const auto& r : rows) {
    auto g = GroupPositionOf(r.diagram);
    EXPECT_EQ(g.Group(1, 0).IndexBeSingleKill(), r.expected) << r.name;
  }
}

// White's wall around black's stone at (1,2): the liberty (2,2) has three white neighbours and
// black stones on two diagonal points, a false tiger's mouth for white.
TEST(PatternGroupTactics, IndexNearFakeTigerMouth) {
  const struct {
    const char* name;
    const char* diagram;
    bool expected;
  } rows[] = {
      {"two black diagonals",
       R"(. . . . .
          . . O X .
          . X . O .
          . . O X .
          . . . . .)",
       true},
      {"one black diagonal",
       R"(. . . . .
          . . O X .
          . X . O .
          . . O . .
          . . . . .)",
       false},
  };
  for (const auto& r : rows) {
    auto g = GroupPositionOf(r.diagram);
    TPatternGroup& group = g.Group(1, 2);
    EXPECT_EQ(group.CheckIndexNearFakeTigerMouse(), r.expected) << r.name;
    group.combined = true;
    EXPECT_FALSE(group.CheckIndexNearFakeTigerMouse()) << r.name;
  }
}

// White's eye at (2,0) is false only because of black's stone at (1,1): without it white's
// diagonal points are its own. For black's wall on the right, the same false eye does not rest
// on its stones.
TEST(PatternGroupTactics, FalseEyeRestingOnTheIndex) {
  auto g = GroupPositionOf(R"(
      . O . O X . .
      . X O O X . .
      . . . X X . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  TLoosePattern* white = g.At(1, 0);
  ASSERT_GT(white->Fakes(), 0);
  TPatternGroup& stone = g.Group(1, 1);
  ASSERT_EQ(stone.Patterns, TLoosePatternList{white});
  EXPECT_TRUE(stone.checkFakeRelativeWithIndex());
  TPatternGroup wall;
  wall.indexPattern = g.At(4, 0);
  wall.Patterns = {white};
  EXPECT_FALSE(wall.checkFakeRelativeWithIndex());
}

// Black's stone inside white's corner group is in atari; taken, it leaves white a second eye.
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

TEST(PatternGroupTactics, EatingIndexAndMakeSelfLive) {
  auto g = GroupPositionOf(kStoneInWhitesEye);
  TPatternGroup& group = g.Group(2, 0);
  ASSERT_EQ(group.Patterns, TLoosePatternList{g.At(1, 0)});
  EXPECT_TRUE(group.EatingIndexAndMakeSelfLive());
  group.OnTrialCheck = nullptr;
  EXPECT_FALSE(group.EatingIndexAndMakeSelfLive());
  // The wall has more than one liberty: nothing to capture.
  EXPECT_FALSE(g.Group(5, 0).EatingIndexAndMakeSelfLive());
}

// Black's five stones and white's seven are both in atari on (5,0); black's wall below lives.
TEST(PatternGroupTactics, ComparePatternShort) {
  auto g = GroupPositionOf(R"(
      X X X X X . O
      O O O O O O X
      X X X X X X .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  TPatternGroup group;
  TLoosePattern* blackInAtari = g.At(0, 0);
  TLoosePattern* whiteInAtari = g.At(0, 1);
  TLoosePattern* blackWall = g.At(0, 2);
  // The first pattern's atari of five stones decides before the second's is looked at.
  EXPECT_EQ(group.ComparePatternShort(blackInAtari, whiteInAtari), 1);
  EXPECT_EQ(group.ComparePatternShort(whiteInAtari, blackInAtari), 1);
  EXPECT_EQ(group.ComparePatternShort(blackWall, whiteInAtari), 0);
}

}  // namespace
}  // namespace qz
