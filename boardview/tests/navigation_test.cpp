// Showing positions of the attached record: the step codes, the host's answers to proposed
// moves, taking moves back and removing variations.
#include <gtest/gtest.h>

#include "boardview/tests/view_fixture.h"

namespace qz {
namespace {

using test::Commands;
using test::ViewFixture;

// Main line C3, G7, C7, G3; after C3 a variation E5, E7.
constexpr std::string_view kRecord = "B[CC]<V W[EE];B[EG];/V>;W[GG];B[CG];W[GC];";

constexpr std::string_view kEmpty9 = R"(
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)";

constexpr std::string_view kFirstMove = R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)";

constexpr std::string_view kSecondMove = R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . O . .
. . . . . . . . .
. . . . . . . . .
)";

constexpr std::string_view kThirdMove = R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . X . . . O . .
. . . . . . . . .
. . . . . . . . .
)";

constexpr std::string_view kLineEnd = R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . O . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . X . . . O . .
. . . . . . . . .
. . . . . . . . .
)";

constexpr std::string_view kVariation = R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . . . .
. . . . . . . . .
. . . . O . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
)";

// Each row moves on from where the row before left the record.
TEST(Navigation, EveryStepCodeShowsTheReplayedPath) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  EXPECT_EQ(f.Shown(), kLineEnd);
  EXPECT_EQ(f.Sent(), Commands{"1"});

  struct Step {
    int code;
    std::string_view shown;
    Commands sent;
  };
  const Step walk[] = {
      {-3, kLineEnd, {"1", "99"}},  // forward on the last node: the end was reached
      {-2, kThirdMove, {"1"}},
      {-7, kFirstMove, {"1"}},       // up to ten back stops at the head of the line
      {-3, kSecondMove, {"1"}},      // forward, not yet at the end
      {-6, kLineEnd, {"1"}},         // up to ten forward stops at the end
      {-4, kFirstMove, {"1"}},
      {-5, kLineEnd, {"1"}},
      {0, kLineEnd, {"1"}},          // stays, shown again
      {-1, kFirstMove, {"1"}},       // top of the top-level line
  };
  for (const Step& step : walk) {
    const int redraws = f.surface.redraws;
    f.view.GotoStep(step.code);
    EXPECT_EQ(f.Shown(), step.shown) << "code " << step.code;
    EXPECT_EQ(f.Sent(), step.sent) << "code " << step.code;
    EXPECT_EQ(f.surface.redraws, redraws + 1) << "code " << step.code;
  }
}

TEST(Navigation, TheInitialPositionSendsNothing) {
  ViewFixture f(9);
  f.view.GotoStep(-2);
  f.view.GotoStep(-3);
  EXPECT_EQ(f.Shown(), kEmpty9);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(Navigation, AVariationAndTheWayBackToTheTopLine) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  f.view.GotoStep(-4);
  f.Sent();
  // The click on the variation's first move selects it: the move is shown and move numbers turn on.
  f.ClickAt(5, 5);
  EXPECT_EQ(f.Shown(), kVariation);
  EXPECT_EQ(f.Sent(), (Commands{"1", "1"}));
  EXPECT_TRUE(f.view.WriteCount());
  f.view.GotoStep(-1);
  EXPECT_EQ(f.Shown(), kFirstMove);
}

TEST(Navigation, NavigationRebuildsTheStoredShapesAlongThePath) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  ASSERT_EQ(f.view.BoardShapeString().Count(), 4);
  EXPECT_EQ(f.view.BoardShapeString().Shapes().back(), f.view.getCurrentBoardShape());
  f.view.GotoStep(-2);
  EXPECT_EQ(f.view.BoardShapeString().Count(), 3);
}

TEST(Navigation, ShapeTextIsRowByRowFromTheTop) {
  ViewFixture f(3);
  f.view.LoadFromString("B[AB];W[CA];");
  EXPECT_EQ(f.view.getCurrentBoardShape(), "002100000");
}

TEST(Navigation, CapturesAlongThePathAreCountedAfreshEachTime) {
  ViewFixture f(9);
  // White A1 is captured by black B1.
  f.view.LoadFromString("B[AB];W[AA];B[BA];W[EE];");
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 1", "1"}));
  EXPECT_EQ(f.view.CurrentDeadString, "");  // the last move captured nothing
  f.view.GotoStep(-2);
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 1", "1"}));
  EXPECT_EQ(f.view.WhiteDead(), 1);
  EXPECT_EQ(f.view.CurrentDeadString, "A1;");
  // Taking the last move back replays the capture without counting it twice.
  f.view.GotoStep(-5);
  f.Sent();
  EXPECT_TRUE(f.view.Undo());
  EXPECT_EQ(f.view.WhiteDead(), 1);
}

TEST(Navigation, AGroupThatTakesItsOwnLastLibertyLeavesAndIsCounted) {
  ViewFixture f(3);
  f.view.LoadFromString("B[AB];B[BA];W[AA];");
  EXPECT_EQ(f.view.getCurrentBoardShape(), "010100000");
  EXPECT_EQ(f.view.WhiteDead(), 1);
  EXPECT_EQ(f.view.BlackDead(), 0);
  EXPECT_EQ(f.Sent(), (Commands{"WHITED 1", "1"}));
}

TEST(Navigation, MoveNumbersFollowTheNumberingMode) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  f.view.SetWriteCount(true);
  f.view.GotoStep(-2);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(3, 7), 3);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(7, 3), 0);
  // Into the variation: the current line numbers from its own head, the whole path from the top.
  f.view.GotoStep(-4);
  f.ClickAt(5, 5);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(5, 5), 1);
  f.view.SetContinueCount(true);
  f.view.GotoStep(0);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(3, 3), 1);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(5, 5), 2);
}

// ---- the host's answers ----

TEST(ReceiveStep, OnAnEmptyRecordTheMoveIsAppendedShownAndChecked) {
  ViewFixture f;
  f.view.ReceiveStep("B[DD]", true);
  EXPECT_EQ(f.record.GetTotalSteps(), 1);
  EXPECT_EQ(f.view.RulesBoard().At(3, 3), 1);
  EXPECT_EQ(f.view.FLastCheckX, 4);
  EXPECT_EQ(f.view.FLastCheckY, 4);
  EXPECT_EQ(f.view.GetCurrentColor(), 2);
  EXPECT_EQ(f.Sent(), Commands{"1"});
  EXPECT_EQ(f.view.BoardShapeString().Count(), 1);
  f.view.ReceiveStep("W[PP]", false);
  EXPECT_EQ(f.view.FLastCheckX, -1);
  EXPECT_EQ(f.view.FLastCheckY, -1);
}

TEST(ReceiveStep, AtANodeWithAContinuationTheMoveBecomesAVariation) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  f.view.GotoStep(-4);
  f.Sent();
  f.view.ReceiveStep("W[EE]", false);  // a second variation with the same first move
  EXPECT_EQ(f.Shown(), kVariation);
  EXPECT_TRUE(f.record.checkIfInBranch());
  EXPECT_EQ(f.Path(), "B[CC];W[EE];");
  EXPECT_EQ(f.Sent(), Commands{"1"});
}

TEST(ReceiveStep, InPlayModeTheMoveGoesToTheEndWithoutLeavingTheShownPosition) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  f.view.GotoStep(-4);
  f.view.BoardForPlay = true;
  f.Sent();
  f.view.ReceiveStep("B[JJ]", false);
  EXPECT_EQ(f.Shown(), kFirstMove);
  EXPECT_TRUE(f.Sent().empty());
  ASSERT_NE(f.record.Content().CurrentSub(), nullptr);
  EXPECT_EQ(f.record.Content().CurrentSub()->Count(), 5);
}

TEST(ReceiveStep, TrialMovesAreTaggedAndLeaveTheCheckPoint) {
  ViewFixture f(9);
  f.view.ReceiveStep("B[CC]", true);
  f.view.ReceiveStepEx("W[DD]");
  const TStepNode* trial = f.record.GetCurrentStep();
  ASSERT_NE(trial, nullptr);
  EXPECT_EQ(trial->Tag, kTrialMoveTag);
  EXPECT_EQ(trial->preNode()->Tag, 0);
  EXPECT_EQ(f.view.FLastCheckX, 3);
}

TEST(ReceiveStep, PassesAndHandicapsLeaveNoNewShape) {
  ViewFixture f(9);
  f.view.ReceiveStep("B[CC]", false);
  f.view.ReceiveStep("W[WW]", false);  // a pass
  EXPECT_EQ(f.record.GetTotalSteps(), 2);
  EXPECT_EQ(f.view.GetCurrentColor(), 1);
  // The replay stores one shape a node; the pass adds none of its own on top.
  EXPECT_EQ(f.view.BoardShapeString().Count(), 2);
}

TEST(ReceiveStep, TextsThatAreNoMoveOfThisBoardChangeNothing) {
  for (const std::string_view text : {"", "   ", "B[", "X[DD]", "B[ZZ]", "B[II]", "B[KA]", "B[AK]", "W[0A]"}) {
    ViewFixture f(9);  // columns and rows A..J: K is the 10th line
    f.view.ReceiveStep(text, true);
    EXPECT_EQ(f.record.GetTotalSteps(), 0) << text;
    EXPECT_TRUE(f.Sent().empty()) << text;
  }
}

TEST(ReceiveStep, TwentyAndTwentyOneLineBoards) {
  for (const int n : {20, 21}) {
    ViewFixture f(n);
    const std::string corner = n == 21 ? "B[VV]" : "B[UU]";
    f.view.ReceiveStep(corner, true);
    EXPECT_EQ(f.view.RulesBoard().At(n - 1, n - 1), 1) << n;
    EXPECT_EQ(f.view.FLastCheckX, n);
    f.view.ReceiveStep("W[AA]", false);
    EXPECT_EQ(f.view.getCurrentBoardShape().size(), static_cast<std::size_t>(n * n));
  }
}

// ---- taking moves back ----

TEST(Undo, TheFirstMoveBackLeavesTheEmptyBoardWithBlackToPlay) {
  ViewFixture f(9);
  f.view.SetWriteCount(true);
  f.view.ReceiveStep("B[CC]", false);
  ASSERT_EQ(f.view.NumericBoard().NumberAt(3, 3), 1);
  EXPECT_FALSE(f.view.Undo());  // false although a node was removed
  EXPECT_EQ(f.record.GetTotalSteps(), 0);
  EXPECT_EQ(f.Shown(), kEmpty9);
  EXPECT_EQ(f.view.GetCurrentColor(), 1);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(3, 3), 0);
  EXPECT_FALSE(f.view.Undo());  // nothing left to take back
}

TEST(Undo, ALaterMoveBackShowsThePathAndDropsTheLastShape) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  ASSERT_EQ(f.view.BoardShapeString().Count(), 4);
  EXPECT_TRUE(f.view.Undo());
  EXPECT_EQ(f.Shown(), kThirdMove);
  EXPECT_EQ(f.view.BoardShapeString().Count(), 3);
  EXPECT_EQ(f.view.GetCurrentColor(), 2);
}

TEST(Undo, OnlyTheEndOfALineCanBeTakenBack) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  f.view.GotoStep(-2);
  EXPECT_FALSE(f.view.Undo());
  EXPECT_EQ(f.Shown(), kThirdMove);
}

TEST(DeleteCurrentSub, TheVariationGoesAndItsStartIsShown) {
  ViewFixture f(9);
  f.view.LoadFromString(kRecord);
  f.view.GotoStep(-4);
  f.ClickAt(5, 5);
  f.view.GotoStep(-5);
  f.view.DeleteCurrentSub_New();
  EXPECT_EQ(f.Shown(), kFirstMove);
  EXPECT_FALSE(f.record.GetCurrentStep()->HasVariations());
  // Removing the whole top-level line returns to the empty board.
  f.view.GotoStep(-5);
  f.view.DeleteCurrentSub_New();
  EXPECT_TRUE(f.record.isOnInit);
  EXPECT_EQ(f.Shown(), kEmpty9);
}

TEST(Record, OperationsWithoutARecordDoNothing) {
  vg_board::TvgWQBoard view(400, 400);
  test::Commands sent;
  view.OnSendOut = [&](std::string& c) { sent.push_back(c); };
  view.GotoStep(-5);
  view.ReceiveStep("B[DD]", true);
  view.ReceiveStepEx("B[DD]");
  EXPECT_FALSE(view.Undo());
  view.DeleteCurrentSub_New();
  view.LoadFromString("B[DD];");
  view.SetComment("note");
  EXPECT_EQ(view.SaveToString(), "");
  EXPECT_FALSE(view.AddShapeStone(3, 3, 1));
  view.SetWriteCount(true);
  view.SetWriteCountType(1);
  view.ClearAllShape();
  view.Clear();
  EXPECT_FALSE(view.CheckInLastStep());
  EXPECT_EQ(view.GetFirstColorByRef(), 1);
  view.CurX = 4;
  view.CurY = 4;
  view.BoardForYanjiu = true;
  view.IndicatorClick();  // the research click proposes the move: it needs no record
  EXPECT_EQ(sent, Commands{"STEP DD"});
  EXPECT_EQ(view.getCurrentBoardShape(), std::string(361, '0'));
}

TEST(Record, TextInAndOutThroughTheView) {
  ViewFixture f(9);
  EXPECT_FALSE(f.view.LoadFromString("   "));
  EXPECT_EQ(f.record.GetTotalSteps(), 0);
  const auto cut = f.view.LoadFromString("B[CC];W[GG]<C unclosed;B[EE];");
  ASSERT_TRUE(cut);  // the view shows what precedes the damage and hands on where it lies
  EXPECT_EQ(cut->offset, 6u);
  EXPECT_EQ(f.record.GetTotalSteps(), 1);
  EXPECT_FALSE(f.view.LoadFromString(kRecord));
  f.view.SetComment("end of the game");
  EXPECT_EQ(f.record.GetCurrentComment(), "end of the game");
  EXPECT_NE(f.view.SaveToString().find("B[CC]"), std::string::npos);
  EXPECT_TRUE(f.view.CheckInLastStep());
  f.view.GotoStep(-2);
  EXPECT_FALSE(f.view.CheckInLastStep());
}

TEST(Replay, NodeTextsWithMarkersAndSetupStones) {
  ViewFixture f(9);
  f.view.isPlaying = true;
  f.view.PlayNodeText("B[CCWEEBGG]", 1);  // a move, then a white and a black setup stone
  f.view.PlayNodeText("W[XX]", 2);         // a marker: no stone
  f.view.PlayNodeText("B[DD", 3);          // no closing bracket: the move alone
  f.view.PlayNodeText("B[D", 4);           // too short for a point
  f.view.PlayNodeText("B[DEKAK]", 5);      // a setup item whose letters name no point of this board
  constexpr std::string_view kShown = R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . . . .
. . . X . . . . .
. . . X O . . . .
. . . . . . . . .
. . . . . . X . .
. . . . . . . . .
. . . . . . . . .
)";
  EXPECT_EQ(f.Shown(), kShown);
  EXPECT_EQ(f.view.LastStepX, 4);
  EXPECT_EQ(f.view.LastStepY, 5);
  EXPECT_EQ(f.view.GetCurrentColor(), 2);
}

TEST(Replay, SetupStonesOfARecordNodeAreShown) {
  ViewFixture f(9);
  f.view.LoadFromString("B[CCWEEBGG]<C setup/C>;W[GC];");
  EXPECT_EQ(f.Shown(), R"(
. . . . . . . . .
. . . . . . . . .
. . X . . . O . .
. . . . . . . . .
. . . . O . . . .
. . . . . . . . .
. . . . . . X . .
. . . . . . . . .
. . . . . . . . .
)");
}

TEST(SetupStones, AddShapeStonePlacesOnTheBoardAndInTheRecord) {
  ViewFixture f(9);
  EXPECT_TRUE(f.view.AddShapeStone(2, 2, 1));
  EXPECT_EQ(f.view.RulesBoard().At(2, 2), 1);
  EXPECT_EQ(f.record.InitStep().ShapeStr, "BCC");
  EXPECT_FALSE(f.view.AddShapeStone(9, 0, 1));    // off the board
  EXPECT_FALSE(f.view.AddShapeStone(0, 250, 1));  // a marker row is no setup stone
  EXPECT_EQ(f.record.InitStep().ShapeStr, "BCC");
}

}  // namespace
}  // namespace qz
