/*
 * Checks the waiting overlay on real widgets: it covers its parent, blocks clicks, animates and
 * follows a resize, and after hiding it stands alone and can be shown over another window. The
 * first test runs these in one sequence where later steps rely on earlier ones, such as the hint
 * and the click count.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "editor/waiting/waiting_overlay.h"

namespace qz::editor {
namespace {

TEST(TWaitingFrameF, ShowsOverAWindowAndGivesItBack) {
  QWidget window;
  window.resize(600, 400);
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton("保存", &window);
  layout->addWidget(new QLabel("讲义工具", &window));
  layout->addWidget(button);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  TWaitingFrameF overlay;
  EXPECT_TRUE(overlay.isHidden());
  EXPECT_EQ(overlay.Hint(), "正在请求数据, 请稍等...");
  overlay.SetHint("正在保存数据...");  // before the show: the next show displays it
  overlay.ShowAni(&window);
  EXPECT_EQ(overlay.parentWidget(), &window);
  EXPECT_TRUE(overlay.isVisible());
  EXPECT_TRUE(overlay.Animating());
  EXPECT_EQ(overlay.geometry(), window.rect());
  EXPECT_EQ(overlay.BackRectangle().size(), QSize(269, 152));
  // In the 600x400 window the box starts at (165, 124), and both integer centres come to (299,
  // 199).
  EXPECT_EQ(overlay.BackRectangle().center(), window.rect().center());

  QTest::mouseClick(&window, Qt::LeftButton, {}, button->geometry().center());
  // childAt() returns the topmost child at that point, which is the overlay while it is shown, so
  // this click must not reach the button.
  QTest::mouseClick(window.childAt(button->geometry().center()), Qt::LeftButton);
  EXPECT_EQ(clicks, 0);  // the overlay takes the clicks

  const int first = overlay.PictureIndex();
  // Waits for a change rather than a given index, since the number of timer ticks that have passed
  // is not predictable.
  ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.PictureIndex() != first; }, 1000));

  window.resize(700, 500);
  // The overlay is outside the layout, so only its event filter on the parent can make it follow
  // the new size.
  ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.geometry() == window.rect(); }));

  const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR");
  if (!folder.isEmpty()) window.grab().save(folder + "/waiting.png");

  overlay.HideAni();
  EXPECT_TRUE(overlay.isHidden());
  EXPECT_FALSE(overlay.Animating());
  EXPECT_EQ(overlay.parentWidget(), nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  QWidget other;  // it can be shown again on another window
  other.resize(300, 200);
  overlay.ShowAni(&other);
  EXPECT_EQ(overlay.parentWidget(), &other);
  EXPECT_EQ(overlay.Hint(), "正在保存数据...");
  // Also needed for destruction: other is destroyed before overlay, and a QWidget deletes its
  // children, which would be wrong for an overlay on the stack.
  overlay.HideAni();
}

// Covers the path without a parent, where there is no event filter to remove and no window to
// repaint.
TEST(TWaitingFrameF, HidingWhatWasNeverShownOnlyHides) {
  TWaitingFrameF overlay;
  overlay.HideAni();
  EXPECT_TRUE(overlay.isHidden());
  EXPECT_EQ(overlay.parentWidget(), nullptr);
  EXPECT_FALSE(overlay.Animating());
}

}  // namespace
}  // namespace qz::editor
