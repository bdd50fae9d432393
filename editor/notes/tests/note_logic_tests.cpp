/*
 * Runs the note client against a live test service and checks both ends: what the callbacks
 * reported and what the service logged. Start launches a service, attaches the recorder to a new
 * client and logs in; a test then sends a request, waits until the global controller has no live
 * request, and reads the recorder. Log lines are polled for instead, because the service writes
 * them after it has answered. The last tests skip the note client and drive the web controller and
 * the JSON loading of a note directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <climits>
#include <functional>

#include "editor/notes/note_logic.h"
#include "editor/notes/tests/running_service.h"
#include "editor/web/service_addresses.h"

namespace qz::notes::test {
namespace {

// Everything the callbacks of one client reported.
struct Recorder {
  QStringList errors, completed_pages, hints;
  int hides = 0;
  int teacher_lists = 0;
  QString status_message;
  // Empty means that no status callback ran, which is a different outcome from a reported false.
  std::optional<bool> status_ok;
  QString upload_reply;
  QStringList controller_messages;
  int message_token = 0;

  // The handler captures this recorder and sits in the global controller, which outlives it, so it
  // has to be taken out here.
  ~Recorder() { web::GlobalHttpController().RemoveMessageHandler(message_token); }

  // The callbacks point at this recorder, so it must live for as long as the client has requests
  // under way.
  void Attach(TNoteLogic& client) {
    client.ShowWaiting = [this](const QString& hint) { hints << hint; };
    client.HideWating = [this] { ++hides; };
    client.OnError = [this](const QString& message) { errors << message; };
    client.OnGetNoteListCompleted = [this](const QString& page) { completed_pages << page; };
    client.OnUploadCompleted = [this](const QString& reply) { upload_reply = reply; };
    client.GetTeacherListOver = [this] { ++teacher_lists; };
    // The four status callbacks share one body; a test knows which one answered by the request it
    // has just sent.
    for (auto* status : {&client.SetShareOVer, &client.SetTopOver, &client.RenameOver, &client.DelNoteOver}) {
      *status = [this](const QString& message, bool ok) {
        status_message = message;
        status_ok = ok;
      };
    }
    // Removing the handler of an earlier Attach first keeps a second Attach from recording each
    // message twice.
    web::GlobalHttpController().RemoveMessageHandler(message_token);
    message_token = web::GlobalHttpController().AddMessageHandler(
        [this](const QString& message) { controller_messages << message; });
  }
};

class NoteClientTest : public ::testing::Test {
 protected:
  // Starts the service with the options and logs teacher1 (or the given user) in.
  void Start(const QStringList& options = {}, const QString& user = "teacher1",
             const QString& password = QString::fromUtf8(kTeacherPassword)) {
    service = std::make_unique<RunningService>(options);
    client = std::make_unique<TNoteLogic>(user, password);
    recorder.Attach(*client);
    client->GetSession([this](const QString& msg) { login_msg = msg; }, {});
    WaitIdle();
  }
  // The ASSERT leaves this helper and not the calling test, so after a time out the test marks a
  // failure and still runs on.
  void WaitIdle() { ASSERT_TRUE(WaitFor([] { return web::GlobalHttpController().LiveRequests() == 0; })); }
  // Clears status_ok but not status_message: when no status callback runs, the message of the
  // request before comes back. The "nologin" test relies on this.
  QString Status(const std::function<void()>& request) {
    recorder.status_ok.reset();
    request();
    WaitIdle();
    return recorder.status_message;
  }

  std::unique_ptr<RunningService> service;
  std::unique_ptr<TNoteLogic> client;
  Recorder recorder;
  QString login_msg;
};

TEST_F(NoteClientTest, LoginSendsEncodedCredentialsAndKeepsTheSession) {
  Start();
  EXPECT_EQ(login_msg, "ok");
  EXPECT_EQ(client->SchoolId(), "1");
  EXPECT_EQ(client->TeacherName(), "张老师");
  EXPECT_EQ(client->RoleId(), "1");
  EXPECT_FALSE(client->Admin());
  EXPECT_EQ(client->SessionId().size(), 64);
  EXPECT_TRUE(WaitFor([&] { return service->Log().contains("GET /plan/login.php?userid=teacher1&passwd=*** 200"); }));

  // A refused login still reaches the completion callback, with the service's error text as its
  // message, so the error callback can be left empty.
  TNoteLogic wrong("teacher1", "pa ss&word 中");  // "+" read as a blank must not match
  QString msg;
  wrong.GetSession([&](const QString& text) { msg = text; }, {});
  ASSERT_TRUE(WaitFor([&] { return !msg.isEmpty(); }));
  EXPECT_TRUE(msg.contains("error"));
  TNoteLogic student("student1", "s");
  // Has to be emptied before the next login, or the wait below would end at once on the text of
  // the login before.
  msg.clear();
  student.GetSession([&](const QString& text) { msg = text; }, {});
  ASSERT_TRUE(WaitFor([&] { return !msg.isEmpty(); }));
  EXPECT_TRUE(msg.contains("error"));
  // The refused login still filled in the role from its reply.
  EXPECT_EQ(student.RoleId(), "0");
}

// The title mixes the characters that would break a query if sent raw: "&" would end the value and
// "+" would be read as a blank. They must arrive as %26 and %2B, the blank as %20, and the two
// Chinese characters as three UTF-8 bytes each. Reading the note back then proves that the service
// decoded the same text.
TEST_F(NoteClientTest, QueriesKeepOrderAndEncodeReservedAndChineseCharacters) {
  Start();
  const QString id = service->SeedNote("first");
  EXPECT_EQ(Status([&] { client->UpdateNoteName(id, "a+b&c=d 中文", "x%y"); }), "修改标题成功");
  EXPECT_EQ(recorder.status_ok, true);
  EXPECT_TRUE(WaitFor([&] {
    return service->Log().contains("GET /plan/update_name.php?id=" + id +
                                   "&sessionid=***&title=a%2Bb%26c%3Dd%20%E4%B8%AD%E6%96%87&detail=x%25y 200");
  })) << service->Log().toStdString();
  client->GetMyNoteList("1", "4");
  WaitIdle();
  const auto& page = client->NoteList().at("1");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]->Title, "a+b&c=d 中文");
  EXPECT_EQ(page[0]->Detail, "x%y");
  EXPECT_EQ(QString::number(page[0]->Id), id);
  EXPECT_TRUE(page[0]->IsMod);
  EXPECT_TRUE(WaitFor([&] {
    return service->Log().contains("GET /plan/getUserNotes.php?sessionid=***&teacherid=teacher1&page=1&pagenum=4 200");
  }));
  // An exact match, so it also shows that the login raised no waiting hint.
  EXPECT_EQ(recorder.hints, (QStringList{"正在发起请求", "正在获取讲义列表"}));
}

TEST_F(NoteClientTest, UploadSendsFieldsInOrderWithIdOnlyForChangedNotes) {
  Start();
  QTemporaryDir dir;
  QFile file(dir.filePath("lesson.pts"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(TinyHandout());
  file.close();
  // The empty id asks for a new note. The reply is "ok`" followed by the id the service gave it,
  // which is why the first three characters are cut off below.
  client->Upload("", "新讲义", "d", "1", "0", file.fileName());
  WaitIdle();
  ASSERT_TRUE(recorder.upload_reply.startsWith("ok`")) << recorder.upload_reply.toStdString();
  const QString id = recorder.upload_reply.mid(3);
  client->Upload(id, "新讲义 2", "d", "1", "1", file.fileName());
  WaitIdle();
  EXPECT_EQ(recorder.upload_reply, "ok`" + id);
  EXPECT_TRUE(WaitFor([&] { return service->Log().count("POST /wx/plan/up_file.php?sessionid=*** 200") == 2; }));
  const QString log = service->Log();
  // The two part lists differ in the leading id alone: a new note is sent without that field, not
  // with an empty one.
  EXPECT_TRUE(log.contains("parts=teacherid,teachername,schoolid,title,detail,isshare,istop,content[lesson.pts]\n"));
  EXPECT_TRUE(log.contains("parts=id,teacherid,teachername,schoolid,title,detail,isshare,istop,content[lesson.pts]\n"));
  EXPECT_EQ(recorder.hints, (QStringList{"正在上传，请等待一下", "正在发起请求", "正在上传，请等待一下", "正在发起请求"}));
  EXPECT_THROW(client->Upload("", "t", "d", "0", "0", dir.filePath("missing.pts")), NoteError);

  // One note at version 2 shows that the second upload changed the first note and did not add
  // another.
  client->GetShareNoteList("1", "4");
  WaitIdle();
  ASSERT_EQ(client->NoteList().at("1").size(), 1u);
  EXPECT_EQ(client->NoteList().at("1")[0]->Version, 2);
  EXPECT_EQ(client->NoteList().at("1")[0]->Title, "新讲义 2");
  EXPECT_TRUE(client->NoteList().at("1")[0]->IsTop);
}

// Three notes at two per page make two pages, the second with one note. A fourth note then fills
// page 2, which is loaded again, while page 1 must keep the very same TNote object; comparing
// addresses catches a rebuild that equal contents would hide.
TEST_F(NoteClientTest, ReloadingAPageReplacesOnlyThatPage) {
  Start();
  for (const char* title : {"n1", "n2", "n3"}) service->SeedNote(title);
  client->GetMyNoteList("1", "2");
  WaitIdle();
  client->GetMyNoteList("2", "2");
  WaitIdle();
  EXPECT_EQ(client->NoteCount(), 3);
  EXPECT_EQ(client->NoteTotalPagePage(), 2);
  const TNote* first_page_note = client->NoteList().at("1")[0].get();
  ASSERT_EQ(client->NoteList().at("2").size(), 1u);
  service->SeedNote("n4");
  client->GetMyNoteList("2", "2");
  WaitIdle();
  EXPECT_EQ(client->NoteList().at("1")[0].get(), first_page_note);
  EXPECT_EQ(client->NoteList().at("2").size(), 2u);
  EXPECT_EQ(recorder.completed_pages, (QStringList{"1", "2", "2"}));
  // One for each list request; the login hides nothing.
  EXPECT_EQ(recorder.hides, 3);
}

// The administrator reads another user's notes by teacher id, and the notes come back under the
// page text, just as the client's own do.
TEST_F(NoteClientTest, AdministratorListsTeachersAndTheirNotes) {
  Start({}, "admin", kAdminPassword);
  EXPECT_TRUE(client->Admin());
  client->GetTeacher();
  WaitIdle();
  EXPECT_EQ(recorder.teacher_lists, 1);
  ASSERT_EQ(client->TeacherList().size(), 2u);
  EXPECT_EQ(client->TeacherList()[1], std::make_pair(QString("张老师"), QString("teacher1")));
  service->SeedNote("by teacher1");
  client->GetUserNoteList("1", "teacher1", "4");
  WaitIdle();
  ASSERT_EQ(client->NoteList().at("1").size(), 1u);
  EXPECT_EQ(client->NoteList().at("1")[0]->TeacherName, "张老师");
}

TEST_F(NoteClientTest, StatusRepliesFollowTheTable) {
  Start();
  const QString id = service->SeedNote("flags");
  EXPECT_EQ(Status([&] { client->SetShareNote(id, "1"); }), "分享讲义成功");
  EXPECT_EQ(Status([&] { client->SetTop(id, "1"); }), "讲义置顶成功");
  // An id with no note behind it: the service answers, and the answer becomes a failed status, not
  // an error.
  EXPECT_EQ(Status([&] { client->DelNote("999999"); }), "不存在该讲义");
  EXPECT_EQ(recorder.status_ok, false);
  EXPECT_EQ(Status([&] { client->DelNote(id); }), "删除成功");
  EXPECT_EQ(recorder.hints.last(), "正在发起删除请求");

  struct Case {
    const char* reply;
    const char* message;
    bool ok;
  };
  // Replies are trimmed before they are looked up, so " ok \r\n" succeeds, but case counts: "OK"
  // is not in the table. Text that is not in the table is shown as it came, with ok false.
  for (const Case& c : {Case{" ok \r\n", "修改标题成功", true}, Case{"OK", "OK", false},
                        Case{"error1", "修改标题失败", false}, Case{"no", "您没有权限修改该讲义", false},
                        Case{"null", "不存在该讲义", false}, Case{"whatever", "whatever", false}}) {
    // Ends the old service before Start creates the next one; assigning over it would have both
    // running for a moment.
    service.reset();
    Start({"--status-reply", c.reply});
    EXPECT_EQ(Status([&] { client->UpdateNoteName("1", "t", "d"); }), c.message) << c.reply;
    EXPECT_EQ(recorder.status_ok, c.ok) << c.reply;
  }
}

TEST_F(NoteClientTest, NologinReportsTheTimeOutMessageInsteadOfAResult) {
  Start({"--fault", "nologin"});
  // A marker that Status hands back unchanged if no status callback overwrites it.
  recorder.status_message = "untouched";
  EXPECT_EQ(Status([&] { client->SetTop("1", "1"); }), "untouched");
  EXPECT_FALSE(recorder.status_ok.has_value());
  EXPECT_EQ(recorder.errors, QStringList{"登录超时，请重新登录"});
  EXPECT_EQ(recorder.hides, 1);
}

// A session the service does not know (never opened, ended or expired) gets the service's
// "nologin" from every request that needs one: each says the login timed out and reports no result.
TEST_F(NoteClientTest, AnUnknownSessionIsReportedAsALoginTimeOutByEveryRequest) {
  Start();
  const QString id = service->SeedNote("kept");
  TNoteLogic stranger("teacher1", "");  // never logged in: an empty session id
  const std::pair<const char*, std::function<void()>> requests[] = {
      {"own list", [&] { stranger.GetMyNoteList("1", "4"); }},
      {"shared list", [&] { stranger.GetShareNoteList("1", "4"); }},
      {"teacher's list", [&] { stranger.GetUserNoteList("1", "teacher1", "3"); }},
      {"teachers", [&] { stranger.GetTeacher(); }},
      {"share", [&] { stranger.SetShareNote(id, "1"); }},
      {"top", [&] { stranger.SetTop(id, "1"); }},
      {"rename", [&] { stranger.UpdateNoteName(id, "t", "d"); }},
      {"delete", [&] { stranger.DelNote(id); }},
  };
  for (const auto& [name, request] : requests) {
    SCOPED_TRACE(name);
    // A fresh recorder for each request, so the counts below belong to that request alone. Attach
    // points the client's callbacks at it, and WaitIdle lets the request finish before the
    // recorder goes out of scope.
    Recorder seen;
    seen.Attach(stranger);
    request();
    WaitIdle();
    EXPECT_EQ(seen.errors, QStringList{"登录超时，请重新登录"});
    EXPECT_TRUE(seen.completed_pages.isEmpty());
    EXPECT_EQ(seen.teacher_lists, 0);
    EXPECT_FALSE(seen.status_ok.has_value());
    EXPECT_EQ(seen.hides, 1);
  }
  // The stranger's share, rename and delete requests named this note's id, so finding it with its
  // title shows that they had no effect.
  client->GetMyNoteList("1", "4");  // the logged-in client's note is untouched
  WaitIdle();
  ASSERT_EQ(client->NoteList().at("1").size(), 1u);
  EXPECT_EQ(client->NoteList().at("1")[0]->Title, "kept");
}

// An array or a null is valid JSON of the wrong kind: the waiting overlay is still hidden, the
// completion callback is skipped, and the exception surfaces as a controller message. A reply that
// is no JSON at all takes another path, checked at the end, where the page is reported as
// completed but gets no entry in the note list.
TEST_F(NoteClientTest, WrongKindsOfJsonEndTheReplyHandling) {
  Start({"--fault", "array"});
  client->GetMyNoteList("1", "4");
  WaitIdle();
  EXPECT_TRUE(recorder.completed_pages.isEmpty());
  EXPECT_EQ(recorder.hides, 1);
  ASSERT_EQ(recorder.controller_messages.size(), 1);
  EXPECT_TRUE(recorder.controller_messages[0].startsWith("Eror In TDSHttpWorker DoRequestCompleted CallBack:"));

  service.reset();
  recorder = Recorder{};
  Start({"--fault", "null"}, "admin", kAdminPassword);
  client->GetTeacher();
  WaitIdle();
  EXPECT_EQ(recorder.teacher_lists, 0);
  EXPECT_EQ(recorder.hides, 1);
  EXPECT_EQ(recorder.controller_messages.size(), 1);

  service.reset();
  recorder = Recorder{};
  // Emptied so that "error" below can come from the new login alone.
  login_msg = QString();
  Start({"--fault", "non-json"});
  EXPECT_EQ(login_msg, "error");
  // Every reply an error page: the list reply is no JSON at all.
  service.reset();
  // Start is not used here: the client from the step before stays and sends its list request to
  // the new service.
  service = std::make_unique<RunningService>(QStringList{"--fault", "http500"});
  client->GetMyNoteList("3", "4");
  WaitIdle();
  EXPECT_EQ(recorder.completed_pages, QStringList{"3"});
  EXPECT_FALSE(client->NoteList().contains("3"));
}

TEST_F(NoteClientTest, QrCodeIsAPictureOrAnEmptyFileFailure) {
  Start();
  const QString id = service->SeedNote("qr");
  QByteArray picture;
  QString message;
  client->GetQrCodeOver = [&](const QByteArray* bytes, bool ok, const QString& text) {
    // The bytes are copied because the pointer is valid only during the call. The message gets "+"
    // or "-" appended so that one string checks both the text and the ok flag.
    picture = bytes ? *bytes : QByteArray();
    message = text + (ok ? "+" : "-");
  };
  client->GetShareQrCode(id);
  WaitIdle();
  EXPECT_EQ(message, "ok+");
  EXPECT_TRUE(picture.startsWith("\x89PNG"));

  service.reset();
  Start({"--fault", "empty-qr"});
  client->GetQrCodeOver = [&](const QByteArray* bytes, bool ok, const QString& text) {
    // "none" stands for a null pointer, which tells a failure without a picture apart from a
    // picture of zero bytes.
    picture = bytes ? *bytes : QByteArray("none");
    message = text + (ok ? "+" : "-");
  };
  client->GetShareQrCode(service->SeedNote("qr"));
  WaitIdle();
  EXPECT_EQ(message, "空文件，获取二维码失败-");
  EXPECT_EQ(picture, "none");

  service.reset();
  Start({"--fault", "http500"});  // an error page is no picture
  client->GetQrCodeOver = [&](const QByteArray*, bool ok, const QString& text) {
    message = text + (ok ? "+" : "-");
  };
  client->GetShareQrCode("1");
  WaitIdle();
  EXPECT_EQ(message, "网络错误请稍后再试-");
}

// Text requests take the body of a 500 reply like any other. At login it is not JSON and gives
// "error"; for a status it is text outside the table, shown as it came. The QR request above
// treats the same page as a network error.
TEST_F(NoteClientTest, ServerErrorPagesAreReadAsReplyText) {
  Start({"--fault", "http500"});
  EXPECT_EQ(login_msg, "error");
  EXPECT_EQ(Status([&] { client->DelNote("1"); }), "<html><body>Internal Server Error</body></html>");
  EXPECT_EQ(recorder.status_ok, false);
}

TEST_F(NoteClientTest, CookiesAreNeverSentBack) {
  Start({"--fault", "set-cookie"});
  client->GetMyNoteList("1", "4");
  WaitIdle();
  // (The service writes a request's line once it has answered it.)
  EXPECT_TRUE(WaitFor([&] { return service->Log().count("\n") == 2; })) << service->Log().toStdString();
  // Means something only after the wait: the first line is the login, whose reply set the cookie,
  // and the second is the request that could have sent it back.
  EXPECT_FALSE(service->Log().contains("with a cookie"));
}

TEST_F(NoteClientTest, TimeOutsFailOnceAndReleaseTheRequest) {
  Start({"--delay-ms", "1500"});
  auto& controller = web::GlobalHttpController();
  int completions = 0;
  QStringList errors;
  // The 200 ms limit runs out well before the service's 1500 ms delay, so the error callback must
  // run once and the completion callback not at all.
  controller.Get(service->BaseUrl() + "/plan/getSvgList.php", [&](const QString&) { ++completions; },
                 [&](const QString& error) { errors << error; }, web::TextEncoding::kAnsi, 200);
  WaitIdle();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(controller.CurrentWorkerId(), -1);

  // A cancelled request reports neither completion nor error.
  controller.Get(service->BaseUrl() + "/plan/getSvgList.php", [&](const QString&) { ++completions; },
                 [&](const QString& error) { errors << error; }, web::TextEncoding::kAnsi, 5000);
  // The limit of 5000 ms is longer than the delay, so the silence that follows comes from the
  // cancel and not from a time out.
  controller.CancelCurrentTask({});
  WaitIdle();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(errors.size(), 1);
}

// The request traces are written only when the "qz.web" debug lines are switched on, and then
// hold no secret.
TEST_F(NoteClientTest, ClientLogsAreOffByDefaultAndHoldNoPasswordOrSession) {
  // Static because a Qt message handler is a plain function pointer, so the lambda cannot capture
  // a local; cleared in case the test runs more than once in a process.
  static QStringList lines;
  lines.clear();
  QLoggingCategory::setFilterRules({});
  const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; });
  Start();
  EXPECT_EQ(lines, QStringList{});
  QLoggingCategory::setFilterRules("qz.web.debug=true");
  client->GetMyNoteList("1", "4");
  WaitIdle();
  // The filter rules and the message handler belong to the whole process, so both are put back
  // before the checks and later tests log as usual.
  QLoggingCategory::setFilterRules({});
  qInstallMessageHandler(previous);
  const QString all = lines.join('\n');
  EXPECT_TRUE(all.contains("HttpGetCompleted::")) << all.toStdString();
  EXPECT_TRUE(all.contains("QZSprout (Nil): TDHttpController.Get-5"));
  EXPECT_FALSE(all.contains(client->SessionId()));
  // "%2B" is an encoded "+", so this looks for the text in the form it would take inside a
  // request's address.
  EXPECT_FALSE(all.contains("pa%2Bss"));
  EXPECT_FALSE(service->Log().contains(client->SessionId()));
  EXPECT_FALSE(service->Log().contains("pa%2Bss"));
}

TEST(HttpController, IdsWrapAndThrowingCallbacksAreReported) {
  RunningService service;
  auto& controller = web::GlobalHttpController();
  QStringList messages;
  const int token = controller.AddMessageHandler([&](const QString& text) { messages << text; });
  // Starts the counter one below the largest int: the first request gets INT_MAX and the next one
  // wraps round to 1 instead of overflowing. The first callback also throws, and the second
  // request must complete all the same.
  web::SetRequestIdCounter(INT_MAX - 1);
  const QString url = service.BaseUrl() + "/plan/getSvgList.php";
  // The expected reply is empty, so a different starting value is needed to show that the callback
  // ran.
  QString reply = "unset";
  EXPECT_EQ(controller.Get(url, [](const QString&) { throw std::runtime_error("boom"); }, {},
                           web::TextEncoding::kAnsi, 5000),
            INT_MAX);
  EXPECT_EQ(controller.Get(url, [&](const QString& text) { reply = text; }, {}, web::TextEncoding::kAnsi, 5000), 1);
  ASSERT_TRUE(WaitFor([&] { return controller.LiveRequests() == 0; }));
  EXPECT_EQ(messages, QStringList{"Eror In TDSHttpWorker DoRequestCompleted CallBack:boom"});
  EXPECT_EQ(reply, "");  // an empty package list: blank lines trim to nothing
  // The handler writes to a local of this test, so it must not stay in the global controller.
  controller.RemoveMessageHandler(token);
}

// Loading converts where it can: "57" becomes 57, the number 12 becomes the text "12", "TRUE" and
// "1" count as true, and a null detail clears the old text.
TEST(NoteJson, LenientLookupsAndLoad) {
  const auto object = nlohmann::json::parse(
      R"({"id":"57","version":3,"title":12,"detail":null,"is_share":"TRUE","is_top":0,"ismod":"1","teachername":"王"})");
  TNote note;
  note.Detail = "old";
  note.LoadFromJson(&object);
  EXPECT_EQ(note.Id, 57);
  EXPECT_EQ(note.Version, 3);
  EXPECT_EQ(note.Title, "12");
  EXPECT_EQ(note.Detail, "");
  EXPECT_TRUE(note.IsShare);
  EXPECT_FALSE(note.IsTop);
  EXPECT_TRUE(note.IsMod);
  EXPECT_EQ(note.TeacherName, "王");
  // Values that cannot be converted leave the field as it was: "5x" is no number, 1e12 is beyond
  // the range of an int, and "maybe" is no flag. A null object changes nothing either.
  const auto bad = nlohmann::json::parse(R"({"id":"5x","version":1e12,"is_share":"maybe"})");
  note.LoadFromJson(&bad);
  EXPECT_EQ(note.Id, 57);
  EXPECT_EQ(note.Version, 3);
  EXPECT_TRUE(note.IsShare);
  note.LoadFromJson(nullptr);
  EXPECT_EQ(note.Id, 57);
}

}  // namespace
}  // namespace qz::notes::test
