// The view on a graphics scene: real widget clicks and taps reach the view as the direct calls
// do, the context menu is a QMenu whose items call the view, and messages wait for the event
// loop.
#include <gtest/gtest.h>

#include <QGestureEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMessageBox>
#include <QTest>

#include "boardview/item/board_item.h"
#include "boardview/item/indicator_item.h"
#include "boardview/tests/view_fixture.h"
#include "boardview/tests/widget_app.h"

namespace qz {
namespace {

using test::Commands;
using test::FakeButton;
using vg_board::PointerButton;

// A board item at (50, 30) of a scene shown in a view, with a record and the point indicator.
struct SceneFixture {
  SceneFixture() {
    item = new BoardItem({400, 400});
    scene.addItem(item);
    item->setPos(50, 30);
    scene.setSceneRect(0, 0, 500, 460);
    shown.setScene(&scene);
    shown.resize(560, 520);
    shown.show();
    View().pu = &record;
    View().SetIndicator(&indicator, 1, 1);
    View().OnSendOut = [this](std::string& command) { sent.push_back(command); };
  }
  vg_board::TvgWQBoard& View() { return item->View(); }
  // The viewport pixel over an item pixel.
  QPoint At(QPointF itemPoint) const { return shown.mapFromScene(item->mapToScene(itemPoint)); }
  Commands Sent() { return std::exchange(sent, {}); }

  TAliasQipu record;  // outlives the scene, which owns the item and its view
  FakeButton indicator;
  QGraphicsScene scene;
  QGraphicsView shown;
  BoardItem* item = nullptr;
  Commands sent;
};

// A click as a host's widget delivers it to a bare view: a move there, press, release.
void DirectClick(vg_board::TvgWQBoard& view, Qt::MouseButton button, QPoint at) {
  const auto x = static_cast<float>(at.x());
  const auto y = static_cast<float>(at.y());
  const PointerButton b = button == Qt::LeftButton ? PointerButton::Left : PointerButton::Right;
  view.MouseMove(x, y);
  view.MouseDown(b, x, y);
  view.MouseUp(b, x, y);
}

TEST(BoardItemWidget, QTestClicksGiveTheTextsOfDirectCalls) {
  if (!test::EnsureWidgetApplication()) GTEST_SKIP() << "a GUI-only application runs";
  struct Click {
    Qt::MouseButton button;
    QPoint at;  // item pixels
  };
  const Click clicks[] = {
      {Qt::LeftButton, {31, 29}},    // B1
      {Qt::LeftButton, {31, 29}},    // on the stone just played: refused
      {Qt::LeftButton, {101, 99}},   // E5
      {Qt::RightButton, {100, 99}},  // E5 again: not a first move's stone
      {Qt::RightButton, {250, 140}},
      {Qt::LeftButton, {5, 5}},      // the margin
      {Qt::LeftButton, {380, 381}},  // T19
  };
  SceneFixture scene;
  test::ViewFixture direct;
  FakeButton directIndicator;
  direct.view.SetIndicator(&directIndicator, 1, 1);
  // The host plays every proposed move, so the position moves on between clicks.
  const auto play = [](vg_board::TvgWQBoard& view, Commands& log) {
    if (!log.empty() && log.back().starts_with("STEP ")) {
      const std::string xy = log.back().substr(5);
      view.ReceiveStep((view.GetCurrentColor() == kBlackStone ? "B[" : "W[") + xy + "]", false);
    }
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
    QTest::mouseMove(scene.shown.viewport(), scene.At(c.at));
    QTest::mouseClick(scene.shown.viewport(), c.button, Qt::NoModifier, scene.At(c.at));
    DirectClick(direct.view, c.button, c.at);
    const Commands fromWidget = scene.sent;
    EXPECT_EQ(fromWidget, direct.sent);
    EXPECT_EQ(scene.View().MousePos, direct.view.MousePos);
    play(scene.View(), scene.sent);
    play(direct.view, direct.sent);
    scene.Sent();
    direct.Sent();
  }
  EXPECT_EQ(scene.record.GetToCurrent(true), direct.Path());
  EXPECT_NE(direct.Path(), "") << "the moves were played";
}

TEST(BoardItemWidget, TapsMoveTheIndicator) {
  if (!test::EnsureWidgetApplication()) GTEST_SKIP() << "a GUI-only application runs";
  SceneFixture f;
  QTapGesture tap;
  tap.setPosition(f.shown.viewport()->mapToGlobal(f.At({121, 79})));  // F4
  QGestureEvent event({&tap});
  event.setWidget(f.shown.viewport());
  f.scene.sendEvent(f.item, &event);
  EXPECT_EQ(f.View().IndicatorX(), 6);
  EXPECT_EQ(f.View().IndicatorY(), 4);
  EXPECT_TRUE(event.isAccepted(&tap));
  EXPECT_TRUE(test::NearlyEqual(f.indicator.bounds, QRectF(120 - 20.0 / 3, 80 - 20.0 / 3, 20 / 1.5, 20 / 1.5)));
  f.indicator.Click(PointerButton::Left);
  EXPECT_EQ(f.Sent(), Commands{"STEP FD"});
}

TEST(BoardItemWidget, ContextMenuIsAQMenuCallingTheView) {
  if (!test::EnsureWidgetApplication()) GTEST_SKIP() << "a GUI-only application runs";
  SceneFixture f;
  f.View().ReceiveStep("B[DD]", false);
  TStepNode* node = f.record.CurrentStepNode();
  node->DrawingData = {{TDrawingType::tdCircle, {{0.6f, 0.1f}, {0.8f, 0.2f}}}};
  f.Sent();
  QTest::mouseMove(f.shown.viewport(), f.At({280, 60}));
  QTest::mouseClick(f.shown.viewport(), Qt::RightButton, Qt::NoModifier, f.At({280, 60}));
  QMenu* menu = f.item->Menu();
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), QString("删除圆"));
  EXPECT_EQ(actions[1]->text(), QString("删除所有图形"));
  EXPECT_TRUE(actions[1]->isVisible());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_LT((menu->pos() - f.shown.viewport()->mapToGlobal(f.At({280, 60}))).manhattanLength(), 2);
  actions[0]->trigger();
  EXPECT_TRUE(node->DrawingData.empty());
  EXPECT_EQ(f.Sent(), Commands{"1"}) << "the refresh after the deletion";

  f.View().FSpecialForZelqaTeacher = true;  // the indicator's menu in live teaching
  f.View().MouseMove(100, 100);
  f.Sent();
  f.indicator.Click(PointerButton::Right);
  menu = f.item->Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions()[0]->text(), QString("给学生练一下"));
  EXPECT_FALSE(menu->actions()[1]->isVisible());
  menu->actions()[0]->trigger();
  EXPECT_EQ(f.Sent(), Commands{"CurrentWork"});
}

TEST(BoardItemWidget, IndicatorItemTakesClicksWithShiftAndCtrl) {
  if (!test::EnsureWidgetApplication()) GTEST_SKIP() << "a GUI-only application runs";
  SceneFixture f;
  auto* indicator = new IndicatorItem(f.item);
  f.View().SetIndicator(indicator, 1, 1);
  f.View().ReceiveStep("B[DD]", false);
  f.Sent();
  const auto click = [&f](QPointF at, Qt::KeyboardModifiers keys) {
    QTest::mouseMove(f.shown.viewport(), f.At(at));
    QTest::mouseClick(f.shown.viewport(), Qt::LeftButton, keys, f.At(at));
  };
  click({100, 100}, Qt::ShiftModifier);  // E5: the pointer brings the indicator, which takes the click
  EXPECT_TRUE(test::NearlyEqual(indicator->Bounds(), QRectF(100 - 20.0 / 3, 100 - 20.0 / 3, 20 / 1.5, 20 / 1.5)));
  EXPECT_EQ(f.Sent(), Commands{"shapeStepin"});
  EXPECT_EQ(f.View().RulesBoard().At(4, 4), kBlackStone);
  click({120, 100}, Qt::ControlModifier);
  EXPECT_EQ(f.Sent(), Commands{"shapeStepin"});
  EXPECT_EQ(f.View().RulesBoard().At(5, 4), kWhiteStone);
  click({140, 100}, Qt::NoModifier);
  EXPECT_EQ(f.Sent(), Commands{"STEP GE"});

  f.View().FSpecialForZelqaTeacher = true;  // the indicator's own right click: the live-teaching menu
  QTest::mouseMove(f.shown.viewport(), f.At({160, 100}));
  f.Sent();
  QTest::mouseClick(f.shown.viewport(), Qt::RightButton, Qt::NoModifier, f.At({160, 100}));
  ASSERT_NE(f.item->Menu(), nullptr);
  EXPECT_EQ(f.item->Menu()->actions()[0]->text(), QString("给学生练一下"));
  EXPECT_EQ(f.Sent(), Commands{});

  indicator->SetVisible(false);  // a hidden indicator leaves the click to the board
  f.View().FSpecialForZelqaTeacher = false;
  QTest::mouseClick(f.shown.viewport(), Qt::RightButton, Qt::NoModifier, f.At({160, 100}));
  EXPECT_EQ(f.Sent(), Commands{"RightClick 160 100"});
}

TEST(BoardItemWidget, MessagesOpenOnlyFromTheEventLoop) {
  if (!test::EnsureWidgetApplication()) GTEST_SKIP() << "a GUI-only application runs";
  SceneFixture f;
  const auto boxes = [] {
    QList<QMessageBox*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) found.push_back(box);
    return found;
  };
  ASSERT_TRUE(f.View().ShowMessage);
  f.View().ShowMessage("Error in MouseMove");
  EXPECT_TRUE(boxes().isEmpty()) << "nothing opens inside the handler";
  QCoreApplication::processEvents();
  const QList<QMessageBox*> shown = boxes();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.front()->text(), QString("Error in MouseMove"));
  shown.front()->close();
}

}  // namespace
}  // namespace qz
