// Closed regions with several parent dragons: the rules for one to six points. The region is
// black's, its points marked 'a'; the black stones around it form several dragons.
#include <gtest/gtest.h>

#include "judger/analysis/areas/eye_status_rules.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::EyeCase;
using test::PointsText;
using test::PositionWithArea;
using enum TEyeStatus;

// Checks each case's eye status, and that its region has several parent dragons.
void ExpectEyeStatuses(std::initializer_list<EyeCase> cases) {
  // The checks use EXPECT, so a failing case is reported by name and the remaining cases still
  // run.
  for (const EyeCase& c : cases) {
    auto p = PositionWithArea(c.setup);
    // The area is a reference into the position p, so p has to stay alive until the last check on
    // it. The region drawn with 'a' is taken to be the first one in Areas.
    TValuedArea& area = *p->Areas.front();
    // Guards the diagram itself. If the black stones joined into one dragon, the status would no
    // longer test the rules for several parents, even if it happened to match. Diagonal contacts
    // keep the stones in separate chains, so take care when adding stones to a diagram.
    EXPECT_GT(area.Parents().size(), 1u) << c.name;
    EXPECT_EQ(area.EyeStatus(), c.expected) << c.name;
  }
}

// The eye status and the false-eye points the one-point rule leaves.
std::pair<TEyeStatus, std::string> OnePoint(const char* diagram) {
  auto p = PositionWithArea({diagram});
  TValuedArea& area = *p->Areas.front();
  EXPECT_GT(area.Parents().size(), 1u);
  // The status has to be asked for before the points are read, because working it out is what
  // leaves them in the area.
  const TEyeStatus status = area.EyeStatus();
  return {status, PointsText(area.GetFakePoints())};
}

TEST(ClosedOnePoint, OnTheEdge) {
  // The region is (0,3), walled by three separate black stones on (0,2), (1,3) and (0,4). An edge
  // point has only two diagonals, here (1,2) and (1,4), so white on (1,2) is enough for ESFake,
  // and that point is noted.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      X O . . . . .
      a X . . . . .
      X . . . . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESFake, std::string("(1,2)")));
  // With both diagonals empty and no white stone near, the eye is whole and nothing is noted. The
  // expected text is wrapped in std::string so that the deduced pair has the same type as the one
  // OnePoint returns.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      X . . . . . .
      a X . . . . .
      X . . . . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESOne, std::string()));
  // White on (2,4) stands next to the empty diagonal (1,4) and can play there. One such diagonal
  // lowers the eye by half, where a white stone already on it would make it false.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      X . . . . . .
      a X . . . . .
      X . O . . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESSemi, std::string()));  // white can play on one diagonal
  // Both (1,2) and (1,4) are now open to white, which makes the eye false. The text stays empty:
  // the noted points are diagonals where white already stands, not those where it could play.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      X . O . . . .
      a X . . . . .
      X . O . . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESFake, std::string()));  // white can play on both
  // On the first row the lower left diagonal is noted first.
  EXPECT_EQ(OnePoint(R"(
      . . X a X . .
      . . O X O . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESFake, std::string("(2,1)(4,1)")));
}

TEST(ClosedOnePoint, InsideAndInTheCorner) {
  // An inside point has four diagonals, so it stands more than an edge point. With no white stone
  // on the board all four are harmless, and the eye is whole although black occupies none of them.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      . . . X . . .
      . . X a X . .
      . . . X . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESOne, std::string()));
  // A single white diagonal is not settled by itself. Here it gives ESSemi, while the later cases
  // with the same white stone on (2,2) reach ESOne because black encloses two or three of the
  // other diagonals. The white stone isn't noted, since the result is not ESFake.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      . . O X . . .
      . . X a X . .
      . . . X . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESSemi, std::string()));  // one cut, nothing else held
  // Two white diagonals make the eye false wherever they stand, here at opposite corners. Both are
  // noted, the upper one first.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      . . O X . . .
      . . X a X . .
      . . . X O . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESFake, std::string("(2,2)(4,4)")));
  // One cut with the other three diagonals held by black.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . X . .
      . . O X . X .
      . . X a X . .
      . X . X . X .
      . . X . X . .
      . . . . . . .)"),
            std::pair(ESOne, std::string()));
  // One cut, two diagonals held, none white can play.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . X . .
      . . O X . X .
      . . X a X . .
      . X . X . . .
      . . X . . . .
      . . . . . . .)"),
            std::pair(ESOne, std::string()));
  // No cut, but white can play on three diagonals, then on all four.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      . O . X . O .
      . . X a X . .
      . O . X . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESSemi, std::string()));
  // Compared with the case before, white on (5,4) opens the fourth diagonal. Three playable
  // diagonals leave half an eye and four leave a false one, so this pair fixes the limit. Nothing
  // is noted, as no diagonal holds a white stone yet.
  EXPECT_EQ(OnePoint(R"(
      . . . . . . .
      . . . . . . .
      . O . X . O .
      . . X a X . .
      . O . X . O .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESFake, std::string()));
  // A corner point has just one diagonal, so white on (1,1) alone makes the eye false.
  EXPECT_EQ(OnePoint(R"(
      a X . . . . .
      X O . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESFake, std::string("(1,1)")));
  // With that only diagonal empty and no white stone to reach it, the corner eye is whole.
  EXPECT_EQ(OnePoint(R"(
      a X . . . . .
      X . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)"),
            std::pair(ESOne, std::string()));
}

TEST(ClosedSmallRegions, TwoThreeAndFourPoints) {
  // A cut end has three black neighbours and white on the two outer diagonals: in the first case
  // (3,3) has white on (2,2) and (2,4). What a cut costs depends on the length of the line. From
  // no cut to one to two, two points go ESOne, ESSemi, ESFake, and four points go ESMore, ESOne,
  // ESSemi. Three points start at ESOneSemi and end at ESNone. The square of four stays at ESOne
  // even with white on all its outer diagonals, since none of its points has three black
  // neighbours.
  ExpectEyeStatuses({
      {"two points, both cut", {R"(
         . . . . . . . .
         . . . . . . . .
         . . O X X O . .
         . . X a a X . .
         . . O X X O . .
         . . . . . . . .
         . . . . . . . .
         . . . . . . . .)"}, ESFake},
      {"two points, one cut", {R"(
         . . . . . . . .
         . . . . . . . .
         . . O X X . . .
         . . X a a X . .
         . . O X X . . .
         . . . . . . . .
         . . . . . . . .
         . . . . . . . .)"}, ESSemi},
      {"two points, no cut", {R"(
         . . . . . . . .
         . . . . . . . .
         . . . X X . . .
         . . X a a X . .
         . . . X X . . .
         . . . . . . . .
         . . . . . . . .
         . . . . . . . .)"}, ESOne},
      {"two points, no cut but both false eyes", {R"(
         . . . . . . . .
         . . . . . . . .
         . . O X X O . .
         . . X a a X . .
         . O . X X . O .
         . . . . . . . .
         . . . . . . . .
         . . . . . . . .)"}, ESSemi},
      {"three in a line, no cut", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . . . X X X . . .
         . . X a a a X . .
         . . . X X X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOneSemi},
      {"three in a line, one end cut and a false eye", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . . O X X X . . .
         . . X a a a X . .
         . . O X X X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESSemi},
      {"three in a line, one end cut, both ends false eyes", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . . O X X X O . .
         . . X a a a X . .
         . . O X X X . O .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOne},
      {"three in a line, both ends cut", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . . O X X X O . .
         . . X a a a X . .
         . . O X X X O . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESNone},
      {"a square of four, whatever the diagonals hold", {R"(
         . . . . . . . .
         . . . . . . . .
         . . O X X O . .
         . . X a a X . .
         . . X a a X . .
         . . O X X O . .
         . . . . . . . .
         . . . . . . . .)"}, ESOne},
      {"four in a line, no cut", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . . X X X X . . .
         . X a a a a X . .
         . . X X X X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
      {"four in a line, one end cut", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . O X X X X . . .
         . X a a a a X . .
         . O X X X X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOne},
      {"four in a line, both ends cut", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . O X X X X O . .
         . X a a a a X . .
         . O X X X X O . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESSemi},
  });
}

TEST(ClosedFivePoints, NamedShapesLinesAndTheTable) {
  // Five in a line loses one grade for each cut end: ESMore, ESOneSemi, ESOne. The L follows the
  // same steps with its two keys, the end points (5,2) and (2,3) in the first L. White on (6,1)
  // and (6,3) cuts the first, and white on (1,4) and (3,4) cuts the second. The T has three ends
  // as keys and falls to ESOneSemi when (2,2) is cut. The last shape isn't in the table and gets
  // ESMore although white cuts several of its ends.
  ExpectEyeStatuses({
      {"a square with one more point, a cut", {R"(
         . . . . . . . . .
         . . O X X O . . .
         . . X a a X . . .
         . . X a a X . . .
         . . X a X O . . .
         . . O X O . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOne},
      {"a square with one more point, no cut or false eye", {R"(
         . . . . . . . . .
         . . . X X . . . .
         . . X a a X . . .
         . . X a a X . . .
         . . X a X . . . .
         . . . X . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOneSemi},
      {"five in a line, both ends solid", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . . X X X X X . .
         . X a a a a a X .
         . . X X X X X . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
      {"five in a line, one end cut", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . O X X X X X . .
         . X a a a a a X .
         . O X X X X X . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOneSemi},
      {"five in a line, both ends cut", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . O X X X X X O .
         . X a a a a a X .
         . O X X X X X O .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOne},
      {"L of five: two keys, both solid", {R"(
         . . . . . . . . .
         . . X X X X . . .
         . X a a a a X . .
         . X a X X X . . .
         . . X . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
      {"L of five: two keys, one cut", {R"(
         . . . . . . . . .
         . . X X X X O . .
         . X a a a a X . .
         . X a X X X O . .
         . . X . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOneSemi},
      {"L of five: two keys, both cut", {R"(
         . . . . . . . . .
         . O X X X X O . .
         . X a a a a X . .
         . X a X X X O . .
         . O X O . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOne},
      {"T of five: three keys, all solid", {R"(
         . . . . . . . . .
         . . X X X . . . .
         . X a a a X . . .
         . . X a X . . . .
         . . X a X . . . .
         . . . X . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
      {"T of five: three keys, one cut", {R"(
         . . . . . . . . .
         . O X X X . . . .
         . X a a a X . . .
         . O X a X . . . .
         . . X a X . . . .
         . . . X . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOneSemi},
      {"F of five with its line of three across: not in the table", {R"(
         . . . . . . . . .
         . . O X O . . . .
         . . X a X X O . .
         . . X a a a X . .
         . . O X a X O . .
         . . . O X O . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
  });
}

TEST(ClosedSixPoints, LinesBoxesAndTheTable) {
  // Six points are judged by shape as well as by cuts. The bent shape in a 2 by 4 box gives ESMore
  // with both keys solid and ESOne once white on (1,4) and (3,4) cuts (2,3). The shape in a 3 by 3
  // box gets only ESOneSemi with both keys solid, so solid keys don't promise the top grade. A
  // shape missing from the table falls back to ESMore, and so does the region of seven points.
  ExpectEyeStatuses({
      {"six in a line, both ends solid", {R"(
         . . . . . . . . .
         . . . . . . . . .
         . X X X X X X . .
         X a a a a a a X .
         . X X X X X X . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
      {"six in a line, one end cut", {R"(
         . . . . . . . . .
         . . . . . . . . .
         O X X X X X X . .
         X a a a a a a X .
         O X X X X X X . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOneSemi},
      // No point of a 2 by 3 block has three black neighbours, so the cut test never holds.
      {"a 2 by 3 block", {R"(
         . . . . . . . . .
         . . X X X . . . .
         . X a a a X . . .
         . X a a a X . . .
         . . X X X . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
      {"another shape with a cut", {R"(
         . . . . . . . . .
         . . X X X X . . .
         . X a a a a X . .
         . X a X X a X . .
         . O X O . X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOne},
      {"a 2 by 4 shape with two solid keys", {R"(
         . . . . . . . . .
         . . X X X X . . .
         . X a a a a X . .
         . X a X X a X . .
         . . X . . X . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
      {"a 3 by 3 shape with two solid keys", {R"(
         . . . . . . . . .
         . . X X X . . . .
         . X a a a X . . .
         . . X X a X . . .
         . . X a a X . . .
         . . . X X . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESOneSemi},
      {"a shape missing from the six table", {R"(
         . . . . . . . . .
         . . X . . . . . .
         . X a X X . . . .
         . X a a a X . . .
         . X a a X . . . .
         . . X X . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
      {"seven points", {R"(
         . . . . . . . . .
         . . X X X X . . .
         . X a a a a X . .
         . X a a a X . . .
         . . X X X . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .
         . . . . . . . . .)"}, ESMore},
  });
}

// The grades form a ladder of ESMore, ESOneSemi, ESOne, ESSemi and ESNone, and one call moves down
// one rung. Two calls from ESMore therefore give ESOne.
TEST(EyeStatusGrades, StepDown) {
  EXPECT_EQ(StepDownEyeStatus(ESMore), ESOneSemi);
  EXPECT_EQ(StepDownEyeStatus(ESOneSemi), ESOne);
  EXPECT_EQ(StepDownEyeStatus(ESOne), ESSemi);
  EXPECT_EQ(StepDownEyeStatus(ESSemi), ESNone);
  // The ladder stops here, so a further step has no effect and callers may repeat it.
  EXPECT_EQ(StepDownEyeStatus(ESNone), ESNone);
  // ESFake is not a rung of the ladder and comes back unchanged instead of turning into ESNone.
  EXPECT_EQ(StepDownEyeStatus(ESFake), ESFake);
}

}  // namespace
}  // namespace qz
