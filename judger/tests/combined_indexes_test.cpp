// The verdict on a combined pattern group: its index patterns die together, or the patterns around
// them do, or nothing is decided.
#include <gtest/gtest.h>

#include "judger/analysis/groups/pattern_group.h"
#include "judger/analysis/patterns/loose_pattern.h"
#include "judger/tests/group_fixture.h"

namespace qz {
namespace {

using test::GroupPositionOf;
using enum TLiveStatus;

// The combined group of the index patterns at the stones, with the patterns at the other stones.
TPatternGroup Combined(test::GroupPosition& g, std::initializer_list<std::pair<int, int>> indexes,
                       std::initializer_list<std::pair<int, int>> patterns) {
  TPatternGroup group;
  group.combined = true;
  group.indexs.emplace();
  for (const auto& [x, y] : indexes) group.indexs->push_back(g.At(x, y));
  for (const auto& [x, y] : patterns) group.Patterns.push_back(g.At(x, y));
  return group;
}

// Black's stone in white's three-point space; white, one dragon, is walled in by black.
constexpr const char* kStoneInSmallSpace = R"(
    - X - O X . .
    O O O O X . .
    X X X X X . .
    . . . . . . .
    . . . . . . .
    . . . . . . .
    . . . . . . .)";

// The same with white in two dragons linked at (2,1).
constexpr const char* kStoneInSplitSpace = R"(
    - X - O X . .
    O O - O X . .
    X X O O X . .
    . X X X X . .
    . . . . . . .
    . . . . . . .
    . . . . . . .)";

TEST(CombinedIndexes, UndecidedGroups) {
  auto g = GroupPositionOf(kStoneInSmallSpace);
  TPatternGroup plain = Combined(g, {{1, 0}}, {{0, 1}});
  plain.combined = false;
  EXPECT_EQ(plain.CheckIndexes(), 0);
  TPatternGroup empty = Combined(g, {}, {{0, 1}});
  EXPECT_EQ(empty.CheckIndexes(), 0);
  TPatternGroup mixed = Combined(g, {{1, 0}, {0, 1}}, {{4, 0}});
  EXPECT_EQ(mixed.CheckIndexes(), 0);
  EXPECT_NE(g.At(1, 0)->Live(), LSDead);
  // A stone in open space, with a friend to run to, is not enclosed.
  auto open = GroupPositionOf(R"(
      . . . . .
      . X . . .
      . . . O .
      . . . . .
      . . . . X)");
  TPatternGroup loose = Combined(open, {{1, 1}}, {{3, 2}});
  EXPECT_EQ(loose.CheckIndexes(), 0);
  EXPECT_NE(open.At(1, 1)->Live(), LSDead);
}

TEST(CombinedIndexes, IndexesDieInsideOneDragon) {
  auto g = GroupPositionOf(kStoneInSmallSpace);
  TPatternGroup group = Combined(g, {{1, 0}}, {{0, 1}});
  EXPECT_EQ(group.CheckIndexes(), 1);
  EXPECT_EQ(g.At(1, 0)->Live(), LSDead);
  EXPECT_NE(g.At(0, 1)->Live(), LSDead);
}

// One stone of one point counts once for the index side; white's enclosed pattern of two dragons
// dies.
TEST(CombinedIndexes, PatternsDieAroundOneStone) {
  auto g = GroupPositionOf(kStoneInSplitSpace);
  ASSERT_EQ(g.At(0, 1)->allDragons().size(), 2U);
  TPatternGroup group = Combined(g, {{1, 0}}, {{0, 1}});
  EXPECT_EQ(group.CheckIndexes(), 2);
  EXPECT_EQ(g.At(0, 1)->Live(), LSDead);
  EXPECT_NE(g.At(1, 0)->Live(), LSDead);
}

// Two black stones in white's space of two dragons: the stone at (2,0) has as many liberties as
// white and shares them, so the race is not clear and nothing is decided.
TEST(CombinedIndexes, EqualRaceDecidesNothing) {
  auto g = GroupPositionOf(R"(
      X - X O X . .
      O O - O X . .
      X X O O X . .
      . X X X X . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  ASSERT_EQ(g.At(2, 0)->Qi(), g.At(0, 1)->Qi());
  TPatternGroup group = Combined(g, {{0, 0}, {2, 0}}, {{0, 1}});
  EXPECT_EQ(group.CheckIndexes(), 0);
  EXPECT_NE(g.At(0, 0)->Live(), LSDead);
  EXPECT_NE(g.At(0, 1)->Live(), LSDead);
}

}  // namespace
}  // namespace qz
