// A pattern group's measurements over its patterns: totals (full integers, shown on a position
// whose patterns hold more than 255 liberties), shared liberties, eye points, the yes-or-no
// questions, and the patterns found from points and near patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "judger/analysis/board/point_sets.h"
#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/group_fixture.h"

namespace qz {
namespace {

using test::GroupPositionOf;
using test::MarkedPoints;

// Black's wall (the index) between two white groups of two eyes each. White's left group has
// 9 liberties (its five eye points and four below it), the right one 10; the wall has 7, five of
// them beside white: the empty column and the point below white's left group.
constexpr const char* kWallBetweenLivingGroups = R"(
    . O . O X . O . O
    O O O O X . O O O
    . . . O X . O . .
    O O O O X . O O O
    . . . . X . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .)";

TEST(PatternGroupMeasures, TotalsAndQuestionsOverLivingGroups) {
  auto g = GroupPositionOf(kWallBetweenLivingGroups);
  TPatternGroup& group = g.Group(4, 0);
  ASSERT_EQ(group.Patterns, (TLoosePatternList{g.At(1, 0), g.At(6, 0)}));
  EXPECT_EQ(group.TotalEyes(), 4);
  EXPECT_EQ(group.TotalSemis(), 0);
  EXPECT_EQ(group.TotalFakes(), 0);
  EXPECT_EQ(group.TotalQis(), 19);
  EXPECT_EQ(group.ShareQis(), 5);
  // Every eye area: the corner and edge eyes, the three points under the left group, the two
  // under the right one.
  const TPointSet eyes = group.EyeOrSemisD();
  const TPointSet expected = MarkedPoints(R"(
      e . e . . . . e .
      . . . . . . . . .
      e e e . . . . e e)", 'e');
  EXPECT_EQ(PointCount(eyes), PointCount(expected));
  EXPECT_EQ(CommonPointCount(eyes, expected), PointCount(expected));
  EXPECT_TRUE(group.AreasNotNil());
  EXPECT_TRUE(group.EveryPatternHaveEyeOrSemi());
  EXPECT_TRUE(group.CheckAllHaveEye());
  EXPECT_TRUE(group.CheckAllQiLargerThanIndex());  // 9 and 10 against 7
  EXPECT_FALSE(group.IndexEatingDragons());
  // Nothing to kill around a wall whose neighbours both live.
  EXPECT_FALSE(group.IndexMayKillPatterns());
  EXPECT_EQ(g.At(1, 0)->Live(), TLiveStatus::LSLive);
}

TEST(PatternGroupMeasures, EmptyGroupAnswersNothing) {
  TPatternGroup group;
  EXPECT_EQ(group.TotalEyes() + group.TotalSemis() + group.TotalFakes() + group.TotalQis() + group.ShareQis(), 0);
  EXPECT_TRUE(group.EyeOrSemisD().empty());
  EXPECT_FALSE(group.AreasNotNil());
  EXPECT_FALSE(group.EveryPatternHaveEyeOrSemi());
  EXPECT_FALSE(group.CheckAllHaveEye());
  EXPECT_FALSE(group.CheckAllQiLargerThanIndex());
  EXPECT_FALSE(group.IndexEatingDragons());
  EXPECT_FALSE(group.CalcIndexWhenTotalEyesLargerThan1());
  EXPECT_FALSE(group.IndexMayKillPatterns());
  EXPECT_FALSE(group.CheckIndexLiveStatus(3));
  EXPECT_TRUE(group.GetPatternsFromDragon(TPointSet{0, 0}).empty());
  EXPECT_TRUE(group.AllNearPatterns().empty());
}

// White's two stones in the corner: with one liberty, shared with black, nothing is counted;
// with a second liberty, both count.
TEST(PatternGroupMeasures, ShareQisCountsOnlyFromTwoLiberties) {
  const struct {
    const char* diagram;
    int indexQi;
    int shared;
  } rows[] = {
      {R"(X O . X .
          X O X . .
          X X . . .
          . . . . .
          . . . . .)",
       1, 0},
      {R"(X O . X .
          X O X . .
          X . . . .
          . . . . .
          . . . . .)",
       2, 2},
  };
  for (const auto& r : rows) {
    auto g = GroupPositionOf(r.diagram);
    TPatternGroup& group = g.Group(1, 0);
    EXPECT_EQ(group.indexPattern->Qi(), r.indexQi) << r.diagram;
    EXPECT_EQ(group.ShareQis(), r.shared) << r.diagram;
  }
}

// Whether every pattern holds its own against the index pattern: white's living groups beside the
// wall each share a liberty with it on which one stone would be short; white's two stones around
// black's cutting stone lose nothing at the shared liberty and have more liberties.
TEST(PatternGroupMeasures, CalcIndexWhenTotalEyesLargerThan1) {
  auto wall = GroupPositionOf(kWallBetweenLivingGroups);
  EXPECT_FALSE(wall.Group(4, 0).CalcIndexWhenTotalEyesLargerThan1());
  auto cut = GroupPositionOf(R"(
      . O . O .
      . O X O .
      . . . . .
      . . . . .
      . . . . .)");
  EXPECT_TRUE(cut.Group(2, 1).CalcIndexWhenTotalEyesLargerThan1());
}

TEST(PatternGroupMeasures, PatternsFromPointsAndNearPatterns) {
  auto g = GroupPositionOf(kWallBetweenLivingGroups);
  TPatternGroup& group = g.Group(4, 0);
  // The points are taken from the last to the first; each pattern is named once.
  const TPointSet points{1, 0, 3, 1, 4, 4, 7, 1, 6, 0};
  EXPECT_EQ(group.GetPatternsFromDragon(points), (TLoosePatternList{g.At(6, 0), g.At(4, 0), g.At(1, 0)}));
  EXPECT_TRUE(group.GetPatternsFromDragon(TPointSet{5, 0, 8, 8}).empty());
  // Both white groups have the wall as their only near pattern.
  EXPECT_EQ(group.AllNearPatterns(), (TLoosePatternList{g.At(4, 0)}));
  TPatternGroup withoutIndex;
  withoutIndex.Patterns = group.Patterns;
  EXPECT_TRUE(withoutIndex.GetPatternsFromDragon(points).empty());
}

// Two black stones, each the index of a group whose only pattern is white's corner group.
TEST(PatternGroupMeasures, PatternSharedByAnotherGroup) {
  auto g = GroupPositionOf(R"(
      . O X . .
      O O . . .
      X . . . .
      . . . . .
      . . . . .)");
  TPatternGroup& first = g.Group(2, 0);
  TPatternGroup& second = g.Group(0, 2);
  ASSERT_EQ(first.Patterns, second.Patterns);
  EXPECT_TRUE(PatternSharedByOtherGroup(&first, &g.groups));
  EXPECT_TRUE(PatternSharedByOtherGroup(&second, &g.groups));
  second.Patterns.push_back(g.At(2, 0));
  EXPECT_FALSE(PatternSharedByOtherGroup(&first, &g.groups));  // the other now holds two
  EXPECT_FALSE(PatternSharedByOtherGroup(&first, nullptr));
}

// White's comb on a 21-line board: one dragon with a one-point eye at (2,1) and 256 liberties
// (the black stones in its columns keep its columns neutral and trim the count). Black's stone at
// (2,20) has two liberties, both white's. White has far more liberties than it shares with the
// stone, so the level-2 verdict decides nothing; a sum kept in a byte would read 0 liberties and
// call the stone dead.
constexpr const char* kCombOf256Liberties = R"(
    O O O O O O O O O O O O O O O O O O O O O
    . O . O O . . O . . O . . O . . O . . O .
    . O O . O . . O . . O . . O . . O . . O .
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O . . O . . O . . O . . O . . O .
    X O . . O X . O X . O X . O X . O X . O X
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O X . O X . O X . O . . O . . O X
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O X . O X . O X . O . . O . . O X
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O X . O X . O X . O . . O . . O X
    . O . . O . . O . . O . . O . . O . . O .
    . O . . O . . O . . O . . O . . O . . O X
    . O . . O . . O . . O . . O . . O . . O .
    . O X . O . . O . . O . . O . . O . . O X)";

TEST(PatternGroupMeasures, TotalsAbove255KeepTheirCount) {
  auto g = GroupPositionOf(kCombOf256Liberties);
  TPatternGroup& group = g.Group(2, 20);
  ASSERT_EQ(group.Patterns.size(), 1U);
  TLoosePattern* white = group.Patterns.front();
  // Every empty point of the board is a liberty of the comb.
  const std::string board = kCombOf256Liberties;
  const int empties = static_cast<int>(std::count(board.begin(), board.end(), '.'));
  EXPECT_EQ(white->Qi(), empties);
  EXPECT_EQ(group.TotalQis(), 256);
  EXPECT_EQ(white->Live(), TLiveStatus::LSNotClear);
  EXPECT_EQ(white->Eyes(), 1);
  EXPECT_EQ(group.ShareQis(), 2);
  EXPECT_FALSE(group.CheckIndexLiveStatus(2));
  EXPECT_EQ(group.indexPattern->Live(), TLiveStatus::LSNotClear);
}

}  // namespace
}  // namespace qz
