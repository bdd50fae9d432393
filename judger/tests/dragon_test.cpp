#include "judger/analysis/dragons/dragon.h"

#include <gtest/gtest.h>

#include "judger/analysis/areas/valued_area.h"
#include "judger/tests/analysis_fixture.h"

namespace qz {
namespace {

using test::Board;
using test::DragonPosition;
using test::Points;
using test::PointsText;

// A dragon of colour over the stones, reading board through its callback.
std::unique_ptr<TDragon> DragonOn(const TSqureBoard& board, const TPointSet& stones, int colour = 1) {
  auto d = std::make_unique<TDragon>();
  d->SetColor(colour);
  d->OnGetBoard = [&board]() -> const TSqureBoard& { return board; };
  d->AddByBlock(stones);
  return d;
}

TEST(Dragon, FreshAndEmptyDragons) {
  TDragon d;
  EXPECT_EQ(d.Color(), 255);
  EXPECT_EQ(d.Qi(), 255);  // no board callback
  EXPECT_EQ(d.QiWithOutEyes(), 255);
  EXPECT_EQ(d.ShapeName(), TShapeName::TSUNNamed);
  EXPECT_EQ(d.index(0), (TPointB{255, 255}));
  EXPECT_EQ(d.Live(), TLiveStatus::LSNotClear);
  d.ForceSetLiveStatus(TLiveStatus::LSLive);
  EXPECT_EQ(d.Live(), TLiveStatus::LSLive);

  const TSqureBoard board = Board(". .\n. .");
  const auto empty = DragonOn(board, {});
  EXPECT_EQ(empty->Qi(), 255);  // no stones
  EXPECT_EQ(empty->ShapeName(), TShapeName::TSUNNamed);
  EXPECT_EQ(empty->Activity(), 0);
  EXPECT_EQ(empty->Eyes(), 0);
  EXPECT_TRUE(empty->AllTerritories().empty());

  // A callback that gives no board is no board: the stones are not counted as captured.
  const TSqureBoard none;
  const auto unseen = DragonOn(none, Points({{0, 0}}));
  EXPECT_EQ(unseen->Qi(), 255);
  EXPECT_EQ(unseen->QiWithOutEyes(), 255);
}

TEST(Dragon, StonesBoxAndIndex) {
  TDragon d;
  d.SetColor(1);
  EXPECT_FALSE(d.AddStep(3, 3, 2, true));  // another colour
  EXPECT_TRUE(d.AddStep(3, 3, 1, true));   // the first stone needs no neighbour
  EXPECT_FALSE(d.AddStep(5, 3, 1, true));  // not next to a stone
  EXPECT_TRUE(d.AddStep(5, 3, 1, false));  // without the check
  EXPECT_TRUE(d.AddStep(3, 2, 1, true));
  EXPECT_EQ(d.Count(), 3);
  EXPECT_EQ(PointsText(d.Dragon()), "(3,3)(5,3)(3,2)");
  EXPECT_EQ((std::array{d.ML(), d.MR(), d.MT(), d.MB()}), (std::array{3, 5, 2, 3}));
  EXPECT_EQ(d.index(2), (TPointB{3, 2}));
  EXPECT_EQ(d.index(d.Count()), (TPointB{255, 255}));
  EXPECT_EQ(d.index(-1), (TPointB{255, 255}));

  // A block replaces the stones but widens the box from where it stands.
  d.AddByBlock(Points({{4, 4}}));
  EXPECT_EQ(d.Count(), 1);
  EXPECT_EQ((std::array{d.ML(), d.MR(), d.MT(), d.MB()}), (std::array{3, 5, 2, 4}));
  d.AddByBlock({});
  EXPECT_EQ(d.Count(), 1);
}

TEST(Dragon, LibertiesAndTheirChains) {
  const TSqureBoard corner = Board(R"(
      X . . . .
      . . . . .
      . . . . .
      . . . . .
      . . . . .)");
  const auto one = DragonOn(corner, Points({{0, 0}}));
  EXPECT_EQ(one->Qi(), 2);
  EXPECT_EQ(PointsText(one->QisData()), "(1,0)(0,1)");
  ASSERT_EQ(one->QisList().size(), 2u);  // the two liberties do not touch
  EXPECT_TRUE(one->CheckPointOnQi({0, 1}));
  EXPECT_FALSE(one->CheckPointOnQi({1, 1}));

  // Liberties join the first chain they touch; chains are never merged, so (2,2), which touches
  // the chain of (1,2) and the chain of (3,2), joins only the first.
  const TSqureBoard board = Board(R"(
      . . . . .
      . . X . .
      X . . . X
      . . . . .
      . . . . .)");
  const auto spread = DragonOn(board, Points({{0, 2}, {4, 2}, {2, 1}}));
  EXPECT_EQ(spread->Qi(), 10);
  std::vector<std::string> chains;
  for (const TByteArray& line : spread->QisList()) chains.push_back(PointsText(line));
  EXPECT_EQ(chains, (std::vector<std::string>{"(1,2)(1,1)(2,2)", "(0,1)", "(0,3)", "(3,2)(3,1)", "(4,1)", "(4,3)",
                                              "(2,0)"}));
  EXPECT_TRUE(spread->FindOutQisPoints(Points({{3, 1}, {3, 2}})));
  EXPECT_FALSE(spread->FindOutQisPoints(Points({{3, 1}})));
  EXPECT_FALSE(spread->FindOutQisPoints(Points({{3, 1}, {4, 1}})));

  // A stone no longer on the board gives no liberties; the count without recording leaves the
  // recorded liberties as they were.
  const auto gone = DragonOn(corner, Points({{0, 0}, {3, 3}}));
  EXPECT_EQ(gone->QiWithOutEyes(), 2);
  EXPECT_TRUE(gone->QisData().empty());
  EXPECT_EQ(gone->Qi(), 2);
}

TEST(Dragon, TakesTheBoardSizeFromItsBoard) {
  // SetSize is not called: the dragon keeps its default of 19 but reads the 9 x 9 board it is
  // given, so the corner stones have the liberties of a corner and the bent four is a corner shape.
  const TSqureBoard board = Board(R"(
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . . .
      . . . . . . . X .
      . . . . . . . X .
      . . . . . . . X X)");
  const auto d = DragonOn(board, Points({{7, 6}, {7, 7}, {7, 8}, {8, 8}}));
  EXPECT_EQ(d->Size(), 19);
  EXPECT_EQ(d->Qi(), 6);
  EXPECT_EQ(PointsText(d->QisData()), "(6,6)(8,6)(7,5)(6,7)(8,7)(6,8)");
  EXPECT_EQ(d->ShapeName(), TShapeName::TSPJQ4);
}

TEST(Dragon, ActivityIsTheBalanceOfInfluenceAtTheLiberties) {
  const TSqureBoard board = Board(R"(
      . . . . .
      . . . . .
      . . X . .
      . . . . .
      . . . . .)");
  TSqureSmallInt influence = test::StoneSquare(board);
  influence[2][1] = 10;  // left
  influence[2][3] = -5;  // right
  influence[1][2] = 0;   // up: counts for the dragon's colour
  influence[3][2] = 3;   // down
  for (const auto& [colour, expected] : {std::pair{1, 2}, std::pair{2, 0}}) {
    const auto d = DragonOn(board, Points({{2, 2}}), colour);
    d->OnGetBigBoard = [&](TSqureSmallInt& b) { b = influence; };
    EXPECT_EQ(d->Activity(), 0) << "no liberties counted yet";
    static_cast<void>(d->Qi());
    EXPECT_EQ(d->Activity(), expected) << "colour " << colour;
  }
}

TEST(Dragon, AreasAndEyes) {
  const TSqureBoard board = Board(". X\nX .");
  const auto d = DragonOn(board, Points({{1, 0}}));
  TValuedArea closed;
  TValuedArea open;
  open.SetOpen(true);
  EXPECT_TRUE(d->AddArea(&closed));
  EXPECT_TRUE(d->AddArea(&open));
  EXPECT_FALSE(d->AddArea(&closed));
  EXPECT_EQ(d->AllValuedAreas().size(), 2u);
  EXPECT_EQ(d->Eyes(), 1);
  ASSERT_EQ(closed.Parents().size(), 1u);
  EXPECT_EQ(closed.Parents()[0], d.get());
  EXPECT_TRUE(closed.OnGetBoard);  // the area reads the board through the dragon's callback
  d->ClearValuedAreas();
  EXPECT_EQ(d->Eyes(), 0);
  EXPECT_EQ(closed.Parents().size(), 1u);
}

TEST(Dragon, NearDragonsInAtari) {
  const auto p = DragonPosition(R"(
      . O X . .
      . X . . .
      . . . . .
      . . . . .
      . . . . .)");
  TDragon& white = *p->DragonAt(1, 0);
  TDragon& black = *p->DragonAt(2, 0);
  EXPECT_EQ(black.NearDragonCount(), 1);
  EXPECT_EQ(white.NearDragonCount(), 2);
  EXPECT_EQ(black.EatingOther(), (TDragonList{&white}));
  EXPECT_TRUE(white.EatingOther().empty());
  // Without a near-dragon callback the list stays as EatingOther left it: released.
  white.OnGetNearDragon = nullptr;
  EXPECT_TRUE(white.GetOutNearDragons().empty());
  int leftqi = 7;
  EXPECT_TRUE(black.PossibleKillOthers(leftqi));
  EXPECT_EQ(leftqi, 1);
}

TEST(Dragon, PossibleKillOthers) {
  // White's ring has exactly the two liberties of the black stone in the corner.
  const auto ring = DragonPosition(R"(
      . X O X .
      O . O X .
      O O O X .
      X X X . .
      . . . . .)");
  int leftqi = 9;
  EXPECT_TRUE(ring->DragonAt(1, 0)->PossibleKillOthers(leftqi));
  EXPECT_EQ(leftqi, 2);
  EXPECT_EQ(ring->DragonAt(1, 0)->QiCanNotStepIn(), 0);

  // White's two liberties: its eye at (0,0), which it cannot be made to fill, and (0,2). The black
  // stone below shares (0,2) and cannot kill; the black pair beside it shares none and can.
  const auto eye = DragonPosition(R"(
      . O X . .
      O O X . .
      . X . . .
      . . . . .
      . . . . .)");
  EXPECT_EQ(eye->DragonAt(1, 0)->QiCanNotStepIn(), 1);
  TPointSet held = Points({{4, 4}});
  EXPECT_EQ(eye->DragonAt(1, 0)->AllQiCanNotStepIn(held), 1);
  EXPECT_EQ(PointsText(held), "(4,4)(0,0)");
  leftqi = 9;
  EXPECT_FALSE(eye->DragonAt(1, 2)->PossibleKillOthers(leftqi));
  EXPECT_EQ(leftqi, 9);
  EXPECT_TRUE(eye->DragonAt(2, 0)->PossibleKillOthers(leftqi));
  EXPECT_EQ(leftqi, 2);

  // An opponent with three liberties is no target.
  const auto open = DragonPosition(R"(
      . . . . .
      . X O . .
      . . . . .
      . . . . .
      . . . . .)");
  leftqi = 9;
  EXPECT_FALSE(open->DragonAt(1, 1)->PossibleKillOthers(leftqi));
  EXPECT_EQ(leftqi, 9);
  EXPECT_EQ(open->DragonAt(1, 1)->QiCanNotStepIn(), 0);  // more than two liberties
}

}  // namespace
}  // namespace qz
