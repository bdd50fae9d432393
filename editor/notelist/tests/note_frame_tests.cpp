// The note list frame against the real note service: login and its refusals, the lists and their
// paging, the card commands, and the documents (download, edit, view, new note, upload).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/notelist/card_pictures.h"
#include "editor/notelist/note_form.h"
#include "editor/notelist/tests/notelist_fixture.h"
#include "editor/testing/fixed_reply_server.h"

namespace qz::notelist::test {
namespace {

using notes::test::WaitFor;

using editor::testing::FixedReplyServer;

TEST_F(NoteFrameTest, ATeacherLogsInAndSeesTheFirstPageOfHisNotes) {
  ASSERT_TRUE(StartLoggedIn());
  EXPECT_EQ(PageText(), "0/0");  // no notes at all
  EXPECT_TRUE(frame_->Cards().empty());
  EXPECT_FALSE(frame_->findChild<QPushButton*>("btn_TeacherNotes")->isVisible());
  EXPECT_TRUE(frame_->findChild<QPushButton*>("btn_MyNotes")->isChecked());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ended_, 0);
}

// Logins that must end the program instead of leaving an invisible window behind.
TEST_F(NoteFrameTest, RefusedOrBrokenLoginsShowWhyAndEndTheProgram) {
  struct Case {
    const char* user;
    const char* password;
    const char* fixed_reply;  // null: the real service
    bool closed_port;
    const char* message;
  };
  const Case cases[] = {
      {"student1", "s", nullptr, false, "验证失败，请重新登录"},  // the service says "error"
      {"student1", "s", R"({"msg":"ok","roleid":"0","sessionid":"s1"})", false, "学生不允许使用！"},
      {"teacher1", "wrong", nullptr, false, "验证失败，请重新登录"},
      {"teacher1", "x", "<html>busy</html>", false, "验证失败，请重新登录"},
      {"teacher1", "x", "[]", false, "身份验证失败！"},
      {"teacher1", "x", "null", false, "身份验证失败！"},
      {"teacher1", "x", nullptr, true, "网络错误，请重新进入"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Start({}, c.user, c.password);
    std::unique_ptr<FixedReplyServer> fixed;
    if (c.fixed_reply != nullptr) {
      fixed = std::make_unique<FixedReplyServer>(c.fixed_reply);
      qputenv("QZ_NOTES_URL", fixed->Url().toUtf8());
    } else if (c.closed_port) {
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost);
      const QString url = "http://127.0.0.1:" + QString::number(probe.serverPort());
      probe.close();
      qputenv("QZ_NOTES_URL", url.toUtf8());
    }
    frame_->LoadDataToFrame();
    ASSERT_TRUE(WaitFor([&] { return ended_ > 0; }));
    EXPECT_EQ(Messages(), std::vector<QString>{QString::fromUtf8(c.message)});
    EXPECT_FALSE(frame_->isVisible());
    ended_ = 0;
    dialogs_.shown.clear();
    frame_.reset();
  }
}

TEST_F(NoteFrameTest, PagingStaysInsideThePagesWithoutAskingAgain) {
  Start();
  for (int i = 1; i <= 9; ++i) service_->SeedNote(QString("n%1").arg(i));
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  EXPECT_EQ(PageText(), "1/3");
  EXPECT_EQ(frame_->findChild<QLabel*>("lbl_NoteCount")->text(), "讲义数量：9");
  EXPECT_EQ(frame_->Cards().size(), 4u);

  ASSERT_TRUE(WaitFor([&] { return Requests("getUserNotes.php") == 1; }));
  frame_->PreviousPage();  // on page 1: nothing happens
  EXPECT_EQ(frame_->CurrentPage(), 1);
  ASSERT_TRUE(ShowsList([&] { frame_->EndPage(); }));
  EXPECT_EQ(PageText(), "3/3");
  EXPECT_EQ(frame_->Cards().size(), 1u);
  frame_->NextPage();  // on the last page: nothing happens
  EXPECT_EQ(frame_->CurrentPage(), 3);
  ASSERT_TRUE(ShowsList([&] { frame_->PreviousPage(); }));
  EXPECT_EQ(PageText(), "2/3");
  ASSERT_TRUE(ShowsList([&] { frame_->FirstPage(); }));
  EXPECT_EQ(PageText(), "1/3");
  EXPECT_TRUE(WaitFor([&] { return Requests("getUserNotes.php") == 4; }));
}

TEST_F(NoteFrameTest, EachListShowsItsOwnCardButtons) {
  Start({}, "admin", notes::test::kAdminPassword);
  service_->SeedNote("by teacher1");  // teacher1's, unshared
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  EXPECT_TRUE(frame_->findChild<QPushButton*>("btn_TeacherNotes")->isVisibleTo(frame_.get()));

  // The teacher list, then the first teacher's notes; the tab stays pushed after the click.
  ASSERT_TRUE(ClickTab("btn_TeacherNotes"));
  EXPECT_EQ(PushedTabs(), std::vector<QString>{"btn_TeacherNotes"});
  auto* teachers = frame_->findChild<QListWidget*>("lst_Teachers");
  ASSERT_GT(teachers->count(), 0);
  const auto rows = teachers->findItems("张老师", Qt::MatchExactly);
  ASSERT_EQ(rows.size(), 1);
  ASSERT_TRUE(ShowsList([&] { frame_->SelectTeacher(teachers->row(rows[0])); }));
  ASSERT_NE(CardTitled("by teacher1"), nullptr);
  EXPECT_TRUE(teachers->isVisibleTo(frame_.get()));
  NoteCard* card = CardTitled("by teacher1");
  EXPECT_NE(card->Button("btn_NotMyCallJY"), nullptr);
  ASSERT_NE(card->Button("btn_adminshareStatus"), nullptr);
  EXPECT_EQ(card->Button("btn_adminshareStatus")->property("picture").toInt(), 4);
  EXPECT_EQ(card->Button("btn_Edit"), nullptr);
  EXPECT_EQ(frame_->Cards().size(), 1u);

  Press("by teacher1", "btn_adminshareStatus");  // the administrator shares it
  ASSERT_TRUE(WaitFor([&] {
    NoteCard* shared = CardTitled("by teacher1");
    return shared != nullptr && shared->Button("btn_adminshareStatus")->property("picture").toInt() == 3;
  }));

  ASSERT_TRUE(ClickTab("btn_ShareNotes"));
  EXPECT_EQ(PushedTabs(), std::vector<QString>{"btn_ShareNotes"});
  card = CardTitled("by teacher1");
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->Button("btn_NotMyCallJY"), nullptr);
  EXPECT_NE(card->Button("btn_UnShare"), nullptr);  // the administrator may change it
  EXPECT_EQ(card->Button("btn_Del"), nullptr);
  EXPECT_FALSE(teachers->isVisibleTo(frame_.get()));
  // For a look: QZ_EDITOR_PNG_DIR receives the note list after the click on the shared tab.
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty()) {
    frame_->grab().save(QDir(folder).filePath("note_list_shared_tab.png"));
  }

  // Clicking the pushed tab again keeps it pushed; the own tab takes over when clicked.
  ASSERT_TRUE(ClickTab("btn_ShareNotes"));
  EXPECT_EQ(PushedTabs(), std::vector<QString>{"btn_ShareNotes"});
  ASSERT_TRUE(ClickTab("btn_MyNotes"));
  EXPECT_EQ(PushedTabs(), std::vector<QString>{"btn_MyNotes"});
}

TEST_F(NoteFrameTest, OwnCardsToggleShareAndTopAndDeleteOnlyAfterYes) {
  Start();
  service_->SeedNote("alpha");
  service_->SeedNote("beta");
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  NoteCard* card = CardTitled("alpha");
  ASSERT_NE(card, nullptr);
  for (const char* name : {"btn_Edit", "btn_ReName", "btn_Top", "btn_Del", "btn_MyShare", "btn_MyCallJY", "SkinFMXButton2"}) {
    EXPECT_NE(card->Button(name), nullptr) << name;
  }
  EXPECT_EQ(card->Button("btn_MyShare")->property("picture").toInt(), 8);
  EXPECT_EQ(card->Button("btn_Top")->property("picture").toInt(), 9);

  ASSERT_TRUE(ShowsList([&] { Press("alpha", "btn_MyShare"); }));
  EXPECT_EQ(CardTitled("alpha")->Button("btn_MyShare")->property("picture").toInt(), 7);
  ASSERT_TRUE(ShowsList([&] { Press("alpha", "btn_MyShare"); }));
  EXPECT_EQ(CardTitled("alpha")->Button("btn_MyShare")->property("picture").toInt(), 8);
  ASSERT_TRUE(ShowsList([&] { Press("alpha", "btn_Top"); }));
  EXPECT_EQ(CardTitled("alpha")->Button("btn_Top")->property("picture").toInt(), 10);

  dialogs_.answers = {false};
  Press("beta", "btn_Del");
  EXPECT_EQ(LastMessage(), "是否删除该讲义？");
  dialogs_.answers = {true};
  ASSERT_TRUE(ShowsList([&] { Press("beta", "btn_Del"); }));
  EXPECT_EQ(Titles(), std::vector<QString>{"alpha"});
}

TEST_F(NoteFrameTest, RenameChecksTheLimitsAndKeepsItsNoteAcrossAPageReload) {
  Start();
  service_->SeedNote("old");
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  Press("old", "btn_ReName");
  auto* name = frame_->findChild<QLineEdit*>("edt_ChangeName");
  auto* detail = frame_->findChild<QPlainTextEdit*>("mmo_ChangeDetail");
  EXPECT_EQ(name->text(), "old");
  ASSERT_TRUE(frame_->findChild<QWidget*>("lyt_ChangeInfoBkg")->isVisibleTo(frame_.get()));

  // The page is loaded again while the panel is open: the notes it was read from are gone.
  ASSERT_TRUE(ShowsList([&] { frame_->ReloadPage(); }));

  name->setText(QString(31, QChar(0x540D)));
  frame_->ConfirmRename();
  EXPECT_EQ(LastMessage(), "标题长度不大于30个字符");
  name->setText(QString(30, QChar(0x540D)));
  detail->setPlainText(QString(51, 'd'));
  frame_->ConfirmRename();
  EXPECT_EQ(LastMessage(), "简介不得大于50个字符");
  detail->setPlainText("  " + QString(50, 'd'));  // 52 as typed
  frame_->ConfirmRename();
  EXPECT_EQ(LastMessage(), "简介不得大于50个字符");
  detail->setPlainText(QString(50, 'd'));
  const size_t messages = Messages().size();
  ASSERT_TRUE(ShowsList([&] { frame_->ConfirmRename(); }));
  EXPECT_EQ(Messages().size(), messages);
  ASSERT_EQ(Titles(), std::vector<QString>{QString(30, QChar(0x540D))});
  EXPECT_EQ(frame_->Cards()[0]->Note().Detail, QString(50, 'd'));
  EXPECT_FALSE(frame_->findChild<QWidget*>("lyt_ChangeInfoBkg")->isVisibleTo(frame_.get()));
}

// The rename panel's close button looks pushed while pressed; its release closes the panel and
// forgets the note, so a later OK renames nothing.
TEST_F(NoteFrameTest, TheRenamePanelsCloseButtonClosesItOnRelease) {
  Start();
  service_->SeedNote("old");
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  Press("old", "btn_ReName");
  auto* panel = frame_->findChild<QWidget*>("lyt_ChangeInfoBkg");
  auto* close = panel->findChild<QPushButton*>("SkinFMXButton6");
  ASSERT_NE(close, nullptr);
  QTest::mousePress(close, Qt::LeftButton);
  EXPECT_TRUE(close->isDown());
  EXPECT_TRUE(panel->isVisibleTo(frame_.get()));
  QTest::mouseRelease(close, Qt::LeftButton);
  EXPECT_FALSE(close->isDown());
  EXPECT_FALSE(panel->isVisibleTo(frame_.get()));
  frame_->findChild<QLineEdit*>("edt_ChangeName")->setText(QString(31, QChar(0x540D)));
  frame_->ConfirmRename();
  EXPECT_TRUE(Messages().empty());
}

// Titles come from the note service, where any teacher may have written HTML into them: a
// picture of /dev/zero (read until memory ran out) or nested tables (laid out in time doubling
// with each level; the service keeps titles to 30 characters, so a short table stands for them).
// The cards show them as they were written.
TEST_F(NoteFrameTest, TitlesAreShownAsWrittenNeverReadAsHtml) {
  Start();
  const QString picture = R"(<img src="/dev/zero">)";
  const QString tables = QStringLiteral("<table><tr><td>x</table>");
  service_->SeedNote(picture);
  service_->SeedNote(tables);
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  for (const QString& title : {picture, tables}) {
    NoteCard* card = CardTitled(title);
    ASSERT_NE(card, nullptr);
    auto* caption = card->findChild<QLabel*>("lbl_Caption");
    EXPECT_EQ(caption->text(), title);
    EXPECT_EQ(caption->textFormat(), Qt::PlainText);
  }
  (void)frame_->grab();  // every card laid out and drawn
}

TEST_F(NoteFrameTest, TheQrCodeIsShownAndKeptInTheDocumentsFolder) {
  Start();
  service_->SeedNote("qr");
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  Press("qr", "SkinFMXButton2");
  auto* panel = frame_->findChild<QWidget*>("rect_ShareComment");
  ASSERT_TRUE(WaitFor([&] { return panel->isVisibleTo(frame_.get()); }));
  const QImage saved(QDir(documents_.path()).filePath("tmpqrcode.png"));
  EXPECT_FALSE(saved.isNull());
  EXPECT_FALSE(frame_->findChild<QLabel*>("img_CommentQRCode")->pixmap().isNull());
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));  // the backdrop beside the box
  EXPECT_FALSE(panel->isVisibleTo(frame_.get()));
}

TEST_F(NoteFrameTest, TheNoteWindowLaysOutAPageOfCardsInOneRow) {
  Start();
  for (const char* title : {"第一课 围棋入门", "第二课 吃子技巧", "第三课 死活基础", "第四课 定式初步", "第五课"}) {
    service_->SeedNote(QString::fromUtf8(title));
  }
  TNoteForm form(host_, folders_, [this] { ++ended_; });
  ASSERT_TRUE(form.LoadData("teacher1", QString::fromUtf8(notes::test::kTeacherPassword)));
  form.ShowCentred();
  TNoteFrame* frame = form.Frame();
  ASSERT_TRUE(WaitFor([&] { return frame->Cards().size() == 4 && frame->isVisible(); }));
  // The second card shared, the third on top: every state picture of the own list shows.
  frame->RunCardCommand("btn_MyShare", frame->Cards()[1]->Note());
  ASSERT_TRUE(WaitFor([&] { return frame->Cards().size() == 4 && frame->Cards()[1]->Note().IsShare; }));
  frame->RunCardCommand("btn_Top", frame->Cards()[2]->Note());
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<NoteCard*> cards = frame->Cards();
    return cards.size() == 4 && cards[0]->Note().IsTop;  // the note on top comes first
  }));
  // The event loop shows the new cards, then lays them out.
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<NoteCard*> cards = frame->Cards();
    return std::all_of(cards.begin(), cards.end(), [](NoteCard* card) { return card->isVisible(); });
  }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QRect previous;
  for (NoteCard* card : frame->Cards()) {
    const QRect at(card->mapTo(&form, QPoint(0, 0)), card->size());
    EXPECT_TRUE(form.rect().contains(at)) << at.x() << "," << at.y();
    EXPECT_EQ(at.size(), QSize(NoteCard::kWidth, NoteCard::kHeight));
    if (!previous.isNull()) {
      EXPECT_EQ(at.top(), previous.top());
      EXPECT_GE(at.left(), previous.right() + 20);
    }
    previous = at;
  }
  // For a look at the window: QZ_EDITOR_PNG_DIR receives the note list as shown.
  const QByteArray folder = qgetenv("QZ_EDITOR_PNG_DIR");
  if (!folder.isEmpty()) {
    QPixmap shot = form.screen()->grabWindow(form.winId());
    if (shot.isNull() || shot.width() < form.width()) shot = form.grab();
    EXPECT_TRUE(shot.save(QDir(QString::fromUtf8(folder)).filePath("note_list.png")));
  }
}

// A session that ends on the service in the middle of the work: the commands say so and
// change nothing.
TEST_F(NoteFrameTest, NologinInTheMiddleOfASessionIsReported) {
  Start({"--status-reply", "nologin"});
  service_->SeedNote("kept");
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  for (const char* button : {"btn_MyShare", "btn_Top"}) {
    dialogs_.shown.clear();
    Press("kept", button);
    ASSERT_TRUE(WaitFor([&] { return !dialogs_.shown.empty(); })) << button;
    EXPECT_EQ(Messages(), std::vector<QString>{"登录超时，请重新登录"});
  }
  EXPECT_EQ(Titles(), std::vector<QString>{"kept"});
  EXPECT_EQ(ended_, 0);
}

// With a session the service does not know (here: never opened) the list and the card commands
// show the login time-out.
TEST_F(NoteFrameTest, AnUnknownSessionShowsTheLoginTimeOut) {
  Start();
  notes::TNote note;
  note.Id = service_->SeedNote("kept").toInt();
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"list", [&] { frame_->SwitchList(NoteListKind::kShared); }},
      {"top", [&] { frame_->RunCardCommand("btn_Top", note); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    dialogs_.shown.clear();
    command();
    ASSERT_TRUE(WaitFor([&] { return !dialogs_.shown.empty(); }));
    EXPECT_EQ(Messages(), std::vector<QString>{"登录超时，请重新登录"});
  }
  EXPECT_TRUE(frame_->Cards().empty());
  EXPECT_EQ(ended_, 0);
}

TEST_F(NoteFrameTest, UploadRepliesThatAreNotOkChangeNothing) {
  Start();
  const std::pair<const char*, const char*> cases[] = {
      {"no`", "上传失败：no"},
      {" nologin ` ", "上传失败：nologin"},
      {"", "上传失败："},
      {"ok`../../x", "上传失败：无效的讲义编号"},
  };
  for (const auto& [reply, message] : cases) {
    dialogs_.shown.clear();
    frame_->UploadCompleted(reply);
    EXPECT_EQ(Messages(), std::vector<QString>{QString::fromUtf8(message)}) << reply;
  }
  EXPECT_TRUE(QDir(frame_->Cache().Folder()).entryList(QDir::Files).isEmpty());
}

// The whole road of a note: written new, uploaded, downloaded, edited, uploaded again.
TEST_F(NoteFrameTest, NotesAreWrittenEditedAndUploadedEndToEnd) {
  ASSERT_TRUE(StartLoggedIn());
  const QByteArray first = ZipBytes({{"main.json", "{\"title\":\"第一课\"}"}});
  const QString id = CreateNote("第一课", first);
  ASSERT_FALSE(id.isEmpty());
  ASSERT_EQ(host_.edited.size(), 1u);
  EXPECT_EQ(host_.edited[0].file, "");
  EXPECT_EQ(host_.edited[0].caption, "讲义工具-第一课");
  EXPECT_EQ(LastMessage(), "检测到文档变化，是否同步到网络？");
  const NoteCache& cache = frame_->Cache();
  EXPECT_EQ(ReadAll(cache.DocumentPath(id)), first);
  EXPECT_EQ(cache.LocalVersion(id), 1);
  EXPECT_EQ(CardTitled("第一课")->Note().Version, 1);
  EXPECT_TRUE(QDir(folders_.temp).entryList(QDir::Files).isEmpty());  // a new note keeps no copy

  // Without a cached copy the document is downloaded before the editor opens it.
  QFile::remove(cache.DocumentPath(id));
  QFile::remove(cache.VersionPath(id));
  Press("第一课", "btn_Edit");
  ASSERT_TRUE(WaitFor([&] { return host_.edited.size() == 2; }));
  EXPECT_EQ(host_.edited[1].file, cache.DocumentPath(id));
  EXPECT_EQ(host_.edited[1].caption, "讲义工具-第一课");
  EXPECT_EQ(host_.document, first);
  EXPECT_EQ(cache.LocalVersion(id), 1);
  EXPECT_TRUE(WaitFor([&] { return Requests("GET /notes/" + id) == 1; }));

  // The teacher edits it and agrees to the upload.
  const QByteArray second = ZipBytes({{"main.json", "{\"title\":\"第一课\",\"pages\":[]}"}, {"a.txt", "x"}});
  host_.Edit(second);
  dialogs_.answers = {true};
  ASSERT_TRUE(ShowsList([&] { host_.CloseEditor(); }));
  EXPECT_EQ(ReadAll(cache.DocumentPath(id)), second);
  EXPECT_EQ(cache.LocalVersion(id), 2);
  EXPECT_EQ(CardTitled("第一课")->Note().Version, 2);  // the service's version
  const QStringList copies = QDir(folders_.temp).entryList({"*.pps"}, QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(ReadAll(QDir(folders_.temp).filePath(copies[0])), second);

  // The service stores what was uploaded.
  QByteArray stored;
  web::GlobalHttpController().GetFile(
      service_->BaseUrl() + "/notes/" + id + "?sessionid=" + frame_->Client().SessionId(),
      [&](const QByteArray& bytes) { stored = bytes; }, {});
  ASSERT_TRUE(WaitFor([&] { return !stored.isEmpty(); }));
  EXPECT_EQ(stored, second);

  // The cache now matches the list: opening it again asks the service for nothing.
  Press("第一课", "btn_Edit");
  ASSERT_EQ(host_.edited.size(), 3u);
  EXPECT_TRUE(WaitFor([&] { return Requests("GET /notes/" + id) == 2; }));  // the check above
  EXPECT_FALSE(host_.edited.back().unsent);

  // An editor closed without changes asks nothing.
  const size_t shown = dialogs_.shown.size();
  host_.CloseEditor();
  QTest::qWait(3 * TNoteFrame::kUploadDelayMs);
  EXPECT_EQ(dialogs_.shown.size(), shown);
  EXPECT_EQ(Requests("GET /notes/" + id), 2);  // no download

  // Declining the question still keeps a copy, and uploads nothing.
  Press("第一课", "btn_Edit");
  host_.Edit(first);
  dialogs_.answers = {false};
  const int uploads = Uploads();
  host_.CloseEditor();
  ASSERT_TRUE(WaitFor([&] { return QDir(folders_.temp).entryList({"*.pps"}, QDir::Files).size() == 2; }));
  EXPECT_EQ(Uploads(), uploads);
  EXPECT_EQ(cache.LocalVersion(id), 2);
}

// The service stops in the middle of the work: the teacher's edit of a listed note and a new
// note stay on this machine. The edit is the note's document here (editing or showing it needs
// no service, and closing the editor offers the upload again); once the service answers, each is
// offered and sent when the teacher agrees.
TEST_F(NoteFrameTest, UploadsThatFailKeepTheDocumentsUntilTheServiceHasThem) {
  ASSERT_TRUE(StartLoggedIn());
  const QByteArray first = ZipBytes({{"main.json", "{\"title\":\"甲\"}"}});
  const QString id = CreateNote("甲", first);
  ASSERT_FALSE(id.isEmpty());
  const QString uploaded = QString::fromUtf8("检测到文档变化，是否同步到网络？");
  const auto asked = [&](const QString& text) {
    return WaitFor([&] { return LastMessage() == text; });
  };

  const QByteArray edit = ZipBytes({{"main.json", "{\"title\":\"甲\",\"pages\":[]}"}});
  Press("甲", "btn_Edit");
  host_.Edit(edit);
  service_->Stop();
  dialogs_.shown.clear();
  dialogs_.answers = {true};
  host_.CloseEditor();
  ASSERT_TRUE(asked("网络错误，请重新试下"));
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(id)), first);  // the service's version, as it was
  EXPECT_EQ(frame_->Cache().LocalVersion(id), 1);

  const QByteArray fresh = ZipBytes({{"main.json", "{\"title\":\"乙\"}"}});
  Click("SkinFMXButton1");
  frame_->findChild<QLineEdit*>("edt_Title")->setText("乙");
  frame_->findChild<QPlainTextEdit*>("mmo_Detail")->setPlainText("新的");
  Click("btn_OkNew");
  host_.Edit(fresh);
  dialogs_.shown.clear();
  dialogs_.answers = {true};
  host_.CloseEditor();
  ASSERT_TRUE(asked("网络错误，请重新试下"));
  ASSERT_EQ(frame_->Unsent().All().size(), 2u);

  // Still without the service, the note opens with the edit and counts as changed: closing asks
  // again; declined, the edit stays kept.
  Press("甲", "btn_Edit");
  ASSERT_TRUE(host_.editor_visible);
  EXPECT_TRUE(host_.edited.back().unsent);
  EXPECT_EQ(host_.document, edit);
  dialogs_.shown.clear();
  host_.CloseEditor();
  ASSERT_TRUE(asked(uploaded));
  Press("甲", "btn_MyCallJY");
  ASSERT_FALSE(host_.viewed.empty());
  EXPECT_EQ(ReadAll(host_.viewed.back().file), edit);
  EXPECT_EQ(frame_->Unsent().All().size(), 2u);

  // The service is back: the next list offers both, one after the other.
  service_->Restart();
  dialogs_.answers = {true, true};
  ASSERT_TRUE(ShowsList([&] { Click("lbl_PageIndexNumber"); }));
  ASSERT_TRUE(WaitFor([&] { return CardTitled("乙") != nullptr && frame_->Unsent().All().empty(); }));
  const std::vector<QString> shown = Messages();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "讲义“甲”尚未同步到网络，是否现在同步？"), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "讲义“乙”尚未同步到网络，是否现在同步？"), 1);
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(id)), edit);
  EXPECT_EQ(frame_->Cache().LocalVersion(id), 2);
  EXPECT_EQ(CardTitled("甲")->Note().Version, 2);
  EXPECT_EQ(CardTitled("乙")->Note().Detail, "新的");
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(QString::number(CardTitled("乙")->Note().Id))), fresh);

  // Nothing is left to offer.
  const size_t before = dialogs_.shown.size();
  ASSERT_TRUE(ShowsList([&] { Click("lbl_PageIndexNumber"); }));
  QTest::qWait(50);
  EXPECT_EQ(dialogs_.shown.size(), before);
}

// An upload the service refuses keeps the edit as well; declining the offer leaves it kept
// (offered again in the next run), and the editor's close sends it.
TEST_F(NoteFrameTest, ARefusedUploadKeepsTheEditToo) {
  ASSERT_TRUE(StartLoggedIn());
  const QString id = CreateNote("甲", ZipBytes({{"main.json", "{}"}}));
  const QByteArray edit = ZipBytes({{"main.json", "{\"pages\":[]}"}});
  {
    FixedReplyServer refusing("error1`" + id.toUtf8());
    qputenv("QZ_NOTES_UPLOAD_URL", refusing.Url().toUtf8());
    Press("甲", "btn_Edit");
    host_.Edit(edit);
    dialogs_.shown.clear();
    dialogs_.answers = {true};
    host_.CloseEditor();
    ASSERT_TRUE(WaitFor([&] { return LastMessage() == "上传失败：error1"; }));
    EXPECT_EQ(Messages().size(), 2u);
    qputenv("QZ_NOTES_UPLOAD_URL", service_->BaseUrl().toUtf8());
  }
  ASSERT_TRUE(frame_->Unsent().ForNote(id).has_value());
  dialogs_.answers = {false};
  ASSERT_TRUE(ShowsList([&] { Click("lbl_PageIndexNumber"); }));
  ASSERT_TRUE(WaitFor([&] { return LastMessage() == "讲义“甲”尚未同步到网络，是否现在同步？"; }));
  EXPECT_EQ(Messages().size(), 3u);
  ASSERT_TRUE(frame_->Unsent().ForNote(id).has_value());

  Press("甲", "btn_Edit");
  EXPECT_EQ(host_.document, edit);
  dialogs_.answers = {true};
  ASSERT_TRUE(ShowsList([&] { host_.CloseEditor(); }));
  EXPECT_FALSE(frame_->Unsent().ForNote(id).has_value());
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(id)), edit);
}

// The teacher opens a note again while its edit is on its way to the service and keeps a newer
// edit: the reply to the first upload leaves the newer edit kept, and it reaches the service in
// its own upload.
TEST_F(NoteFrameTest, AnEditKeptWhileTheNoteUploadsStaysUntilItIsSentToo) {
  ASSERT_TRUE(StartLoggedIn());
  const QString id = CreateNote("甲", ZipBytes({{"main.json", "{}"}}));
  ASSERT_FALSE(id.isEmpty());
  const QByteArray first = ZipBytes({{"main.json", "{\"pages\":[]}"}});
  const QByteArray newer = ZipBytes({{"main.json", "{\"title\":\"newer\",\"pages\":[]}"}});
  Press("甲", "btn_Edit");
  host_.Edit(first);
  dialogs_.answers = {true, true};
  // Opening the note sends the first edit; before its reply the second opening keeps the newer.
  ASSERT_TRUE(ShowsList([&] {
    Press("甲", "btn_Edit");
    host_.Edit(newer);
    Press("甲", "btn_Edit");
  }));
  EXPECT_EQ(CardTitled("甲")->Note().Version, 2);
  const std::optional<UnsentDocument> kept = frame_->Unsent().ForNote(id);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(ReadAll(kept->file), newer);
  EXPECT_EQ(host_.document, newer);

  dialogs_.answers = {true};
  ASSERT_TRUE(ShowsList([&] { host_.CloseEditor(); }));
  EXPECT_TRUE(frame_->Unsent().All().empty());
  EXPECT_EQ(CardTitled("甲")->Note().Version, 3);
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(id)), newer);
}

// Keeping an edit fails (a folder lies where its texts belong): the document the editor saved is
// sent as it is, once the upload on its way has ended, and each "ok" stores in the cache what was
// sent, whatever the editor saved into that file since.
TEST_F(NoteFrameTest, AnEditThatCannotBeKeptIsStoredAsItWasSent) {
  ASSERT_TRUE(StartLoggedIn());
  const QString first = CreateNote("甲", ZipBytes({{"main.json", "{}"}}));
  const QString second = CreateNote("乙", ZipBytes({{"main.json", "{}"}}));
  ASSERT_FALSE(first.isEmpty() || second.isEmpty());
  const QString unsent = TeacherFolder(QDir(folders_.cache).filePath("unsent"), service_->BaseUrl(), "teacher1");
  ASSERT_TRUE(QDir(unsent).mkpath(first + ".json"));
  const QString saved = QDir(folders_.documents).filePath("tmpuploadlumora.pts");
  editor::testing::HeldReplyServer held;
  qputenv("QZ_NOTES_UPLOAD_URL", held.Url().toUtf8());
  const auto edit = [&](const QString& title, const QByteArray& document) {
    Press(title, "btn_Edit");
    host_.Edit(document);
    dialogs_.answers = {true};
    host_.CloseEditor();
  };

  // 乙's edit is kept and on its way when 甲's cannot be kept: 甲's waits.
  const QByteArray edit_second = ZipBytes({{"main.json", "{\"title\":\"乙\"}"}});
  edit("乙", edit_second);
  ASSERT_TRUE(WaitFor([&] { return held.Requests() == 1; }));
  const QByteArray edit_first = ZipBytes({{"main.json", "{\"title\":\"甲\"}"}});
  edit("甲", edit_first);
  ASSERT_TRUE(WaitFor([&] { return LastMessage().startsWith("无法保存未上传的讲义"); }));
  EXPECT_EQ(held.Requests(), 1);
  WriteAll(saved, "another document saved for upload");
  ASSERT_TRUE(held.Answer("ok`" + second.toUtf8()));
  ASSERT_TRUE(WaitFor([&] { return held.Requests() == 2; }));
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(second)), edit_second);
  WriteAll(saved, "yet another one");
  ASSERT_TRUE(ShowsList([&] { held.Answer("ok`" + first.toUtf8()); }));
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(first)), edit_first);
  EXPECT_EQ(frame_->Cache().LocalVersion(first), 2);
  EXPECT_TRUE(frame_->Unsent().All().empty());
}

// Note ids are a service's own, and a teacher's kept edits are theirs: another teacher shown the
// note, or the same teacher on another service whose note has the same id, never gets the kept
// edit. The teacher it belongs to still does.
TEST_F(NoteFrameTest, KeptEditsBelongToTheirServiceAndTeacher) {
  ASSERT_TRUE(StartLoggedIn());
  const QByteArray first = ZipBytes({{"main.json", "{}"}});
  const QString id = CreateNote("甲", first);
  const QByteArray edit = ZipBytes({{"main.json", "{\"pages\":[]}"}});
  Press("甲", "btn_Edit");
  host_.Edit(edit);
  dialogs_.answers = {false};
  host_.CloseEditor();
  ASSERT_TRUE(WaitFor([&] { return frame_->Unsent().ForNote(id).has_value(); }));

  // The school's administrator presents the teacher's note.
  ASSERT_TRUE(AdminShowsNotesOf("张老师"));
  Press("甲", "btn_NotMyCallJY");
  ASSERT_TRUE(WaitFor([&] { return !host_.viewed.empty(); }));
  EXPECT_EQ(ReadAll(host_.viewed.back().file), first);

  // The same teacher on another service, whose first note has the same id.
  {
    notes::test::RunningService other;
    ASSERT_EQ(other.SeedNote("乙"), id);
    OpenFrame("teacher1", QString::fromUtf8(notes::test::kTeacherPassword));
    dialogs_.shown.clear();
    ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
    Press("乙", "btn_Edit");
    ASSERT_TRUE(WaitFor([&] { return host_.editor_visible; }));
    EXPECT_FALSE(host_.edited.back().unsent);
    EXPECT_NE(host_.document, edit);
    host_.CloseEditor();
    EXPECT_TRUE(frame_->Unsent().All().empty());
    EXPECT_TRUE(Messages().empty());  // nothing offered, nothing asked
    frame_.reset();
  }

  service_->PointClientsHere();
  OpenFrame("teacher1", QString::fromUtf8(notes::test::kTeacherPassword));
  dialogs_.answers = {false};  // the offer of the kept edit
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  Press("甲", "btn_Edit");
  EXPECT_TRUE(host_.edited.back().unsent);
  EXPECT_EQ(host_.document, edit);
}

// Edits kept before each service and teacher had a folder of their own lay together for every
// teacher: the first teacher to sign in takes them over, and no one else is shown them. A listed
// note's edit comes as a new note under its title, so it never replaces a note of the same id that
// belongs to another service or teacher; 是 uploads it as a note of its own.
TEST_F(NoteFrameTest, KeptEditsOfTheFormerLayoutGoToTheFirstTeacherWhoSignsIn) {
  Start();
  const QString id = service_->SeedNote("甲");
  const QString former = QDir(folders_.cache).filePath("unsent");
  ASSERT_TRUE(QDir(former).mkpath("."));
  const QByteArray edit = ZipBytes({{"main.json", "{\"pages\":[]}"}});
  WriteAll(QDir(former).filePath(id + ".pts"), edit);
  WriteAll(QDir(former).filePath(id + ".json"), R"({"title":"甲","detail":"d"})");
  WriteAll(QDir(former).filePath("new-0000abcd.pts"), edit);
  WriteAll(QDir(former).filePath("new-0000abcd.json"), R"({"title":"乙","detail":"d"})");

  dialogs_.answers = {false, false};  // both offered at the first list, both put off
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  const std::vector<UnsentDocument> taken = frame_->Unsent().All();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_TRUE(QDir(former).entryList(QDir::Files).isEmpty());
  for (const UnsentDocument& kept : taken) EXPECT_TRUE(kept.NoteId().isEmpty()) << kept.key.toStdString();
  EXPECT_FALSE(frame_->Unsent().ForNote(id));
  Press("甲", "btn_Edit");
  ASSERT_TRUE(WaitFor([&] { return host_.editor_visible; }));
  EXPECT_FALSE(host_.edited.back().unsent);
  EXPECT_EQ(host_.document, notes::test::TinyHandout());
  host_.CloseEditor();

  OpenFrame("admin", notes::test::kAdminPassword);
  dialogs_.shown.clear();
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  EXPECT_TRUE(frame_->Unsent().All().empty());
  EXPECT_TRUE(Messages().empty());
}

// Each service and teacher has a note cache of their own. Another service's note with the same id
// and version is downloaded, never shown or edited from the first one's cache, and an edit of it
// uploaded there leaves the first one's cached document as it was. Another teacher on the same
// service downloads the note too.
TEST_F(NoteFrameTest, CachedDocumentsBelongToTheirServiceAndTeacher) {
  ASSERT_TRUE(StartLoggedIn());
  const QByteArray first = ZipBytes({{"main.json", "{\"title\":\"甲\"}"}});
  const QString id = CreateNote("甲", first);
  ASSERT_EQ(frame_->Cache().LocalVersion(id), 1);

  {
    notes::test::RunningService other;
    ASSERT_EQ(other.SeedNote("乙"), id);  // version 1 too
    OpenFrame("teacher1", QString::fromUtf8(notes::test::kTeacherPassword));
    ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
    ASSERT_EQ(CardTitled("乙")->Note().Version, 1);
    Press("乙", "btn_MyCallJY");
    ASSERT_TRUE(WaitFor([&] { return !host_.viewed.empty(); }));
    EXPECT_EQ(ReadAll(host_.viewed.back().file), notes::test::TinyHandout());
    EXPECT_TRUE(WaitFor([&] { return other.Log().count("GET /notes/" + id) == 1; }));
    Press("乙", "btn_Edit");
    ASSERT_TRUE(WaitFor([&] { return host_.editor_visible; }));
    EXPECT_EQ(host_.document, notes::test::TinyHandout());
    const QByteArray edit = ZipBytes({{"main.json", "{\"title\":\"乙\",\"pages\":[]}"}});
    host_.Edit(edit);
    dialogs_.answers = {true};
    ASSERT_TRUE(ShowsList([&] { host_.CloseEditor(); }));
    EXPECT_EQ(frame_->Cache().LocalVersion(id), 2);
    EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(id)), edit);
    frame_.reset();
  }

  // Back on the first service the teacher's own cached document opens.
  service_->PointClientsHere();
  OpenFrame("teacher1", QString::fromUtf8(notes::test::kTeacherPassword));
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  Press("甲", "btn_Edit");
  ASSERT_TRUE(WaitFor([&] { return host_.editor_visible; }));
  EXPECT_EQ(host_.document, first);
  host_.CloseEditor();
  const QString teachers_cache = frame_->Cache().Folder();

  // The administrator presents the teacher's note from a cache of their own.
  ASSERT_TRUE(AdminShowsNotesOf("张老师"));
  const size_t viewed = host_.viewed.size();
  Press("甲", "btn_NotMyCallJY");
  ASSERT_TRUE(WaitFor([&] { return host_.viewed.size() > viewed; }));
  EXPECT_EQ(ReadAll(host_.viewed.back().file), first);
  EXPECT_NE(QFileInfo(host_.viewed.back().file).path().toStdString(), teachers_cache.toStdString());
  EXPECT_TRUE(WaitFor([&] { return Requests("GET /notes/" + id) == 1; }));
}

// The documents cached directly in the cache folder by earlier versions, one set for every service
// and teacher, are not used (a note is downloaded instead), nor removed.
TEST_F(NoteFrameTest, TheCacheOfTheFormerLayoutIsLeftUnused) {
  Start();
  const QString id = service_->SeedNote("甲");
  ASSERT_TRUE(QDir().mkpath(folders_.cache));
  const QByteArray former = ZipBytes({{"main.json", "{\"title\":\"another service's note\"}"}});
  WriteAll(QDir(folders_.cache).filePath(id + ".pps"), former);
  WriteAll(QDir(folders_.cache).filePath(id + ".ver"), "9");
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  Press("甲", "btn_Edit");
  ASSERT_TRUE(WaitFor([&] { return host_.editor_visible; }));
  EXPECT_EQ(host_.document, notes::test::TinyHandout());
  EXPECT_TRUE(WaitFor([&] { return Requests("GET /notes/" + id) == 1; }));
  EXPECT_EQ(ReadAll(QDir(folders_.cache).filePath(id + ".pps")), former);
  EXPECT_EQ(ReadAll(QDir(folders_.cache).filePath(id + ".ver")), "9");
}

TEST_F(NoteFrameTest, ViewingANoteDownloadsItIntoTheCacheAndShowsIt) {
  ASSERT_TRUE(StartLoggedIn());
  const QByteArray document = ZipBytes({{"main.json", "{}"}});
  const QString id = CreateNote("view me", document);
  QFile::remove(frame_->Cache().VersionPath(id));
  Press("view me", "btn_MyCallJY");
  ASSERT_TRUE(WaitFor([&] { return !host_.viewed.empty(); }));
  EXPECT_EQ(host_.viewed[0].file, frame_->Cache().DocumentPath(id));
  EXPECT_NE(host_.viewed[0].work_folder, host_.edited.back().work_folder);
  EXPECT_EQ(ReadAll(host_.viewed[0].file), document);
}

TEST_F(NoteFrameTest, AFailedDownloadKeepsTheCachedCopyAndOpensNothing) {
  ASSERT_TRUE(StartLoggedIn());
  const QString id = CreateNote("cached", ZipBytes({{"main.json", "{\"v\":\"new\"}"}}));
  const QByteArray old = ZipBytes({{"main.json", "{\"v\":\"old\"}"}});
  WriteAll(frame_->Cache().DocumentPath(id), old);
  WriteAll(frame_->Cache().VersionPath(id), "0");
  const size_t opened = host_.edited.size();

  service_.reset();  // the service goes away
  dialogs_.shown.clear();
  Press("cached", "btn_Edit");
  ASSERT_TRUE(WaitFor([&] { return !dialogs_.shown.empty(); }));
  EXPECT_EQ(Messages(), std::vector<QString>{"网络错误，请重新试下"});
  EXPECT_EQ(host_.edited.size(), opened);
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(id)), old);
  EXPECT_EQ(frame_->Cache().LocalVersion(id), 0);
}

TEST_F(NoteFrameTest, ATruncatedDownloadKeepsTheCachedCopy) {
  Start({"--fault", "truncated-zip"});
  ASSERT_TRUE(ShowsList([&] { frame_->LoadDataToFrame(); }));
  const QString id = CreateNote("cut", ZipBytes({{"main.json", std::string(4000, 'x')}}));
  WriteAll(frame_->Cache().VersionPath(id), "0");
  const QByteArray before = ReadAll(frame_->Cache().DocumentPath(id));
  dialogs_.shown.clear();
  Press("cut", "btn_MyCallJY");
  ASSERT_TRUE(WaitFor([&] { return !dialogs_.shown.empty(); }));
  EXPECT_EQ(Messages(), std::vector<QString>{"网络错误，请重新试下"});
  EXPECT_TRUE(host_.viewed.empty());
  EXPECT_EQ(ReadAll(frame_->Cache().DocumentPath(id)), before);
  EXPECT_EQ(frame_->Cache().LocalVersion(id), 0);
}

TEST_F(NoteFrameTest, NewNotesKeepTheTitleAndDetailLimits) {
  ASSERT_TRUE(StartLoggedIn());
  const std::pair<QString, QString> refused[] = {{QString(31, 't'), ""}, {"  ", ""}, {"t", QString(51, 'd')}};
  for (const auto& [title, detail] : refused) {
    frame_->ShowNewNotePanel();
    frame_->findChild<QLineEdit*>("edt_Title")->setText(title);
    frame_->findChild<QPlainTextEdit*>("mmo_Detail")->setPlainText(detail);
    frame_->ConfirmNewNote();
  }
  EXPECT_EQ(Messages(), (std::vector<QString>{"标题长度不大于30个字符", "标题不能为空", "简介不得大于50个字符"}));
  EXPECT_TRUE(host_.edited.empty());
  // The blanks around the texts are not the note's, and the limits do not count them.
  const std::pair<QString, QString> accepted[] = {
      {" " + QString(28, 't') + " ", QString(50, 'd')},                 // 30 as typed
      {"    " + QString(28, 't') + "\t  ", "  " + QString(50, 'd') + "\n"},  // 35 and 53 as typed
  };
  for (const auto& [title, detail] : accepted) {
    frame_->ShowNewNotePanel();
    frame_->findChild<QLineEdit*>("edt_Title")->setText(title);
    frame_->findChild<QPlainTextEdit*>("mmo_Detail")->setPlainText(detail);
    frame_->ConfirmNewNote();
  }
  EXPECT_EQ(Messages().size(), 3u);
  ASSERT_EQ(host_.edited.size(), 2u);
  for (const FakeDocumentHost::Opened& opened : host_.edited) {
    EXPECT_EQ(opened.caption, "讲义工具-" + QString(28, 't'));
    ASSERT_TRUE(opened.texts.has_value());
    EXPECT_EQ(opened.texts->title, QString(28, 't'));
    EXPECT_EQ(opened.texts->detail, QString(50, 'd'));
  }
}

// The toggles show their state as pictures: each state its own, none of them a text.
TEST(NoteCardPictures, EveryStateHasAPictureOfItsOwn) {
  std::vector<QImage> pictures;
  for (const int index : {3, 4, 7, 8, 9, 10}) {
    const QPixmap picture = CardStatePicture(index, 2.0);
    ASSERT_FALSE(picture.isNull()) << index;
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(kCardPictureSide, kCardPictureSide));
    pictures.push_back(picture.toImage());
  }
  for (size_t a = 0; a < pictures.size(); ++a) {
    for (size_t b = a + 1; b < pictures.size(); ++b) EXPECT_NE(pictures[a], pictures[b]) << a << " " << b;
  }
  EXPECT_TRUE(CardStatePicture(5).isNull());
  // For a look: QZ_EDITOR_PNG_DIR receives the administrator's cards of a teacher's notes.
  const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR");

  notes::TNote note;
  note.IsShare = true;
  for (const NoteListKind list : {NoteListKind::kOwn, NoteListKind::kTeacher}) {
    for (const bool shared : {true, false}) {
      note.IsShare = shared;
      NoteCard card(note, list, "t", nullptr);
      for (const char* name : {"btn_MyShare", "btn_Top", "btn_adminshareStatus"}) {
        if (const QToolButton* button = card.Button(name)) {
          EXPECT_TRUE(button->text().isEmpty()) << name;
          EXPECT_FALSE(button->icon().isNull()) << name;
          EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        }
      }
      if (!folder.isEmpty() && list == NoteListKind::kTeacher) {
        note.Title = shared ? "已分享的讲义" : "未分享的讲义";
        NoteCard shown(note, list, "张老师", nullptr);
        shown.grab().save(QDir(folder).filePath(shared ? "note_card_shared.png" : "note_card_unshared.png"));
      }
    }
  }
}

TEST(NoteForm, ClosingItWhileTheEditorIsOpenClosesOnlyTheEditor) {
  FakeDocumentHost host;
  QTemporaryDir dir;
  editor::ScriptedDialogs dialogs;
  editor::DialogService::Install(&dialogs);
  int ended = 0;
  {
    TNoteForm form(host, {dir.filePath("c"), dir.filePath("t"), dir.path()}, [&] { ++ended; });
    EXPECT_FALSE(form.LoadData("", "pw"));
    EXPECT_FALSE(form.LoadData("teacher1", ""));
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "无法验证合法用户......");
    EXPECT_EQ(form.windowTitle(), "讲义列表");
    EXPECT_EQ(form.size(), TNoteForm::kClientSize);
    form.show();
    host.editor_visible = true;
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(host.editor_visible);
    form.close();
    EXPECT_FALSE(form.isVisible());
  }
  editor::DialogService::Install(nullptr);
}

}  // namespace
}  // namespace qz::notelist::test
