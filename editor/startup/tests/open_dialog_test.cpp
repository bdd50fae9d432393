// The editor window's Open with the file dialog LumoraTool really shows (Qt's own widget dialog,
// no platform theme): a full path typed into the file-name box and Enter open the handout. Keys
// go where the window system sends them: to the completion list while it is shown, else to the
// box. Needs X (the offscreen platform shows no completion list): CTest runs it under Xvfb as
// lumoratool_open_dialog.
//
// Qt's dialog has a race: when the completion list closes just before the last key, the box has
// no focus as the file list selects the typed file, and Qt puts the bare file name into the box.
// The second case closes the list before the last key, as in that race.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "editor/docwindows/document_windows.h"
#include "editor/document/lumora.h"
#include "editor/mainform/main_form.h"
#include "editor/notes/tests/running_service.h"

namespace qz::startup {
namespace {

using notes::test::WaitFor;

// The file dialog in front, once it is shown.
QFileDialog* ShownFileDialog() {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

// Types the text key by key as a user does, each key to the widget that would get it.
void Type(QLineEdit& box, const QString& text) {
  for (const QChar c : text) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClicks(popup != nullptr ? popup : &box, QString(c));
  }
}

void PressEnter(QLineEdit& box) {
  QWidget* popup = QApplication::activePopupWidget();
  QTest::keyClick(popup != nullptr ? popup : &box, Qt::Key_Return);
}

TEST(OpenDialog, AFullPathTypedAndEnterOpensTheHandout) {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
    GTEST_SKIP() << "needs X for the completion list: run as lumoratool_open_dialog under Xvfb";
  QTemporaryDir dir;
  // A handout of three pages in a folder the dialog does not start in; typed as keys, so ASCII.
  const QString handout = dir.filePath("lessons/third lesson.pts");
  {
    QGraphicsScene scene;
    editor::TLumora document(scene.addRect(0, 0, 1000, 750));
    document.ClearBuffer(dir.filePath("make").toStdString());
    for (int i = 0; i < 3; ++i) document.MakeAPage();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("lessons")));
    document.SaveToFile(handout.toStdString());
  }
  for (const bool listClosesFirst : {false, true}) {
    SCOPED_TRACE(listClosesFirst ? "the completion list closes before the last key" : "typed at ease");
    docwindows::DocumentWindows windows(true, dir.filePath("documents"), dir.filePath("shapes"));
    windows.OpenForEditing({.file = QString(), .work_folder = dir.filePath("work"), .caption = "讲义工具"});
    editor::TMainForm* window = windows.Editor();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Document().PageCount(), 1);

    // The dialog runs its own event loop: a timer drives it once it shows. The user most often
    // sees the completion list name the file before the last key (Qt does not always show it).
    bool entered = false;
    QString boxAtEnter;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QFileDialog* dialog = ShownFileDialog();
      if (dialog == nullptr || entered) return;
      driver.stop();
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(box, nullptr);
      box->setFocus();
      Type(*box, handout.chopped(1));
      (void)WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 10000);
      if (listClosesFirst) {
        if (QWidget* list = QApplication::activePopupWidget()) list->close();
        box->clearFocus();
      }
      Type(*box, handout.right(1));
      boxAtEnter = box->text();
      PressEnter(*box);
      entered = true;
    });
    // Only against a hang: a dialog still open long after Enter is closed, so the test fails
    // instead of waiting for ever.
    QTimer guard;
    guard.setSingleShot(true);
    guard.setInterval(60000);
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (QFileDialog* dialog = ShownFileDialog()) dialog->reject();
    });
    driver.start();
    guard.start();
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return entered && ShownFileDialog() == nullptr; }, 90000));
    guard.stop();

    ASSERT_TRUE(entered) << "Ctrl+O showed no file dialog";
    if (listClosesFirst) {
      EXPECT_EQ(boxAtEnter, QStringLiteral("third lesson.pts")) << "Qt kept the full path";
    }
    EXPECT_EQ(window->LastSaveFileName(), handout);
    EXPECT_EQ(window->Document().PageCount(), 3);
    window->hide();
  }
}

}  // namespace
}  // namespace qz::startup
