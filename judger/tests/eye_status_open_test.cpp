// Open regions: the rules for one to seven points and the sizes beyond. The region is black's,
// its points marked 'a'; the number after the diagram is the region's count of open points.
#include <gtest/gtest.h>

#include "judger/analysis/areas/valued_area.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::AreaSetup;
using test::ExpectEyeStatuses;
using test::PointsText;
using test::PositionWithArea;
using enum TEyeStatus;

// An open black region with the given number of open points.
AreaSetup Open(const char* diagram, int openPoints, int influence = 50) {
  // The count is handed over as given, not worked out from the diagram. That is why one drawing
  // can be judged with several counts below, and why a fully enclosed region can still be given an
  // open point. Influence is 50 unless a case sets it.
  return {diagram, 1, true, openPoints, influence};
}

// Points in these notes are written (column, row), counted from 0 at the upper left, the same
// order as outX and outY further down. Each side of the board gets its own case because the
// neighbours and diagonals that exist differ from side to side.
TEST(OpenOnePoint, OnTheEdges) {
  // In the first case 'a' is (0,3), black holds (0,2), (1,3) and (1,4), and the way out is (0,4).
  // The diagonal (1,2) decides: empty gives ESSemi, white there gives ESNone. On the last column a
  // white stone at (4,2) does the same harm by merely touching the diagonal (5,2), while on the
  // last row white at (5,6), touching just the way out (4,6), leaves the half eye intact. The
  // final case repeats the first diagram with a count of 2, so the count alone turns ESSemi into
  // ESNone.
  ExpectEyeStatuses({
      {"first column, the way out below", Open(R"(
         . . . . . . .
         . . . . . . .
         X . . . . . .
         a X . . . . .
         . X . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESSemi},
      {"first column, white on the upper right", Open(R"(
         . . . . . . .
         . . . . . . .
         X O . . . . .
         a X . . . . .
         . X . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESNone},
      {"first column, the way out above", Open(R"(
         . . . . . . .
         . . . . . . .
         . X . . . . .
         a X . . . . .
         X . . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESSemi},
      {"first row, the way out right", Open(R"(
         . . X a . . .
         . . . X X . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESSemi},
      {"last column, nothing white near the upper left", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . . . . X
         . . . . . X a
         . . . . . X .
         . . . . . . .
         . . . . . . .)", 1), ESSemi},
      {"last column, white touching the upper left", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . . O . X
         . . . . . X a
         . . . . . X .
         . . . . . . .
         . . . . . . .)", 1), ESNone},
      {"last row, white touching only the way out", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . X X . .
         . . X a . O .)", 1), ESSemi},
      {"last row, white touching the way out and the upper left", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . O . X X . .
         . . X a . O .)", 1), ESNone},
      {"a corner is never a half eye", Open(R"(
         a X . . . . .
         . X . . . . .
         X X . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESNone},
      {"two open points", Open(R"(
         . . . . . . .
         . . . . . . .
         X . . . . . .
         a X . . . . .
         . X . . . . .
         . . . . . . .
         . . . . . . .)", 2), ESNone},
  });
}

// Away from the edge the point has four diagonals, and the strength of the influence starts to
// matter. The values 30 and 50 stand on either side of the rule; these cases do not fix where
// exactly it changes.
TEST(OpenOnePoint, Inside) {
  // Black holds three sides of (3,3), and the way out is (3,4). The drawing is shared so that the
  // first two rows and the check after the table differ in influence alone.
  const char* diagram = R"(
      . . . . . . .
      . . . . . . .
      . . . X . . .
      . . X a X . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)";
  // White at (3,5) touches the way out (3,4), which costs the half eye at influence 30. In the
  // last row influence is back at 50, but white holds the diagonal (2,2) and can reach (4,4) from
  // (5,4). Two of the four diagonals are then lost or at risk, and firm influence does not help.
  ExpectEyeStatuses({
      {"firm influence", Open(diagram, 1, 50), ESSemi},
      {"weak influence, white cannot play the way out", Open(diagram, 1, 30), ESSemi},
      {"weak influence, white can play the way out", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . X . . .
         . . X a X . .
         . . . . . . .
         . . . O . . .
         . . . . . . .)", 1, 30), ESNone},
      {"a white diagonal and a diagonal white can play: a false eye", Open(R"(
         . . . . . . .
         . . . . . . .
         . . O X . . .
         . . X a X . .
         . . . . . O .
         . . . . . . .
         . . . . . . .)", 1, 50), ESNone},
  });
  // The way out on white's side of the influence square.
  auto p = PositionWithArea(Open(diagram, 1, 30));
  // The square is indexed row first, so [4][3] is the point (3,4) below 'a'. Negative values are
  // white's. It has to be written before the status is read, since the verdict takes it into
  // account.
  p->Influence[4][3] = -10;
  // The same diagram at influence 30 gave ESSemi in the table above, so the one changed point of
  // the influence square accounts for the difference.
  EXPECT_EQ(p->Areas.front()->EyeStatus(), ESNone);
}

// These cases vary three things: the count of open points, the number of separate black groups
// around the pair (its parents), and the white stones close by. The number of parents alone does
// not settle the verdict, as both two and three parents can give ESOne or less.
TEST(OpenTwoPoints, OpenPointsAndParents) {
  // In the first row (3,3) has black on three sides, which is enough for a half eye with two open
  // points; white at (2,2) and (4,2) cuts off the stone at (3,2) and takes it away. In the
  // three-parent rows white at (4,4) touches the pair and lowers ESOne to ESSemi. In the last row
  // the stone at (2,3) has white on three sides, so its single liberty is (3,3) inside the region,
  // and the verdict drops to ESNone.
  ExpectEyeStatuses({
      {"two open points, one point owned", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . X . . .
         . . X a X . .
         . . X a X . .
         . . . . . . .
         . . . . . . .)", 2), ESSemi},
      {"two open points, one point cut", Open(R"(
         . . . . . . .
         . . . . . . .
         . . O X O . .
         . . X a X . .
         . . X a X . .
         . . . . . . .
         . . . . . . .)", 2), ESNone},
      {"one open point, one parent", Open(R"(
         . . . . . . .
         . . . . . . .
         . . X X X . .
         . . X a X . .
         . . X a X . .
         . . . . . . .
         . . . . . . .)", 1), ESOne},
      {"two parents, the way out beside the pair", Open(R"(
         . . . . . . .
         . . . . . . .
         . . X X X . .
         . . X a a X .
         . . . . . X .
         . . . . . . .
         . . . . . . .)", 1), ESOne},
      {"two parents, the way out at an end", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . X X X .
         . . . a a X .
         . . . X . . .
         . . . . . . .
         . . . . . . .)", 1), ESOne},
      {"two parents, no way out, a point owned", Open(R"(
         . . . . . . .
         . . . . . . .
         . . X X X X .
         . . X a a X .
         . . . X X . .
         . . . . . . .
         . . . . . . .)", 1), ESSemi},
      {"three parents, nothing white near", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . X X . .
         . . X a a X .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESOne},
      {"three parents, white touching", Open(R"(
         . . . . . . .
         . . . . . . .
         . . . X X . .
         . . X a a X .
         . . . . O . .
         . . . . . . .
         . . . . . . .)", 1), ESSemi},
      {"three parents, one in atari", Open(R"(
         . . . . . . .
         . . . . . . .
         . . O X X . .
         . O X a a X .
         . . O . . . .
         . . . . . . .
         . . . . . . .)", 1), ESNone},
  });
}

TEST(OpenTwoPoints, WayOutOnWhitesSide) {
  // A pair whose way out white's influence holds: a half eye when the way out is at an end of the
  // pair, none when it is beside.
  const struct {
    const char* diagram;
    // Column and row of the way out, counted from 0. In the first diagram (2,3) continues the line
    // of the pair (3,3), (4,3); in the second (3,4) lies below its left point.
    int outX;
    int outY;
    // The verdict once the influence is changed. With untouched influence both diagrams give ESOne
    // in the table of the previous test.
    TEyeStatus expected;
  } rows[] = {
      {R"(
         . . . . . . .
         . . . . . . .
         . . . X X X .
         . . . a a X .
         . . . X . . .
         . . . . . . .
         . . . . . . .)", 2, 3, ESSemi},
      {R"(
         . . . . . . .
         . . . . . . .
         . . X X X . .
         . . X a a X .
         . . . . . X .
         . . . . . . .
         . . . . . . .)", 3, 4, ESNone},
  };
  // A new position is built for each row, so the influence written for one does not carry over to
  // the next.
  for (const auto& r : rows) {
    auto p = PositionWithArea(Open(r.diagram, 1));
    // A reference into the position, valid only as long as p lives.
    TValuedArea& area = *p->Areas.front();
    // Checked first because the next step writes to this very point; if the area saw its way out
    // elsewhere, the changed influence would land on the wrong point and the verdict would prove
    // nothing. The casts are needed since braces refuse to narrow an int variable to a byte, and
    // the outer parentheses keep the macro from splitting the argument at the comma.
    EXPECT_EQ(area.OpenPointOf(), (TPointB{static_cast<std::uint8_t>(r.outX), static_cast<std::uint8_t>(r.outY)}));
    // Row before column here, the reverse of the order in TPointB.
    p->Influence[r.outY][r.outX] = -10;
    EXPECT_EQ(area.EyeStatus(), r.expected) << r.outX << "," << r.outY;
  }
}

// The upper left group and the lower right group are separate parents. White stands at (5,2),
// between (4,2) and (5,3), and at (3,4), between the diagonal stones (2,3) and (4,4), so neither
// of these spots can link the two groups.
TEST(OpenTwoPoints, ACutMakesAFalseEyeWithItsCutters) {
  auto p = PositionWithArea(Open(R"(
      . . . . . . .
      . . . . . . .
      . . X X X O .
      . . X a a X .
      . . . O X X .
      . . . . . . .
      . . . . . . .)", 1));
  TValuedArea& area = *p->Areas.front();
  // An assertion that ends the test on failure: with any other number of parents the diagram would
  // no longer show a cut between two groups, and the checks after it would have no meaning.
  ASSERT_EQ(area.Parents().size(), 2u);
  EXPECT_EQ(area.EyeStatus(), ESFake);
  // The fake points are the squares of the two white cutting stones, not points of the region. The
  // comparison is of text, so their order counts too: row 2 comes before row 4.
  EXPECT_EQ(PointsText(area.GetFakePoints()), "(5,2)(3,4)");
}

// With no cut and no white nearby, the bent three gives ESOne at one open point where the straight
// three gives ESSemi. Shape therefore has to be told apart before the open points are weighed.
TEST(OpenThreePoints, StraightAndBent) {
  // Three separate parents: the upper row, the lower row and the stone at (2,3). The right end
  // (6,3) is left open.
  const char* line = R"(
      . . . . . . . . .
      . . . . . . . . .
      . . . X X X . . .
      . . X a a a . . .
      . . . X X X . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // The bend is at (4,3), and the region opens downwards at (4,5).
  const char* bent = R"(
      . . . . . . . .
      . . . . . . . .
      . . . X X . . .
      . . X a a X . .
      . . . X a X . .
      . . . . . . . .
      . . . . . . . .
      . . . . . . . .)";
  // The first row joins the stones of the straight case into one parent through column 2, which
  // lifts ESSemi to ESOne. White at (6,2) and (6,4) cuts off the stone at (6,3): black keeps
  // ESSemi while (2,3) is empty and drops to ESNone once white stands there. For the bent shape,
  // each white stone touching (4,4) costs a step: none gives ESOne, one gives ESSemi, two give
  // ESNone.
  ExpectEyeStatuses({
      {"straight, one parent", Open(R"(
         . . . . . . . . .
         . . . . . . . . .
         . . X X X X . . .
         . . X a a a . . .
         . . X X X X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)", 1), ESOne},
      {"straight, no cut", Open(line, 1), ESSemi},
      {"straight, two open points, no cut", Open(line, 2), ESSemi},
      {"straight, three open points", Open(line, 3), ESNone},
      {"straight, one end cut, two parents", Open(R"(
         . . . . . . . . .
         . . . . . . . . .
         . X X X X X O . .
         . X . a a a X . .
         . X X X X X O . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)", 1), ESSemi},
      {"straight, one end cut, white touching", Open(R"(
         . . . . . . . . .
         . . . . . . . . .
         . X X X X X O . .
         . X O a a a X . .
         . X X X X X O . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)", 1), ESNone},
      {"straight, both ends cut", Open(R"(
         . . . . . . . . .
         . . . . . . . . .
         . . O X X X O . .
         . . X a a a X . .
         . . O X X X O . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)", 1), ESNone},
      {"bent, no cut, nothing white near", Open(bent, 1), ESOne},
      {"bent, three open points", Open(bent, 3), ESNone},
      {"bent, white touching once", Open(R"(
         . . . . . . . .
         . . . . . . . .
         . . . X X . . .
         . . X a a X . .
         . . . X a X . .
         . . . . O . . .
         . . . . . . . .
         . . . . . . . .)", 1), ESSemi},
      {"bent, white touching twice", Open(R"(
         . . . . . . . .
         . . . . . . . .
         . . . X X . . .
         . . X a a X . .
         . . . X a O . .
         . . . . O . . .
         . . . . . . . .
         . . . . . . . .)", 1), ESNone},
      {"bent, a cut, two open points", Open(R"(
         . . . . . . . .
         . . . . . . . .
         . . O X X . . .
         . . X a a X . .
         . . O X a X . .
         . . . . . . . .
         . . . . . . . .
         . . . . . . . .)", 2), ESNone},
  });
}

// From four points on a region can be worth more than one eye, so ESOneSemi appears. The cases go
// from very few surrounding stones to the particular shapes.
TEST(OpenFourPoints, StonesLinesSquaresAndOtherShapes) {
  // Closed on the left by (1,3) and open on the right at (6,3). It is judged with one to four open
  // points, giving ESOneSemi, ESOne, ESOne and ESSemi.
  const char* line = R"(
      . . . . . . . . .
      . . . . . . . . .
      . . X X X X . . .
      . X a a a a . . .
      . . X X X X . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // The bar runs from (2,3) to (4,3), and the stem (3,4) opens downwards at (3,5).
  const char* tee = R"(
      . . . . . . . .
      . . . . . . . .
      . . X X X . . .
      . X a a a X . .
      . . X a X . . .
      . . . . . . . .
      . . . . . . . .
      . . . . . . . .)";
  // The first two rows differ in one stone: adding (3,1) to the three black stones raises ESSemi
  // to ESOneSemi. In the T, white at (5,2) and (5,4) cuts off (5,3) and lowers ESOneSemi to ESOne.
  // With white at (6,3) as well, that stone's last liberty is (4,3) inside the region, and the
  // verdict falls again to ESSemi.
  ExpectEyeStatuses({
      {"three stones around", Open(R"(
         X a a a a . .
         . X X . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESSemi},
      {"four stones around, a line on the edge", Open(R"(
         X a a a a . .
         . X X X . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESOneSemi},
      {"a line, one open point", Open(line, 1), ESOneSemi},
      {"a line, one open point, an end cut", Open(R"(
         . . . . . . . . .
         . . . . . . . . .
         . O X X X X . . .
         . X a a a a . . .
         . O X X X X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)", 1), ESOne},
      {"a line, two open points", Open(line, 2), ESOne},
      {"a line, two open points, white touching twice", Open(R"(
         . . . . . . . . .
         . . . . . . . . .
         . . X X X O . . .
         . X a a a a O . .
         . . X X X X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)", 2), ESSemi},
      {"a line, three open points", Open(line, 3), ESOne},
      {"a line, four open points", Open(line, 4), ESSemi},
      {"a square, two open points", Open(R"(
         . . . . . . . .
         . . . . . . . .
         . . X X . . . .
         . X a a X . . .
         . X a a X . . .
         . . X . . . . .
         . . . . . . . .
         . . . . . . . .)", 2), ESOne},
      {"a square, three open points", Open(R"(
         . . . . . . . .
         . . . . . . . .
         . . X X . . . .
         . X a a X . . .
         . X a a X . . .
         . . X . . . . .
         . . . . . . . .
         . . . . . . . .)", 3), ESSemi},
      {"a T, one open point", Open(tee, 1), ESOneSemi},
      {"a T, two open points", Open(tee, 2), ESOne},
      {"a T with a cut end", Open(R"(
         . . . . . . . .
         . . . . . . . .
         . . X X X O . .
         . X a a a X . .
         . . X a X O . .
         . . . . . . . .
         . . . . . . . .
         . . . . . . . .)", 1), ESOne},
      {"a T with a cut end whose parent is in atari", Open(R"(
         . . . . . . . .
         . . . . . . . .
         . . X X X O . .
         . X a a a X O .
         . . X a X O . .
         . . . . . . . .
         . . . . . . . .
         . . . . . . . .)", 1), ESSemi},
  });
}

// A longer line is not always stronger: with three open points the line of five gives ESNone,
// while the line of four above gives ESOne.
TEST(OpenFivePoints, StonesLinesAndBoxes) {
  const char* line = R"(
      . . . . . . . . .
      . . . . . . . . .
      . . X X X X X . .
      . X a a a a a . .
      . . X X X X X . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // Five points that fill all but one square of a box two wide and three high; (3,5) is black.
  const char* block = R"(
      . . . . . . . .
      . . . . . . . .
      . . X X . . . .
      . X a a X . . .
      . X a a X . . .
      . X a X . . . .
      . . . . . . . .
      . . . . . . . .)";
  // The far end (5,3) has black on three sides, the short end (2,4) on two, with (2,5) open below
  // it.
  const char* ell = R"(
      . . . . . . . . .
      . . . . . . . . .
      . . X X X X . . .
      . X a a a a X . .
      . X a X X X . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // With only three stones around, four open points still give ESOne, though the line has ESNone
  // at three, so the stone count is a case of its own. The L at three open points turns on its
  // ends: black at (2,5) closes the second end and gives ESOne, while taking away (6,3) leaves
  // neither end closed and gives ESNone.
  ExpectEyeStatuses({
      {"three stones around", Open(R"(
         X a a a a a .
         . X X . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 4), ESOne},
      {"five open points", Open(line, 5), ESNone},
      {"a line, one open point", Open(line, 1), ESOneSemi},
      {"a line, two open points", Open(line, 2), ESOne},
      {"a line, three open points", Open(line, 3), ESNone},
      {"a 2 by 3 box, two open points", Open(block, 2), ESOne},
      {"a 2 by 3 box, three open points", Open(block, 3), ESSemi},
      {"an L, two open points", Open(ell, 2), ESOne},
      {"an L, three open points, one point owned", Open(ell, 3), ESSemi},
      {"an L, three open points, two points owned", Open(R"(
         . . . . . . . . .
         . . . . . . . . .
         . . X X X X . . .
         . X a a a a X . .
         . X a X X X . . .
         . . X . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)", 3), ESOne},
      {"an L, three open points, no point owned", Open(R"(
         . . . . . . . . .
         . . . . . . . . .
         . . X X X X . . .
         . X a a a a . . .
         . X a X X X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)", 3), ESNone},
  });
}

// Six points in a line can reach ESMore, and one shape here ends in ESNotDefined, a result kept
// apart from ESNone.
TEST(OpenSixPoints, StonesLinesAndBoxes) {
  const char* line = R"(
      . . . . . . . . .
      . . . . . . . . .
      . X X X X X X . .
      X a a a a a a . .
      . X X X X X X . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // A 2 by 3 block on the first row; the parent on its left is in atari on the edge.
  const char* shortParent = R"(
      O X a a a X . . .
      . O a a a X . . .
      . . X X X . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // The same block with two stones on its left, (1,0) and (1,1), which have liberties on column 0.
  // Comparing it with the drawing above shows the effect of the weak parent.
  const char* longParent = R"(
      . X a a a X . . .
      . X a a a X . . .
      . . X X X . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // The line loses value with each further open point: ESMore, ESOneSemi, ESOne, ESNone for one to
  // four. The block at two open points falls from ESOneSemi to ESOne when its left parent is in
  // atari, and at four it stays undecided where the line is already ESNone.
  ExpectEyeStatuses({
      {"three stones around, no open point", Open(R"(
         X a a a a a a
         . X X . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 0), ESOne},
      {"three stones around", Open(R"(
         X a a a a a a
         . X X . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 1), ESSemi},
      {"a line, one open point", Open(line, 1), ESMore},
      {"a line, two open points", Open(line, 2), ESOneSemi},
      {"a line, three open points", Open(line, 3), ESOne},
      {"a line, four open points", Open(line, 4), ESNone},
      {"a block, two open points", Open(longParent, 2), ESOneSemi},
      {"a block, two open points, a parent short of liberties", Open(shortParent, 2), ESOne},
      {"a block, three open points", Open(longParent, 3), ESOne},
      {"a block, four open points", Open(longParent, 4), ESNotDefined},
      {"a 3 by 3 box", Open(R"(
         . . . . . . . .
         . . X X . . . .
         . X a a X . . .
         . X a a a X . .
         . . X a X . . .
         . . . . . . . .
         . . . . . . . .
         . . . . . . . .)", 3), ESOne},
  });
}

TEST(OpenSevenPoints, StonesLinesAndCuts) {
  // Closed at (0,3) on the first column and open at (8,3) on the last.
  const char* line = R"(
      . . . . . . . . .
      . . . . . . . . .
      . X X X X X X X .
      X a a a a a a a .
      . X X X X X X X .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // Seven points with four ends; the left end cut or not.
  const char* comb = R"(
      . . . . . . . . .
      . X X X X X . . .
      X a a a a a X . .
      . X a X a X . . .
      . . X . X . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // White at (0,1) and (0,3) leaves the stone at (0,2), on the board's edge, a single liberty,
  // (1,2), which belongs to the region.
  const char* cutComb = R"(
      . . . . . . . . .
      O X X X X X . . .
      X a a a a a X . .
      O X a X a X . . .
      . . X . X . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // The cut costs the comb more than three extra open points would cost a simple step: at one open
  // point it falls from ESMore to ESOne. Uncut, it still has ESSemi at four open points, where the
  // line of seven has ESNone, and turns to ESNotDefined at five.
  ExpectEyeStatuses({
      {"two stones around", Open(R"(
         X a a a a a a
         X . . . . . a
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .
         . . . . . . .)", 5), ESOne},
      {"a line, one open point", Open(line, 1), ESMore},
      {"a line, two open points", Open(line, 2), ESOneSemi},
      {"a line, four open points", Open(line, 4), ESNone},
      {"four ends, one open point", Open(comb, 1), ESMore},
      {"four ends, four open points", Open(comb, 4), ESSemi},
      {"four ends, five open points", Open(comb, 5), ESNotDefined},
      {"four ends, one cut", Open(cutComb, 1), ESOne},
  });
}

// Beyond seven points the cases no longer vary the shape by name; they vary the size, the stones
// around and the open points. Even a region whose points are all open keeps ESSemi.
TEST(OpenLargeRegions, OpenPointsAndStones) {
  const char* eight = R"(
      a a a a a a a a .
      X X X X . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // One stone fewer than the drawing before it, with the same eight points, so that the number of
  // stones is the sole difference.
  const char* eightThreeStones = R"(
      a a a a a a a a .
      X X X . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // Nine points on the first row and two on the second make eleven, with three black stones below.
  const char* eleven = R"(
      a a a a a a a a a
      a a . . . . . . .
      X X X . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .)";
  // At three open points, eight points need the fourth stone for ESMore and get ESOne with three.
  // Eleven points reach ESMore with three stones, so size can make up for the missing one.
  ExpectEyeStatuses({
      {"eight points, eight open points", Open(eight, 8), ESSemi},
      {"eight points, three open points, four stones", Open(eight, 3), ESMore},
      {"eight points, three open points, three stones", Open(eightThreeStones, 3), ESOne},
      {"eleven points, three stones", Open(eleven, 3), ESMore},
      {"eleven points, eleven open points", Open(eleven, 11), ESSemi},
  });
}

}  // namespace
}  // namespace qz
