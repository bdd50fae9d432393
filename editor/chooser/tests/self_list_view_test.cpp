// The scrolling tree list: its own count of the content height, the scroll bar it drives,
// clicks against flicks with their step factors on a test clock, click order, row paths and
// what it paints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/self_list_view.h"
#include "editor/chooser/tests/chooser_test_support.h"
#include "editor/chooser/tests/list_fixture.h"

namespace qz {
namespace {

using testing::ListFixture;
using testing::Row;

TEST(SelfListView, TheListCountsItsOwnHeight) {
  ListFixture f;
  // Children attached after their row joined the list count at once, expanded or not.
  TSelfListItem_qipu* early = f.view.Add(Row("early"));
  for (int i = 0; i < 3; ++i) early->AddItem(Row("child"));
  EXPECT_EQ(f.view.VirtualHeight, 120);
  EXPECT_EQ(f.view.Count(), 4);
  // A tree built before it joins counts its top row until the row is expanded.
  auto late = Row("late");
  for (int i = 0; i < 3; ++i) late->AddItem(Row("child"));
  TSelfListItem_qipu* lateRow = f.view.Add(std::move(late));
  EXPECT_EQ(f.view.VirtualHeight, 150);
  EXPECT_EQ(f.view.Count(), 5);

  struct Step {
    const char* what;
    std::function<void()> action;
    float height;
    bool barEnabled;
    int barMaximum;
  };
  TSelfListItem_qipu* grandchild = nullptr;
  const Step steps[] = {
      {"expand the late row: +90", [&] { lateRow->SetFCollapse(true); }, 240, false, 0},
      {"expanding again changes nothing", [&] { lateRow->SetFCollapse(true); }, 240, false, 0},
      {"collapse it: -90", [&] { lateRow->SetFCollapse(false); }, 150, false, 400},
      {"a grandchild of 300 below a listed child", [&] { grandchild = early->Child(0)->AddItem(Row("deep", 300)); },
       450, true, 50},
      {"expand the early row: its three children", [&] { early->SetFCollapse(true); }, 540, true, 140},
      {"a row marked JustDelete leaves without its height", [&] {
         grandchild->JustDelete = true;
         f.view.DeleteSub(grandchild);
       }, 540, true, 140},
      {"another row takes its height away", [&] { f.view.DeleteSub(early->Child(1)); }, 510, true, 110},
      {"clearing empties the list", [&] { f.view.ClearAll(); }, 0, false, 0},
  };
  for (const Step& step : steps) {
    step.action();
    EXPECT_EQ(f.view.VirtualHeight, step.height) << step.what;
    EXPECT_EQ(f.bar.isEnabled(), step.barEnabled) << step.what;
    EXPECT_EQ(f.bar.maximum(), step.barMaximum) << step.what;
  }
  EXPECT_EQ(f.view.Count(), 0);
}

TEST(SelfListView, AReleaseIsAClickOrAFlickByItsDistanceAndTime) {
  struct Row {
    std::int64_t ms;
    float dy;
    bool flick;
    float distance;  // AutoScrollDis: view height x (300 / t x 0.3) x sign(dy)
    int firstFactor;
    int ticks;
    int barMaximum;  // 0: the content's 2600
  };
  const Row rows[] = {
      {100, -4, false, 0, 0, 0, 0},
      {100, 5, false, 0, 0, 0, 0},
      {100, -6, true, -360, 0, 4, 918},  // steps of 216, 252, 234 and 216 reach the bar's end
      {90, -100, true, -400, 0, 13, 0},
      {150, -100, true, -240, 3, 10, 0},
      {200, -100, true, -180, 4, 9, 0},
      {250, -100, true, -144, 5, 8, 0},
      {300, -100, true, -120, 6, 7, 0},
      {350, -100, true, -102.857f, 7, 6, 0},
      {401, -100, true, -89.7756f, 8, 5, 0},
      {0, -100, true, -36000, 0, 1, 0},  // same millisecond: one millisecond, one step to the end
      {90, 100, true, 400, 0, 1, 0},     // downwards from the top: the bar is at its end at once
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.ms << " ms over " << row.dy << " pixels");
    ListFixture f;
    f.Fill(100);  // 3000 pixels of content
    f.Drag(200, row.dy, row.ms);
    EXPECT_EQ(f.view.isGesture, row.flick);
    if (!row.flick) {
      EXPECT_FALSE(f.view.FlickRunning());
      EXPECT_EQ(f.view.Selected, f.view.Items()[6]);  // the click selected the row under it
      continue;
    }
    EXPECT_EQ(f.view.Selected, nullptr);
    EXPECT_NEAR(f.view.AutoScrollDis, row.distance, 0.01);
    EXPECT_EQ(f.view.aniCount, row.firstFactor);
    if (row.barMaximum != 0) f.bar.setMaximum(row.barMaximum);
    EXPECT_EQ(f.RunFlick(), row.ticks);
    EXPECT_EQ(f.sent, (std::vector<std::string>{"gesture", "stopgesture"}));
    EXPECT_FALSE(f.view.isGesture);
  }
}

TEST(SelfListView, AReleaseDuringAFlickStartsItsFactorsAgain) {
  ListFixture f;
  f.Fill(100);
  f.Drag(200, -100, 350);
  f.view.AutoScrollTick();
  f.view.AutoScrollTick();
  ASSERT_EQ(f.view.aniCount, 9);
  // Presses are ignored while the flick runs: the distance comes from the first press.
  f.view.MouseDown(ListButton::Left, 10, 50);
  f.now += 90;
  f.view.MouseUp(ListButton::Left, 10, 200 - 100);
  EXPECT_EQ(f.view.aniCount, 0);
  EXPECT_NEAR(f.view.AutoScrollDis, -400 * (300.0 / 440 * 0.3), 0.01);
  EXPECT_EQ(f.sent, (std::vector<std::string>{"gesture"}));
  EXPECT_NE(f.log.Text().find("selfListView1 (Nil): AutoScrollDis:-81.8182\n"), std::string::npos) << f.log.Text();
}

TEST(SelfListView, APanMovesTheContentAfter80MsAndEndsAsADrag) {
  ListFixture f;
  f.Fill(100);
  f.bar.setValue(1000);
  using Pan = TSelfListView_qipu::PanState;
  f.view.PanGesture(Pan::Begin, {10, 300});
  f.now += 50;
  f.view.PanGesture(Pan::Move, {10, 280});  // too early: only remembered
  EXPECT_EQ(f.bar.value(), 1000);
  EXPECT_FALSE(f.view.isPanning);
  f.now += 50;
  f.view.PanGesture(Pan::Move, {10, 250});  // the content follows the finger up
  EXPECT_EQ(f.bar.value(), 1030);
  EXPECT_EQ(f.view.scrollX, -1030);
  EXPECT_TRUE(f.view.isPanning);
  f.now += 50;
  f.view.PanGesture(Pan::End, {10, 200});   // 100 pixels in 150 ms: a flick from factor 3
  EXPECT_FALSE(f.view.isPanning);
  EXPECT_TRUE(f.view.FlickRunning());
  EXPECT_EQ(f.view.aniCount, 3);
  EXPECT_NEAR(f.view.AutoScrollDis, -240, 0.01);
}

// The log tells a release's distance and a flick's step distance; the end of a pan tells
// neither, only that a gesture came.
TEST(SelfListView, TheLogLinesOfAReleaseAndOfAPanEnd) {
  using Pan = TSelfListView_qipu::PanState;
  struct Row {
    const char* what;
    bool pan;
    float dy;
    bool flick;
    std::vector<std::string> lines;  // after "selfListView1 (Nil): "
  };
  const Row rows[] = {
      {"a release 100 pixels up in 90 ms", false, -100, true, {"MouseDown", "theDis:100", "AutoScrollDis:-400"}},
      {"a release 4 pixels away", false, 4, false, {"MouseDown", "theDis:4", "MouseUp"}},
      {"a pan ending 100 pixels up in 90 ms", true, -100, true, {"CMGesture", "CMGesture"}},
      {"a pan ending 4 pixels away", true, 4, false, {"CMGesture", "CMGesture"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ListFixture f;
    f.Fill(100);
    if (row.pan) {
      f.view.PanGesture(Pan::Begin, {10, 200});
      f.now += 90;
      f.view.PanGesture(Pan::End, {10, 200 + row.dy});
    } else {
      f.Drag(200, row.dy, 90);
    }
    EXPECT_EQ(f.view.FlickRunning(), row.flick);
    std::vector<std::string> expected;
    for (const std::string& line : row.lines) expected.push_back("selfListView1 (Nil): " + line);
    EXPECT_EQ(f.log.Lines(), expected);
  }
}

TEST(SelfListView, ClicksSelectThenCallTheRowAndAFailingHandlerGetsOneMoreTry) {
  ListFixture f;
  f.Fill(3);
  std::vector<std::string> events;
  f.view.OnChange = [&] { events.push_back("change"); };
  int failures = 1;
  for (TSelfListItem_qipu* row : f.view.Items()) {
    row->OnMouseUp = [&events, &failures](TSelfListItem_qipu* sender, ListButton, float, float) {
      events.push_back("click " + sender->text);
      if (sender->text == "row 2" && failures-- > 0) throw std::runtime_error("busy");
    };
  }
  const auto click = [&](float y) {
    events.clear();
    f.view.MouseDown(ListButton::Left, 10, y);
    f.view.MouseUp(ListButton::Left, 10, y);
    return events;
  };
  // A new row: hover change on the press, then selection, then the handler.
  EXPECT_EQ(click(45), (std::vector<std::string>{"change", "change", "click row 1"}));
  // The selected row again: the handler, then the change.
  EXPECT_EQ(click(45), (std::vector<std::string>{"click row 1", "change"}));
  // A handler that fails is called once more.
  EXPECT_EQ(click(75), (std::vector<std::string>{"change", "change", "click row 2", "click row 2"}));
  EXPECT_EQ(f.view.Selected, f.view.Items()[2]);
  // Below the rows nothing is hit.
  click(300);
  EXPECT_EQ(f.view.MouseInItem, nullptr);
  EXPECT_EQ(f.log.Lines().front(), "selfListView1 (Nil): MouseDown");
}

TEST(SelfListView, RowPathsJoinTitlesAndFileNames) {
  ListFixture f;
  TSelfListItem_qipu* a = f.view.Add(Row("a", 30, "x"));
  TSelfListItem_qipu* b = a->AddItem(Row("b", 30, ""));
  TSelfListItem_qipu* c = b->AddItem(Row("c", 30, "z"));
  EXPECT_EQ(TSelfListView_qipu::getWorkTitleInf(c), "a->b->c");
  EXPECT_EQ(TSelfListView_qipu::getWorkPathInf(c), "x`z`");
  EXPECT_EQ(TSelfListView_qipu::getWorkPathInf(nullptr), "");
  TMenuContent copy;
  static_cast<TMenuContent*>(c->Data())->AssignTo(&copy);
  EXPECT_EQ(copy.FileName, "z");
}

TEST(SelfListView, RowsArePaintedIndentedAndRowsWithoutPayloadAreLeftOut) {
  ListFixture f;
  const auto paintWith = [](QColor colour) {
    return [colour](TSelfListItem_qipu*, QPainter& canvas, const QRectF& dst, float&) { canvas.fillRect(dst, colour); };
  };
  TSelfListItem_qipu* top = f.view.Add(Row("top"));
  top->OnDrawItem = paintWith(Qt::green);
  TSelfListItem_qipu* deep = top->AddItem(Row("1"))->AddItem(Row("2"))->AddItem(Row("3"));
  deep->OnDrawItem = paintWith(Qt::red);
  for (TSelfListItem_qipu* row = deep->parent(); row; row = row->parent()) row->SetFCollapse(true);
  auto bare = std::make_unique<TSelfListItem_qipu>();
  bare->OnDrawItem = paintWith(Qt::yellow);
  f.view.Add(std::move(bare));
  const QImage image = f.view.grab().toImage();
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
    image.save(folder + "/tree_list.png");
  EXPECT_EQ(image.pixelColor(5, 15), QColor(Qt::green));
  // The row with three ancestors starts 30 pixels to the right, at the fourth row's height.
  EXPECT_EQ(image.pixelColor(29, 105), QColor(20, 69, 108));
  EXPECT_EQ(image.pixelColor(31, 105), QColor(Qt::red));
  // The row without payload is not drawn: the background stays below the tree.
  EXPECT_EQ(image.pixelColor(5, 135), QColor(20, 69, 108));
}

// Failures of a host's painter or notification are shown with the routine's text, once control
// is back in the event loop, and never leave the list (a paint event, a destructor).
TEST(SelfListView, FailuresAreShownAndStayInsideTheList) {
  std::vector<std::string> shown;
  SetInfoBoxPresenter([&shown](const std::string& text, const std::string&) { shown.push_back(text); });
  const auto fail = [] { throw std::runtime_error("the host failed"); };
  // A bar away from 0 attached to the empty list goes back to 0, telling a failing host.
  const auto attachMovedBar = [&](ListFixture& f, void (TSelfListView_qipu::*attach)(QScrollBar*)) {
    QScrollBar bar;
    bar.setRange(0, 100);
    bar.setValue(50);
    f.view.OnChange = fail;
    (f.view.*attach)(&bar);
    (f.view.*attach)(nullptr);
  };
  const struct {
    const char* text;
    std::function<void(ListFixture&)> run;
  } cases[] = {
      {"error in TSelfListItem_qipu.SelfDraw",
       [&](ListFixture& f) {
         f.view.Add(Row("failing"))->OnDrawItem = [&](TSelfListItem_qipu*, QPainter&, const QRectF&, float&) { fail(); };
         f.view.Add(Row("next"))->OnDrawItem = [](TSelfListItem_qipu*, QPainter& canvas, const QRectF& dst, float&) {
           canvas.fillRect(dst, Qt::green);
         };
         // The row after the failing one is still drawn.
         EXPECT_EQ(f.view.grab().toImage().pixelColor(5, 45), QColor(Qt::green));
       }},
      {"error in TSelfListItem_qipu.AddItem",
       [&](ListFixture&) {
         auto row = Row("parent");
         row->OnSubAdded = [&](TSelfListItem_qipu*) { fail(); };
         TSelfListItem_qipu* child = row->AddItem(Row("child"));
         EXPECT_EQ(row->Child(0), child);  // the child stays
       }},
      {"error in TSelfListItem_qipu.Destroy 111",
       [&](ListFixture&) {
         auto row = Row("leaving");
         row->OnSubDeleted = [&](TSelfListItem_qipu*) { fail(); };
       }},
      {"Error in TSelfListView_qipu.DeleteSub ",
       [&](ListFixture& f) {
         f.Fill(20);  // 600 pixels in a 400-pixel view: the bar runs to 200
         f.bar.setValue(200);
         f.view.OnChange = fail;
         f.view.Delete(f.view.Items().back());  // the bar's end moves to 170 and takes the value along
         EXPECT_EQ(f.view.Count(), 19);
       }},
      {"error in TSelfListItem_qipu.SetFCollapse",
       [&](ListFixture& f) {
         f.Fill(11);
         auto top = Row("top");
         for (const char* child : {"a", "b", "c"}) top->AddItem(Row(child));
         TSelfListItem_qipu* row = f.view.Add(std::move(top));
         row->SetFCollapse(true);  // 450 pixels
         f.bar.setValue(50);
         f.view.OnChange = fail;
         row->SetFCollapse(false);  // the content fits again: the bar goes back to 0
         EXPECT_FALSE(row->Collapse());
       }},
      {"error in TSelfListItem_qipu.SetFVScrollBar", [&](ListFixture& f) { attachMovedBar(f, &TSelfListView_qipu::SetFVScrollBar); }},
      {"error in TSelfListItem_qipu.SetFHScrollBar", [&](ListFixture& f) { attachMovedBar(f, &TSelfListView_qipu::SetFHScrollBar); }},
  };
  for (const auto& c : cases) {
    shown.clear();
    {
      ListFixture f;
      EXPECT_NO_THROW(c.run(f)) << c.text;
      f.view.OnChange = nullptr;
    }
    QElapsedTimer waited;
    waited.start();
    while (shown.empty() && waited.elapsed() < 2000) QCoreApplication::processEvents();
    EXPECT_EQ(shown, std::vector<std::string>{c.text});
  }
  SetInfoBoxPresenter({});
}

}  // namespace
}  // namespace qz
