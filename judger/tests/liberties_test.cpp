#include "judger/analysis/board/liberties.h"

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

TEST(Liberties, CountedLibertiesAndLibertiesAfterAStep) {
  const char* diagram = R"(
     . X . . .
     X a X . .
     . X O . .
     . . O . .
     . . . . .)";
  const TSqureBoard board = Board(diagram);
  // The liberty a touches three of the listed black stones and counts once; the white stone
  // listed among them is not black and adds nothing. The set is added to, not cleared.
  TPointSet liberties = Points({{4, 4}});
  EXPECT_EQ(CollectGroupQis(Points({{1, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}}), 1, board, liberties), 6);
  EXPECT_EQ(liberties, Points({{4, 4}, {0, 0}, {2, 0}, {1, 1}, {0, 2}, {3, 1}, {1, 3}}));
  EXPECT_EQ(CollectGroupQis(Points({{0, 0}}), 1, {}, liberties), kNoBoardQi);

  const auto [ax, ay] = Mark(diagram, 'a');
  // Black on a joins the four stones: their liberties less a.
  EXPECT_EQ(QiAfterStep(Points({{1, 0}, {0, 1}, {2, 1}, {1, 2}}), 1, ax, ay, board), 5);
  EXPECT_EQ(QiAfterStep(Points({{2, 2}, {2, 3}}), 2, 3, 2, board), 5);
  EXPECT_EQ(QiAfterStep({}, 1, ax, ay, board), 0);
  EXPECT_EQ(QiAfterStep(Points({{1, 0}}), 1, 255, 255, board), 0);

  EXPECT_EQ(EmptyNeighbourCount(ax, ay, board), 0);
  EXPECT_EQ(EmptyNeighbourCount(0, 0, board), 0);
  EXPECT_EQ(EmptyNeighbourCount(4, 4, board), 2);
  EXPECT_EQ(EmptyNeighbourCount(3, 2, board), 3);
}

TEST(Liberties, OpponentGroupsBesideStones) {
  const TSqureBoard board = Board(R"(
     . O X . .
     O X X O .
     . O O . .
     . . . . .
     X . . . .)");
  // Each stone looks left, right, up, down; a group met again is not listed twice.
  const xyLines groups = NeighbourOpponentGroups(Points({{1, 1}, {2, 0}, {2, 1}}), board);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0], Points({{0, 1}}));
  EXPECT_EQ(groups[1], Points({{1, 0}}));
  EXPECT_EQ(groups[2], Points({{1, 2}, {2, 2}}));
  EXPECT_EQ(groups[3], Points({{3, 1}}));
  EXPECT_TRUE(NeighbourOpponentGroups({}, board).empty());
}

TEST(Liberties, StonesInABox) {
  const char* diagram = R"(
     X X . . .
     . X . . .
     . X X X .
     . . . . .
     . . . . .)";
  TSqureBoard board = Board(diagram);
  TPointSet points;
  bool escapes = false;
  FillStonesInBox(0, 0, points, escapes, 5, 1, {0, 2, 0, 2}, board);
  EXPECT_EQ(points, Points({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}));
  EXPECT_TRUE(escapes);  // (3, 2) lies outside the box
  EXPECT_EQ(board[2][2], 3);
  EXPECT_EQ(board[2][3], 1);

  board = Board(diagram);
  points.clear();
  FillStonesInBox(0, 0, points, escapes, 5, 1, {0, 3, 0, 2}, board);
  EXPECT_EQ(PointCount(points), 6);
  EXPECT_FALSE(escapes);

  board = Board(diagram);
  points.clear();
  FillStonesInBox(3, 2, points, escapes, 5, 1, {0, 2, 0, 2}, board);  // a start outside the box
  EXPECT_TRUE(points.empty());
  EXPECT_FALSE(escapes);
}

TEST(Liberties, LinkPoints) {
  const char* diagram = R"(
     . . . . .
     . X . . .
     . . a O .
     . . X . .
     . . . . .)";
  const auto [x, y] = Mark(diagram, 'a');
  const TSqureBoard board = Board(diagram);
  TPointSet points;
  EXPECT_EQ(CollectLinkPoints(x, y, 1, points, board), 3);  // the diagonal stone counts twice
  EXPECT_EQ(points, Points({{2, 3}, {1, 1}}));
  EXPECT_EQ(CanOccupyPoint(x, y, 1, board, true), 3);
  points = Points({{1, 1}});
  EXPECT_EQ(CollectLinkPoints(x, y, 1, points, board), 1);  // stones already listed are left out
  EXPECT_EQ(points, Points({{2, 3}}));
  points = Points({{9, 9}});
  EXPECT_EQ(CollectLinkPoints(1, 1, 1, points, board), 0);  // an occupied point
  EXPECT_EQ(points, Points({{9, 9}}));

  const char* atari = R"(
     . X X . .
     X a O X .
     . X X . .
     . . . . .
     . . . . .)";
  const auto [ax, ay] = Mark(atari, 'a');
  EXPECT_EQ(CollectLinkPoints(ax, ay, 2, points, Board(atari)), 0);  // white would be in atari
  EXPECT_TRUE(points.empty());
}

}  // namespace
}  // namespace qz
