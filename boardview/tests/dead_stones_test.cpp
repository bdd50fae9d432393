// Dead-stone marking and counting through the view: the host answers the counting clicks
// ("STONE "/"UNDOR ") with DoRemove, and the view reports the counts.
#include <gtest/gtest.h>

#include "boardview/point_lists.h"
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

// A black chain along row 3 (A to E), a black pair on row 6 and a white pair on row 3.
constexpr std::string_view kChains = R"(
. . . . . . . . .
. . . . . . . . .
X X X X X . O O .
. . . . . . . . .
. . . . . . . . .
X X . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)";

TEST(DeadStrings, OneHeadPerChainOfEachColour) {
  ViewFixture f(9);
  f.view.AssignOriBoard(PositionOf(kChains, 9));
  // The chain is listed from its middle: a walk that kept only the newest frontier would lose
  // the branch towards A and give AC as a second head.
  const std::string points = "ccacbcdcecafbfgchcee";
  struct Case {
    int method;
    const char* heads;
  };
  const Case cases[] = {{1, "CC;AF;"}, {2, "GC;"}, {0, "CC;AF;GC;"}, {7, "CC;AF;GC;"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_EQ(f.view.setDeadString(points, c.method), c.heads);
  }
  EXPECT_EQ(f.view.setDeadString("AC", 1), "AC;") << "one chain of three from any point";
  EXPECT_EQ(f.view.setDeadString("c", 0), "");
  EXPECT_EQ(f.view.setDeadString("EE", 0), "") << "empty points are dropped";
}

TEST(DeadStrings, GroupHeadsUseTheBoardsOwnSize) {
  struct Case {
    const char* points;
    int size;
    const char* heads;
  };
  const Case cases[] = {
      {"ATAUAV", 21, "AT;"},        // rows 19 to 21 of a 21-line board are one chain
      {"AVATAU", 21, "AV;"},
      {"ATAUAV", 19, "AT;AU;AV;"},  // rows beyond a 19-line board have no neighbours there
      {"CCCDDDDC", 9, "CC;"},       // a ring
      {"AABBCC", 9, "AA;BB;CC;"},   // diagonals do not join
      {"aabA", 9, "AA;"},            // letters of either case
      {"AAB", 9, "AA;"},            // a cut last point is left out
      {"", 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(GetGroupHeads(c.points, c.size), c.heads);
  }
}

}  // namespace
}  // namespace qz
