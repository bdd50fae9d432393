// The pointer: which point a pixel names, and the texts that moves, presses and releases send.
#include <gtest/gtest.h>

#include "boardview/board_view_commands.h"
#include "boardview/pointer_rules.h"
#include "boardview/tests/view_fixture.h"

namespace qz {
namespace {

using test::Commands;
using test::FakeButton;
using test::ViewFixture;
using vg_board::PointerButton;

// A 400-pixel view of 19 lines with the host's point indicator.
struct PointerFixture : ViewFixture {
  explicit PointerFixture(bool showCor = true) {
    view.SetShowCor(showCor);
    view.selfIndicator = &indicator;
  }
  // A left click as the widget delivers it: press, release.
  void LeftClick(float x, float y) {
    view.MouseDown(PointerButton::Left, x, y);
    view.MouseUp(PointerButton::Left, x, y);
  }
  FakeButton indicator;
};

TEST(PointerRules, LinesOfThePixelByEachRule) {
  struct Case {
    const char* rule;
    double v;
    int nearest;
    int ceiling;
    int cellWithCor;
    int cellWithout;
  };
  // Cell 20 on 19 lines.
  const Case cases[] = {
      {"on the first line", 20, 1, 1, 1, 2},
      {"just short of the half cell", 29.9, 1, 2, 1, 2},
      {"exactly half-way lies on no line", 30, 0, 2, 2, 2},
      {"before the first line", 9.9, 0, 1, 0, 1},
      {"at the margin's edge", 10, 0, 1, 1, 1},
      {"zero", 0, 0, 0, 0, 1},
      {"negative", -3, 0, 0, 0, 0},
      {"last line", 380, 19, 19, 19, 0},
      {"past the last half cell", 390, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(pointer::NearestLine(c.v, 20, 19), c.nearest);
    EXPECT_EQ(pointer::CeilingLine(c.v, 20, 19), c.ceiling);
    EXPECT_EQ(pointer::CellLine(c.v, 20, 19, true), c.cellWithCor);
    EXPECT_EQ(pointer::CellLine(c.v, 20, 19, false), c.cellWithout);
  }
  EXPECT_EQ(pointer::NearestLine(50, 0, 19), 0) << "a view without size has no points";
  EXPECT_EQ(pointer::CeilingLine(50, 0, 19), 0);
  EXPECT_EQ(pointer::CellLine(50, 0, 19, true), 0);
}

TEST(PointerClicks, ClickTableOverBothGeometries) {
  struct Case {
    bool showCor;
    float x;
    float y;
    Commands sent;
    std::string mousePos;
    PointerButton button = PointerButton::Left;
  };
  // The record's first move stands on D4; E5 carries a mark.
  const Case cases[] = {
      {true, 31, 29, {"STEP BA"}, "B1"},
      {true, 389, 381, {"STEP TT"}, "T19"},  // the letters skip I
      {true, 100, 260, {"STEP EN"}, "E13"},
      {true, 5, 5, {}, ""},        // in the margin: no point
      {true, 390, 200, {}, "T10"},  // off the board; the release's first move, a pixel up-left, was on T10
      {true, 80, 80, {}, "D4"},     // the stone: refused
      {true, 100, 100, {"STEP EE"}, "E5"},  // a mark does not stop a move
      {false, 21.2f, 0.5f, {"STEP BA"}, "B1"},  // cell 400 / 19: the ceiling rule
      {false, 399, 399, {"STEP TT"}, "T19"},
      {false, 0, 10, {}, ""},
      {true, 80, 80, {"deletexing DD"}, "D4", PointerButton::Right},
      {true, 100, 100, {"deletegraph EE 0"}, "E5", PointerButton::Right},
      {true, 120.5f, 100, {"RightClick 120.5 100"}, "F5", PointerButton::Right},
      {true, 5, 5, {"RightClick 5 5"}, "", PointerButton::Right},
      {false, 70, 70, {"deletexing DD"}, "D4", PointerButton::Right},
      {false, 90, 90, {"deletegraph EE 0"}, "E5", PointerButton::Right},
      {false, 5, 5, {"RightClick 5 5"}, "A1", PointerButton::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showCor << " " << c.x << "," << c.y);
    PointerFixture f(c.showCor);
    f.view.ReceiveStep("B[DD]", false);
    f.record.CurrentStepNode()->SetGraph("0EE");
    f.Sent();
    if (c.button == PointerButton::Left) {
      f.LeftClick(c.x, c.y);
    } else {
      f.view.MouseMove(c.x, c.y);
      f.view.MouseUp(c.button, c.x, c.y);
    }
    EXPECT_EQ(f.Sent(), c.sent);
    EXPECT_EQ(f.view.MousePos, c.mousePos);
  }
}

TEST(PointerClicks, TwoClickConfirmationThroughThePointer) {
  PointerFixture f;
  f.view.OnceReciveStep = false;
  f.view.indicatorCount = 1;  // as the host's indicator starts
  f.LeftClick(80, 80);  // D4
  EXPECT_EQ(f.Sent(), Commands{});
  f.LeftClick(80, 80);
  EXPECT_EQ(f.Sent(), Commands{"STEP DD"});
  f.view.ReceiveStep("B[DD]", false);
  f.Sent();
  f.LeftClick(100, 100);  // E5: counts as the first click
  f.LeftClick(120, 120);  // F6: another point restarts the count
  f.LeftClick(120, 120);  // the first of two further clicks
  EXPECT_EQ(f.Sent(), Commands{});
  f.LeftClick(120, 120);
  EXPECT_EQ(f.Sent(), Commands{"STEP FF"});
}

TEST(PointerClicks, ClickOnAContinuationSelectsIt) {
  PointerFixture f;
  f.view.ReceiveStep("B[DD]", false);
  f.view.ReceiveStep("W[QQ]", false);
  f.view.GotoStep(-2);  // a step back to the first move
  f.Sent();
  f.LeftClick(320, 320);  // Q16
  EXPECT_EQ(f.Sent(), (Commands{"1", "1"})) << "the step there and the selection; no STEP";
  EXPECT_EQ(f.record.CurrentStepNode()->XValue(), 16);
}

TEST(PointerMove, IndicatorFollowsThePointerAndHidesOverStones) {
  PointerFixture f;
  f.view.MouseMove(61, 79);  // C4
  EXPECT_EQ(f.view.IndicatorX(), 3);
  EXPECT_EQ(f.view.IndicatorY(), 4);
  EXPECT_TRUE(f.view.PositionChanged);
  EXPECT_TRUE(f.indicator.visible);
  EXPECT_TRUE(test::NearlyEqual(f.indicator.bounds, QRectF(60 - 20.0 / 3, 80 - 20.0 / 3, 20 / 1.5, 20 / 1.5)));
  f.view.MouseMove(62, 80);
  EXPECT_FALSE(f.view.PositionChanged);

  f.view.ReceiveStep("B[CD]", false);
  f.view.MouseMove(60, 80);
  EXPECT_FALSE(f.indicator.visible) << "hidden over a stone";

  f.view.MouseMove(2, 2);  // off the board: the point is kept, the indicator hidden
  EXPECT_FALSE(f.indicator.visible);
  EXPECT_EQ(f.view.IndicatorX(), 3);
  EXPECT_EQ(f.view.MousePos, "C4");

  PointerFixture without(false);
  const double c = 400.0 / 19;
  without.view.MouseMove(static_cast<float>(2.5 * c), static_cast<float>(0.5 * c));  // C1
  EXPECT_TRUE(test::NearlyEqual(without.indicator.bounds, QRectF(2 * c + c / 6, c / 6, c / 1.5, c / 1.5)));

  PointerFixture hidden;
  hidden.view.NowShowMoveIndicator = false;
  hidden.view.MouseMove(100, 100);
  EXPECT_FALSE(hidden.indicator.visible);
}

TEST(PointerMove, MarksHideTheIndicatorOnlyWhenGraphicsRefuseClicks) {
  PointerFixture f;
  f.view.ReceiveStep("B[DD]", false);
  f.record.CurrentStepNode()->SetGraph("0EE");
  f.view.MouseMove(100, 100);  // E5
  EXPECT_TRUE(f.indicator.visible);
  f.view.CanClickOnGraphic = false;
  f.view.MouseMove(100, 100);
  EXPECT_FALSE(f.indicator.visible);

  // In the teaching modes a node with choice answers shows it even over a stone.
  f.view.BoardForZuoYe = true;
  f.record.CurrentStepNode()->chosenPointStr = "EE";
  f.view.MouseMove(80, 80);  // the stone on D4
  EXPECT_TRUE(f.indicator.visible);
}

TEST(PointerMove, ConfirmationAndLiveTeachingTexts) {
  PointerFixture f;
  f.view.ReceiveStep("B[DD]", false);
  f.view.BoardForConfirmChess = true;
  f.Sent();
  f.view.MouseMove(100, 100);
  EXPECT_EQ(f.Sent(), Commands{"CONFIRM EE"});
  EXPECT_TRUE(f.view.FCanDrawLineIndicator);
  f.view.MouseMove(80, 80);
  EXPECT_EQ(f.Sent(), Commands{"CONFIRM INVALID"});
  EXPECT_FALSE(f.view.FCanDrawLineIndicator);

  f.view.FSpecialForZelqaTeacher = true;
  f.view.NowShowMoveIndicator = false;
  f.view.MouseMove(120, 120);  // a new point: the move text, then the buffer again
  EXPECT_EQ(f.Sent(), (Commands{"ActiveIndicator", "ActiveIndicator"}));
  f.view.MouseMove(121, 121);
  EXPECT_EQ(f.Sent(), Commands{""});

  f.view.BoardForConfirmChess = false;
  f.view.MouseMove(140, 140);
  f.view.MouseMove(141, 141);
  EXPECT_EQ(f.Sent(), Commands{"ActiveIndicator"}) << "only a change of point is reported";
}

TEST(PointerMove, TheEditorsBuildHasNoMoveConfirmation) {
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor" : "library");
    PointerFixture f;
    f.view.EditorBuild = editor;
    f.view.BoardForConfirmChess = true;
    f.view.MouseMove(100, 100);
    EXPECT_EQ(f.view.FCanDrawLineIndicator, !editor);
    f.LeftClick(100, 100);
    EXPECT_EQ(f.Sent(), editor ? Commands{"STEP EE"} : (Commands{"CONFIRM EE", "CONFIRM EE", "CONFIRM EE"}));
  }
}

TEST(PointerMove, NothingWithoutIndicatorOrDuringFrameReplay) {
  PointerFixture f;
  f.view.JustReadStream = true;
  f.view.MouseMove(100, 100);
  EXPECT_EQ(f.view.IndicatorX(), -1);
  f.view.JustReadStream = false;
  f.view.selfIndicator = nullptr;
  f.view.MouseMove(100, 100);
  EXPECT_EQ(f.view.IndicatorX(), -1);
  f.LeftClick(100, 100);
  EXPECT_EQ(f.Sent(), Commands{}) << "without an indicator a release proposes nothing";
}

TEST(PointerMove, FreeHandStrokeSamplesEveryTenPixels) {
  PointerFixture f;
  f.view.DrawingType = TDrawingType::tdFree;
  f.view.MouseMove(100, 100);
  f.view.MouseDown(PointerButton::Left, 100, 100);
  EXPECT_TRUE(f.view.MouseIsDown);
  EXPECT_EQ(f.view.MouseDownPos, (TRealPoint{0.25f, 0.25f}));
  for (const float x : {103.0f, 106.0f, 109.6f, 112.0f, 121.0f, 200.0f}) f.view.MouseMove(x, 100);
  const std::vector<TRealPoint> expected{{103 / 400.0f, 0.25f}, {121 / 400.0f, 0.25f}, {0.5f, 0.25f}};
  EXPECT_EQ(f.view.FSegment, expected) << "109.6 rounds to 7 pixels from 103; 112 lies 9 away";
  EXPECT_EQ(f.view.MouseRealPos, (TRealPoint{0.5f, 0.25f}));
  EXPECT_EQ(f.view.rememberPos, (TRealPoint{200, 100}));
  EXPECT_EQ(f.view.MousePos, "E5") << "MousePos stands while drawing";

  PointerFixture line;
  line.view.DrawingType = TDrawingType::tdLine;
  line.view.MouseDown(PointerButton::Left, 0, 0);
  line.view.MouseMove(200, 120);
  EXPECT_TRUE(line.view.FSegment.empty());
  EXPECT_EQ(line.view.MouseRealPos, (TRealPoint{0.5f, 0.3f}));
}

TEST(PointerRelease, RightClickTexts) {
  PointerFixture f;
  f.view.MouseMove(100, 100);  // E5, empty and unmarked
  f.view.MouseUp(PointerButton::Right, 100.5f, 99);
  EXPECT_EQ(f.Sent(), Commands{"RightClick 100.5 99"});

  f.view.ReceiveStep("B[DD]", false);  // the first move: setup stones may go
  f.Sent();
  f.view.MouseMove(80, 80);
  f.view.MouseUp(PointerButton::Right, 80, 80);
  EXPECT_EQ(f.Sent(), Commands{"deletexing DD"});

  f.record.CurrentStepNode()->SetGraph("0EE");
  f.view.MouseMove(100, 100);
  f.view.MouseUp(PointerButton::Right, 100, 100);
  EXPECT_EQ(f.Sent(), Commands{"deletegraph EE 0"});

  f.view.ReceiveStep("W[QQ]", false);  // second move: the stone on D4 is no setup stone
  f.Sent();
  f.view.MouseMove(80, 80);
  f.view.MouseUp(PointerButton::Right, 80, 80);
  EXPECT_EQ(f.Sent(), Commands{"RightClick 80 80"});
}

TEST(PointerRelease, ChoiceEntryThenTheOrdinaryClick) {
  PointerFixture f;
  f.view.ischoose = true;
  f.view.allchoose[3] = " CC `甲`解";
  f.view.allchoose[5] = "CC`second";
  f.LeftClick(60, 60);
  EXPECT_EQ(f.Sent(), (Commands{"CHOOSE CC`甲`解", "STEP CC"}));
  f.LeftClick(80, 60);  // no entry: the click goes on as any other
  EXPECT_EQ(f.Sent(), Commands{"STEP DC"});
  f.LeftClick(3, 3);  // off the board ends the handling
  EXPECT_EQ(f.Sent(), Commands{});
}

TEST(PointerRelease, CountingAndBlockedClicks) {
  PointerFixture f;
  f.view.ReceiveStep("B[DD]", false);
  f.view.SetBoardType(TAliasBoardType::taBTCalc);
  f.Sent();
  f.LeftClick(80, 80);
  f.LeftClick(100, 80);
  EXPECT_EQ(f.Sent(), (Commands{"STONE DD", "UNDOR ED"}));

  f.view.CanClick = false;
  f.LeftClick(80, 80);
  f.view.MouseUp(PointerButton::Right, 80, 80);
  EXPECT_FALSE(f.view.MouseIsDown);
  EXPECT_EQ(f.Sent(), Commands{});

  f.view.DblClick();
  EXPECT_EQ(f.Sent(), Commands{"DBClick"});
}

}  // namespace
}  // namespace qz

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include "boardview/item/board_item.h"
#include "boardview/tests/widget_app.h"

namespace qz {
namespace {

// Delivers a press, a release or a double click at a scene point as the scene's view would.
void SendMouse(QGraphicsScene& scene, QEvent::Type type, QPointF at, Qt::MouseButton button) {
  QGraphicsSceneMouseEvent event(type);
  event.setScenePos(at);
  event.setScreenPos(at.toPoint());
  event.setButton(button);
  event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : button);
  event.setButtonDownScenePos(button, at);
  event.setButtonDownScreenPos(button, at.toPoint());
  QCoreApplication::sendEvent(&scene, &event);
}

// The scene item's pointer events give the texts of the same calls on the view itself.
TEST(BoardItemAdaptor, SceneClicksGiveTheViewsTexts) {
  if (!test::EnsureWidgetApplication()) GTEST_SKIP() << "a GUI-only application runs";
  TAliasQipu record;  // outlive the scene, which owns the item and its view
  test::FakeButton indicator;
  Commands sent;
  QGraphicsScene scene;
  auto* item = new BoardItem({400, 400});
  scene.addItem(item);
  item->setPos(50, 30);  // the view's pixels are the item's own coordinates
  vg_board::TvgWQBoard& view = item->View();
  view.pu = &record;
  view.selfIndicator = &indicator;
  view.OnSendOut = [&sent](std::string& command) { sent.push_back(command); };

  const auto click = [&](QPointF at, Qt::MouseButton button) {
    SendMouse(scene, QEvent::GraphicsSceneMousePress, at + QPointF(50, 30), button);
    SendMouse(scene, QEvent::GraphicsSceneMouseRelease, at + QPointF(50, 30), button);
  };
  click({31, 29}, Qt::LeftButton);
  EXPECT_EQ(sent, Commands{"STEP BA"});
  EXPECT_EQ(view.MousePos, "B1");
  sent.clear();
  click({100.5, 99}, Qt::RightButton);
  EXPECT_EQ(sent, Commands{"RightClick 100.5 99"});
  sent.clear();
  SendMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, {150, 130}, Qt::LeftButton);
  EXPECT_EQ(sent, Commands{"DBClick"});
}

}  // namespace
}  // namespace qz
