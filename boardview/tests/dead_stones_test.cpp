// Dead-stone marking and counting through the view: the host answers the counting clicks
// ("STONE "/"UNDOR ") with DoRemove, and the view reports the counts.
#include <gtest/gtest.h>

#include "boardview/tests/view_fixture.h"

namespace qz {
namespace {

using test::Commands;
using test::PositionOf;
using test::ViewFixture;

// A white group of three with one liberty inside black stones; everything else empty.
constexpr std::string_view kWhiteGroup = R"(
. . . . . . . . .
. X X X X . . . .
X O O O . X . . .
. X X X X . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)";

constexpr std::string_view kGroupRemoved = R"(
. . . . . . . . .
. X X X X . . . .
X . . . . X . . .
. X X X X . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)";

TEST(DeadStones, MarkingAGroupDeadAndPuttingItBack) {
  ViewFixture f(9);
  f.view.AssignOriBoard(PositionOf(kWhiteGroup, 9));
  f.view.SetBoardType(TAliasBoardType::taBTCalc);

  // The click on the group proposes it; the host answers with DoRemove.
  f.view.CountingClick(3, 3);
  EXPECT_EQ(f.Sent(), Commands{"STONE CC"});
  f.view.DoRemove(1, "CC");
  EXPECT_EQ(f.Shown(), kGroupRemoved);
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 3", "CALCCH 71 0"}));
  EXPECT_TRUE(f.view.CanUnRemove());
  EXPECT_EQ(f.view.BoardForDraw(), PositionOf(kWhiteGroup, 9));

  // A click on the empty point asks for the group back.
  f.view.CountingClick(3, 3);
  EXPECT_EQ(f.Sent(), Commands{"UNDOR CC"});
  f.view.DoRemove(2, " CC ");
  EXPECT_EQ(f.Shown(), kWhiteGroup);
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 0", "CALCCH 67 0"}));
  EXPECT_FALSE(f.view.CanUnRemove());
}

TEST(DeadStones, EveryGroupBackAtOnce) {
  ViewFixture f(9);
  f.view.AssignOriBoard(PositionOf(kWhiteGroup, 9));
  f.view.DoRemove(0, "");
  EXPECT_TRUE(f.Sent().empty());  // nothing was removed: no count
  f.view.DoRemove(1, "BC");  // the white group
  f.view.DoRemove(1, "BB");  // the black stones B2 to E2
  f.Sent();
  EXPECT_EQ(f.view.WhiteDead(), 3);
  EXPECT_EQ(f.view.BlackDead(), 4);
  f.view.DoRemove(0, "");
  EXPECT_EQ(f.Shown(), kWhiteGroup);
  EXPECT_EQ(f.Sent(), (Commands{"BLACKD 0", "WHITED 0", "CALCCH 67 0"}));
}

TEST(DeadStones, PointsWithoutAGroupRemoveNothingButStillCount) {
  for (const std::string_view point : {"EE", "ZZ", "C", "", "KK"}) {
    ViewFixture f(9);
    f.view.AssignOriBoard(PositionOf(kWhiteGroup, 9));
    f.view.DoRemove(1, point);
    EXPECT_EQ(f.Shown(), kWhiteGroup) << point;
    EXPECT_EQ(f.Sent(), Commands{"CALCCH 67 0"}) << point;
  }
}

TEST(DeadStones, RowOneNeverPutsBackAGroupOfRowsTenAndBeyond) {
  ViewFixture f;
  f.view.ReceiveStep("W[DK]", false);  // D10
  f.view.ReceiveStep("W[DL]", false);  // D11
  f.view.DoRemove(1, "DK");
  ASSERT_EQ(f.view.WhiteDead(), 2);
  f.Sent();
  f.view.DoRemove(2, "DA");  // D1: its item "D1;" is no part of "D10;D11;"
  EXPECT_EQ(f.view.WhiteDead(), 2);
  EXPECT_TRUE(f.view.CanUnRemove());
  EXPECT_EQ(f.view.RulesBoard().At(3, 9), 0);
}

TEST(DeadStones, RemoveDeadReadsTheRowFromTheTrailingDigits) {
  ViewFixture f(9);
  f.view.AssignOriBoard(PositionOf(kWhiteGroup, 9));
  struct Case {
    std::string_view point;
    int result;
  };
  const Case cases[] = {{"B3", 3}, {"A3", 1001}, {"Q16", 0}, {"C", 0}, {"3", 0}, {"", 0}, {"I3", 0}};
  for (const Case& c : cases) {
    ViewFixture g(9);
    g.view.AssignOriBoard(PositionOf(kWhiteGroup, 9));
    EXPECT_EQ(g.view.RemoveDead(c.point), c.result) << c.point;
  }
  EXPECT_EQ(f.view.UndoRemove(), 0);
  EXPECT_EQ(f.view.RemoveDead("B3"), 3);
  EXPECT_EQ(f.view.RemoveDead("F3"), 1001);
  EXPECT_EQ(f.view.UndoRemove(), 1001);  // the newest first
  EXPECT_EQ(f.view.UndoRemove("C3;"), 3);
  EXPECT_EQ(f.view.UndoRemoveAll(), "");
}

TEST(DeadStones, CountingOnlyInCountingMode) {
  ViewFixture f(9);
  f.view.AssignOriBoard(PositionOf(kWhiteGroup, 9));
  f.view.CountingClick(3, 3);
  f.view.SetBoardType(TAliasBoardType::taBTCalc);
  f.view.CountingClick(0, 3);
  f.view.CountingClick(10, 3);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_EQ(f.view.OriBoardType, TAliasBoardType::taBTNULL);
  // The standard click proposes nothing while counting.
  f.ClickAt(7, 7);
  EXPECT_TRUE(f.Sent().empty());
}

}  // namespace
}  // namespace qz
