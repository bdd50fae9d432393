#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <set>

#include "editor/core/editor_context.h"
#include "editor/core/resource_text.h"
#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/edit_commands.h"
#include "editor/mainform/font_panel.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/object_insertion.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/objects/image_object.h"
#include "editor/objects/text_object.h"
#include "editor/viewer/view_form.h"

namespace qz::editor::testing {

namespace {

QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

bool ClipboardHasImage() {
  const QMimeData* data = Clipboard().mimeData();
  return data != nullptr && data->hasImage();
}

int TableNesting(const QTextFrame* frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame->childFrames()) deepest = std::max(deepest, 1 + TableNesting(child));
  return deepest;
}

QAction* ActionNamed(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

}  // namespace

// The window shown offscreen over one page; keys go to the design surface, which passes them on
// to its parents as it has no use for them.
class EditCommandsTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Clipboard().clear();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    page = form->CurrentPage();
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    edits().ObjectMenu()->hide();
    edits().PageMenu()->hide();
    Clipboard().clear();
    MainFormTest::TearDown();
  }

  EditCommands& edits() { return form->Edits(); }

  // A picture object from a file of its own, with a new id; recorded in the page's history
  // unless told otherwise.
  TMImageObject* AddPicture(const QRectF& bounds, int animationType = 0, bool record = true) {
    const QString file = folder.filePath(QStringLiteral("pic%1.png").arg(pictures_++));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(image.save(file));
    TMImageObject* object = page->AddImage();
    object->LoadImageFromFile(file.toStdString());
    object->SetBounds(bounds);
    object->SetId(form->GetId());
    if (animationType != 0) {
      object->SetAnimationType(animationType);
      page->AddAnimationOrderRecord(object->Id());
    }
    if (record) page->AddRecord();
    return object;
  }

  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form->DesignView(), static_cast<Qt::Key>(key), modifiers);
  }

  // A new text object, being edited: the font panel is up.
  TMTextObject* EditText() {
    TMTextObject* text = page->AddText();
    text->SetBounds({300, 300, 200, 80});
    text->SetId(form->GetId());
    text->BeginEdit();
    EXPECT_FALSE(form->Fonts().Frame()->isHidden());
    return text;
  }

  [[nodiscard]] std::size_t ObjectCount() const { return page->Objects().size(); }

  // Right-clicks a point of the page in the design view.
  void RightClickAt(QPointF point) {
    QGraphicsView* view = form->DesignView();
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, view->mapFromScene(point));
  }

  TMPage* page = nullptr;
  int pictures_ = 0;
};

TEST_F(EditCommandsTest, UndoAndRedoKeysStepThroughThePageHistory) {
  TMImageObject* picture = AddPicture({10, 10, 40, 30});
  form->SelectObject(picture);
  const int newest = page->OpIndex();
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    int opIndex;
    std::size_t objects;
  };
  const Step steps[] = {
      {Qt::Key_Z, Qt::NoModifier, newest, 1},                          // Z alone is a letter
      {Qt::Key_Z, Qt::ShiftModifier, newest, 1},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, newest, 1},  // redo at the newest: nothing
      {Qt::Key_Z, Qt::ControlModifier, newest - 1, 0},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, newest, 1},  // redo, never undo
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, newest, 1},
  };
  for (const Step& step : steps) {
    Press(step.key, step.modifiers);
    EXPECT_EQ(page->OpIndex(), step.opIndex) << "modifiers " << step.modifiers.toInt();
    EXPECT_EQ(ObjectCount(), step.objects) << "modifiers " << step.modifiers.toInt();
  }
  // The page rebuilt its objects: the selection went with the old ones, and a copy finds none.
  EXPECT_EQ(form->CurrentSelected(), nullptr);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(edits().CopiedObject().is_null());

  QTest::mousePress(form->btn_Undo, Qt::LeftButton);
  EXPECT_EQ(page->OpIndex(), newest - 1);
  QTest::mouseRelease(form->btn_Undo, Qt::LeftButton);
  QTest::mousePress(form->btn_Redo, Qt::LeftButton);
  EXPECT_EQ(page->OpIndex(), newest);
  QTest::mouseRelease(form->btn_Redo, Qt::LeftButton);
}

TEST_F(EditCommandsTest, WindowKeysOpenSaveAndPresentOnceTheKeyIsThrough) {
  const QString target = folder.filePath(QStringLiteral("lesson.pts"));
  files.answers.push_back(QString());  // the open dialog, cancelled
  files.answers.push_back(target);     // the save dialog

  Press(Qt::Key_O);
  Press(Qt::Key_S);
  QCoreApplication::processEvents();
  EXPECT_TRUE(files.openFilters.empty());
  EXPECT_TRUE(files.saveFilters.empty());

  Press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(files.openFilters.empty()) << "the dialog waits until the key has reached its widget";
  QCoreApplication::processEvents();
  EXPECT_EQ(files.openFilters.size(), 1U);

  Press(Qt::Key_S, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(files.saveFilters.size(), 1U);
  EXPECT_TRUE(QFileInfo::exists(target));

  ASSERT_EQ(form->Viewer(), nullptr);
  Press(Qt::Key_F5);
  QCoreApplication::processEvents();
  ASSERT_NE(form->Viewer(), nullptr);
  EXPECT_TRUE(form->Viewer()->isVisible());
  form->Viewer()->close();
}

TEST_F(EditCommandsTest, ThreePastesGiveThreeIdsCentredOnTheLastMouseDown) {
  TMImageObject* original = AddPicture({10, 20, 40, 30}, /*animationType=*/3);
  form->SelectObject(original);
  Press(Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(edits().CopiedObject().is_object());
  const std::size_t history = page->Operations().size();

  EditorContext::Instance().LastMouseDownPoint = QPointF(300, 200);
  for (int i = 0; i < 3; ++i) Press(Qt::Key_V, Qt::ControlModifier);

  const auto objects = page->Objects();
  ASSERT_EQ(objects.size(), 4U);
  std::set<int> ids;
  for (const TMObject* object : objects) ids.insert(object->Id());
  EXPECT_EQ(ids.size(), 4U);
  for (std::size_t i = 1; i < objects.size(); ++i) {
    const TMObject* pasted = objects[i];
    EXPECT_EQ(pasted->Bounds(), QRectF(280, 185, 40, 30));
    // Each paste ends the editing of the objects before it: the newest shows its grips.
    EXPECT_EQ(pasted->HandleDraw(), i == 3);
    EXPECT_EQ(pasted->DashRtDraw(), i == 3);
    EXPECT_EQ(pasted->AnimationType(), 3);
    EXPECT_TRUE(page->HasAnimation(pasted->Id()));
    EXPECT_EQ(dynamic_cast<const TMImageObject*>(pasted)->FileName(), original->FileName());
  }
  EXPECT_EQ(page->GetAnimationOrder().size(), 4U);
  EXPECT_EQ(form->Animations().RowObjects(), objects) << "the designer shows the fly-ins";
  EXPECT_EQ(page->Operations().size(), history) << "a paste leaves no undo record";
}

// A paste is centred on the last mouse-down where the page holds it, else moved just inside the
// page: a copy pasted near the page's edge never ends partly or wholly off the page.
TEST_F(EditCommandsTest, APasteStaysInsideThePage) {
  const QSizeF area = page->boundingRect().size();
  struct Case {
    QPointF mouseDown;
    QRectF pasted;
  };
  const Case cases[] = {
      {{300, 200}, {200, 100, 200, 200}},                                           // fits: centred
      {{area.width() - 5, area.height() - 5}, {area.width() - 200, area.height() - 200, 200, 200}},
      {{5, 5}, {0, 0, 200, 200}},
      {{300, area.height() + 90}, {200, area.height() - 200, 200, 200}},            // below the page
  };
  TMImageObject* original = AddPicture({10, 20, 200, 200});
  form->SelectObject(original);
  Press(Qt::Key_C, Qt::ControlModifier);
  for (const Case& c : cases) {
    EditorContext::Instance().LastMouseDownPoint = c.mouseDown;
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(page->Objects().back()->Bounds(), c.pasted) << c.mouseDown.x() << "," << c.mouseDown.y();
  }
}

// The editor's own context menu, asked for on a text being edited (as the design scene hands the
// request to the editor), is a window of its own above the font panel, whole, not a part of the
// design scene.
TEST_F(EditCommandsTest, TheTextEditorsMenuOpensAboveThePanels) {
  TMTextObject* text = EditText();
  QWidget* target = form->HtmlEditor()->viewport();
  const QPoint global = form->DesignView()->viewport()->mapToGlobal(QPoint(300, 200));
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 10), global);
  QApplication::sendEvent(target, &request);
  QMenu* menu = nullptr;
  for (QMenu* shown : form->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
    if (shown->isVisible()) menu = shown;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->graphicsProxyWidget(), nullptr);
  EXPECT_TRUE(menu->isWindow());
  EXPECT_EQ(menu->size(), menu->sizeHint()) << "nothing of it is cut off";
  EXPECT_EQ(menu->pos(), global);
  EXPECT_FALSE(menu->actions().isEmpty());
  menu->close();
  text->EndEdit();
}

// What is pasted into a text comes from any program: it passes the HTML gate as the text's own
// HTML does, whatever form it comes in (HTML, Qt's own rich text, plain text), keeping its words,
// and the user is told once which limit it passed. Within the budget it goes in as it is.
TEST_F(EditCommandsTest, PastedTextPassesTheHtmlGate) {
  QString items, fonts;
  for (int i = 0; i < 2500; ++i) items += QStringLiteral("<li>item%1").arg(i);
  for (int i = 0; i < 70; ++i) fonts += QStringLiteral("<span style=\"font-family:f%1\">font%1</span> ").arg(i);
  const QString word(3000, QLatin1Char('w'));
  const struct {
    const char* label;
    const char* format;
    QString data;
    QString last;  // the last word, which must go in whole
    HtmlLimit limit;
  } cases[] = {
      {"HTML of tables nested too deep", "text/html",
       QString("<table><tr><td>").repeated(20) + "deepest" + QString("</td></tr></table>").repeated(20), "deepest",
       HtmlLimit::Nesting},
      {"Qt's rich text in too many fonts", "application/x-qrichtext", "<p>" + fonts + "</p>", "font69", HtmlLimit::Fonts},
      {"HTML of a long list", "text/html", "<ul>" + items + "</ul>", "item2499", HtmlLimit::ListItems},
      {"plain text of one long word", "text/plain", word, word, HtmlLimit::UnbrokenRun},
      // Each picture of the working folder a pixel wide and 999,999 tall: the layout would never end.
      {"HTML of pictures taller than the layout reaches", "text/html",
       "<p>" + QStringLiteral("<img src=\"tall.png\"><br>").repeated(9) + "tallest</p>", "tallest", HtmlLimit::Height},
  };
  QImage tall(1, 999'999, QImage::Format_Grayscale8);
  tall.fill(128);
  ASSERT_TRUE(tall.save(QString::fromStdString(EditorContext::Instance().BufferFile("tall.png"))));
  TMTextObject* text = EditText();
  QTextEdit* editor = form->HtmlEditor();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    dialogs.shown.clear();
    editor->clear();
    for (int paste = 0; paste < 2; ++paste) {
      auto* mime = new QMimeData;
      mime->setData(QString::fromLatin1(c.format), c.data.toUtf8());
      QGuiApplication::clipboard()->setMimeData(mime);
      Press(Qt::Key_V, Qt::ControlModifier);  // into the text being edited
    }
    QTextDocument* document = editor->document();
    EXPECT_LE(TableNesting(document->rootFrame()), kMaxTableNesting);
    int listed = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) listed += block.textList() ? 1 : 0;
    EXPECT_LE(listed, 2 * HtmlBudget{}.listItems);
    QSet<QString> families;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        for (const QString& family : fragment.fragment().charFormat().fontFamilies().toStringList()) families.insert(family);
      }
    }
    EXPECT_LE(families.size(), HtmlBudget{}.fonts);
    EXPECT_EQ(document->toPlainText().remove(QChar(0x200B)).split(c.last).size(), 3) << "both pastes keep it whole";
    if (!QTest::qWaitFor([&] { return !dialogs.shown.empty(); })) {
      ADD_FAILURE() << "nothing told";
      continue;
    }
    EXPECT_EQ(dialogs.shown[0].text, QString::fromStdString(TextLimitMessage(c.limit)));
    // Told once per open however often the same limit is passed.
    QTest::qWait(50);
    EXPECT_EQ(dialogs.shown.size(), 1u);
  }
  // Within the budget, HTML and plain text go in as Qt reads them.
  dialogs.shown.clear();
  editor->clear();
  auto* mime = new QMimeData;
  mime->setHtml(QStringLiteral("<p>第一课 <b>打劫</b></p><ul><li>一</li><li>二</li></ul>"));
  QGuiApplication::clipboard()->setMimeData(mime);
  Press(Qt::Key_V, Qt::ControlModifier);
  QTextDocument expected;
  expected.setHtml(QStringLiteral("<p>第一课 <b>打劫</b></p><ul><li>一</li><li>二</li></ul>"));
  EXPECT_EQ(editor->document()->toPlainText(), expected.toPlainText());
  QGuiApplication::clipboard()->setText(QStringLiteral("\nplain line"));
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(editor->document()->toPlainText().endsWith(QStringLiteral("二\nplain line")));
  QTest::qWait(50);
  EXPECT_TRUE(dialogs.shown.empty());
  text->EndEdit();
  // What the editor wrote passes the gate untouched.
  const QString written = QString::fromStdString(ReadMarkupFile(EditorContext::Instance().BufferFile(text->FileName())));
  ASSERT_TRUE(written.contains(QStringLiteral("plain line")));
  const GatedHtml gated = GateHtml(written);
  EXPECT_FALSE(gated.passed.has_value());
  EXPECT_EQ(gated.html, written);
}

TEST_F(EditCommandsTest, CutAndDeleteTakeTheObjectOffThePageWithoutUndoRecord) {
  TMImageObject* kept = AddPicture({0, 0, 40, 30}, 1);
  TMImageObject* cut = AddPicture({50, 0, 40, 30}, 2);
  TMImageObject* deleted = AddPicture({100, 0, 40, 30}, 3);
  const std::size_t history = page->Operations().size();

  form->SelectObject(cut);
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(ReadInteger(edits().CopiedObject(), "id"), cut->Id());
  EXPECT_EQ(form->CurrentSelected(), nullptr);
  const Json copied = edits().CopiedObject();

  form->SelectObject(deleted);
  Press(Qt::Key_Delete);
  EXPECT_EQ(edits().CopiedObject(), copied) << "delete leaves the copy alone";

  EXPECT_EQ(page->Objects(), std::vector<TMObject*>{kept});
  EXPECT_EQ(page->GetAnimationOrder(), std::vector<int>{kept->Id()});
  EXPECT_EQ(form->Animations().RowObjects(), std::vector<TMObject*>{kept});
  EXPECT_FALSE(cut->isVisible());
  EXPECT_FALSE(deleted->isVisible());
  const Json saved = page->GetLastRecord();
  ASSERT_EQ(saved["contents"].size(), 1U);
  EXPECT_EQ(ReadInteger(saved["contents"][0], "id"), kept->Id());
  EXPECT_EQ(page->Operations().size(), history);
  // Still owned by the page: it goes with it.
  EXPECT_EQ(cut->parent(), page);

  // Nothing selected: the keys do nothing and say nothing.
  Press(Qt::Key_Delete);
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(ObjectCount(), 1U);
  EXPECT_EQ(edits().CopiedObject(), copied);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(EditCommandsTest, ObjectKeysAreInertWhileATextIsEditedButUndoWorks) {
  TMImageObject* picture = AddPicture({10, 10, 40, 30});
  form->SelectObject(picture);
  Press(Qt::Key_C, Qt::ControlModifier);
  const Json copied = edits().CopiedObject();
  TMImageObject* other = AddPicture({60, 10, 40, 30});
  form->SelectObject(other);
  EditText();
  // A word is typed; the keys also reach the text, and at its end they leave it as it is.
  form->HtmlEditor()->moveCursor(QTextCursor::End);
  form->HtmlEditor()->insertPlainText(QStringLiteral("黑先"));

  struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  for (const Key key : {Key{Qt::Key_Delete, Qt::NoModifier}, Key{Qt::Key_C, Qt::ControlModifier},
                        Key{Qt::Key_X, Qt::ControlModifier}, Key{Qt::Key_V, Qt::ControlModifier}}) {
    Press(key.key, key.modifiers);
    EXPECT_EQ(ObjectCount(), 3U) << key.key;
    EXPECT_EQ(edits().CopiedObject(), copied) << key.key;
    EXPECT_TRUE(other->isVisible()) << key.key;
  }

  // Undo ends the edit (which records the text) and steps back from there.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(form->Fonts().Frame()->isHidden());
  EXPECT_EQ(page->OpIndex(), static_cast<int>(page->Operations().size()) - 2);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ObjectCount(), 2U) << "back before the text";
  Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ObjectCount(), 3U);
}

TEST_F(EditCommandsTest, ACutObjectsFileSurvivesASaveAndIsPastedAfterIt) {
  // Never recorded: only the copy names the picture's file once it is cut.
  TMImageObject* picture = AddPicture({10, 10, 40, 30}, 0, /*record=*/false);
  const std::string file = EditorContext::Instance().BufferFile(picture->FileName());
  form->SelectObject(picture);
  Press(Qt::Key_X, Qt::ControlModifier);

  form->Document().SaveToFile(folder.filePath(QStringLiteral("lesson.pts")).toStdString());
  EXPECT_TRUE(std::filesystem::exists(file));

  Press(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(ObjectCount(), 1U);
  const auto* pasted = dynamic_cast<const TMImageObject*>(page->Objects().front());
  ASSERT_NE(pasted, nullptr);
  EXPECT_FALSE(pasted->Picture().isNull());
  EXPECT_TRUE(page->ContainsRes(picture->FileName()));
}

TEST_F(EditCommandsTest, APictureOnTheClipboardIsPastedFirstAndTheClipboardEmptied) {
  TMImageObject* picture = AddPicture({10, 10, 40, 30});
  form->SelectObject(picture);
  Press(Qt::Key_C, Qt::ControlModifier);
  QImage shot(64, 48, QImage::Format_ARGB32);
  shot.fill(Qt::transparent);
  Clipboard().setImage(shot);
  const QString sharedName = QDir::temp().filePath(QStringLiteral("tmpcopybmp.jpg"));
  const bool sharedBefore = QFileInfo::exists(sharedName);
  const std::size_t history = page->Operations().size();

  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(ClipboardHasImage());
  ASSERT_EQ(ObjectCount(), 2U);
  const auto* inserted = dynamic_cast<const TMImageObject*>(page->Objects().back());
  ASSERT_NE(inserted, nullptr);
  EXPECT_TRUE(QString::fromStdString(inserted->FileName()).endsWith(QStringLiteral(".jpg")));
  EXPECT_EQ(inserted->Picture().size(), QSize(64, 48));
  const QColor corner = inserted->Picture().pixelColor(1, 1);
  EXPECT_GT(std::min({corner.red(), corner.green(), corner.blue()}), 240) << "transparent parts turn white";
  EXPECT_EQ(page->Operations().size(), history + 1) << "the inserted picture is recorded";
  EXPECT_EQ(QFileInfo::exists(sharedName), sharedBefore) << "no fixed name in the shared temp folder";

  Press(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(ObjectCount(), 3U);
  EXPECT_EQ(dynamic_cast<const TMImageObject*>(page->Objects().back())->FileName(), picture->FileName());
}

TEST_F(EditCommandsTest, AnOversizedClipboardPictureIsRefusedAndTheClipboardEmptied) {
  // Noise compresses badly: well over 2 MB as a JPEG.
  QImage noise(2400, 2400, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < noise.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
    for (int x = 0; x < noise.width(); ++x) line[x] = random.generate() | 0xFF000000U;
  }
  Clipboard().setImage(noise);

  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ObjectCount(), 0U);
  EXPECT_FALSE(ClipboardHasImage());
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(kPictureTooLarge));
}

TEST_F(EditCommandsTest, KeysReachTheirWidgetAndRunOnceInThisWindowOnly) {
  TMImageObject* picture = AddPicture({10, 10, 40, 30});
  form->SelectObject(picture);
  Press(Qt::Key_C, Qt::ControlModifier);

  auto* field = new QLineEdit(form->Background());
  field->show();
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("abc"));
  QTest::keyClick(field, Qt::Key_Left);
  QTest::keyClick(field, Qt::Key_Delete);
  EXPECT_EQ(field->text(), QStringLiteral("ab"));
  EXPECT_EQ(ObjectCount(), 0U) << "Delete also took the selected object";

  // The design surface ignores Ctrl+V; it travels up through its parents and pastes once.
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ObjectCount(), 1U);

  QLineEdit elsewhere;  // a window of its own
  elsewhere.show();
  QTest::keyClick(&elsewhere, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ObjectCount(), 1U);
}

TEST_F(EditCommandsTest, ObjectMenuChangesTheStackingKeepingTheBackgroundLowest) {
  const QString background = folder.filePath(QStringLiteral("background.png"));
  QImage wood(100, 75, QImage::Format_RGB32);
  wood.fill(Qt::yellow);
  ASSERT_TRUE(wood.save(background));
  page->SetBackground(background.toStdString());
  TMImageObject* a = AddPicture({0, 0, 40, 30});
  TMImageObject* b = AddPicture({200, 0, 40, 30});
  TMImageObject* c = AddPicture({400, 0, 40, 30});
  const std::size_t history = page->Operations().size();

  RightClickAt(b->Bounds().center());
  EXPECT_TRUE(edits().ObjectMenu()->isVisible());
  EXPECT_EQ(edits().CurrentPop(), b);
  edits().ObjectMenu()->hide();

  const auto stacking = [&] {
    std::vector<QGraphicsItem*> items;
    for (QGraphicsItem* item : page->childItems())
      if (item->isVisible()) items.push_back(item);
    return items;
  };
  const auto choose = [&](TMObject* object, const QString& text) {
    edits().SSRightProc(object);
    EXPECT_TRUE(edits().ObjectMenu()->isVisible());
    EXPECT_EQ(edits().CurrentPop(), object);
    ActionNamed(edits().ObjectMenu(), text)->trigger();
    edits().ObjectMenu()->hide();
  };

  choose(a, QStringLiteral("置于最上层(&F)"));
  EXPECT_EQ(page->Objects(), (std::vector<TMObject*>{b, c, a}));
  choose(c, QStringLiteral("置于最下层(&B)"));
  EXPECT_EQ(stacking(), (std::vector<QGraphicsItem*>{page->Image(), c, b, a}));
  EXPECT_EQ(page->Operations().size(), history);

  // The order is what the page saves.
  const Json saved = page->GetLastRecord();
  EXPECT_EQ(ReadInteger(saved["contents"][0], "id"), c->Id());
  EXPECT_EQ(ReadInteger(saved["contents"][2], "id"), a->Id());
}

TEST_F(EditCommandsTest, ObjectMenuCopiesCutsAndDeletesThePoppedObject) {
  TMImageObject* copied = AddPicture({0, 0, 40, 30}, 1);
  TMImageObject* cut = AddPicture({100, 0, 40, 30}, 2);
  TMImageObject* deleted = AddPicture({200, 0, 40, 30}, 3);
  TMTextObject* text = EditText();  // the menu's commands do not wait for the text

  const auto choose = [&](TMObject* object, const QString& text) {
    edits().SSRightProc(object);
    ActionNamed(edits().ObjectMenu(), text)->trigger();
    edits().ObjectMenu()->hide();
  };
  choose(copied, QStringLiteral("复制(&C)"));
  EXPECT_EQ(ReadInteger(edits().CopiedObject(), "id"), copied->Id());
  choose(cut, QStringLiteral("剪切(&T)"));
  EXPECT_EQ(ReadInteger(edits().CopiedObject(), "id"), cut->Id());
  EXPECT_EQ(edits().CurrentPop(), nullptr);
  choose(deleted, QStringLiteral("删除(&D)"));
  EXPECT_EQ(ReadInteger(edits().CopiedObject(), "id"), cut->Id());
  EXPECT_EQ(edits().CurrentPop(), nullptr);

  EXPECT_EQ(page->Objects(), (std::vector<TMObject*>{copied, text}));
  EXPECT_EQ(page->GetAnimationOrder(), std::vector<int>{copied->Id()});
}

TEST_F(EditCommandsTest, PageMenuOpensOnlyWithSomethingToPaste) {
  RightClickAt({500, 300});
  EXPECT_FALSE(edits().PageMenu()->isVisible()) << "empty clipboard, no copy";

  Clipboard().setImage(QImage(8, 8, QImage::Format_RGB32));
  RightClickAt({500, 300});
  EXPECT_TRUE(edits().PageMenu()->isVisible()) << "a picture on the clipboard";
  edits().PageMenu()->hide();
  Clipboard().clear();

  TMImageObject* picture = AddPicture({10, 10, 40, 30}, 2);
  edits().SSRightProc(picture);
  ActionNamed(edits().ObjectMenu(), QStringLiteral("复制(&C)"))->trigger();
  edits().ObjectMenu()->hide();

  // The menu does not hold the page up: the paste lands where the menu was opened.
  RightClickAt({500, 300});
  ASSERT_TRUE(edits().PageMenu()->isVisible());
  ActionNamed(edits().PageMenu(), QStringLiteral("粘贴(&V)"))->trigger();
  edits().PageMenu()->hide();

  ASSERT_EQ(ObjectCount(), 2U);
  const TMObject* pasted = page->Objects().back();
  EXPECT_EQ(pasted->Bounds(), QRectF(480, 285, 40, 30));
  EXPECT_NE(pasted->Id(), picture->Id());
  EXPECT_FALSE(pasted->HandleDraw());
  EXPECT_TRUE(page->HasAnimation(pasted->Id()));
}

}  // namespace qz::editor::testing
