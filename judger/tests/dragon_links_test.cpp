/*
 * Pins down when stones of one colour count as linked: by a diagonal step, by an area in the lists
 * of both dragons, or by a liberty of one touching the other. The cases go from single points and
 * point sets on a bare board to dragons that a fixture position builds from a diagram. Coordinates
 * are (column, row) from the upper left, and colour 1 is the X stones. Areas are made by hand, so
 * a dragon gets one only through its own AddArea or the position's AttachAreas.
 */
#include "judger/analysis/dragons/dragon_links.h"

#include <gtest/gtest.h>

#include "judger/analysis/dragons/dragon.h"
#include "judger/analysis/areas/valued_area.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::Board;
using test::DiagramCase;
using test::DragonPosition;
using test::ExpectAtMarkA;
using test::Points;

TEST(DiagonalLinkToSet, TheFirstQualifyingDiagonalDecides) {
  // The black stones (3,1) and (3,3) are the set; inside, (x+1, y-1) is looked at first.
  const auto answer = [](const TPointSet& set) {
    return [set](int x, int y, const TSqureBoard& b) { return DiagonalLinkToSet(x, y, 1, set, b); };
  };
  // In both cases the mark is (2,2) and the way to (3,3) through (2,3) is open. White on (2,1) and
  // (3,2) closes the step to (3,1), and the answer is false although (3,3) could be reached; with
  // (2,1) empty it is true.
  const std::initializer_list<DiagramCase<bool>> both{
      {"the upper right stone is cut off and decides", R"(
         . . . . .
         . . O X .
         . . a O .
         . . . X .
         . . . . .)", false},
      {"the upper right stone with a way through", R"(
         . . . . .
         . . . X .
         . . a O .
         . . . X .
         . . . . .)", true},
  };
  ExpectAtMarkA<bool>(both, answer(Points({{3, 1}, {3, 3}})));
  // Without the upper right stone in the set, the lower right one decides.
  ExpectAtMarkA<bool>({{"the lower right stone", R"(
         . . . . .
         . . O X .
         . . a O .
         . . . X .
         . . . . .)", true}},
                      answer(Points({{3, 3}})));
  // On the first row the lower left diagonal comes first.
  ExpectAtMarkA<bool>({{"first row", R"(
         . X a . .
         . X O X .
         . . . . .
         . . . . .
         . . . . .)", false}},
                      answer(Points({{1, 1}, {3, 1}})));
  // The set names (1,1), but the board has a white stone there, so membership without the colour
  // is not enough.
  ExpectAtMarkA<bool>({{"first row, not a stone of the colour", R"(
         . . a . .
         . O . . .
         . . . . .
         . . . . .
         . . . . .)", false}},
                      answer(Points({{1, 1}})));
}

TEST(DragonDiagonalLink, TheDragonsOwnStonesAreNotEmpty) {
  const TSqureBoard board = Board(R"(
      . . . . .
      . X X . .
      . . . X .
      . . . . .
      . . . . .)");
  // (2,1) reaches (3,2) through the empty (3,1) or (2,2).
  EXPECT_TRUE(DragonDiagonalLink(Points({{1, 1}, {2, 1}}), 1, board, Points({{3, 2}})));
  const TSqureBoard closed = Board(R"(
      . . . . .
      . X X O .
      . . O X .
      . . . . .
      . . . . .)");
  EXPECT_FALSE(DragonDiagonalLink(Points({{1, 1}, {2, 1}}), 1, closed, Points({{3, 2}})));
}

// Two black dragons with one hand-made area shared by both.
struct SharedArea {
  std::unique_ptr<TAnalysisPosition> position;
  TValuedArea* area;
};

// Each pair must be the column and row of a stone, since the result of DragonAt is used at once.
// The area at (6,6) lies away from the stones in the diagrams below, so only the lists tie the
// dragons to it.
SharedArea WithSharedArea(const char* diagram, std::initializer_list<std::pair<int, int>> dragons) {
  SharedArea s{DragonPosition(diagram), nullptr};
  s.area = &s.position->AddArea(Points({{6, 6}}), 1, false, 0);
  for (const auto& [x, y] : dragons) s.position->DragonAt(x, y)->AddArea(s.area);
  return s;
}

// Rows 0-1 against row 3 give a gap of 3 - 1 = 2, which links; rows 0-1 against rows 4-5 give 4 -
// 1 = 3, which fails although the area is shared. For rows 2-3 inside rows 0-4 the difference is 2
// - 4 = -2 and has to stay negative.
TEST(DragonsCanLink, BoxGapsAreSigned) {
  // Boxes two lines apart with a shared area link; three lines apart they never do.
  const auto near = WithSharedArea(R"(
      X . . . . . .
      X . . . . . .
      . . . . . . .
      X . . . . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .)", {{0, 0}, {0, 3}});
  EXPECT_TRUE(DragonsShareArea(*near.position->DragonAt(0, 0), *near.position->DragonAt(0, 3)));
  EXPECT_TRUE(DragonsCanLink(*near.position->DragonAt(0, 0), near.position->DragonAt(0, 3)));
  const auto far = WithSharedArea(R"(
      X . . . . . .
      X . . . . . .
      . . . . . . .
      . . . . . . .
      X . . . . . .
      X . . . . . .
      . . . . . . .)", {{0, 0}, {0, 4}});
  EXPECT_FALSE(DragonsCanLink(*far.position->DragonAt(0, 0), far.position->DragonAt(0, 4)));
  // A box inside the other's rows is no gap at all (an unsigned difference would be far).
  const auto overlapping = WithSharedArea(R"(
      X . . . . . .
      X . . . . . .
      X . X . . . .
      X . X . . . .
      X . . . . . .
      . . . . . . .
      . . . . . . .)", {{0, 0}, {2, 2}});
  EXPECT_TRUE(DragonsCanLink(*overlapping.position->DragonAt(2, 2), overlapping.position->DragonAt(0, 0)));
  EXPECT_TRUE(DragonsCanLink(*overlapping.position->DragonAt(0, 0), overlapping.position->DragonAt(2, 2)));
}

TEST(DragonsCanLink, DiagonalAndLibertyLinks) {
  const auto p = DragonPosition(R"(
      . . . . . . .
      . X . . . . .
      . . X . . X .
      . . . . . . .
      . . . . . X .
      . X . . . . .
      . . . . . . .)");
  TDragon& a = *p->DragonAt(1, 1);
  TDragon& b = *p->DragonAt(2, 2);
  TDragon& c = *p->DragonAt(5, 2);
  TDragon& d = *p->DragonAt(5, 4);
  EXPECT_TRUE(DragonsCanLink(a, &b));   // diagonal neighbours
  EXPECT_FALSE(DragonsCanLink(a, &c));  // four columns apart
  // (5,2) and (5,4) are not diagonal, but a liberty of (5,2) touches (5,4).
  EXPECT_TRUE(DragonsCanLink(c, &d));
  EXPECT_TRUE(DragonsCanLink(c, nullptr));
  // Without a partner: a liberty next to another black stone.
  EXPECT_TRUE(DragonsCanLink(a, nullptr));
  // The liberties of (1,5) are (1,4), (0,5), (2,5) and (1,6), and none of them touches another
  // black stone.
  EXPECT_FALSE(DragonsCanLink(*p->DragonAt(1, 5), nullptr));

  // White holds both points between the diagonal stones, (2,1) and (1,2), and no liberty of one
  // stone touches the other.
  const auto cut = DragonPosition(R"(
      . . . . .
      . X O . .
      . O X . .
      . . . . .
      . . . . .)");
  EXPECT_FALSE(DragonsCanLink(*cut->DragonAt(1, 1), cut->DragonAt(2, 2)));
}

TEST(DragonsShareArea, ColoursAndAreaLists) {
  const auto p = DragonPosition(R"(
      X . O . .
      . . . . .
      X . . . .
      . . . . .
      . . . . .)");
  TDragon& a = *p->DragonAt(0, 0);
  TDragon& b = *p->DragonAt(0, 2);
  TDragon& w = *p->DragonAt(2, 0);
  EXPECT_FALSE(DragonsShareArea(a, b));  // no areas
  TValuedArea& shared = p->AddArea(Points({{1, 1}}), 1, false, 0);
  TValuedArea& other = p->AddArea(Points({{3, 3}}), 1, false, 0);
  a.AddArea(&shared);
  b.AddArea(&other);
  // Each dragon now has an area of colour 1, but not the same one.
  EXPECT_FALSE(DragonsShareArea(a, b));
  // The common area is added second to b and first to a, so a match must not depend on its place
  // in the list.
  b.AddArea(&shared);
  EXPECT_TRUE(DragonsShareArea(a, b));
  w.AddArea(&shared);
  EXPECT_FALSE(DragonsShareArea(a, w));  // other colour
}

TEST(AttachAreasToDragon, AreasOfItsColourAtItsLiberties) {
  const auto p = DragonPosition(R"(
      . X . . .
      X . . . .
      . . . . .
      . . . . .
      . . . . O)");
  TValuedArea& corner = p->AddArea(Points({{0, 0}}), 1, false, 0);
  TValuedArea& white = p->AddArea(Points({{2, 0}}), 2, false, 0);
  TValuedArea& away = p->AddArea(Points({{3, 3}}), 1, false, 0);
  // Of these points only the last, (2,0), is a liberty of the stone at (1,0); one touching point
  // is enough to attach the area.
  TValuedArea& wide = p->AddArea(Points({{4, 0}, {3, 0}, {2, 0}}), 1, true, 2);
  p->AttachAreas();
  // The list keeps the order in which the areas were added. The colour 2 area also covers the
  // liberty (2,0) but is left out because of its colour.
  EXPECT_EQ(p->DragonAt(1, 0)->AllValuedAreas(), (TValuedAreaList{&corner, &wide}));
  EXPECT_EQ(p->DragonAt(0, 1)->AllValuedAreas(), (TValuedAreaList{&corner}));
  EXPECT_TRUE(white.Parents().empty());
  EXPECT_TRUE(away.Parents().empty());
  EXPECT_EQ(corner.Parents().size(), 2u);
}

TEST(PointInDragon, StonesOnly) {
  const auto p = DragonPosition(R"(
      X X .
      . X .
      . . .)");
  const TDragon& d = *p->DragonAt(0, 0);
  EXPECT_TRUE(PointInDragon(1, 1, d));
  EXPECT_FALSE(PointInDragon(0, 1, d));  // inside the box, not a stone
  EXPECT_FALSE(PointInDragon(2, 2, d));
}

}  // namespace
}  // namespace qz
