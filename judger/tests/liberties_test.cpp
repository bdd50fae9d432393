#include "judger/analysis/liberties.h"

#include <gtest/gtest.h>

#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Mark;
using test::Points;

TEST(Liberties, GroupsAndTheirLiberties) {
  const TSqureBoard board = Board(R"(
     X X . . .
     . X O . .
     . X O . .
     . . . . .
     . . . . .)");
  TPointSet none;
  TPointSet stones;
  CollectGroup(0, 0, 1, none, stones, board, 5);
  EXPECT_EQ(stones, Points({{0, 0}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(CountGroupQi(stones, board), 4);
  TPointSet white;
  CollectGroup(2, 1, 1, none, white, board, 5);  // the colour filter refuses a white start
  EXPECT_TRUE(white.empty());
  // With an excluded set, points in it are not taken and the taken ones join it.
  TPointSet excluded = Points({{1, 1}});
  TPointSet part;
  CollectGroup(0, 0, 0, excluded, part, board, 5);
  EXPECT_EQ(part, Points({{0, 0}, {1, 0}}));
  EXPECT_EQ(excluded, Points({{1, 1}, {0, 0}, {1, 0}}));
  EXPECT_EQ(CountGroupQi({}, board), 0);
}

TEST(Liberties, SelfAtariIgnoresCaptures) {
  // White at a captures the black stone below it, but before that capture it has one liberty.
  const char* diagram = R"(
     . . . . .
     X . . . .
     a . . . .
     X O . . .
     O . . . .)";
  const auto [x, y] = Mark(diagram, 'a');
  EXPECT_TRUE(StepIsSelfAtari(x, y, 2, Board(diagram)));
  EXPECT_FALSE(StepIsSelfAtari(x, y, 1, Board(diagram)));
  EXPECT_FALSE(StepIsSelfAtari(255, 255, 1, Board(diagram)));
}

TEST(Liberties, ContactsAndOccupiablePoints) {
  const struct {
    const char* name;
    const char* diagram;
    int contacts;  // ColourContactCount for white, counting
    int occupy;    // CanOccupyPoint for white, counting
  } cases[] = {
      {"inside: orthogonal stones only; a diagonal stone with both points between empty adds 2", R"(
         . . . . .
         . O . . .
         . . a O .
         . . . . .
         . . . . .)", 1, 3},
      {"edge: a diagonal stone across an empty point along the edge", R"(
         . . . . .
         . . . . .
         . . . . .
         . . . O .
         . . a . .)", 1, 2},
      {"corner: a diagonal stone counts once for each empty point between", R"(
         a . . . .
         . O . . .
         . . . . .
         . . . . .
         . . . . .)", 2, 2},
      {"a point white cannot play without self-atari", R"(
         . X X . .
         X a O X .
         . X X . .
         . . . . .
         . . . . .)", 1, 0},
  };
  for (const auto& c : cases) {
    const auto [x, y] = Mark(c.diagram, 'a');
    const TSqureBoard board = Board(c.diagram);
    EXPECT_EQ(ColourContactCount(x, y, 2, true, board), c.contacts) << c.name;
    EXPECT_EQ(ColourContactCount(x, y, 2, false, board), c.contacts > 0 ? 1 : 0) << c.name;
    EXPECT_EQ(CanOccupyPoint(x, y, 2, board, true), c.occupy) << c.name;
    EXPECT_EQ(CanOccupyPoint(x, y, 2, board, false), c.occupy > 0 ? 1 : 0) << c.name;
  }
  EXPECT_EQ(ColourContactCount(1, 1, 2, true, Board("X .\n. O")), 0);  // a stone on the point
  EXPECT_EQ(CanOccupyPoint(0, 0, 2, {}, true), 0);
}

}  // namespace
}  // namespace qz
