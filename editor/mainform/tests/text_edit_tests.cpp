// Texts edited in place on the sample handout, through the mouse and keys as a teacher edits
// them: opening and leaving a text keeps its HTML byte for byte, an edit keeps every format it
// did not touch, and a save makes the document count as unchanged.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <string>
#include <vector>

#include "editor/archive/safe_extractor.h"
#include "editor/core/editor_context.h"
#include "editor/core/resource_text.h"
#include "editor/document/page.h"
#include "editor/mainform/font_panel.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/mainform/tests/panel_child.h"
#include "editor/objects/text_object.h"

namespace qz::editor::testing {
namespace {

class TextEditTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ShowWindow();
  }

  // A copy of the sample handout, opened: a save writes the copy, never the sample.
  void OpenSample() {
    const QString copy = folder.filePath(QStringLiteral("lesson.pts"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(QZ_SAMPLE_HANDOUT), copy)) << QZ_SAMPLE_HANDOUT;
    form->LoadFromFile(copy);
    ASSERT_EQ(form->Document().PageCount(), 3);
  }

  [[nodiscard]] std::vector<TMTextObject*> Texts() const {
    std::vector<TMTextObject*> texts;
    for (TMObject* object : form->CurrentPage()->Objects())
      if (auto* text = dynamic_cast<TMTextObject*>(object)) texts.push_back(text);
    return texts;
  }

  // The HTML file of a text in the working folder, as its bytes.
  [[nodiscard]] static std::string HtmlBytes(const TMTextObject& text) {
    QFile file(QString::fromStdString(EditorContext::Instance().BufferFile(text.FileName())));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << text.FileName();
    return file.readAll().toStdString();
  }

  [[nodiscard]] QPoint InView(const QGraphicsItem& item, QPointF local) const {
    return form->DesignView()->mapFromScene(item.mapToScene(local));
  }

  // A mouse event on the design view as the window system sends it.
  void Mouse(QEvent::Type type, QPoint at) {
    QWidget* viewport = form->DesignView()->viewport();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }

  // A double click near the text's top-left corner (its right part may lie under the animation
  // designer).
  void DoubleClick(TMTextObject* text) {
    const QPoint at = InView(*text, QPointF(15, 15));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease})
      Mouse(type, at);
    ASSERT_TRUE(text->Editing());
  }

  // A click on the page's bottom-left corner, where the sample has nothing.
  void ClickEmptySpot() {
    const QPoint at = InView(*form->CurrentPage(), QPointF(15, 735) * form->CurrentPage()->ShownScale());
    Mouse(QEvent::MouseButtonPress, at);
    Mouse(QEvent::MouseButtonRelease, at);
  }

  // Text typed through the input method, as Chinese is typed.
  static void Type(QWidget* editor, const QString& text) {
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(editor, &typed);
  }


  void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
  }

  // The file the saved handout holds under that name.
  [[nodiscard]] std::string SavedFile(const std::string& name) {
    const std::string out = folder.filePath(QStringLiteral("saved%1").arg(++saves_)).toStdString();
    archive::ExtractZip(folder.filePath(QStringLiteral("lesson.pts")).toStdString(), out);
    QFile file(QString::fromStdString(out + "/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
  }

 private:
  int saves_ = 0;
};

// Page 1's title and list text opened and left, then Ctrl+S: the saved HTML is the HTML the
// sample holds, byte for byte, with the heading's and list's sizes and the paragraphs' margins.
TEST_F(TextEditTest, OpeningAndLeavingTheSamplesTextsChangesNothing) {
  OpenSample();
  const std::vector<TMTextObject*> texts = Texts();
  ASSERT_EQ(texts.size(), 2U);
  std::vector<std::string> before;
  for (const TMTextObject* text : texts) before.push_back(HtmlBytes(*text));
  EXPECT_NE(before[0].find("font-size:30px"), std::string::npos);
  EXPECT_NE(before[0].find("font-size:18px"), std::string::npos);
  EXPECT_NE(before[0].find("margin-top:12px"), std::string::npos);
  EXPECT_NE(before[1].find("font-size:20px"), std::string::npos);

  for (TMTextObject* text : texts) {
    DoubleClick(text);
    ClickEmptySpot();
    EXPECT_FALSE(text->Editing());
  }
  Screenshot(form.get(), QStringLiteral("sample_page1_text_left"));
  Key(form->DesignView(), Qt::Key_S, Qt::ControlModifier);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(HtmlBytes(*texts[i]), before[i]) << i;
    EXPECT_EQ(SavedFile(texts[i]->FileName()), before[i]) << i;
  }
}

// A word typed at the end of the title: the new HTML is the old one with the word added to the
// last run, every size, colour and margin as it was.
TEST_F(TextEditTest, AnEditKeepsEveryFormatItDidNotTouch) {
  OpenSample();
  TMTextObject* title = Texts().at(0);
  const std::string before = ReadMarkupFile(EditorContext::Instance().BufferFile(title->FileName()));
  const std::string last = "9.5 目。</span>";
  ASSERT_NE(before.find(last), std::string::npos);
  DoubleClick(title);
  QTextEdit* editor = form->HtmlEditor();
  Key(editor, Qt::Key_End, Qt::ControlModifier);
  Type(editor, QStringLiteral("好"));
  ClickEmptySpot();
  ASSERT_FALSE(title->Editing());
  std::string expected = before;
  expected.replace(expected.find(last), last.size(), "9.5 目。好</span>");
  EXPECT_EQ(ReadMarkupFile(EditorContext::Instance().BufferFile(title->FileName())), expected);
}

// A double click through the window starts the edit with the keyboard in the text: keys typed at
// once, and text an input method commits, arrive in the text without another click, as the
// window system delivers them (to the window's focus), and the text keeps them when left.
TEST_F(TextEditTest, KeysTypedRightAfterTheDoubleClickGoIntoTheText) {
  OpenSample();
  TMTextObject* title = Texts().at(0);
  QWindow* window = form->windowHandle();
  const QPoint at = form->DesignView()->viewport()->mapTo(form.get(), InView(*title, QPointF(15, 15)));
  QTest::mouseDClick(window, Qt::LeftButton, {}, at);
  ASSERT_TRUE(title->Editing());
  QTextEdit* editor = form->HtmlEditor();
  EXPECT_TRUE(editor->hasFocus());

  for (const char key : {'g', 'o'}) QTest::keyClick(window, key);
  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("围棋"));
  QCoreApplication::sendEvent(QGuiApplication::focusObject(), &committed);
  EXPECT_TRUE(editor->toPlainText().startsWith(QStringLiteral("go围棋"))) << editor->toPlainText().toStdString();
  Screenshot(form.get(), QStringLiteral("text_typed_after_double_click"));

  ClickEmptySpot();
  ASSERT_FALSE(title->Editing());
  EXPECT_TRUE(title->TextControl().toPlainText().startsWith(QStringLiteral("go围棋")));
}

// A new text set to 24 points and centred keeps both when left, and again when opened and left
// once more; the second time its HTML does not change.
TEST_F(TextEditTest, ANewTextKeepsItsSizeAndCentringAcrossEdits) {
  QTest::mouseClick(form->btn_NewText, Qt::LeftButton);
  TMTextObject* text = Texts().at(0);
  DoubleClick(text);
  QTextEdit* editor = form->HtmlEditor();
  Key(editor, Qt::Key_A, Qt::ControlModifier);
  Type(editor, QStringLiteral("死活题"));
  Key(editor, Qt::Key_A, Qt::ControlModifier);
  auto* sizes = PanelChild<QComboBox>(form->Fonts().Frame(), "FontSizeCombo");
  sizes->setCurrentIndex(sizes->findText(QStringLiteral("24")));
  PanelChild<QToolButton>(form->Fonts().Frame(), "btn_AlignCenter")->click();
  ClickEmptySpot();

  const auto expectCentredAt32Pixels = [text](const char* when) {
    const QTextBlock block = text->TextControl().begin();
    EXPECT_EQ(block.text(), QStringLiteral("死活题")) << when;
    EXPECT_TRUE(block.blockFormat().alignment() & Qt::AlignHCenter) << when;
    EXPECT_EQ(block.begin().fragment().charFormat().intProperty(QTextFormat::FontPixelSize), 32) << when;
  };
  expectCentredAt32Pixels("first edit");
  const std::string first = HtmlBytes(*text);
  DoubleClick(text);
  ClickEmptySpot();
  expectCentredAt32Pixels("opened and left");
  EXPECT_EQ(HtmlBytes(*text), first);
}

// Saving makes the document unchanged for the close question, by Ctrl+S and by Save As; a later
// edit, or an undo past the save, changes it again.
TEST_F(TextEditTest, ASaveMarksTheDocumentUnchanged) {
  const auto closeAsks = [this] {
    dialogs.shown.clear();
    form->close();
    const bool asked = !dialogs.shown.empty();
    if (asked) {
      EXPECT_EQ(dialogs.shown.back().text, TMainForm::kCloseQuestion);
    }
    form->show();
    return asked;
  };
  QTest::mouseClick(form->btn_NewText, Qt::LeftButton);
  files.answers.push_back(folder.filePath(QStringLiteral("lesson.pts")));
  QTest::mouseClick(form->btn_saveAs, Qt::LeftButton);
  EXPECT_FALSE(closeAsks()) << "right after Save As";

  QTest::mouseClick(form->btn_NewText, Qt::LeftButton);
  EXPECT_TRUE(closeAsks()) << "after an edit";
  Key(form->DesignView(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(closeAsks()) << "right after Ctrl+S";

  Key(form->DesignView(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(closeAsks()) << "after an undo";
  Key(form->DesignView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(closeAsks()) << "redone to the saved state";
}

}  // namespace
}  // namespace qz::editor::testing
