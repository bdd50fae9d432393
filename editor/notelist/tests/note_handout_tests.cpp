// The note list with the real document windows: a note written and edited in the editor window
// is uploaded, and what the service stores opens again as the same handout; the viewer
// shows a note in a folder of its own while another is being edited.
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include "boardview/picture_set.h"
#include "editor/docwindows/document_windows.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/page_list.h"
#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/notelist/note_form.h"
#include "editor/notelist/tests/notelist_fixture.h"
#include "editor/objects/path_object.h"
#include "editor/testing/double_click.h"
#include "editor/viewer/board_show_frame.h"
#include "editor/viewer/skin_button.h"
#include "editor/viewer/view_form.h"
#include "editor/web/http_controller.h"

namespace qz::notelist::test {
namespace {

using notes::test::WaitFor;

// How long a window may take to show or become active on a busy machine.
constexpr int kWindowWaitMs = 120000;

std::string DocumentJson(const editor::TLumora& document) {
  editor::Json object = editor::Json::object();
  document.SaveToJson(object);
  return object.dump();
}

class NoteHandoutTest : public NoteFrameTest {
 protected:
  void SetUp() override { documents_host_ = &windows_; }

  // The bytes the service stores for a note.
  QByteArray Stored(const QString& id) {
    QByteArray stored;
    web::GlobalHttpController().GetFile(
        service_->BaseUrl() + "/notes/" + id + "?sessionid=" + frame_->Client().SessionId(),
        [&](const QByteArray& bytes) { stored = bytes; }, {});
    EXPECT_TRUE(WaitFor([&] { return !stored.isEmpty(); }));
    return stored;
  }

  [[nodiscard]] QString Folder(const char* name) const { return QDir(documents_.path()).filePath(name) + "/"; }

  // The pages of a handout file as the document reads it; -1 when it does not open.
  int PageCount(const QString& file) {
    QGraphicsScene scene;
    auto* area = scene.addRect(0, 0, 800, 600);
    editor::TLumora document(area);
    document.ClearBuffer(QDir(documents_.path()).filePath("count").toStdString());
    return document.LoadFromFile(file.toStdString()) ? document.PageCount() : -1;
  }
  int StoredPageCount(const QString& id) {
    const QString copy = QDir(documents_.path()).filePath("stored_" + id + ".pts");
    WriteAll(copy, Stored(id));
    return PageCount(copy);
  }

  // The title and detail a handout file holds.
  std::pair<QString, QString> TextsOf(const QString& file) {
    QGraphicsScene scene;
    auto* area = scene.addRect(0, 0, 800, 600);
    editor::TLumora document(area);
    document.ClearBuffer(QDir(documents_.path()).filePath("texts").toStdString());
    EXPECT_TRUE(document.LoadFromFile(file.toStdString())) << file.toStdString();
    return {document.Title, document.Detail};
  }

  // The teacher puts a board of three moves on the editor's current page.
  static void AddBoard(editor::TMainForm& window) {
    SetPicturePackageFolder(QZ_RESOURCES_DIR);
    editor::TMBoardObject* board = window.Document().AddBoard();
    ASSERT_NE(board, nullptr);
    board->SetId(window.GetId());  // as the window's own insertion does
    // Within the page, whatever size the window gave it.
    const qreal side = window.Document().Height / 2;
    board->SetBounds({window.Document().Width / 4, window.Document().Height / 4, side, side});
    board->BeginEdit();
    for (std::string click : {"STEP DD", "STEP PP", "STEP DP"}) board->OnBoardCommand(click);
    board->EndEdit();
  }

  // A new note written through the new-note panel: a board on its page, uploaded; its id.
  QString WriteNoteWithBoard(const QString& title, const QString& detail) {
    Click("SkinFMXButton1");
    frame_->findChild<QLineEdit*>("edt_Title")->setText(title);
    frame_->findChild<QPlainTextEdit*>("mmo_Detail")->setPlainText(detail);
    Click("btn_OkNew");
    if (!windows_.EditorVisible()) return {};
    AddBoard(*windows_.Editor());
    dialogs_.answers.push_back(true);
    if (!ShowsList([&] { windows_.CloseEditor(); })) return {};
    NoteCard* card = CardTitled(title);
    return card == nullptr ? QString() : QString::number(card->Note().Id);
  }

  // Opens a note in the editor window from its card.
  bool Edit(const QString& title) {
    Press(title, "btn_Edit");
    return WaitFor([&] { return windows_.EditorVisible() && windows_.Editor()->windowTitle().endsWith(title); });
  }

  // A note of the teacher's, uploaded with a board on its page, then opened again from its card
  // and given a second page with a board; its id and the document as edited.
  std::pair<QString, std::string> NoteEditedWithASecondPage(const QString& title, const QString& detail) {
    const QString id = WriteNoteWithBoard(title, detail);
    if (id.isEmpty() || !Edit(title)) return {};
    editor::TMainForm& window = *windows_.Editor();
    window.Pages().AddPage();
    AddBoard(window);
    return {id, DocumentJson(window.Document())};
  }

  // For a look: QZ_EDITOR_PNG_DIR receives the editor window showing the note's second page.
  void SaveSecondPageForALook(const char* name) {
    const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR");
    if (folder.isEmpty()) return;
    windows_.Editor()->Pages().SelectPage(1);
    windows_.Editor()->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
  }

  docwindows::DocumentWindows windows_{false, documents_.path(), QDir(documents_.path()).filePath("shapes")};
};

// Every viewer window of the process that is showing.
std::vector<editor::TViewForm*> ShownViewers() {
  std::vector<editor::TViewForm*> shown;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* viewer = qobject_cast<editor::TViewForm*>(window); viewer != nullptr && viewer->isVisible()) {
      shown.push_back(viewer);
    }
  }
  return shown;
}

// A double click on the first object of the viewer's page, as the window system delivers it.
void DoubleClickFirstObject(editor::TViewForm& viewer) {
  const editor::TMObject* object = viewer.Maker().GetPage(0)->Objects().at(0);
  QWidget* viewport = viewer.View().viewport();
  editor::testing::DoubleClick(viewport, viewer.View().mapFromScene(object->sceneBoundingRect().center()));
}

TEST_F(NoteHandoutTest, ANoteEditedInTheEditorWindowIsStoredAsThatHandout) {
  ASSERT_TRUE(StartLoggedIn());
  frame_->ShowNewNotePanel();
  frame_->findChild<QLineEdit*>("edt_Title")->setText("棋形");
  frame_->findChild<QPlainTextEdit*>("mmo_Detail")->setPlainText("两页");
  frame_->ConfirmNewNote();
  editor::TMainForm* window = windows_.Editor();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "讲义工具-棋形");
  EXPECT_TRUE(window->CanUpload);
  EXPECT_FALSE(window->CanShare);  // a new note: Open and Save stay
  EXPECT_TRUE(window->btn_Open->isVisible());
  // A new note starts as one empty page.
  EXPECT_EQ(window->Document().PageCount(), 1);
  EXPECT_TRUE(window->CurrentPage()->Objects().empty());
  EXPECT_EQ(window->Document().WorkingFolder(), Folder("lrtmp").toStdString());
  EXPECT_FALSE(windows_.HasUnsavedChanges());

  // The teacher puts a board of three moves on the page and adds a page with a drawing on it.
  AddBoard(*window);
  editor::TLumora& document = window->Document();
  window->Pages().AddPage();
  editor::TMObject* path = document.AddPath();
  ASSERT_NE(path, nullptr);
  path->SetId(window->GetId());
  EXPECT_EQ(document.GetPageIndex(window->CurrentPage()), 1);
  EXPECT_TRUE(windows_.HasUnsavedChanges());
  const std::string edited = DocumentJson(document);

  dialogs_.answers = {true};
  ASSERT_TRUE(ShowsList([&] { windows_.CloseEditor(); }));
  NoteCard* card = CardTitled("棋形");
  ASSERT_NE(card, nullptr);
  const QString id = QString::number(card->Note().Id);
  EXPECT_EQ(frame_->Cache().LocalVersion(id), 1);

  // The service's bytes are a handout with both pages.
  const QString copy = QDir(documents_.path()).filePath("stored.pts");
  WriteAll(copy, Stored(id));
  {
    QGraphicsScene scene;
    auto* area = scene.addRect(0, 0, document.Width, document.Height);
    editor::TLumora reopened(area);
    reopened.ClearBuffer(QDir(documents_.path()).filePath("check").toStdString());
    ASSERT_TRUE(reopened.LoadFromFile(copy.toStdString()));
    EXPECT_EQ(reopened.PageCount(), 2);
    EXPECT_EQ(reopened.GetPage(0)->Objects().size(), 1u);
    EXPECT_EQ(reopened.GetPage(1)->Objects().size(), 1u);
    EXPECT_EQ(DocumentJson(reopened), edited);
  }

  // Opened for editing again it shows the stored pages, unchanged: closing asks nothing.
  Press("棋形", "btn_Edit");
  ASSERT_TRUE(WaitFor([&] { return windows_.EditorVisible(); }));
  EXPECT_EQ(window->Document().GetPageIndex(window->CurrentPage()), 0);
  EXPECT_EQ(window->Document().PageCount(), 2);
  EXPECT_TRUE(window->CanShare);  // a listed note: Save As only
  EXPECT_FALSE(window->btn_Open->isVisible());
  EXPECT_FALSE(window->btn_Save->isVisible());
  EXPECT_FALSE(windows_.HasUnsavedChanges());

  // Showing it in the viewer meanwhile unpacks into the viewer's folder only.
  const QStringList edited_files = QDir(Folder("lrtmp")).entryList(QDir::Files);
  Press("棋形", "btn_MyCallJY");
  ASSERT_TRUE(WaitFor([&] { return windows_.Viewer() != nullptr && windows_.Viewer()->isVisible(); }));
  EXPECT_EQ(windows_.Viewer()->Maker().WorkingFolder(), Folder("lrtmpshow").toStdString());
  EXPECT_EQ(windows_.Viewer()->Maker().PageCount(), 2);
  EXPECT_EQ(QDir(Folder("lrtmp")).entryList(QDir::Files), edited_files);
  EXPECT_EQ(window->Document().PageCount(), 2);
  // For a look at the viewer: QZ_EDITOR_PNG_DIR receives the note as shown, and the edit window.
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty()) {
    windows_.Viewer()->grab().save(QDir(folder).filePath("note_viewer.png"));
    window->grab().save(QDir(folder).filePath("note_edit_window.png"));
  }
  windows_.Viewer()->close();

  const size_t shown = dialogs_.shown.size();
  windows_.CloseEditor();
  QTest::qWait(3 * TNoteFrame::kUploadDelayMs);
  EXPECT_EQ(dialogs_.shown.size(), shown);
}

// Every handout uploaded from the note list holds its note's title and detail: a new note the
// panel's, whatever the editor showed before; an edited note the list's, after a rename too.
TEST_F(NoteHandoutTest, EveryUploadedHandoutHoldsItsNotesTitleAndDetail) {
  ASSERT_TRUE(StartLoggedIn());
  using Texts = std::pair<QString, QString>;
  const QString lesson = WriteNoteWithBoard("第四课 布局与练习", "布局的要点");
  ASSERT_FALSE(lesson.isEmpty());
  EXPECT_EQ(TextsOf(frame_->Cache().DocumentPath(lesson)), (Texts{"第四课 布局与练习", "布局的要点"}));

  // That note opened and closed unchanged, then a new note.
  ASSERT_TRUE(Edit("第四课 布局与练习"));
  windows_.CloseEditor();
  const QString fresh = WriteNoteWithBoard("NewNoteX", "另一课");
  ASSERT_FALSE(fresh.isEmpty());
  EXPECT_EQ(TextsOf(frame_->Cache().DocumentPath(fresh)), (Texts{"NewNoteX", "另一课"}));
  const QString stored = QDir(documents_.path()).filePath("stored.pts");
  WriteAll(stored, Stored(fresh));
  EXPECT_EQ(TextsOf(stored), (Texts{"NewNoteX", "另一课"}));

  // Renamed, then edited: the handout takes the new title and detail.
  Press("NewNoteX", "btn_ReName");
  frame_->findChild<QLineEdit*>("edt_ChangeName")->setText("第五课");
  frame_->findChild<QPlainTextEdit*>("mmo_ChangeDetail")->setPlainText("改过的简介");
  ASSERT_TRUE(ShowsList([&] { Click("btn_ChangeInfo"); }));
  ASSERT_TRUE(Edit("第五课"));
  windows_.Editor()->Pages().AddPage();
  dialogs_.answers = {true};
  ASSERT_TRUE(ShowsList([&] { windows_.CloseEditor(); }));
  EXPECT_EQ(TextsOf(frame_->Cache().DocumentPath(fresh)), (Texts{"第五课", "改过的简介"}));
}

// The process has one viewer: after the editor presented its note (F5) a double click on a board
// of a note shown from the list still opens the board frame.
TEST_F(NoteHandoutTest, ADoubleClickOnABoardOpensItsFrameAfterTheEditorPresented) {
  ASSERT_TRUE(StartLoggedIn());
  ASSERT_FALSE(WriteNoteWithBoard("甲", "").isEmpty());
  ASSERT_FALSE(WriteNoteWithBoard("乙", "").isEmpty());
  const auto show = [&](const QString& title) {
    Press(title, "btn_MyCallJY");
    return WaitFor([&] { return ShownViewers().size() == 1; }) &&
           QTest::qWaitForWindowExposed(ShownViewers()[0], kWindowWaitMs);
  };
  const auto board_frame_shown = [&] {
    editor::TViewForm* viewer = windows_.Viewer();
    return viewer != nullptr && viewer->BoardFrame() != nullptr && viewer->BoardFrame()->isVisible();
  };

  ASSERT_TRUE(show("甲"));
  editor::TViewForm* const viewer = windows_.Viewer();
  DoubleClickFirstObject(*windows_.Viewer());
  EXPECT_TRUE(board_frame_shown());
  QTest::keyClick(windows_.Viewer(), Qt::Key_Escape);
  EXPECT_TRUE(ShownViewers().empty());

  ASSERT_TRUE(Edit("甲"));
  QTest::keyClick(windows_.Editor(), Qt::Key_F5);
  ASSERT_TRUE(WaitFor([&] { return ShownViewers().size() == 1; }));
  EXPECT_EQ(ShownViewers()[0], viewer);
  QTest::keyClick(ShownViewers()[0], Qt::Key_Escape);
  windows_.CloseEditor();

  ASSERT_TRUE(show("乙"));
  EXPECT_FALSE(board_frame_shown());  // a newly shown note starts without it
  EXPECT_EQ(windows_.Viewer(), viewer);
  DoubleClickFirstObject(*viewer);
  EXPECT_TRUE(board_frame_shown());
  viewer->close();
}

// The service stops while the teacher edits a note in the editor window: the edit outlives the
// failed upload and the window's close, opens again with the note, and reaches the service once
// it is back and the teacher agrees, without another change.
TEST_F(NoteHandoutTest, AnEditOutlivesAFailedUploadAndReachesTheServiceLater) {
  ASSERT_TRUE(StartLoggedIn());
  const auto [id, edited] = NoteEditedWithASecondPage("第二课", "吃子");
  ASSERT_FALSE(id.isEmpty());
  editor::TMainForm* window = windows_.Editor();

  service_->Stop();
  dialogs_.shown.clear();
  dialogs_.answers = {true};
  window->close();
  ASSERT_TRUE(WaitFor([&] { return LastMessage() == "网络错误，请重新试下"; }));
  EXPECT_EQ(Messages(), (std::vector<QString>{"检测到文档变化，是否同步到网络？", "网络错误，请重新试下"}));
  EXPECT_FALSE(window->isVisible());

  // Opened again while the service is still away: the edit, two pages.
  ASSERT_TRUE(Edit("第二课"));
  EXPECT_EQ(window->Document().PageCount(), 2);
  EXPECT_EQ(DocumentJson(window->Document()), edited);
  SaveSecondPageForALook("note_reopened_after_failed_upload.png");

  service_->Restart();
  dialogs_.answers = {true};
  ASSERT_TRUE(ShowsList([&] { window->close(); }));
  EXPECT_EQ(LastMessage(), "检测到文档变化，是否同步到网络？");
  EXPECT_TRUE(frame_->Unsent().All().empty());
  EXPECT_EQ(frame_->Cache().LocalVersion(id), 2);
  EXPECT_EQ(StoredPageCount(id), 2);
}

// The teacher closes an edited note and answers 否 to the upload: the edit is not lost but put
// off. It stays the note's document here: the next 编辑 and 演示 open it, the next list offers it,
// and it reaches the service once the teacher agrees.
TEST_F(NoteHandoutTest, AnEditPutOffStaysTheNotesDocumentUntilItIsSent) {
  ASSERT_TRUE(StartLoggedIn());
  const auto [id, edited] = NoteEditedWithASecondPage("第三课", "死活");
  ASSERT_FALSE(id.isEmpty());
  editor::TMainForm* window = windows_.Editor();
  const int uploads = Uploads();
  dialogs_.shown.clear();
  dialogs_.answers = {false};
  window->close();
  ASSERT_TRUE(WaitFor([&] { return frame_->Unsent().ForNote(id).has_value(); }));
  EXPECT_EQ(Messages(), std::vector<QString>{"检测到文档变化，是否同步到网络？"});
  EXPECT_EQ(Uploads(), uploads);
  EXPECT_EQ(frame_->Cache().LocalVersion(id), 1);

  ASSERT_TRUE(Edit("第三课"));
  EXPECT_EQ(window->Document().PageCount(), 2);
  EXPECT_EQ(DocumentJson(window->Document()), edited);
  SaveSecondPageForALook("note_reopened_after_no.png");
  dialogs_.answers = {false};  // asked again, put off again
  window->close();
  ASSERT_TRUE(WaitFor([&] { return Messages().size() == 2; }));
  Press("第三课", "btn_MyCallJY");
  ASSERT_TRUE(WaitFor([&] { return ShownViewers().size() == 1; }));
  EXPECT_EQ(ShownViewers()[0]->Maker().PageCount(), 2);
  ShownViewers()[0]->close();

  dialogs_.answers = {true};  // the offer at the next list
  ASSERT_TRUE(ShowsList([&] { Click("lbl_PageIndexNumber"); }));
  ASSERT_TRUE(WaitFor([&] { return frame_->Unsent().All().empty(); }));
  EXPECT_EQ(LastMessage(), "讲义“第三课”尚未同步到网络，是否现在同步？");
  EXPECT_EQ(frame_->Cache().LocalVersion(id), 2);
  EXPECT_EQ(StoredPageCount(id), 2);
}

// Another note opened in the editor window while it holds changes: the changes are saved and the
// closing question comes first, before the other document replaces them.
TEST_F(NoteHandoutTest, OpeningAnotherNoteAsksBeforeTheChangesAreReplaced) {
  ASSERT_TRUE(StartLoggedIn());
  const QString question = QString::fromUtf8("检测到文档变化，是否同步到网络？");
  const auto asked = [&] {
    const std::vector<QString> shown = Messages();
    return std::count(shown.begin(), shown.end(), question);
  };
  const auto open_new = [&](const QString& title) {
    frame_->ShowNewNotePanel();
    frame_->findChild<QLineEdit*>("edt_Title")->setText(title);
    frame_->ConfirmNewNote();
  };
  open_new("甲");
  editor::TMainForm* window = windows_.Editor();
  ASSERT_NE(window, nullptr);
  window->Pages().AddPage();
  ASSERT_TRUE(windows_.HasUnsavedChanges());

  // A new note while the first holds two pages: Yes uploads the two pages, then the empty one opens.
  dialogs_.answers = {true};
  ASSERT_TRUE(ShowsList([&] { open_new("乙"); }));
  EXPECT_EQ(asked(), 1);
  NoteCard* card = CardTitled("甲");
  ASSERT_NE(card, nullptr);
  const QString id = QString::number(card->Note().Id);
  EXPECT_EQ(window->windowTitle(), "讲义工具-乙");
  EXPECT_EQ(window->Document().PageCount(), 1);
  EXPECT_FALSE(windows_.HasUnsavedChanges());

  // The second note changed, then the first opened for editing: asked again; No uploads nothing
  // and leaves the changes in the saved upload file.
  window->Pages().AddPage();
  window->Pages().AddPage();
  dialogs_.answers = {false};
  const int uploads = Uploads();
  Press("甲", "btn_Edit");  // cached: opens at once
  EXPECT_EQ(asked(), 2);
  EXPECT_EQ(window->windowTitle(), "讲义工具-甲");
  EXPECT_EQ(window->Document().PageCount(), 2);
  EXPECT_EQ(Uploads(), uploads);

  // Without changes nothing is asked.
  open_new("丙");
  EXPECT_EQ(asked(), 2);
  EXPECT_EQ(window->windowTitle(), "讲义工具-丙");

  // (Reading a handout switches the process's working folder: last.)
  EXPECT_EQ(StoredPageCount(id), 2);
  EXPECT_EQ(PageCount(QDir(documents_.path()).filePath("tmpuploadlumora.pts")), 3);
}

// The demo notes of `./dev run notes` are handouts the editor opens with their pages and their
// titles as written.
TEST_F(NoteHandoutTest, TheDemoNotesAreRealHandouts) {
  SetPicturePackageFolder(QZ_RESOURCES_DIR);  // the notes' boards draw their stones
  Start();
  QProcess seed;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QZ_HANDOUT_WRITER", QZ_SAMPLE_HANDOUT_EXE);
  seed.setProcessEnvironment(environment);
  seed.start("python3", {QZ_SEED_DEMO_NOTES, service_->BaseUrl(), "teacher1",
                         QString::fromUtf8(notes::test::kTeacherPassword)});
  ASSERT_TRUE(seed.waitForFinished(120000));
  ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  EXPECT_EQ(frame_->findChild<QLabel*>("lbl_NoteCount")->text(), "讲义数量：5");

  const std::pair<const char*, int> notes[] = {{"第一课 围棋入门", 1}, {"第四课 布局与练习", 2}};
  for (const auto& [title, pages] : notes) {
    SCOPED_TRACE(title);
    if (CardTitled(title) == nullptr) {  // on the other of the two pages
      ASSERT_TRUE(ShowsList([&] { frame_->CurrentPage() == 1 ? frame_->NextPage() : frame_->FirstPage(); }));
    }
    Press(title, "btn_Edit");
    ASSERT_TRUE(WaitFor([&] { return windows_.EditorVisible() && windows_.Editor()->windowTitle().endsWith(title); }));
    const editor::TLumora& document = windows_.Editor()->Document();
    EXPECT_EQ(document.Title, QString::fromUtf8(title));
    EXPECT_EQ(document.PageCount(), pages);
    for (int page = 0; page < document.PageCount(); ++page) EXPECT_GE(document.GetPage(page)->Objects().size(), 3u);
    EXPECT_TRUE(Messages().empty());
  }
}

// The viewer's close button brings the note window back to the front while that window exists,
// and only closes the viewer afterwards.
TEST_F(NoteHandoutTest, TheViewersCloseButtonRaisesTheNoteWindow) {
  editor::ScriptedDialogs dialogs;
  editor::DialogService::Install(&dialogs);
  const QString handout = QDir(documents_.path()).filePath("shown.pts");
  windows_.OpenForEditing({.file = QString(), .work_folder = Folder("lrtmp"), .caption = "x"});
  ASSERT_TRUE(windows_.SaveDocument(handout));
  windows_.CloseEditor();
  {
    TNoteForm form(windows_, {}, [] {});
    form.show();
    // (Qt's offscreen platform, where the tests run, activates windows; X without a window
    // manager does not.)
    if (!QTest::qWaitForWindowActive(&form)) GTEST_SKIP() << "this display activates no window";
    windows_.ShowInViewer(handout, Folder("lrtmpshow"));
    editor::TViewForm* viewer = windows_.Viewer();
    ASSERT_NE(viewer, nullptr);
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer, kWindowWaitMs));
    viewer->CloseButton()->Click();
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form, kWindowWaitMs));
  }
  windows_.ShowInViewer(handout, Folder("lrtmpshow"));
  windows_.Viewer()->CloseButton()->Click();  // no note window any more
  EXPECT_FALSE(windows_.Viewer()->isVisible());
  EXPECT_TRUE(dialogs.shown.empty());
  editor::DialogService::Install(nullptr);
}

}  // namespace
}  // namespace qz::notelist::test
