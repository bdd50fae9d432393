// Work on the sample handout as a teacher opens it from its file, through the mouse and keys:
// every page's first change can be undone, and boards that cannot draw their stones say why.
#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "boardview/picture_set.h"
#include "editor/document/page.h"
#include "editor/mainform/page_list.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/objects/mobject.h"
#include "editor/viewer/view_form.h"

namespace qz::editor::testing {
namespace {

class OpenedHandoutTest : public MainFormTest {
 protected:
  // A copy of the sample handout, opened in the shown window: a save writes the copy.
  void OpenSample() {
    ShowWindow();
    const QString copy = folder.filePath(QStringLiteral("lesson.pts"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(QZ_SAMPLE_HANDOUT), copy)) << QZ_SAMPLE_HANDOUT;
    form->LoadFromFile(copy);
    ASSERT_EQ(form->Document().PageCount(), 3);
  }

  // Shows a page by clicking its item in the page list.
  void ShowPage(int index) {
    QListWidget& list = *form->Pages().List();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(index)).center());
    ASSERT_EQ(form->CurrentPage(), form->Document().GetPage(index));
  }

  // The first object of a class on the current page.
  [[nodiscard]] TMObject* FirstOf(const std::string& className) const {
    for (TMObject* object : form->CurrentPage()->Objects())
      if (object->ClassName() == className) return object;
    return nullptr;
  }

  // Drags an object by its middle with the left button, by `by` pixels of the design view.
  void DragObject(const TMObject& object, QPoint by) {
    QGraphicsView* view = form->DesignView();
    const QPoint from = view->mapFromScene(object.mapToScene(QRectF(QPointF(0, 0), object.Bounds().size()).center()));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, from + by, view->viewport()->mapToGlobal(from + by), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + by);
  }

  // A key pressed on the window, delivered by Qt to the widget with the keyboard focus.
  void PressOnWindow(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(form->windowHandle(), key, modifiers);
  }
};

// Each page is built when it is first shown. Dragging an object and pressing Ctrl+Z puts it back
// where the file had it; Ctrl+Shift+Z moves it again. Undone back to the handout as read, the
// window counts as unchanged and closes without asking.
TEST_F(OpenedHandoutTest, EveryPagesFirstChangeUndoesBackToThePageAsRead) {
  OpenSample();
  const char* const dragged[] = {"TMImageObject", "TMBoardObject", "TMBoardObject"};
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    ShowPage(index);
    TMPage* page = form->CurrentPage();
    TMObject* object = FirstOf(dragged[index]);
    ASSERT_NE(object, nullptr);
    const int id = object->Id();
    const QRectF asRead = object->Bounds();

    DragObject(*object, {40, 30});
    const QRectF moved = page->FindObject(id)->Bounds();
    ASSERT_NE(moved, asRead);
    EXPECT_TRUE(form->Changed());

    PressOnWindow(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(page->FindObject(id), nullptr);
    EXPECT_EQ(page->FindObject(id)->Bounds(), asRead);
    PressOnWindow(Qt::Key_Z, Qt::ControlModifier);  // nothing below the page as read
    EXPECT_EQ(page->FindObject(id)->Bounds(), asRead);
    PressOnWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // Redone from the design geometry the move stored (single precision), at the page's scale.
    const QRectF redone = page->FindObject(id)->Bounds();
    EXPECT_NEAR(redone.x(), moved.x(), 0.01);
    EXPECT_NEAR(redone.y(), moved.y(), 0.01);
    EXPECT_EQ(redone.size(), moved.size());
    PressOnWindow(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page->FindObject(id)->Bounds(), asRead);
  }
  EXPECT_FALSE(form->Changed());
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(dialogs.shown.empty());
}

// Beside a program without "qiziPics.dat" the board panel offers board pictures but no stone
// sets; the sample's boards open and draw without stones, and the first that cannot draw its
// stones tells the teacher once, naming the missing file, however often boards are drawn after
// and whatever is opened or presented.
TEST_F(OpenedHandoutTest, BoardsWithoutStonePicturesTellTheTeacherOnce) {
  QTemporaryDir program;
  ASSERT_TRUE(QFile::copy(QStringLiteral(QZ_RESOURCES_DIR "/boardPics.dat"), program.filePath("boardPics.dat")));
  SetPicturePackageFolder(program.path().toStdString() + "/");
  form.reset();  // a new window beside the program folder without stone pictures
  form = std::make_unique<TMainForm>(TMainForm::Folders{folder.path(), folder.path() + "/shapes", {}});
  form->resize(1530, 800);
  OpenSample();
  const QString missing = program.filePath(QStringLiteral("qiziPics.dat"));
  const auto told = [&] {
    int count = 0;
    for (const auto& shown : dialogs.shown) count += shown.text.contains(missing) ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return told() > 0; }));
  for (const int index : {1, 2, 0}) {
    ShowPage(index);
    (void)form->DesignView()->grab();  // draws the page's board
    QCoreApplication::processEvents();  // a message told while drawing is shown from the event loop
  }
  EXPECT_EQ(told(), 1);
  EXPECT_EQ(dialogs.shown.size(), 1U);

  TMObject* board = FirstOf("TMBoardObject");
  ASSERT_NE(board, nullptr);
  const QPoint at = form->DesignView()->mapFromScene(board->mapToScene(QPointF(20, 20)));
  QTest::mouseDClick(form->DesignView()->viewport(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(board->Editing());
  EXPECT_EQ(form->findChild<QListWidget*>(QStringLiteral("lst_BoardSelect"))->count(), 6);
  EXPECT_EQ(form->findChild<QListWidget*>(QStringLiteral("lst_QiziSelect"))->count(), 0);
  Screenshot(form.get(), QStringLiteral("no_stone_pictures"));

  form->LoadFromFile(folder.filePath(QStringLiteral("lesson.pts")));
  PressOnWindow(Qt::Key_F5, Qt::NoModifier);  // presents the handout in the viewer
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Viewer() != nullptr && form->Viewer()->isVisible(); }));
  (void)form->Viewer()->grab();  // draws the first page's board
  QCoreApplication::processEvents();
  EXPECT_EQ(told(), 1);
}

}  // namespace
}  // namespace qz::editor::testing
