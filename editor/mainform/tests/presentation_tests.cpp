// The sample handout in a teacher's hands, through the editor window: an idle page of boards
// stays still, F5 presents it and the keys step through every fly-in and page, and Ctrl+S writes
// the handout as it was made, however large the window shows it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "editor/archive/safe_extractor.h"
#include "editor/core/editor_context.h"
#include "editor/document/board_object.h"
#include "editor/document/handout_file.h"
#include "editor/document/page.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/viewer/view_form.h"
#include "platform/file_io.h"

namespace qz::editor::testing {
namespace {

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Ends the test program when a test outlives its deadline: a frozen event loop never comes back
// to the test's own checks, so only another thread can tell.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
          std::fprintf(stderr, "FAIL: the test did not end within %lld s: the program froze\n",
                       static_cast<long long>(limit.count()));
          std::_Exit(1);
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

// Paints a widget may receive in two seconds of idling: a timer's thumbnail or a late layout,
// never the hundreds of a repaint loop.
constexpr int kIdlePaints = 3;

// The paints of an idle widget over two seconds, counted once it has painted for the first time.
int IdlePaints(QWidget* widget) {
  PaintCounter paints(widget);
  widget->update();
  if (!QTest::qWaitFor([&] { return paints.count > 0; }, 5000)) return -1;
  QTest::qWait(200);  // what the first paint set off settles
  paints.count = 0;
  QTest::qWait(2000);
  return paints.count;
}

class PresentationTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ShowWindow();
    ASSERT_TRUE(QFile::exists(kSample)) << QZ_SAMPLE_HANDOUT;
  }

  void TearDown() override {
    EditorContext::Instance().IsDesignMode = true;
    MainFormTest::TearDown();
  }

  // A key pressed and released on a window, as the user would.
  static void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
  }

  // The "main.json" a handout file holds.
  [[nodiscard]] std::string MainJsonOf(const QString& handout) {
    const std::string out = folder.filePath(QStringLiteral("unpacked%1").arg(++unpacked_)).toStdString();
    archive::ExtractZip(handout.toStdString(), out);
    return ReadWholeFile(out + "/main.json");
  }

  const QString kSample = QString::fromUtf8(QZ_SAMPLE_HANDOUT);

 private:
  int unpacked_ = 0;
};

// The sample's pages hold boards of a whole game: once shown, an idle page paints no more.
TEST_F(PresentationTest, AnIdlePageOfBoardsDoesNotRepaint) {
  const Watchdog watchdog(std::chrono::seconds(60));
  form->LoadFromFile(kSample);
  ASSERT_EQ(form->Document().PageCount(), 3);
  ASSERT_NE(form->PageArea()->rect().width(), 1000) << "the sample should be shown scaled";
  EXPECT_LE(IdlePaints(form->DesignView()->viewport()), kIdlePaints);
}

// F5 in the editor presents the sample; Right and Down play each fly-in and then turn the page,
// Left and Up turn back, Escape closes the viewer and the editor is in design mode again. The
// viewer stays still between the keys. A freeze fails the waits long before the deadline.
TEST_F(PresentationTest, F5PresentsEveryFlyInAndPageAndEscapeCloses) {
  const Watchdog watchdog(std::chrono::seconds(120));
  QElapsedTimer clock;
  clock.start();
  form->LoadFromFile(kSample);
  Key(form.get(), Qt::Key_F5);
  TViewForm* viewer = form->Viewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
  TLumora& shown = viewer->Maker();
  ASSERT_EQ(shown.PageCount(), 3);
  EXPECT_FALSE(EditorContext::Instance().IsDesignMode);
  EXPECT_LE(IdlePaints(viewer->View().viewport()), kIdlePaints);

  const auto flyInDone = [](const TMObject* object) {
    for (const QPropertyAnimation* animator : {object->AnimatorX(), object->AnimatorY()}) {
      if (animator != nullptr && animator->state() != QAbstractAnimation::Stopped) return false;
    }
    return true;
  };
  bool down = false;  // Right and Down take turns
  for (int page = 0; page < shown.PageCount(); ++page) {
    TMPage* current = shown.GetPage(page);
    ASSERT_EQ(shown.CurPage, current);
    const std::vector<int> order = current->GetAnimationOrder();
    for (const int id : order) ASSERT_FALSE(current->FindObject(id)->isVisible()) << "page " << page << " id " << id;
    for (std::size_t step = 0; step < order.size(); ++step) {
      Key(viewer, (down = !down) ? Qt::Key_Down : Qt::Key_Right);
      TMObject* object = current->FindObject(order[step]);
      EXPECT_EQ(shown.CurPage, current);
      EXPECT_TRUE(object->isVisible());
      EXPECT_TRUE(QTest::qWaitFor([&] { return flyInDone(object); }, 5000)) << "page " << page << " step " << step;
    }
    Screenshot(viewer, QStringLiteral("presentation_page%1").arg(page + 1));
    Key(viewer, (down = !down) ? Qt::Key_Down : Qt::Key_Right);
  }
  EXPECT_EQ(shown.CurPage, shown.GetPage(2)) << "the last page stays";

  bool up = false;
  for (int page = 1; page >= 0; --page) {
    Key(viewer, (up = !up) ? Qt::Key_Up : Qt::Key_Left);
    EXPECT_EQ(shown.CurPage, shown.GetPage(page));
  }
  Key(viewer, Qt::Key_Left);
  EXPECT_EQ(shown.CurPage, shown.GetPage(0)) << "the first page stays";
  EXPECT_LE(IdlePaints(viewer->View().viewport()), kIdlePaints);

  Key(viewer, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer->isVisible(); }, 5000));
  EXPECT_TRUE(EditorContext::Instance().IsDesignMode);
  EXPECT_TRUE(form->isVisible());
  EXPECT_LT(clock.elapsed(), 60000);
}

// Ctrl+S on the sample, shown larger than the 1000 x 750 it was made at, writes the same
// "main.json" byte for byte, and so does opening and saving that file again. A board the user
// drags on the scaled page is saved moved by the drag in design units.
TEST_F(PresentationTest, SavingTheSampleKeepsItsDesignSizeAndGeometry) {
  const QString copy = folder.filePath("lesson.pts");
  ASSERT_TRUE(QFile::copy(kSample, copy));
  const std::string made = MainJsonOf(kSample);
  ASSERT_NE(made.find(R"("width":"1000","height":"750")"), std::string::npos) << made;
  for (int round = 0; round < 2; ++round) {
    form->LoadFromFile(copy);
    const double scale = form->PageArea()->rect().width() / 1000;
    ASSERT_GT(std::abs(scale - 1), 0.01);
    Key(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(MainJsonOf(copy), made) << "round " << round;
  }

  TMObject* board = nullptr;
  for (TMObject* object : form->CurrentPage()->Objects()) {
    if (dynamic_cast<TMBoardObject*>(object) != nullptr) board = object;
  }
  ASSERT_NE(board, nullptr);
  const QRectF before = board->Bounds();
  const float designX = board->DesignX(), designY = board->DesignY();
  QGraphicsView* view = form->DesignView();
  const QPoint from = view->mapFromScene(board->mapToScene(before.width() / 2, before.height() / 2));
  const QPoint to = from + QPoint(60, 30);
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
  ASSERT_EQ(board->Bounds().topLeft(), before.topLeft() + QPointF(60, 30));
  Key(form.get(), Qt::Key_S, Qt::ControlModifier);

  const Json saved = DecodeMainJson(MainJsonOf(copy));
  const double scale = form->PageArea()->rect().width() / 1000;
  bool found = false;
  for (const Json& object : saved["pages"][0]["contents"]) {
    if (ReadInteger(object, "id") != board->Id()) continue;
    found = true;
    EXPECT_NEAR(ReadSingle(object, "x"), designX + 60 / scale, 1e-3);
    EXPECT_NEAR(ReadSingle(object, "y"), designY + 30 / scale, 1e-3);
    EXPECT_NEAR(ReadSingle(object, "width"), 560, 1e-3);
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(ReadText(saved, "width"), "1000");
}

}  // namespace
}  // namespace qz::editor::testing
