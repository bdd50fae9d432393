/*
 * Checks on small drawn boards whether a point counts for a colour, whether that colour holds it,
 * and whether it makes a real, half or false eye there. Mark finds the coordinates of 'a' in a
 * diagram and Board turns the same diagram into stones, black X as 1 and white O as 2; both then
 * go to the function under test. The cut test also has a second result, the shared list
 * LastCutPoints, which has to be read before another call replaces it. Tables of named cases drive
 * most tests, and a few direct calls cover off-board points, tiny boards and point sets.
 */
#include "judger/analysis/shapes/eye_points.h"

#include <gtest/gtest.h>

#include <span>

#include "judger/tests/diagram.h"

namespace qz {
namespace {

using test::Board;
using test::Mark;
using test::Points;

// A diagram with the point 'a' to test, the colour asked for and the expected answer.
struct PointCase {
  const char* name;
  const char* diagram;
  // 1 asks for black (X) and 2 for white (O), the same values the board holds for their stones.
  int colour;
  bool expected;
};

// The callable is called with x, y, board and colour in that order. Functions with another order
// or with overloads can be fitted in by a lambda at the call.
template <typename Test>
void RunPointCases(std::initializer_list<PointCase> cases, Test test) {
  for (const PointCase& c : cases) {
    const auto [x, y] = Mark(c.diagram, 'a');
    EXPECT_EQ(test(x, y, Board(c.diagram), c.colour), c.expected) << c.name;
  }
}

TEST(PointBelongsToColour, ByPositionClass) {
  // Inside, three own stones and one empty neighbour count, but four own stones do not: an empty
  // neighbour is required. Corners follow rules of their own, in which the colour asked for may
  // not matter. At (0,0) with (1,0) empty and white on both (0,1) and (1,1), the answer is true
  // for black and for white. The mirrored position at (m,0), where m is the last index, gives
  // false, so a result at one corner can't be carried over to another.
  RunPointCases(
      {
          {"inside, three own and one empty", R"(
             . . . . .
             . . X . .
             . X a X .
             . . . . .
             . . . . .)", 1, true},
          {"the same for the other colour", R"(
             . . . . .
             . . X . .
             . X a X .
             . . . . .
             . . . . .)", 2, false},
          {"inside, four own: one neighbour must be empty", R"(
             . . . . .
             . . X . .
             . X a X .
             . . X . .
             . . . . .)", 1, false},
          {"edge, two own and one empty", R"(
             . X a X .
             . . . . .
             . . . . .
             . . . . .
             . . . . .)", 1, true},
          {"edge, one opponent", R"(
             . . . . .
             . . . . .
             . . . . X
             . . . . a
             . . . . O)", 1, false},
          {"corner (0,0): one empty, the other like the diagonal, either colour (black)", R"(
             a . . . .
             O O . . .
             . . . . .
             . . . . .
             . . . . .)", 1, true},
          {"corner (0,0): one empty, the other like the diagonal, either colour (white)", R"(
             a . . . .
             O O . . .
             . . . . .
             . . . . .
             . . . . .)", 2, true},
          {"corner (0,0): the diagonal differs", R"(
             a . . . .
             O X . . .
             . . . . .
             . . . . .
             . . . . .)", 2, false},
          {"corner (0,m): one empty, the other like the diagonal", R"(
             . . . . .
             . . . . .
             . . . . .
             X X . . .
             a . . . .)", 1, true},
          {"corner (m,0): both neighbours stones, the diagonal empty", R"(
             . . . X a
             . . . . O
             . . . . .
             . . . . .
             . . . . .)", 1, false},
          {"corner (m,0): the diagonal like one of the neighbours, either colour", R"(
             . . . X a
             . . . O O
             . . . . .
             . . . . .
             . . . . .)", 1, true},
          {"corner (m,0): one empty neighbour never counts (mirror of the true (0,0) case)", R"(
             . . . . a
             . . . X X
             . . . . .
             . . . . .
             . . . . .)", 1, false},
          {"corner (m,m): both neighbours own stones like the diagonal", R"(
             . . . . .
             . . . . .
             . . . . .
             . . . X X
             . . . X a)", 2, true},
      },
      [](int x, int y, const TSqureBoard& b, int c) { return PointBelongsToColour(x, y, b, c); });
  // The point 255,255 lies outside this 2 by 2 board and must give false instead of being looked
  // up. On the one-point board below, (0,0) exists but has no neighbour at all, and it doesn't
  // count either.
  EXPECT_FALSE(PointBelongsToColour(255, 255, Board(". .\n. ."), 1));
  EXPECT_FALSE(PointBelongsToColour(0, 0, Board("."), 1));
}

TEST(PointHeldByColour, NeighboursAndOwnership) {
  const char* surrounded = R"(
     . . . . .
     . . O . .
     . O a O .
     . . O . .
     . . . . .)";
  const auto [x, y] = Mark(surrounded, 'a');
  // With the flag false, black gets true even though all four neighbours are white. With the flag
  // true, the answers for both colours match those of the form without a flag, as the next four
  // checks show.
  EXPECT_TRUE(PointHeldByColour(x, y, Board(surrounded), false, 1));
  EXPECT_TRUE(PointHeldByColour(x, y, Board(surrounded), true, 2));
  EXPECT_FALSE(PointHeldByColour(x, y, Board(surrounded), true, 1));
  EXPECT_TRUE(PointHeldByColour(x, y, Board(surrounded), 2));
  EXPECT_FALSE(PointHeldByColour(x, y, Board(surrounded), 1));

  // A point that counts for black but that white reaches across an empty point on the edge.
  const char* reached = R"(
     . . . . .
     . . . . .
     . . . . .
     . O X . .
     . . a X .)";
  // The mark is at (2,4) on the last row, with black on (2,3) and (3,4) and an empty point at
  // (1,4). That is the edge pattern of two own stones and one empty neighbour, so it counts for
  // black. White on (1,3) stands directly above (1,4) and can come in there, which is why counting
  // for black is not enough to be held by black.
  const auto [rx, ry] = Mark(reached, 'a');
  EXPECT_TRUE(PointBelongsToColour(rx, ry, Board(reached), 1));
  EXPECT_FALSE(PointHeldByColour(rx, ry, Board(reached), 1));
  const char* unreached = R"(
     . . . . .
     . . . . .
     . . . . .
     . . X . .
     . . a X .)";
  // Only the white stone on (1,3) is gone and the mark stands on the same point, so rx and ry
  // still fit. The changed answer therefore comes from that one stone.
  EXPECT_TRUE(PointHeldByColour(rx, ry, Board(unreached), 1));
  // Stones: own holds, opponent does not.
  EXPECT_TRUE(PointHeldByColour(2, 3, Board(reached), 1));
  EXPECT_FALSE(PointHeldByColour(1, 3, Board(reached), 1));
  // The arguments are two points as x, y, x, y. Black doesn't hold the white stone on (1,3) but
  // does hold its own on (2,3), so either is true and both is false. The last check passes because
  // (2,3) and (3,4) are both black stones.
  EXPECT_TRUE(PointsEitherHeld(1, 3, 2, 3, Board(reached), 1));
  EXPECT_FALSE(PointsBothHeld(1, 3, 2, 3, Board(reached), 1));
  EXPECT_TRUE(PointsBothHeld(2, 3, 3, 4, Board(reached), 1));
}

// A diagram, the cut test's answer for black at 'a' and the cutting points it leaves.
struct CutterCase {
  const char* name;
  const char* diagram;
  bool expected;
  // Compared entry by entry with LastCutPoints, so the order of the points is part of what is
  // expected, not just which points are there.
  TPointSet cutPoints;
};

void ExpectCutters(std::span<const CutterCase> cases) {
  for (const CutterCase& c : cases) {
    // The point (9,9) lies off these 5 by 5 boards and is in no expected list. A call that
    // appended to the old list, or returned early without clearing it, would leave (9,9) behind
    // and fail the comparison below.
    LastCutPoints = Points({{9, 9}});  // every call starts the list again
    const auto [x, y] = Mark(c.diagram, 'a');
    EXPECT_EQ(IsFakeEyeWithCutters(x, y, Board(c.diagram), 1), c.expected) << c.name;
    // Read straight after the call, while the list still belongs to this case. The list is checked
    // for false answers too, since a failed cut test can still leave points in it.
    EXPECT_EQ(LastCutPoints, c.cutPoints) << c.name << ": " << test::PointsText(LastCutPoints);
  }
}

TEST(IsFakeEyeWithCutters, InsideListsTheCuttingDiagonalsInOrder) {
  // At least three own neighbours are needed before diagonals are looked at, and two opponent
  // diagonals make the answer true. One such diagonal is still listed, so the first case gives
  // false together with (3,1). Around (2,2) the full order is (3,1), (3,3), (1,1), (1,3): the
  // right side from top to bottom, then the left side.
  const CutterCase cases[] = {
      {"four own neighbours, one opponent diagonal", R"(
         . . . . .
         . . X O .
         . X a X .
         . . X . .
         . . . . .)", false, Points({{3, 1}})},
      {"two opponent diagonals: (x+1,y-1) before (x-1,y-1)", R"(
         . . . . .
         . O X O .
         . X a X .
         . . X . .
         . . . . .)", true, Points({{3, 1}, {1, 1}})},
      {"four opponent diagonals, three own neighbours", R"(
         . . . . .
         . O X O .
         . X a X .
         . O . O .
         . . . . .)", true, Points({{3, 1}, {3, 3}, {1, 1}, {1, 3}})},
      {"two own neighbours are too few; nothing is listed", R"(
         . . . . .
         . O X O .
         . X a . .
         . O . O .
         . . . . .)", false, {}},
  };
  ExpectCutters(cases);
}

TEST(IsFakeEyeWithCutters, EdgesListBothInnerDiagonalsAndCornersNothing) {
  // On an edge a true answer lists both inner diagonals, whatever stands on them. In the first
  // case only (3,1) is white, yet the empty (1,1) is listed before it; in the first-column case
  // (1,1) is even a black stone. The first row and first column differ in what they accept along
  // the edge: an empty neighbour enclosed by own stones is enough in the column but not in the
  // row, so the turned position gives false.
  const CutterCase cases[] = {
      {"first row", R"(
         . X a . .
         . . X O .
         . . . . .
         . . . . .
         . . . . .)", true, Points({{1, 1}, {3, 1}})},
      {"last row, no opponent diagonal", R"(
         . . . . .
         . . . . .
         . . . . .
         . X X . .
         . . a X .)", false, {}},
      {"first row: the inner neighbour must be a stone", R"(
         . X a X .
         . O . O .
         . . X . .
         . . . . .
         . . . . .)", false, {}},
      {"first column: an empty neighbour along the edge held by own stones counts", R"(
         X . . . .
         . X . . .
         a X . . .
         . O . . .
         . . . . .)", true, Points({{1, 1}, {1, 3}})},
      {"first row, the same position turned: the neighbour along the edge must be a stone", R"(
         X . a . .
         . X X O .
         . . . . .
         . . . . .
         . . . . .)", false, {}},
      {"last column: own stones and one opponent diagonal", R"(
         . . . . .
         . . . O X
         . . . X a
         . . . . X
         . . . . .)", true, Points({{3, 1}, {3, 3}})},
      {"corner", R"(
         a X . . .
         X O . . .
         . . . . .
         . . . . .
         . . . . .)", false, {}},
  };
  ExpectCutters(cases);
  // The corner case that ran just before leaves the list empty, so these two checks show that an
  // off-board point gives false and adds nothing to it.
  EXPECT_FALSE(IsFakeEyeWithCutters(255, 255, Board(". .\n. ."), 1));
  EXPECT_TRUE(LastCutPoints.empty());
}

TEST(IsFakeEyeWithCutters, SmallSets) {
  const char* diagram = R"(
     . . . . .
     . O X O .
     . X a X .
     . . X b .
     . . . . .)";
  // The mark a is (2,2), which has three black neighbours and white on two diagonals, so it is a
  // false eye. The mark b is (3,3), which has only two black neighbours, too few for the cut test.
  const TSqureBoard board = Board(diagram);
  EXPECT_TRUE(SmallSetFakeEye(Points({{2, 2}}), board, 1));
  EXPECT_TRUE(SmallSetFakeEye(Points({{3, 3}, {2, 2}}), board, 1));  // the second point decides
  EXPECT_FALSE(SmallSetFakeEye(Points({{3, 3}}), board, 1));
  // Sets of one or two points can pass, but this set of three fails although (2,2) passes alone.
  // The empty set below fails as well.
  EXPECT_FALSE(SmallSetFakeEye(Points({{2, 2}, {3, 3}, {0, 0}}), board, 1));
  EXPECT_FALSE(SmallSetFakeEye({}, board, 1));
}

TEST(IsFakeEyePoint, EdgesLookAtTheirInnerDiagonalsInTheirOwnOrder) {
  // The first two cases are the same position mirrored from first to last row, with opposite
  // answers. On the first row the black stone on (1,1) is met first and settles the answer as
  // false, though white could play on (3,1). On the last row the diagonal (3,5) is met first, and
  // white on (4,5) can play there, so the answer is true. Changing the order of the checks would
  // change these results.
  RunPointCases(
      {
          {"first row, left and inner own, own stone on (x-1,y+1): false before (x+1,y+1)", R"(
             . X a . . . .
             . X X . O . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", 1, false},
          {"last row, mirrored: the opponent can occupy (x+1,y-1)", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . X X . O . .
             . X a . . . .)", 1, true},
          {"last row, mirrored, the opponent cannot reach (x+1,y-1)", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . X X . . . .
             . X a . . . .)", 1, false},
          {"last row, both inner diagonals opponent stones", R"(
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . O X O . . .
             . X a . . . .)", 1, true},
          {"first column, inner and upper own: (x+1,y-1) empty and occupiable", R"(
             . . O . . . .
             X . . . . . .
             a X . . . . .
             . X . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", 1, true},
          {"last column: own stone on (x-1,y-1), (x-1,y+1) empty but unreachable", R"(
             . . . . . . .
             . . . . . X X
             . . . . . X a
             . . . . . . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", 1, false},
          {"a point that does not count for the colour", R"(
             . . . . . . .
             . . . . . . .
             . . . O . . .
             . . X a X . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", 1, false},
      },
      [](int x, int y, const TSqureBoard& b, int c) { return IsFakeEyePoint(x, y, b, c); });
}

TEST(IsFakeEyePoint, InsideCountsOpponentAndOccupiableDiagonals) {
  // Opponent diagonals weigh more than empty ones the opponent can occupy. Two opponent diagonals
  // are enough, and so is one together with one occupiable diagonal. With no opponent diagonal,
  // two occupiable ones still give false and three give true. The last case has two opponent
  // diagonals but four own neighbours, so it fails earlier: PointBelongsToColour asks for an empty
  // neighbour.
  RunPointCases(
      {
          {"two opponent diagonals", R"(
             . . . . . . .
             . . . . . . .
             . . O X O . .
             . . X a X . .
             . . . . . . .
             . . . . . . .
             . . . . . . .)", 1, true},
          {"one opponent diagonal and an occupiable empty one", R"(
             . . . . . . .
             . . . . . . .
             . . O X . O .
             . . X a X . .
             . . X . X . .
             . . . . . . .
             . . . . . . .)", 1, true},
          {"one opponent diagonal, the others own stones", R"(
             . . . . . . .
             . . . . . . .
             . . O X X . .
             . . X a X . .
             . . X . X . .
             . . . . . . .
             . . . . . . .)", 1, false},
          {"no opponent diagonal, two occupiable diagonals", R"(
             . . . . . . .
             . O . . . O .
             . . . X . . .
             . . X a X . .
             . . X . X . .
             . . . . . . .
             . . . . . . .)", 1, false},
          {"no opponent diagonal, three occupiable diagonals", R"(
             . . . . . . .
             . O . . . O .
             . . . X . . .
             . . X a X . .
             . . . . X . .
             . O . . . . .
             . . . . . . .)", 1, true},
          {"four own neighbours: the point does not count for the colour", R"(
             . . . . . . .
             . . . . . . .
             . . O X O . .
             . . X a X . .
             . . . X . . .
             . . . . . . .
             . . . . . . .)", 1, false},
      },
      [](int x, int y, const TSqureBoard& b, int c) { return IsFakeEyePoint(x, y, b, c); });
}

TEST(OnePointEyeStatus, ByDiagonals) {
  // Here the point needs own stones on all its neighbours, the reverse of IsFakeEyePoint, and an
  // empty one gives ESNotDefined. With one opponent diagonal inside, the other three decide: all
  // own gives ESOne, all empty but out of the opponent's reach gives ESSemi, and two within reach
  // give ESFake. On the edge a single opponent diagonal is already enough for ESFake.
  test::ExpectAtMarkA<TEyeStatus>(
      {
      {"inside, one opponent diagonal, three own diagonal stones", R"(
         . . . . . . .
         . . . . . . .
         . . X X O . .
         . . X a X . .
         . . X X X . .
         . . . . . . .
         . . . . . . .)", TEyeStatus::ESOne},
      {"inside, one opponent diagonal, three empty diagonals the opponent cannot take", R"(
         . . . . . . .
         . . . . . . .
         . . . X O . .
         . . X a X . .
         . . . X . . .
         . . . . . . .
         . . . . . . .)", TEyeStatus::ESSemi},
      {"inside, one opponent diagonal, two diagonals the opponent can take", R"(
         . . . . . . .
         . O . . . . .
         . . . X O . .
         . . X a X . .
         . . . X . . .
         . . . . O . .
         . . . . . . .)", TEyeStatus::ESFake},
      {"inside, two opponent diagonals", R"(
         . . . . . . .
         . . . . . . .
         . . O X O . .
         . . X a X . .
         . . X X X . .
         . . . . . . .
         . . . . . . .)", TEyeStatus::ESFake},
      {"inside, no opponent diagonal", R"(
         . . . . . . .
         . . . . . . .
         . . . X . . .
         . . X a X . .
         . . . X . . .
         . . . . . . .
         . . . . . . .)", TEyeStatus::ESOne},
      {"edge with an opponent inner diagonal", R"(
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . X X O . .
         . . X a X . .)", TEyeStatus::ESFake},
      {"corner without an opponent diagonal", R"(
         a X . . . . .
         X . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", TEyeStatus::ESOne},
      {"an empty neighbour: no eye candidate", R"(
         . . . . . . .
         . . . . . . .
         . . . X . . .
         . . X a . . .
         . . . X . . .
         . . . . . . .
         . . . . . . .)", TEyeStatus::ESNotDefined},
      },
      [](int x, int y, const TSqureBoard& board) { return OnePointEyeStatus(x, y, 1, board); });
  // An off-board point gets the same answer as a point that is no eye candidate.
  EXPECT_EQ(OnePointEyeStatus(255, 255, 1, Board(". .\n. .")), TEyeStatus::ESNotDefined);
}

TEST(PointEnclosedByOneColour, AcrossTwoBoards) {
  // The neighbours are gathered from two boards, and one of them has to be found on board B. In
  // the first case (1,0), (0,1) and (2,1) are black on A and (1,2) is black on B, so the point is
  // enclosed by colour 1. Without the stone on B the answer is false and the colour is 255.
  const struct {
    const char* name;
    const char* boardA;
    const char* boardB;
    bool expected;
    int colour;
  } cases[] = {
      {"inside: above, left, right on A, below on B", R"(
         . X .
         X a X
         . . .)", R"(
         . . .
         . . .
         . X .)", true, 1},
      {"inside: nothing below on B", R"(
         . X .
         X a X
         . . .)", R"(
         . . .
         . . .
         . . .)", false, 255},
      {"inside: above empty, below on A, above on B", R"(
         . . .
         O a O
         . O .)", R"(
         . O .
         . . .
         . . .)", true, 2},
      {"first column: upper from B, so the lower neighbour must be on A", R"(
         . . .
         a O .
         O . .)", R"(
         O . .
         . . .
         . . .)", true, 2},
      {"first row: left stone on A, so B must repeat it", R"(
         X a .
         . X .
         . . .)", R"(
         X . .
         . . .
         . . .)", true, 1},
      {"first row: no left stone, right one on B", R"(
         . a X
         . X .
         . . .)", R"(
         . . X
         . . .
         . . .)", true, 1},
      {"corner", R"(
         a X .
         X . .
         . . .)", R"(
         . X .
         X . .
         . . .)", false, 255},
  };
  for (const auto& c : cases) {
    // Only board A carries the mark; the same coordinates are used on board B, so the two diagrams
    // of a case must be of equal size.
    const auto [x, y] = Mark(c.boardA, 'a');
    // The colour comes back through this reference argument. Starting from 0, which no case
    // expects, shows that the function sets it on failure too.
    int colour = 0;
    EXPECT_EQ(PointEnclosedByOneColour(x, y, Board(c.boardA), colour, Board(c.boardB)), c.expected) << c.name;
    EXPECT_EQ(colour, c.colour) << c.name;
  }
}

TEST(DiagonalsHeldForEye, InsideAllowsOneEdgeNone) {
  // The neighbours beside and above the mark are empty in these cases, so only the diagonals can
  // decide. Inside, white on (1,1) alone is tolerated, but white on (1,1) and (3,3) is not. On the
  // edge one opponent diagonal is already too many.
  RunPointCases(
      {
          {"inside, one opponent diagonal", R"(
             . . . . .
             . O . . .
             . . a . .
             . . . . .
             . . . . .)", 1, true},
          {"inside, two opponent diagonals", R"(
             . . . . .
             . O . . .
             . . a . .
             . . . O .
             . . . . .)", 1, false},
          {"edge, one opponent inner diagonal", R"(
             . . . . .
             . . . . .
             . . . . .
             . O . . .
             . . a . .)", 1, false},
          {"corner, own diagonal", R"(
             . . . . .
             . . . . .
             . . . . .
             . . . X .
             . . . . a)", 1, true},
      },
      [](int x, int y, const TSqureBoard& b, int c) { return DiagonalsHeldForEye(x, y, b, c); });
}

}  // namespace
}  // namespace qz
