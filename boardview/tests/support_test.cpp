// The small pieces the view is built from: the position memo, point lists, the point layout.
#include <gtest/gtest.h>

#include "boardview/board_geometry.h"
#include "boardview/manual_timer.h"
#include "boardview/mem_image_node.h"
#include "boardview/point_lists.h"

namespace qz {
namespace {

// The key decides alone: a miss returns false and leaves the caller's board as it was.
TEST(PositionMemo, RestoresOnlyForTheSameKey) {
  TMemImageNode memo;
  TSqureBoard shown = {{1, 0}, {0, 2}};
  EXPECT_FALSE(memo.makeNode("B[AA];W[BB];", 2, shown));  // stored
  TSqureBoard later = {{0, 0}, {0, 0}};
  EXPECT_FALSE(memo.makeNode("B[AA];", 2, later));  // another key: unchanged
  EXPECT_EQ(later, (TSqureBoard{{0, 0}, {0, 0}}));
  // Still a hit after the miss with the other key, so that miss must not have replaced the stored
  // board.
  EXPECT_TRUE(memo.makeNode("B[AA];W[BB];", 2, later));
  EXPECT_EQ(later, shown);
}

// The size argument may exceed the board passed with it. The memo keeps the 19 as given but stores
// just the one cell present, and a restore copies the overlap of both boards: nothing into the
// empty one, the corner cell into the 2x2 one.
TEST(PositionMemo, NeverReadsOrWritesPastTheBoardsItIsGiven) {
  TMemImageNode memo;
  TSqureBoard small = {{1}};
  EXPECT_FALSE(memo.makeNode("key", 19, small));
  EXPECT_EQ(memo.selfBZ, 19);
  EXPECT_EQ(memo.memImage, (TSqureBoard{{1}}));
  TSqureBoard empty;
  EXPECT_TRUE(memo.makeNode("key", 19, empty));
  EXPECT_TRUE(empty.empty());
  TSqureBoard larger = {{0, 0}, {0, 0}};
  EXPECT_TRUE(memo.makeNode("key", 19, larger));
  EXPECT_EQ(larger, (TSqureBoard{{1, 0}, {0, 0}}));
}

// Outer blanks are trimmed, then the list is read in pairs from its start. BC is therefore not in
// ABCD, whose pairs are AB and CD, and a leftover last character hides no pair before it.
TEST(PointLists, PointNotInList) {
  struct Case {
    std::string_view list;
    std::string_view point;
    bool notIn;
  };
  const Case cases[] = {
      {"", "AB", true},          {"  ", "AB", true},     {"ABCD", "CD", false}, {"ABCD", "BC", true},
      {" ABCD ", "AB", false},   {"ABC", "AB", false},   {"ABC", "XY", true},   {"ABCDE", "CD", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PointNotInList(c.list, c.point), c.notIn) << c.list << " " << c.point;
}

TEST(PointLists, ComparePointLists) {
  struct Case {
    std::string_view chosen;
    std::string_view answers;
    int result;
  };
  const Case cases[] = {
      {"CD", "ABCD", 1},    // all chosen are answers, more are needed
      {"CDAB", "ABCD", 0},  // the same points in another order
      {"EF", "ABCD", -1},   // a wrong point
      {"ABAB", "ABCD", -1}, // each answer counts once
      {"", "AB", 1},
      {"", "", 0},
      {"ABC", "ABCD", -1},  // a piece of one character
      {"AB", "ABC", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComparePointLists(c.chosen, c.answers), c.result) << c.chosen << " / " << c.answers;
}

TEST(Geometry, PointsWithAndWithoutCoordinates) {
  EXPECT_FLOAT_EQ(BoardGeometry::CellSize(400, 500, 19, true), 20);
  EXPECT_FLOAT_EQ(BoardGeometry::CellSize(400, 380, 19, false), 20);
  // Without coordinates the divisor is the line count itself, so zero lines needs its own answer.
  EXPECT_FLOAT_EQ(BoardGeometry::CellSize(400, 400, 0, false), 0);
  const BoardGeometry with{20, true};
  EXPECT_EQ(with.Centre(1, 1), QPointF(20, 20));
  // The centre is (80, 320); half a cell less on each axis gives the corner.
  EXPECT_EQ(with.CellBox(4, 16), QRectF(70, 310, 20, 20));
  const BoardGeometry without{20, false};
  EXPECT_EQ(without.Centre(1, 1), QPointF(10, 10));
  EXPECT_EQ(without.CellBox(19, 19), QRectF(360, 360, 20, 20));
}

TEST(ManualTimer, TicksOnlyWhileEnabled) {
  int ticks = 0;
  ManualBoardTimer timer(40, [&ticks] { ++ticks; });
  EXPECT_EQ(timer.Interval(), 40);
  EXPECT_FALSE(timer.Fire());
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.Fire());
  // One tick after two calls: the first, while disabled, never reached the callback.
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace qz
