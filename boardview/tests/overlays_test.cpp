// Overlay boards, clearing, hints and choices, and the placement and capture effects.
#include <gtest/gtest.h>

#include <cstdlib>

#include "boardview/board_view_error.h"
#include "boardview/tests/view_fixture.h"
#include "record/testing/qipu_test_support.h"

namespace qz {
namespace {

using test::Manual;
using test::PositionOf;
using test::ViewFixture;

// The same helper builds inputs and expected boards, so whole overlays can be compared with one
// equality check.
TSqureBoard Filled(int side, std::uint8_t value) {
  return TSqureBoard(static_cast<std::size_t>(side), TSingleLine(static_cast<std::size_t>(side), value));
}

TEST(Overlays, EachBoardKeepsTheSizeItWasGiven) {
  ViewFixture f(21);
  f.view.AssignMuBoard(Filled(5, 2));
  f.view.AssignFinalBoard(Filled(19, 1));
  f.view.AssignStepOrderBoard(Filled(3, 7));
  EXPECT_EQ(f.view.Overlays.MuBoard.size(), 5u);
  // Reads stay inside each board, whatever the view's size.
  EXPECT_EQ(OverlayAt(f.view.Overlays.MuBoard, 4, 4), 2);
  // Indexes count from 0. Point (20, 20) lies on the 21-line view but outside the 5-line overlay,
  // so the read gives the default 0 instead of following the view's size.
  EXPECT_EQ(OverlayAt(f.view.Overlays.MuBoard, 20, 20), 0);
  EXPECT_EQ(OverlayAt(f.view.Overlays.FinalBoard, 20, 20, 1), 1);
  EXPECT_EQ(OverlayAt(f.view.Overlays.StepInOrderBoard, -1, 0), 0);
  EXPECT_EQ(OverlayAt(f.view.Overlays.EmotionBoard, 0, 0, -5), -5);  // absent
  // Both readings of (1, 2) miss: row 1 holds a single cell and there is no row 2. The caller's
  // fallback 9 must come back, so the length of the row itself has to be checked.
  TSqureBoard ragged = {{1, 1, 1}, {1}};
  EXPECT_EQ(OverlayAt(ragged, 1, 2, 9), 9);
}

// The counters add up through the whole test, so each expected number includes the calls before
// it.
TEST(Overlays, AssigningRedrawsAsEachBoardNeeds) {
  ViewFixture f(9);
  f.view.AssignMuBoard(Filled(9, 1));
  EXPECT_EQ(f.surface.redraws, 0);
  f.view.AssignSmartBoard(Filled(9, 1));
  EXPECT_EQ(f.surface.redraws, 1);
  EXPECT_EQ(f.surface.repaints, 0);
  f.view.SetDoubleBuffer(true);
  f.view.AssignLightsBoard(Filled(9, 3));
  EXPECT_EQ(f.surface.redraws, 2);
  EXPECT_EQ(f.surface.repaints, 1);
  // The emotion board asks for a repaint only: repaints go from 1 to 2, while redraws are still 2
  // at the end of the test.
  f.view.AssignEmotionBoard(TSqureInt(9, TSingleIntLine(9, 4)));
  EXPECT_EQ(f.surface.repaints, 2);
  // An empty input changes nothing.
  f.view.AssignAnswerBoard({});
  f.view.AssignSmartBoard({});
  f.view.AssignEmotionBoard({});
  EXPECT_EQ(f.view.Overlays.SmartBoard, Filled(9, 1));
  EXPECT_EQ(f.surface.redraws, 2);
}

TEST(Overlays, AnAssignedPositionTakesOnlyStonesOnTheBoard) {
  ViewFixture f(3);
  // Only 1 and 2 count as stones. The 3 and the 255 become empty points, the short second row is
  // filled up with empty points, and the fourth column and fourth row fall off the 3-line board.
  f.view.AssignOriBoard({{1, 2, 3, 1}, {255, 0}, {2, 2, 2}, {1, 1, 1}});
  EXPECT_EQ(f.Shown(), R"(
X O .
. . .
O O O
)");
  // The shape text runs row by row, 120 then 000 then 222, with 1 for X and 2 for O.
  EXPECT_EQ(f.view.getCurrentBoardShape(), "120000222");
}

// Cleared judge boards cover the view's board; the teaching overlays are 19 x 19 whatever the size.
TEST(Overlays, ClearingGivesJudgeBoardsOfTheViewsSizeAndNineteenLineOverlays) {
  ViewFixture f(9);
  f.view.ClearJudge();  // absent boards stay absent
  EXPECT_TRUE(f.view.Overlays.FinalBoard.empty());
  EXPECT_TRUE(f.view.Overlays.MuBoard.empty());
  // The values assigned here differ from the cleared ones, so a clear that did nothing would fail
  // the checks below.
  f.view.AssignFinalBoard(Filled(9, 0));
  f.view.AssignMuBoard(Filled(9, 2));
  f.view.AssignLightsBoard(Filled(9, 4));
  f.view.AssignAnswerBoard(Filled(9, 101));
  f.view.AssignStepOrderBoard(Filled(9, 8));
  f.view.Overlays.EmoAniBoard = TSqureInt(9, TSingleIntLine(9, 6));
  f.view.ClearJudge();
  f.view.ClearLights();
  f.view.ClearAnswer();
  f.view.ClearOrder();
  f.view.ClearEmo();
  // A cleared final board holds 1, not 0 like the other overlays.
  EXPECT_EQ(f.view.Overlays.FinalBoard, Filled(9, 1));
  EXPECT_EQ(f.view.Overlays.MuBoard, Filled(9, 0));
  EXPECT_EQ(f.view.Overlays.LightsBoard, Filled(19, 0));
  EXPECT_EQ(f.view.Overlays.AnswerBoard, Filled(19, 0));
  EXPECT_EQ(f.view.Overlays.StepInOrderBoard, Filled(19, 0));
  // This one stays at nine lines a side, unlike the three overlays above, which grow from 9 to 19.
  EXPECT_EQ(f.view.Overlays.EmoAniBoard, TSqureInt(9, TSingleIntLine(9, 0)));
}

TEST(Clear, TheViewAndItsRecordReturnToEmpty) {
  ViewFixture f(9);
  test::FakeButton small;
  test::FakeButton large;
  f.view.selfActiveIndicator = &small;
  f.view.selfActiveIndicator1 = &large;
  f.view.LoadFromString("B[CC];W[GG];");
  f.view.SetWriteCountType(1);
  f.view.ReceiveHelp("CC");
  f.view.CountStart = 3;
  f.view.CurrentChosePoint = "CC";
  f.view.AssignFinalBoard(Filled(9, 0));
  bool replied = false;
  f.view.OnNextStepProc = [&replied] { replied = true; };
  // Arms the reply timer by hand, so that Clear has a pending reply to cancel.
  f.view.FNextStepTimer->SetEnabled(true);

  f.view.Clear();
  EXPECT_EQ(f.record.GetTotalSteps(), 0);
  EXPECT_TRUE(f.record.isOnInit);
  EXPECT_EQ(f.view.getCurrentBoardShape(), std::string(81, '0'));
  EXPECT_EQ(f.view.BoardShapeString().Count(), 0);
  EXPECT_EQ(f.view.NumericBoard().NumberAt(3, 3), 0);
  EXPECT_EQ(f.view.WriteCountType(), 0);
  EXPECT_TRUE(f.view.FHelpArray.empty());
  EXPECT_TRUE(f.view.CurrentChosePoint.empty());
  EXPECT_EQ(f.view.CountStart, 0);
  EXPECT_TRUE(f.view.NeedResponse);
  EXPECT_EQ(f.view.Overlays.FinalBoard, Filled(9, 1));
  EXPECT_FALSE(small.visible);
  EXPECT_FALSE(large.visible);
  // A reply move that was waiting never plays into the emptied record.
  EXPECT_FALSE(Manual(f.view.FNextStepTimer).Fire());
  EXPECT_FALSE(replied);
}

TEST(Clear, TheSmallerClears) {
  ViewFixture f(9);
  f.view.LoadFromString("B[CC];W[GG];");
  f.record.GetCurrentStep()->DrawingData.push_back({TDrawingType::tdLine, {{0.1f, 0.1f}, {0.5f, 0.1f}}});
  f.view.MouseDownPos = {0.1f, 0.1f};
  f.view.ClearAllShape();
  EXPECT_TRUE(f.record.GetCurrentStep()->DrawingData.empty());
  EXPECT_EQ(f.view.MouseDownPos, TRealPoint{});

  f.view.FLastCheckX = 3;
  f.view.ClearCheckPoint();
  EXPECT_EQ(f.view.FLastCheckX, -1);

  f.view.AllAISteps.push_back({1, 1, 0.5f});
  f.view.SelfAN = {{1.0f}};
  f.view.SetEMOType(1);
  // The argument decides whether the EMO type is reset too: false keeps the 1 set above, true puts
  // it back to 0.
  f.view.ClearAllAI(false);
  EXPECT_TRUE(f.view.AllAISteps.empty());
  EXPECT_TRUE(f.view.SelfAN.empty());
  EXPECT_EQ(f.view.EMOType(), 1);
  f.view.ClearAllAI(true);
  EXPECT_EQ(f.view.EMOType(), 0);

  f.view.ChangeCurrentColor();
  EXPECT_EQ(f.view.GetCurrentColor(), 2);
  f.view.ChangeCurrentColor();
  EXPECT_EQ(f.view.GetCurrentColor(), 1);
}

// ---- hints and choices ----

TEST(Hints, OnlyPairsThatNameAPointOfTheBoard) {
  ViewFixture f(9);
  f.view.ReceiveHelp("CDIZ");  // C4 as (row C, column D); I and Z are no point letters
  // Letters that name no line are stored as 0 rather than dropped, which keeps the later letters
  // in their pairs.
  EXPECT_EQ(f.view.FHelpArray, (std::vector<std::uint8_t>{3, 4, 0, 0}));
  // The stored pair is row then column, but a BoardPoint lists the column first, so 3, 4 comes out
  // as {4, 3}.
  EXPECT_EQ(f.view.HelpPoints(), (std::vector<BoardPoint>{{4, 3}}));
  f.view.ReceiveHelp("AAKKB");  // K is the tenth line; the odd B is left over
  EXPECT_EQ(f.view.HelpPoints(), (std::vector<BoardPoint>{{1, 1}}));
  EXPECT_EQ(f.surface.redraws, 2);
}

TEST(Choices, TheSlotKeyedByTheLetterIsSelected) {
  ViewFixture f(9);
  f.view.allchoose[0] = "a`first answer";
  // The key is trimmed and ends at the first backquote; later backquotes belong to the answer.
  f.view.allchoose[1] = " b `second`with a quote";
  // Inside quotes a backquote is part of the key, and the lookup has to pass the quotes as well.
  f.view.allchoose[2] = "\"c`d\"`quoted key";
  f.view.checkchosen("b");
  EXPECT_EQ(f.view.SelectedPosition, "second`with a quote");
  EXPECT_EQ(f.surface.renders, 1);
  f.view.checkchosen("\"c`d\"");
  EXPECT_EQ(f.view.SelectedPosition, "quoted key");
  // An unknown letter empties the selection; the previous answer must not linger.
  f.view.checkchosen("z");
  EXPECT_EQ(f.view.SelectedPosition, "");
}

TEST(Choices, TheFirstColourOfTheSolutionLines) {
  struct Case {
    std::string_view text;
    std::uint8_t colour;
  };
  // Without an M or R line the main line decides. In the last case the main line and the R line
  // both open with W and only the M line with B, so the result 1 shows that the M line goes first.
  const Case cases[] = {
      {"B[PD];W[DD];\r\n", 1},
      {"W[PD];B[DD];\r\n<M W[PD];B[CC];/M>\r\n", 2},
      {"W[PD];B[DD];\r\n<R W[PD];B[EE];/R>\r\n", 2},
      {"W[PD];B[DD];\r\n<M B[PD];B[CC];/M>\r\n<R W[PD];B[EE];/R>\r\n", 1},
  };
  for (const Case& c : cases) {
    ViewFixture f;
    f.record.LoadFromString(c.text);
    EXPECT_EQ(f.view.GetFirstColorByRef(), c.colour) << c.text;
    // Looking into the other lines must leave the main list current, or later moves would go to
    // the wrong list.
    EXPECT_EQ(f.record.Content().CurrentSub()->selfType, TListType::tlMain) << c.text;
  }
}

// ---- effects ----

// The points A1, A2, ... of a 19-line board as a capture list of count items.
std::string CaptureList(int count) {
  std::string list;
  // The letter moves on after every 19 items: item 0 is A1, item 19 is B1, and item 100 is F6,
  // since 100 / 19 and 100 % 19 are both 5.
  for (int i = 0; i < count; ++i) list += BoardIndexToLetter(1 + i / 19) + std::to_string(1 + i % 19) + ";";
  return list;
}

// Pictures are hidden and kept for reuse, so the size of the list does not tell how many are
// showing.
int VisibleCount(const std::vector<PictureChild>& pictures) {
  int n = 0;
  for (const PictureChild& picture : pictures) n += picture.Visible ? 1 : 0;
  return n;
}

TEST(Effects, CaptureEffectShowsAtMostOneHundredAndOnePictures) {
  ViewFixture f;
  f.view.ShowDeadqizi(CaptureList(120));
  ASSERT_EQ(f.view.DonghuaImg.size(), 101u);
  EXPECT_EQ(VisibleCount(f.view.DonghuaImg), 101);
  EXPECT_EQ(f.view.DonghuaImg[0].Box, f.view.Geometry().CellBox(1, 1));
  EXPECT_FALSE(f.view.DonghuaImg[0].HitTest);
  // Item 100 of the list, F6, takes the last picture; the 19 items after it get none.
  EXPECT_EQ(f.view.DonghuaImg[100].Box, f.view.Geometry().CellBox(6, 6));
  EXPECT_TRUE(f.view.QiziTimer->Enabled());

  // A shorter list hides the pictures it does not use; points off the board take none.
  f.view.ShowDeadqizi("D4;Z9;D40;E5");
  EXPECT_EQ(VisibleCount(f.view.DonghuaImg), 2);
  // Skipped points leave no gap: E5 is the fourth item but takes the second picture. It also
  // counts without a closing semicolon.
  EXPECT_EQ(f.view.DonghuaImg[1].Box, f.view.Geometry().CellBox(5, 5));

  // Nine frames, then the pictures go and the timer stops.
  for (int tick = 1; tick <= 9; ++tick) ASSERT_TRUE(Manual(f.view.QiziTimer).Fire());
  EXPECT_EQ(f.view.CurTurn, 9);
  EXPECT_EQ(VisibleCount(f.view.DonghuaImg), 2);
  // The tenth tick does the clean-up: it hides the pictures, resets the turn to 0 and stops the
  // timer.
  Manual(f.view.QiziTimer).Fire();
  EXPECT_EQ(f.view.CurTurn, 0);
  EXPECT_EQ(VisibleCount(f.view.DonghuaImg), 0);
  EXPECT_FALSE(f.view.QiziTimer->Enabled());
}

TEST(Effects, ARowThatIsNoNumberStopsTheCaptureEffect) {
  ViewFixture f;
  // Items are placed one by one, so D4 is already showing when Dx throws, and E5 is never reached.
  EXPECT_THROW(f.view.ShowDeadqizi("D4;Dx;E5;"), BoardViewError);
  EXPECT_EQ(VisibleCount(f.view.DonghuaImg), 1);  // the picture placed before stays
  // An empty text leaves the pictures as they are, unlike a shorter list, which hides the unused
  // ones.
  f.view.ShowDeadqizi("");
  EXPECT_EQ(VisibleCount(f.view.DonghuaImg), 1);
}

TEST(Effects, PlacementEffectOnTheMovesPoint) {
  ViewFixture f(9);
  f.view.ShowLuozi("B[GG");      // letters without the closing bracket will do
  ASSERT_TRUE(f.view.luoziImg.has_value());
  EXPECT_TRUE(f.view.luoziImg->Visible);
  // G is the seventh line and cells are 40 wide, so the box starts at 20 + 6 * 40 = 260, after an
  // edge of 20.
  EXPECT_EQ(f.view.luoziImg->Box, QRectF(260, 260, 40, 40));
  f.view.SetShowCor(false);
  f.view.SetBoardSize(10);
  f.view.ShowLuozi("W[AA]");
  // With coordinates off the edge is gone, and the first cell starts at 0.
  EXPECT_EQ(f.view.luoziImg->Box, QRectF(0, 0, 40, 40));
  for (int tick = 1; tick <= 8; ++tick) Manual(f.view.luozitimer).Fire();
  EXPECT_TRUE(f.view.luoziImg->Visible);
  // The ninth tick ends this effect, one earlier than the capture effect, which ends on its tenth.
  Manual(f.view.luozitimer).Fire();
  EXPECT_FALSE(f.view.luoziImg->Visible);
  EXPECT_FALSE(f.view.luozitimer->Enabled());
}

TEST(Effects, TextsWithoutAPointShowNothing) {
  ViewFixture f(9);
  // The last two are complete move texts: Z names no line, and K is the tenth line of a nine-line
  // board.
  for (const std::string_view text : {"", "DD", "B[", "B[D", "B[ZZ]", "B[KK]"}) {
    f.view.ShowLuozi(text);
    EXPECT_FALSE(f.view.luoziImg.has_value()) << text;
  }
}

TEST(Effects, FramesComeFromTheDocumentsFolder) {
  test::TempFolder home;
  const std::filesystem::path frames = home / "Documents" / "stoneeffect";
  std::filesystem::create_directories(frames);
  QImage frame(2, 2, QImage::Format_RGB32);
  frame.fill(qRgb(200, 10, 10));
  ASSERT_TRUE(frame.save(QString::fromStdString((frames / "xiazi-1.png").string())));
  ASSERT_TRUE(frame.save(QString::fromStdString((frames / "chizi-2.png").string())));
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.Path().c_str(), 1);
  // A user's XDG configuration can move the Documents folder elsewhere, so it has to point into
  // the temporary home as well.
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

  ViewFixture f(9);
  f.view.ShowLuozi("B[CC]");
  Manual(f.view.luozitimer).Fire();
  f.view.ShowDeadqizi("C3;");
  Manual(f.view.QiziTimer).Fire();  // no chizi-1: nothing loaded
  EXPECT_TRUE(f.view.DonghuaImg[0].Picture.isNull());
  Manual(f.view.QiziTimer).Fire();
  // Frames are read as the timers tick, so the environment may be restored only after the last
  // Fire. Use no ASSERT between the setenv calls and this line: a failing one would return early
  // and leave later tests with the temporary home.
  setenv("HOME", oldHome.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(f.view.luoziImg->Picture.pixel(0, 0), qRgb(200, 10, 10));
  EXPECT_EQ(f.view.DonghuaImg[0].Picture.pixel(0, 0), qRgb(200, 10, 10));
  EXPECT_TRUE(f.view.DonghuaImg[1].Picture.isNull());  // hidden pictures get no frame
}

}  // namespace
}  // namespace qz
