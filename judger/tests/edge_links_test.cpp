/*
 * Exercises links along the border of the board, first through EdgeLinkTest on a single point and
 * then through a dragon's CheckPossibleLink, which also links through an inner liberty. Diagrams
 * are read as (column, row) from the upper left, with 'a' as the point asked about and X as colour
 * 1. The point set argument names stones that count as the asker's own and so are no target.
 */
#include "judger/analysis/dragons/edge_links.h"

#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::Board;
using test::DiagramCase;
using test::DragonPosition;
using test::ExpectAtMarkA;
using test::Points;
using test::PointsText;

// From (0,3) the way up is looked at first, and down is tried only when (0,2) is taken. A way
// links to a black stone two points along the edge, such as (0,1), or to one on the next line in,
// such as (1,2) or (1,1). For (1,1), white on both (1,2) and (1,3) breaks the link, while white on
// (1,2) alone does not.
TEST(EdgeLinkTest, FirstLinePoints) {
  ExpectAtMarkA<bool>(
      {
          {"left edge: a stone two points up", R"(
             . . . . . . .
             X . . . . . .
             . . . . . . .
             a . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
          {"left edge: an inner stone one point up", R"(
             . . . . . . .
             . . . . . . .
             . X . . . . .
             a . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
          {"left edge: an inner stone two points up, the opponent holding both inner points", R"(
             . . . . . . .
             . X . . . . .
             . O . . . . .
             a O . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", false},
          {"left edge: an inner stone two points up, the opponent holding one inner point", R"(
             . . . . . . .
             . X . . . . .
             . O . . . . .
             a . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
          {"left edge: the point above taken, the way down", R"(
             . . . . . . .
             . . . . . . .
             O . . . . . .
             a . . . . . .
             . . . . . . .
             X . . . . . .
             . . . . . . .)", true},
          {"left edge: the point above empty decides alone", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             a . . . . . .
             . . . . . . .
             X . . . . . .
             . . . . . . .)", false},
          {"left edge: both points along taken", R"(
             X . . . . . .
             . . . . . . .
             O . . . . . .
             a . . . . . .
             O . . . . . .
             X . . . . . .
             . . . . . . .)", false},
          {"left edge, two points from the corner: no test", R"(
             . . . . . . .
             a . . . . . .
             . . . . . . .
             X . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", false},
          {"right edge: an inner stone one point down", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . O
             . . . . . . a
             . . . . . X .
             . . . . . . .
             . . . . . . .)", true},
          {"top edge: a stone two points left", R"(
             . X . a . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
          {"bottom edge, the left point taken: an inner stone two points right, the opponent holding both inner points",
           R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . O O X .
             . . O a . . .)", false},
          {"bottom edge, the left point taken: an inner stone two points right", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . O X .
             . . O a . . .)", true},
          {"a point inside: no test", R"(
             . . . . . . .
             . . . . . . .
             . . X . . . .
             . . . a . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", false},
      },
      [](int x, int y, const TSqureBoard& b) { return EdgeLinkTest(x, y, 1, {}, b); });
}

// The pattern is a white stone next to the mark and a black stone behind it on the second line,
// with the first line beside them free: from (1,1), O at (1,2), X at (1,3) and nothing beside them
// in column 0. A pair whose first line is taken ends the test with false. The second case has
// another pair at (2,1) and (3,1), and the one at (3,5) has another at (4,5) and (5,5), yet
// neither is tried.
TEST(EdgeLinkTest, SlidesFromTheSecondLine) {
  // Without a pair in the first direction the test goes on to the next: (1,3) has nothing below
  // and finds O at (1,2) and X at (1,1) above it.
  ExpectAtMarkA<bool>(
      {
          {"(1,1): down column 1 under a white stone", R"(
             . . . . . . .
             . a . . . . .
             . O . . . . .
             . X . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
          {"(1,1): a stone on the first line beside the slide ends the test", R"(
             . . . . . . .
             . a O X . . .
             X O . . . . .
             . X . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", false},
          {"(1,1): no pair down, right along row 1", R"(
             . . . . . . .
             . a O X . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
          {"(1,5): up column 1 on a 7 x 7 board", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . X . . . . .
             . O . . . . .
             . a . . . . .
             . . . . . . .)", true},
          {"(5,5): left along row 5 over row 6", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . X O a .
             . . . . . . .)", true},
          {"(5,1): down column 5 over column 6", R"(
             . . . . . . .
             . . . . . a .
             . . . . . O .
             . . . . . X .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
          {"(1,3): no pair down, up column 1", R"(
             . . . . . . .
             . X . . . . .
             . O . . . . .
             . a . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
          {"(3,5): left along row 5, the first line taken", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . X O a O X .
             . O . . . . .)", false},
          {"(3,1): no pair left, right along row 1", R"(
             . . . . . . .
             . . . a O X .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", true},
      },
      [](int x, int y, const TSqureBoard& b) { return EdgeLinkTest(x, y, 1, {}, b); });
}

TEST(EdgeLinkTest, OwnStonesDoNotCount) {
  const TSqureBoard board = Board(R"(
      . . . . . . .
      X . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)");
  // The stone at (0,1) is two points above (0,3) and stays a target while the set does not name
  // it. Once the set holds (0,1), nothing is left to link to.
  EXPECT_TRUE(EdgeLinkTest(0, 3, 1, Points({{2, 2}}), board));
  EXPECT_FALSE(EdgeLinkTest(0, 3, 1, Points({{0, 1}}), board));
  EXPECT_FALSE(EdgeLinkTest(0, 3, 2, {}, board));  // not white's stone
}

TEST(CheckPossibleLink, TwoLibertiesLinkThroughALiberty) {
  const auto p = DragonPosition(R"(
      . . . . .
      . O O . .
      O X . X .
      . . . . .
      . . . . .)");
  // This stone has the liberties (2,2) and (1,3), and (2,2) touches the black stone at (3,2).
  TDragon& d = *p->DragonAt(1, 2);
  // The set starts with an unrelated point to show that the stone found is added behind what the
  // caller already has.
  TPointSet out = Points({{4, 4}});
  EXPECT_TRUE(d.CheckPossibleLink(out, {}));
  EXPECT_EQ(PointsText(out), "(4,4)(3,2)");
  // With the other stone counted as its own there is nothing to link to.
  out.clear();
  EXPECT_FALSE(d.CheckPossibleLink(out, Points({{1, 2}, {3, 2}})));
  EXPECT_TRUE(out.empty());

  // White leaves the stone at (1,0) one liberty, (2,0), and there is no second black stone on the
  // board.
  const auto atari = DragonPosition(R"(
      O X . . .
      . O . . .
      . . . . .
      . . . . .
      . . . . .)");
  EXPECT_FALSE(atari->DragonAt(1, 0)->CheckPossibleLink(out, {}));
  // With no stones and no board callback the answer is a plain false.
  TDragon unwired;
  EXPECT_FALSE(unwired.CheckPossibleLink(out, {}));
}

TEST(CheckPossibleLink, AlongTheEdge) {
  // A small dragon on the first line links through its first-line liberties.
  const auto small = DragonPosition(R"(
      . . . . . . . . .
      X . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      X . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)");
  TPointSet out;
  // No liberty of (0,4) touches (0,1), since (0,2) and (0,3) lie between. The liberty (0,3) links
  // by the first-line rule: (0,2) is empty and (0,1) is two points up. The set stays empty, so a
  // caller must go by the return value and not by the set.
  EXPECT_TRUE(small->DragonAt(0, 4)->CheckPossibleLink(out, {}));
  EXPECT_TRUE(out.empty());

  // A larger dragon links by a slide from its second-line stones; the right edge of a 9 x 9 board
  // is its own edge although SetSize was never called.
  const char* slide = R"(
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . X X X .
      . . . . . X . O .
      . . . . . . . X .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // The callback hands out this board by reference, so it has to outlive the queries on the
  // dragon.
  const TSqureBoard board = Board(slide);
  TDragon d;
  d.SetColor(1);
  d.OnGetBoard = [&]() -> const TSqureBoard& { return board; };
  // The slide starts at (7,3): white is at (7,4), black at (7,5), and (8,3) to (8,5) are empty.
  // Column 7 is the second line only on a board 9 wide, so the edge has to be taken from the
  // board.
  d.AddByBlock(Points({{5, 3}, {6, 3}, {7, 3}, {5, 4}}));
  EXPECT_TRUE(d.CheckPossibleLink(out, {}));
  // Setting 19 outright must not change the answer, because the dragon's own size does not decide
  // where the edge is.
  d.SetSize(19);
  EXPECT_TRUE(d.CheckPossibleLink(out, {}));

  // No liberty on the first line: no link along the edge.
  const auto inside = DragonPosition(R"(
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . X X X . . .
      . . . X . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)");
  // Stones in columns 3 to 5 and rows 3 to 4 have liberties no further out than columns 2 to 6 and
  // rows 2 to 5, while the edge lines are 0 and 8.
  EXPECT_FALSE(inside->DragonAt(3, 3)->CheckPossibleLink(out, {}));
}

}  // namespace
}  // namespace qz
