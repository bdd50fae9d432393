// The editor window as a whole: ids, opening and saving with the ".pts" rule and the toast, the
// close question, upload-mode closing, the tool bar and first-show layouts, hints, presentations.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGraphicsEffect>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <optional>

#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/testing/message_box_driver.h"

#include "editor/core/editor_context.h"
#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/page_list.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/shape_library.h"
#include "editor/objects/mobject.h"
#include "editor/objects/path_object.h"
#include "editor/objects/text_object.h"
#include "editor/notes/svg_package_controller.h"
#include "editor/viewer/view_form.h"
#include "editor/waiting/waiting_overlay.h"

namespace qz::editor::testing {

namespace {

// Writes a handout with the given number of objects on each page, the document at 1000 x 750
// and every object at (100, 60) sized 200 x 150.
void WriteHandout(const QString& file, const QString& workFolder, const std::vector<int>& objectsPerPage) {
  QGraphicsScene scene;
  TLumora document(scene.addRect(0, 0, 1000, 750));
  document.ClearBuffer(workFolder.toStdString());
  document.Width = 1000;
  document.Height = 750;
  for (std::size_t i = 0; i < objectsPerPage.size(); ++i) {
    document.MakeAPage();
    document.ActivePage(static_cast<int>(i));
    for (int k = 0; k < objectsPerPage[i]; ++k) document.AddPath()->SetBounds({100, 60, 200, 150});
  }
  document.SaveToFile(file.toStdString());
}

// The number of objects on each page of a handout file, read back by a document of its own;
// empty when the file is missing.
std::vector<int> ObjectsPerPage(const QString& file, const QString& workFolder) {
  QGraphicsScene scene;
  TLumora document(scene.addRect(0, 0, 1000, 750));
  document.ClearBuffer(workFolder.toStdString());
  std::vector<int> counts;
  if (!document.LoadFromFile(file.toStdString())) return counts;
  for (int i = 0; i < document.PageCount(); ++i) counts.push_back(static_cast<int>(document.GetPage(i)->Objects().size()));
  return counts;
}

}  // namespace

class MainFormWindowTest : public MainFormTest {
 protected:
  [[nodiscard]] QString Path(const QString& name) const { return folder.filePath(name); }
  // A fresh folder for a document reading a file back.
  QString CheckFolder() { return Path(QStringLiteral("check%1").arg(++checks_)); }
  // A text object on the current page, added as an edit (with its undo record).
  TMObject* AddObject() {
    TMObject* object = form->Document().AddText();
    object->SetId(form->GetId());
    return object;
  }
  // A fresh window over the same folders (the old one goes first: the hooks are process-wide).
  void Reopen() {
    form.reset();
    form = std::make_unique<TMainForm>(TMainForm::Folders{folder.path(), folder.path() + "/shapes", {}});
  }
  [[nodiscard]] bool ToastShown() const { return form->HintBubble()->isVisible() && form->HintTimer().isActive(); }

 private:
  int checks_ = 0;
};

// Every new object gets an id no object of any page holds: one more than the largest in use.
TEST_F(MainFormWindowTest, NewObjectsGetFreshIdsAcrossPages) {
  EXPECT_EQ(form->Document().PageCount(), 1);
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(0));
  TMObject* first = AddObject();
  EXPECT_EQ(first->Id(), 1);
  TMObject* second = AddObject();
  form->Document().ActivePage(-1);
  form->Document().CurPage = form->Document().MakeAPage();
  TMObject* third = AddObject();
  EXPECT_EQ(std::vector<int>({first->Id(), second->Id(), third->Id()}), std::vector<int>({1, 2, 3}));
  delete second;
  EXPECT_EQ(form->GetId(), 4);  // the third, on another page, still holds 3
  delete third;
  EXPECT_EQ(form->GetId(), 2);
  delete first;
  EXPECT_EQ(form->GetId(), 1);
}

// Save on a new document asks for a file; a cancelled dialog writes nothing and shows nothing.
// Save As makes the extension exactly ".pts" and remembers the file; no toast.
TEST_F(MainFormWindowTest, SavingAsksForAFileAndEndsInPts) {
  AddObject();
  form->Save();
  EXPECT_EQ(files.saveFilters, std::vector<QString>{"*.pts|*.pts"});
  EXPECT_FALSE(ToastShown());
  EXPECT_TRUE(QDir(folder.path()).entryList({"*.pts", "*.PTS"}, QDir::Files).isEmpty());
  EXPECT_TRUE(form->LastSaveFileName().isEmpty());

  QDir().mkpath(Path("v1.2"));
  struct Case {
    QString chosen;
    QString written;
  };
  const Case cases[] = {
      {Path("upper.PTS"), Path("upper.pts")},         {Path("plain"), Path("plain.pts")},
      {Path("other.txt"), Path("other.pts")},         {Path("same.pts"), Path("same.pts")},
      {Path("v1.2/lesson"), Path("v1.2/lesson.pts")}, {Path("two.tar.Pts"), Path("two.tar.pts")},
  };
  for (const Case& c : cases) {
    files.answers = {c.chosen};
    form->btn_saveAs->click();
    EXPECT_EQ(form->LastSaveFileName(), c.written) << c.chosen.toStdString();
    EXPECT_EQ(ObjectsPerPage(c.written, CheckFolder()), std::vector<int>{1}) << c.chosen.toStdString();
    if (c.chosen != c.written) {
      EXPECT_FALSE(QFileInfo::exists(c.chosen)) << c.chosen.toStdString();
    }
    EXPECT_FALSE(ToastShown());
  }
  // A file that cannot be written is reported and not remembered.
  files.answers = {Path("no such folder/x.pts")};
  form->SaveAs();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(kSaveFailed));
  EXPECT_EQ(form->LastSaveFileName(), Path("two.tar.pts"));
}

// After Open, Save writes back to the opened file without a dialog and the toast names it; the
// toast fades out in steps of 0.05 every 100 ms.
TEST_F(MainFormWindowTest, SaveAfterOpenWritesBackAndToastsThePath) {
  const QString file = Path("lesson.pts");
  WriteHandout(file, Path("make"), {1, 0});
  files.answers = {file};
  form->btn_Open->click();
  EXPECT_EQ(files.openFilters, std::vector<QString>{"*.pts|*.pts"});
  ASSERT_EQ(form->Document().PageCount(), 2);
  EXPECT_EQ(form->LastSaveFileName(), file);
  form->Document().ActivePage(1);
  AddObject();
  // The pointer rests on the page, away from the buttons whose hover hints share the bubble.
  QCursor::setPos(form->screen()->geometry().bottomRight());
  form->show();
  form->Save();
  EXPECT_TRUE(files.saveFilters.empty());
  EXPECT_EQ(ObjectsPerPage(file, CheckFolder()), std::vector<int>({1, 1}));
  ASSERT_TRUE(ToastShown());
  EXPECT_EQ(form->HintBubble()->text(), "已保存至" + file);
  EXPECT_EQ(form->HintTimer().interval(), 100);
  EXPECT_EQ(form->HintOpacity(), 1.0);
  QTest::qWait(550);
  EXPECT_LT(form->HintOpacity(), 1.0);
  EXPECT_GT(form->HintOpacity(), 0.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->HintBubble()->isVisible(); }, 5000));
  EXPECT_FALSE(form->HintTimer().isActive());
  EXPECT_EQ(form->HintOpacity(), 1.0);  // ready for the next bubble
}

// Saving a new document asks once; the file chosen is the document's file from then on.
TEST_F(MainFormWindowTest, SaveRemembersTheFileItAskedFor) {
  AddObject();
  files.answers = {Path("kept.PTS")};
  form->Save();
  EXPECT_EQ(form->LastSaveFileName(), Path("kept.pts"));
  AddObject();
  form->Save();
  EXPECT_EQ(files.saveFilters.size(), 1u);
  EXPECT_EQ(ObjectsPerPage(Path("kept.pts"), CheckFolder()), std::vector<int>{2});
}

// The Save button runs Save As while the document has no file (no toast) and then writes back
// to that file with the toast.
TEST_F(MainFormWindowTest, TheSaveButtonSavesAsFirstThenWritesBack) {
  form->show();
  AddObject();
  files.answers = {Path("first")};
  form->btn_Save->click();
  EXPECT_EQ(form->LastSaveFileName(), Path("first.pts"));
  EXPECT_FALSE(ToastShown());
  AddObject();
  form->btn_Save->click();
  EXPECT_EQ(files.saveFilters.size(), 1u);
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(form->HintBubble()->text(), "已保存至" + Path("first.pts"));
  EXPECT_EQ(ObjectsPerPage(Path("first.pts"), CheckFolder()), std::vector<int>{2});
}

// Loading and the shape packages report through the window: one waiting overlay covers it with
// the text and the hints that follow, then leaves it; a package error is a message.
TEST_F(MainFormWindowTest, LoadingAndPackageErrorsReportThroughTheWindow) {
  form->show();
  TLumora& document = form->Document();
  document.ShowLoading(QStringLiteral("加载中10%"));
  TWaitingFrameF& overlay = TMainForm::WaitingOverlay();
  EXPECT_TRUE(overlay.isVisible());
  EXPECT_EQ(overlay.parentWidget(), form.get());
  EXPECT_EQ(overlay.Hint(), "加载中10%");
  document.ShowHint(QStringLiteral("加载中80%"));
  EXPECT_EQ(overlay.Hint(), "加载中80%");
  document.HideLoading();
  EXPECT_FALSE(overlay.isVisible());
  EXPECT_EQ(overlay.parentWidget(), nullptr);
  form->SvgPackages().ShowWaitingProc(QStringLiteral("正在获取列表"));
  EXPECT_EQ(&TMainForm::WaitingOverlay(), &overlay);
  EXPECT_TRUE(overlay.isVisible());
  form->SvgPackages().HideWatingProc();
  EXPECT_FALSE(overlay.isVisible());
  form->SvgPackages().OnError(QStringLiteral("网络错误，请重新试下"));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "网络错误，请重新试下");
}

// Open with a cancelled dialog or a missing file changes nothing; a file that is no handout is
// reported and leaves the document and its unsaved work as they were. ClearAll starts anew.
TEST_F(MainFormWindowTest, OpeningOnlyReplacesTheDocumentWithAHandout) {
  const QString broken = Path("broken.pts");
  QFile out(broken);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("PK not an archive");
  out.close();
  AddObject();
  for (const QString& chosen : {QString(), Path("missing.pts"), broken}) {
    files.answers = {chosen};
    form->Open();
    EXPECT_EQ(form->Document().PageCount(), 1);
    EXPECT_EQ(form->CurrentPage()->Objects().size(), 1u);
    EXPECT_TRUE(form->LastSaveFileName().isEmpty());
  }
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(kNotAHandout));

  const QString file = Path("two.pts");
  WriteHandout(file, Path("make"), {2, 1});
  form->LoadFromFile(file);
  EXPECT_EQ(form->CurrentPage(), form->Document().GetPage(0));
  EXPECT_EQ(form->CurrentPage()->Objects().size(), 2u);
  form->ClearAll();
  EXPECT_EQ(form->Document().PageCount(), 1);
  EXPECT_TRUE(form->CurrentPage()->Objects().empty());
  EXPECT_TRUE(form->LastSaveFileName().isEmpty());
  EXPECT_EQ(form->GetId(), 1);
}

// The close question: asked only when something changed and some page (not only the first)
// holds something. No closes without saving; Yes saves through Save As; a cancelled Save As, or
// the question dismissed, keeps the window open with its changes.
TEST_F(MainFormWindowTest, ClosingAsksToSaveOnlyWhatCouldBeLost) {
  const QString unchanged = Path("unchanged.pts");
  const QString secondPage = Path("second.pts");
  WriteHandout(unchanged, Path("make1"), {1});
  WriteHandout(secondPage, Path("make2"), {0, 0});
  enum class Prepare { kNothing, kNewEmpty, kObjectOnSecondPage, kFlagOnly };
  struct Case {
    const char* name;
    Prepare prepare;
    decltype(ScriptedDialogs::answers) answers;  // to the question
    std::deque<QString> saveAs;    // the Save As dialog
    bool asked;
    bool closed;
    QString written;
  };
  const Case cases[] = {
      {"unchanged", Prepare::kNothing, {}, {}, false, true, {}},
      {"new and empty", Prepare::kNewEmpty, {}, {}, false, true, {}},
      {"second page, no", Prepare::kObjectOnSecondPage, {false}, {}, true, true, {}},
      {"second page, yes", Prepare::kObjectOnSecondPage, {true}, {Path("kept")}, true, true, Path("kept.pts")},
      {"second page, cancelled", Prepare::kObjectOnSecondPage, {true}, {QString()}, true, false, {}},
      {"second page, dismissed", Prepare::kObjectOnSecondPage, {std::nullopt}, {}, true, false, {}},
      {"flag only, dismissed", Prepare::kFlagOnly, {std::nullopt}, {}, true, false, {}},
      {"flag only, cancelled", Prepare::kFlagOnly, {true}, {QString()}, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    switch (c.prepare) {
      case Prepare::kNothing: form->LoadFromFile(unchanged); break;
      case Prepare::kNewEmpty: break;
      case Prepare::kObjectOnSecondPage:
        form->LoadFromFile(secondPage);
        form->Document().ActivePage(1);
        AddObject();
        break;
      case Prepare::kFlagOnly:
        form->LoadFromFile(unchanged);
        form->MarkChanged();
        break;
    }
    form->show();
    dialogs.shown.clear();
    dialogs.answers = c.answers;
    files.answers = c.saveAs;
    const bool closed = form->close();
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(form->isVisible(), !c.closed);
    ASSERT_EQ(dialogs.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(dialogs.shown[0].text, "检测到文档变化，是否保存到本地？");
      EXPECT_TRUE(dialogs.shown[0].question);
    }
    if (!c.written.isEmpty()) {
      EXPECT_EQ(ObjectsPerPage(c.written, CheckFolder()), std::vector<int>({0, 1}));
    }
    if (!c.closed) {
      // Still changed: the next close asks again.
      dialogs.answers = {false};
      EXPECT_TRUE(form->close());
      EXPECT_EQ(dialogs.shown.size(), 2u);
    }
  }
}

// The close question on screen offers Yes and No. Escape and the question's close button (as the
// window system sends it) leave the window open with its changes, and the next close asks again;
// No closes without saving; Yes saves through Save As, then closes.
TEST_F(MainFormWindowTest, TheCloseQuestionOnScreenIsDismissedByEscapeAndItsCloseButton) {
  DialogService::Install(nullptr);  // the message boxes themselves
  const QString handout = Path("lesson.pts");
  WriteHandout(handout, Path("make"), {1});
  enum class Answer { kEscape, kCloseButton, kNo, kYes };
  struct Case {
    const char* name;
    Answer answer;
    bool closed;
    std::vector<int> written;  // objects per page of the file Save As wrote
  };
  const Case cases[] = {
      {"escape", Answer::kEscape, false, {}},
      {"close button", Answer::kCloseButton, false, {}},
      {"no", Answer::kNo, true, {}},
      {"yes", Answer::kYes, true, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    form->LoadFromFile(handout);
    AddObject();
    ShowWindow();
    const QString saved = Path(QStringLiteral("saved-%1").arg(static_cast<int>(c.answer)));
    files.answers = {saved};
    bool closed = true;
    const bool asked = WhileMessageBoxShows([&] { closed = form->close(); }, [&](QMessageBox& box) {
      EXPECT_EQ(box.text(), QString::fromUtf8(TMainForm::kCloseQuestion));
      EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
      switch (c.answer) {
        case Answer::kEscape: QTest::keyClick(box.windowHandle(), Qt::Key_Escape); break;
        case Answer::kCloseButton: {
          QCloseEvent close;
          QCoreApplication::sendEvent(box.windowHandle(), &close);
          break;
        }
        case Answer::kNo: QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton); break;
        case Answer::kYes: QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); break;
      }
    });
    ASSERT_TRUE(asked);
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(form->isVisible(), !c.closed);
    EXPECT_EQ(ObjectsPerPage(saved + ".pts", CheckFolder()), c.written);
    if (!c.closed) {
      EXPECT_EQ(form->CurrentPage()->Objects().size(), 2U);
      EXPECT_TRUE(WhileMessageBoxShows([&] { closed = form->close(); }, [](QMessageBox& box) {
        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
      }));
      EXPECT_TRUE(closed);
    }
  }
}

// In upload mode a changed document is written to "tmpuploadlumora.pts" in Documents and handed
// to OnCloseBack without a question; an unchanged one writes and calls nothing.
TEST_F(MainFormWindowTest, UploadModeClosingHandsTheDocumentBack) {
  const QString handout = Path("note.pts");
  WriteHandout(handout, Path("make"), {0});
  const QString upload = Path("tmpuploadlumora.pts");
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change);
    QFile::remove(upload);
    Reopen();
    form->CanUpload = true;
    form->LoadFromFile(handout);
    std::vector<QString> calls;
    form->OnCloseBack = [&calls](const QString& path) { calls.push_back(path); };
    if (change) AddObject();
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(calls, change ? std::vector<QString>{upload} : std::vector<QString>{});
    EXPECT_EQ(ObjectsPerPage(upload, CheckFolder()), change ? std::vector<int>{1} : std::vector<int>{});
  }
}

// Each show places the top tool bar: without sharing Open, Save, Save As, Undo, Redo; while
// sharing Open and Save are hidden and Save As comes first.
TEST_F(MainFormWindowTest, SharingHidesOpenAndSave) {
  struct Case {
    bool share;
    std::vector<QToolButton*> shown;
    std::vector<QToolButton*> hidden;
  };
  const Case cases[] = {
      {true, {form->btn_saveAs, form->btn_Undo, form->btn_Redo}, {form->btn_Open, form->btn_Save}},
      {false, {form->btn_Open, form->btn_Save, form->btn_saveAs, form->btn_Undo, form->btn_Redo}, {}},
      {true, {form->btn_saveAs, form->btn_Undo, form->btn_Redo}, {form->btn_Open, form->btn_Save}},
  };
  const int lefts[] = {11, 62, 112, 162, 213};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    form->CanShare = c.share;
    form->show();
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_TRUE(c.shown[i]->isVisible()) << c.shown[i]->objectName().toStdString();
      EXPECT_EQ(c.shown[i]->x(), lefts[i]) << c.shown[i]->objectName().toStdString();
    }
    for (QToolButton* button : c.hidden) EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    form->hide();
  }
}

// The first show fits the window, its frame included, to the screen's available area (one three
// times as wide is narrowed to it) and makes the design surface the largest 4:3 area the centre
// holds, at x = 10, with the page area and the document's size equal to it, so page coordinates
// are surface pixels; the surface stays whole in view. A handout named for the first show opens
// then, scaled from its own design size. Later shows keep the layout.
TEST_F(MainFormWindowTest, FirstShowLaysOutAFourThreeSurface) {
  const QString handout = Path("start.pts");
  WriteHandout(handout, Path("make"), {1});
  const QRect area = form->screen()->availableGeometry();
  struct Case {
    QSize size;  // the window's before the first show; the work area when invalid
    QString file;
  };
  const Case cases[] = {{QSize(), {}}, {QSize(area.width() * 3, area.height()), handout}, {QSize(), handout}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.width());
    Reopen();
    if (c.size.isValid()) form->resize(c.size);
    form->FPPSPATH = c.file;
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() == area; }))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    QTest::qWait(20);  // the layout follows the new width
    QGraphicsView* surface = form->DesignView();
    const QSize centre = form->CenterBackground()->size();
    const QRect design = surface->geometry();
    EXPECT_EQ(design.x(), 10);
    if (design.height() == centre.height()) {
      EXPECT_EQ(design.width(), design.height() * 4 / 3);
      EXPECT_LE(design.width(), centre.width() - 10);
    } else {
      EXPECT_EQ(design.width(), centre.width() - 10);
      EXPECT_EQ(design.height(), design.width() * 3 / 4);
    }
    EXPECT_EQ(form->PageArea()->rect(), QRectF(QPointF(0, 0), design.size()));
    const QWidget* scrolled = surface->parentWidget()->parentWidget();  // the scroll box's view
    EXPECT_GE(scrolled->width(), design.right() + 1);
    EXPECT_GE(scrolled->height(), design.bottom() + 1);
    EXPECT_TRUE(form->FPPSPATH.isEmpty());
    EXPECT_EQ(form->LastSaveFileName(), c.file);
    if (c.file.isEmpty()) {
      EXPECT_EQ(form->Document().Width, static_cast<float>(design.width()));
      EXPECT_EQ(form->Document().Height, static_cast<float>(design.height()));
    } else {
      ASSERT_EQ(form->CurrentPage()->Objects().size(), 1u);
      const TMObject* object = form->CurrentPage()->Objects()[0];
      const double factor = design.width() / 1000.0;
      EXPECT_NEAR(object->Bounds().x(), 100 * factor, 0.01);
      EXPECT_NEAR(object->Bounds().width(), 200 * factor, 0.01);
      EXPECT_EQ(surface->mapFromScene(object->Bounds().topLeft()), object->Bounds().topLeft().toPoint());
      // For a look at the window: QZ_EDITOR_PNG_DIR receives it as first shown with a handout.
      if (const QString pictures = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !pictures.isEmpty()) {
        form->ShowHint(QStringLiteral("Ctrl + O"), form->btn_Open, 0);
        form->grab().save(QDir(pictures).filePath(QStringLiteral("main_form_%1.png").arg(c.size.width())));
        form->HideHint();
      }
    }

    form->hide();
    form->show();
    QTest::qWait(50);
    EXPECT_EQ(surface->geometry(), design);
    EXPECT_EQ(form->frameGeometry(), area);
  }
}

// The tool bar buttons show their shortcut on mouse enter below right of the button and hide it
// on leave (Save As, which has none, its name); mode 1 puts the bubble above left. The bubble is the text's width plus 10.
TEST_F(MainFormWindowTest, HoverHintsNameTheShortcuts) {
  form->show();
  const std::pair<QToolButton*, const char*> cases[] = {
      {form->btn_Open, "Ctrl + O"}, {form->btn_Save, "Ctrl + S"},         {form->btn_saveAs, "另存为"},
      {form->btn_Undo, "Ctrl + Z"}, {form->btn_Redo, "Ctrl + Shift + Z"}, {form->btn_ShowAllPage, "F5"},
  };
  QLabel* bubble = form->HintBubble();
  for (const auto& [button, text] : cases) {
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    ASSERT_TRUE(bubble->isVisible()) << text;
    EXPECT_EQ(bubble->text(), text);
    EXPECT_EQ(bubble->width(), bubble->fontMetrics().horizontalAdvance(text) + 10);
    EXPECT_EQ(bubble->mapTo(form.get(), QPoint(0, 0)), button->mapTo(form.get(), button->rect().bottomRight()) + QPoint(1, 1));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_FALSE(bubble->isVisible()) << text;
  }
  form->ShowHint("上移", form->btn_NewPage, 1);
  EXPECT_EQ(bubble->geometry().bottomRight() + QPoint(1, 1), form->btn_NewPage->mapTo(form.get(), QPoint(0, 0)));
}

// The presentations save the whole document or the current page to "tmplumora" in Documents
// and show it in one viewer, which unpacks into a folder of its own.
TEST_F(MainFormWindowTest, PresentationsShowTheDocumentOrThePage) {
  const QString handout = Path("three.pts");
  WriteHandout(handout, Path("make"), {1, 3, 2});
  form->LoadFromFile(handout);
  form->Pages().SelectPage(1);
  form->btn_ShowAllPage->click();
  TViewForm* viewer = form->Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->Maker().PageCount(), 3);
  EXPECT_EQ(ObjectsPerPage(Path("tmplumora"), CheckFolder()), std::vector<int>({1, 3, 2}));
  EXPECT_NE(viewer->Maker().WorkingFolder(), form->Document().WorkingFolder());
  viewer->close();
  form->btn_ShowThisPage->click();
  EXPECT_EQ(form->Viewer(), viewer);
  EXPECT_EQ(viewer->Maker().PageCount(), 1);
  EXPECT_EQ(viewer->Maker().GetPage(0)->Objects().size(), 3u);
  viewer->close();
  // The editor's document is untouched and its objects still work in its folder, in design mode.
  EXPECT_EQ(EditorContext::Instance().BufferPath, form->Document().WorkingFolder());
  EXPECT_TRUE(EditorContext::Instance().IsDesignMode);
  EXPECT_EQ(form->Document().PageCount(), 3);
  EXPECT_EQ(form->LastSaveFileName(), handout);
}

// One shadow follows the panel shown last.
TEST_F(MainFormWindowTest, TheShadowMovesToTheLastShownPanel) {
  PanelFrame* animations = form->Animations().Frame();
  PanelFrame* shapes = form->Shapes().Frame();
  form->ShowPanel(animations);
  auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(animations->graphicsEffect());
  ASSERT_NE(shadow, nullptr);
  form->ShowPanel(shapes);
  EXPECT_EQ(shapes->graphicsEffect(), shadow);
  EXPECT_EQ(animations->graphicsEffect(), nullptr);
  EXPECT_TRUE(animations->isVisibleTo(form.get()));
  form->ClosePanel(shapes);
  EXPECT_FALSE(shapes->isVisibleTo(form.get()));
}

}  // namespace qz::editor::testing
