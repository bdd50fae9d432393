// A teacher's session in the editor window, through its buttons, keys, panels and dialogs: a
// handout is built, animated, undone and redone, copied and pasted, saved, checked by Python and
// opened again.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <map>
#include <string>
#include <vector>

#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/edit_commands.h"
#include "editor/mainform/font_panel.h"
#include "editor/mainform/object_insertion.h"
#include "editor/mainform/page_list.h"
#include "editor/mainform/shape_library.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/objects/mobject.h"
#include "editor/notes/svg_package_controller.h"
#include "platform/file_io.h"
#include "record/testing/python_script.h"

namespace qz::editor::testing {
namespace {

class EndToEndTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ShowWindow();
  }

  [[nodiscard]] QString File(const QString& name) const { return folder.filePath(name); }

  // Presses a key on the window, as the user would: it reaches the window's key filter first;
  // the commands that open dialogs run once the key went through.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
  }

  void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  [[nodiscard]] std::vector<TMObject*> Objects() const { return form->CurrentPage()->Objects(); }

  // The classes of the current page's objects in z-order, e.g. "TMBoardObject TMTextObject".
  [[nodiscard]] std::string Classes() const {
    std::string classes;
    for (const TMObject* object : Objects()) classes += (classes.empty() ? "" : " ") + object->ClassName();
    return classes;
  }

  // A picture file of exactly `bytes` bytes: a PNG followed by padding its reader ignores.
  [[nodiscard]] QString PictureOfSize(const QString& name, qint64 bytes) const {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 40));
    const QString path = File(name);
    image.save(path, "PNG");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::Append));
    EXPECT_TRUE(file.resize(bytes));
    return path;
  }

  // Clicks the one shape of a package the shape library shows.
  void AddShapeFromLibrary() {
    const QString path = File("arrow.svg");
    ReplaceFile(path.toStdString(),
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                "<path d=\"M0 40 L60 40 L60 20 L100 50 L60 80 L60 60 L0 60 Z\"/></svg>");
    notes::TSvgPackage package(folder.filePath("store").toStdString());
    QImage thumbnail(24, 24, QImage::Format_RGB32);
    thumbnail.fill(Qt::blue);
    package.Svgs.push_back({path, thumbnail});
    form->Shapes().FillPackages({QStringLiteral("basic")});
    form->Shapes().FillShapes(&package);
    QListWidget& shapes = *form->Shapes().ShapeList();
    ASSERT_EQ(shapes.count(), 1);
    QTest::mouseClick(shapes.viewport(), Qt::LeftButton, {}, shapes.visualItemRect(shapes.item(0)).center());
  }
};

TEST_F(EndToEndTest, BuildAnimateUndoCopySaveAndReopenAHandout) {
  // A board, a text, a picture and a shape.
  Click(form->btn_NewBoard);
  Click(form->btn_NewText);
  files.answers.push_back(PictureOfSize("photo.png", 5000));
  Click(form->btn_NewImage);
  AddShapeFromLibrary();
  ASSERT_EQ(Classes(), "TMBoardObject TMTextObject TMImageObject TMPathObject");

  // Ctrl+Shift+Z with nothing to redo never undoes; Ctrl+Z takes the shape back; Ctrl+Shift+Z
  // brings it again; Z without Control does nothing.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Classes(), "TMBoardObject TMTextObject TMImageObject TMPathObject");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Classes(), "TMBoardObject TMTextObject TMImageObject");
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Classes(), "TMBoardObject TMTextObject TMImageObject TMPathObject");
  Key(Qt::Key_Z);
  EXPECT_EQ(Classes(), "TMBoardObject TMTextObject TMImageObject TMPathObject");

  // The text flies in from the left.
  TMObject* text = Objects()[1];
  form->Animations().ApplyAnimationType(text, 1);
  EXPECT_EQ(form->CurrentPage()->GetAnimationOrder(), std::vector<int>{text->Id()});

  // One copy of the board pasted three times: three new objects with three new ids.
  TMObject* board = Objects()[0];
  form->SelectObject(board);
  Key(Qt::Key_C, Qt::ControlModifier);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_V, Qt::ControlModifier);
  std::map<int, int> ids;
  for (const TMObject* object : Objects()) ++ids[object->Id()];
  EXPECT_EQ(ids.size(), 7u) << "every object keeps an id of its own";
  ASSERT_EQ(Objects().size(), 7u);
  for (int i = 5; i < 7; ++i) EXPECT_EQ(Objects()[i]->Bounds().center(), Objects()[4]->Bounds().center()) << i;

  // The last copy deleted with the Delete key.
  form->SelectObject(Objects().back());
  Key(Qt::Key_Delete);
  EXPECT_EQ(Objects().size(), 6u);

  // The page copied and pasted from the page list: a second page with the same classes.
  form->Pages().CopyCurrentPage();
  form->Pages().PasteCopiedPage();
  ASSERT_EQ(form->Document().PageCount(), 2);
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(1));
  EXPECT_EQ(Classes(), "TMBoardObject TMTextObject TMImageObject TMPathObject TMBoardObject TMBoardObject");

  // Save on a new handout asks for a name; ".PTS" becomes ".pts".
  files.answers.push_back(File("lesson.PTS"));
  Click(form->btn_Save);
  const QString saved = File("lesson.pts");
  ASSERT_TRUE(QFile::exists(saved));
  EXPECT_EQ(files.saveFilters, std::vector<QString>{QStringLiteral("*.pts|*.pts")});
  EXPECT_EQ(form->LastSaveFileName(), saved);

  const std::string checked = test::RunPythonScript("editor/mainform/tests/check_session_archive.py",
                                                    "'" + saved.toStdString() + "'");
  EXPECT_NE(checked.find("page 0 TMBoardObject TMTextObject TMImageObject TMPathObject TMBoardObject TMBoardObject\n"
                         "page 1 TMBoardObject TMTextObject TMImageObject TMPathObject TMBoardObject TMBoardObject\n"),
            std::string::npos)
      << checked;

  // Opened again in a new window: the same pages, objects, ids and fly-ins.
  const auto describe = [](TLumora& doc) {
    std::string text;
    for (int p = 0; p < doc.PageCount(); ++p) {
      text += "page";
      for (const TMObject* object : doc.GetPage(p)->Objects()) text += " " + object->ClassName() + "#" + std::to_string(object->Id());
      for (const int id : doc.GetPage(p)->GetAnimationOrder()) text += " fly" + std::to_string(id);
      text += "\n";
    }
    return text;
  };
  const std::string before = describe(form->Document());
  QTemporaryDir other;
  TMainForm reopened(TMainForm::Folders{other.path(), other.path() + "/shapes", {}});
  reopened.LoadFromFile(saved);
  EXPECT_EQ(describe(reopened.Document()), before);
  EXPECT_EQ(reopened.LastSaveFileName(), saved);
}

// While a text is being edited the shortcuts leave the objects alone, and every key still
// reaches the text editor.
TEST_F(EndToEndTest, KeysAreInertWhileATextIsEdited) {
  Click(form->btn_NewBoard);
  Click(form->btn_NewText);
  TMObject* board = Objects()[0];
  TMObject* text = Objects()[1];
  form->SelectObject(board);
  Key(Qt::Key_C, Qt::ControlModifier);
  const Json copied = form->Edits().CopiedObject();

  text->BeginEdit();
  form->SelectObject(board);
  form->HtmlEditor()->setFocus();
  for (const auto& [key, modifiers] : std::vector<std::pair<int, Qt::KeyboardModifiers>>{
           {Qt::Key_Delete, Qt::NoModifier},
           {Qt::Key_X, Qt::ControlModifier},
           {Qt::Key_V, Qt::ControlModifier},
           {Qt::Key_C, Qt::ControlModifier}}) {
    Key(key, modifiers);
    EXPECT_EQ(Classes(), "TMBoardObject TMTextObject") << "key " << key;
  }
  EXPECT_EQ(form->Edits().CopiedObject(), copied);
  QTest::keyClicks(form->HtmlEditor(), "go");
  EXPECT_TRUE(form->HtmlEditor()->toPlainText().contains("go"));
}

// A picture file of 2,097,152 bytes is taken; one byte more is refused with the message.
TEST_F(EndToEndTest, PictureLimitIsTwoMegabytes) {
  struct Case {
    qint64 bytes;
    bool taken;
  };
  for (const Case& c : {Case{2097152, true}, Case{2097153, false}}) {
    dialogs.shown.clear();
    const std::size_t count = Objects().size();
    const QString path = PictureOfSize(QString::number(c.bytes) + ".png", c.bytes);
    EXPECT_EQ(form->Insertion().InsertPictureFile(path), c.taken) << c.bytes;
    EXPECT_EQ(Objects().size(), count + (c.taken ? 1 : 0)) << c.bytes;
    if (c.taken) {
      EXPECT_TRUE(dialogs.shown.empty()) << c.bytes;
    } else {
      ASSERT_EQ(dialogs.shown.size(), 1u) << c.bytes;
      EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(kPictureTooLarge));
    }
  }
}

}  // namespace
}  // namespace qz::editor::testing
