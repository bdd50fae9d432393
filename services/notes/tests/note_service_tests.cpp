/*
 * Drives the service over HTTP as its clients do, and checks replies, access rights, paging,
 * restarts and what reaches the log and the disk. Each fixture test starts a service of its own,
 * logs in for a session id and passes that id in later requests. Replies come as JSON for lists
 * and logins, as short words such as "ok", "no", "null" and "nologin" for changes, and as such a
 * word, a backtick and an id for uploads. Refusals are usually followed by a read that shows
 * nothing has changed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/file_io.h"
#include "services/notes/qr_picture.h"
#include "services/notes/request_log.h"
#include "services/notes/tests/service_harness.h"

namespace qz::notes::test {
namespace {

using Json = nlohmann::json;

// Fetches a target and returns the body. A request without an answer gives "no reply" and status
// -1, so a comparison fails with a readable text instead of a null result being used.
std::string Get(const ServiceHarness& service, const std::string& target, int* status = nullptr) {
  auto client = service.Client();
  const auto res = client.Get(target.c_str());
  if (status) *status = res ? res->status : -1;
  return res ? res->body : std::string("no reply");
}

// Takes the id out of an upload reply: "ok`7" gives "7". A wrong reply is reported but does not
// stop the test, so the text returned is then no id.
std::string NoteId(const std::string& upload_reply) {
  EXPECT_EQ(upload_reply.rfind("ok`", 0), 0u) << upload_reply;
  return upload_reply.substr(3);
}

// Package names are plain names, and never the note client's list file beside the packages.
TEST(PackageName, AcceptsLettersDigitsUnderscoreAndDashUpTo64BytesButNotTheClientsListFile) {
  // Besides the 64-byte limit, these are near misses of the reserved name, one character longer or
  // shorter or with a prefix, so only the whole name may be refused.
  for (const std::string& name : {std::string("a"), std::string("Shapes_2-x"), std::string(64, 'z'),
                                  std::string("SvgLocalList2"), std::string("SvgLocalLis"),
                                  std::string("xSvgLocalList")}) {
    EXPECT_TRUE(IsPackageName(name)) << name;
  }
  // The explicit length keeps the zero byte inside "a\0b", which would otherwise be cut to the
  // valid name "a". The last three spell the reserved name in different case, and each must be
  // refused.
  for (const std::string& name : {std::string(), std::string(65, 'z'), std::string("../x"), std::string("a.b"),
                                  std::string("a/b"), std::string("a b"), std::string("形状"),
                                  std::string("a\0b", 3), std::string("SvgLocalList"), std::string("svglocallist"),
                                  std::string("SVGLOCALLIST")}) {
    EXPECT_FALSE(IsPackageName(name)) << name;
  }
}

// GoogleTest builds a new fixture object for each test, so sessions and notes do not carry over
// from one to the next.
class NoteServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { service.Start(); }
  ServiceHarness service;
};

TEST_F(NoteServiceTest, LoginGivesSessionAndRefusesStudentsAndWrongPasswords) {
  auto client = service.Client();
  auto res = client.Get(("/plan/login.php?userid=teacher1&passwd=" + FormEncode(kTeacherPassword)).c_str());
  const Json teacher = Json::parse(res->body);
  EXPECT_EQ(teacher["msg"], "ok");
  EXPECT_EQ(teacher["schoolid"], "1");
  EXPECT_EQ(teacher["aliasname"], "张老师");
  EXPECT_EQ(teacher["isadmin"], "0");
  EXPECT_EQ(teacher["roleid"], "1");
  // 32 random bytes written as hex make 64 characters.
  EXPECT_EQ(teacher["sessionid"].get<std::string>().size(), 64u);
  // A second login of the same user must get an id of its own.
  EXPECT_NE(service.Login("teacher1", kTeacherPassword), teacher["sessionid"]);

  res = client.Get(("/plan/login.php?userid=admin&passwd=" + FormEncode(kAdminPassword)).c_str());
  EXPECT_EQ(Json::parse(res->body)["isadmin"], "1");

  struct Refused {
    const char* user;
    const char* password;
  };
  // The student comes with the student password, so that refusal is about the role; the others
  // cover a wrong password, an empty one and an unknown user.
  for (const Refused& refused : {Refused{"student1", kStudentPassword},
                                 Refused{"teacher1", "wrong"}, Refused{"teacher1", ""},
                                 Refused{"nobody", kTeacherPassword}}) {
    res = client.Get(("/plan/login.php?userid=" + FormEncode(refused.user) +
                      "&passwd=" + FormEncode(refused.password)).c_str());
    const Json reply = Json::parse(res->body);
    EXPECT_NE(reply["msg"].get<std::string>().find("error"), std::string::npos) << refused.user;
    // A refusal must not hand out a session along with its error text.
    EXPECT_FALSE(reply.contains("sessionid")) << refused.user;
  }
}

// Sends each kind of request with a bad session, then uses the good one to show that the note is
// as it was uploaded.
TEST_F(NoteServiceTest, EveryRequestAfterLoginNeedsAValidSession) {
  const std::string session = service.Login("teacher1", kTeacherPassword);
  const std::string id = NoteId(service.Upload(session, "teacher1", "", Handout("PK-bytes")));
  // A missing id, one too short, and one of the right length that was never given out.
  for (const std::string& bad : {std::string(), std::string("0123abc"), std::string(64, 'a')}) {
    // The empty case leaves the whole field out of the query, so a missing parameter is tested and
    // not just an empty value.
    const std::string query = bad.empty() ? "" : "sessionid=" + bad;
    for (const std::string& target :
         {"/plan/getUserNotes.php?teacherid=teacher1&page=1&pagenum=4&" + query,
          "/plan/getShareNotes.php?page=1&pagenum=4&" + query, "/plan/getTeacher.php?" + query,
          "/plan/setShareNotes.php?id=" + id + "&isshare=1&" + query,
          "/plan/setTop.php?id=" + id + "&istop=1&" + query,
          "/plan/update_name.php?id=" + id + "&title=x&detail=y&" + query,
          "/plan/del.php?id=" + id + "&" + query}) {
      EXPECT_EQ(Get(service, target), "nologin") << target;
    }
    int status = 0;
    EXPECT_EQ(Get(service, "/plan/qrcode.php?id=" + id + "&b=teacher1&" + query, &status), "");
    // The picture and the file answer with status 403 as well; for the requests in the loop above
    // only the body is checked.
    EXPECT_EQ(status, 403);
    EXPECT_EQ(Get(service, "/notes/" + id + "?" + query, &status), "nologin");
    EXPECT_EQ(status, 403);
    // Upload replies keep the backtick even when there is no id to follow it.
    EXPECT_EQ(service.Upload(bad, "teacher1", "", "x"), "nologin`");
  }
  // Nothing was changed by the refused requests.
  const Json list = Json::parse(
      Get(service, "/plan/getUserNotes.php?sessionid=" + session + "&teacherid=teacher1&page=1&pagenum=4"));
  // One note left means that neither the deletes nor the uploads went through; the title and share
  // flag below show the same for the renames and shares.
  ASSERT_EQ(list["cont"].size(), 1u);
  EXPECT_EQ(list["cont"][0]["title"], "标题 a+b");
  EXPECT_EQ(list["cont"][0]["is_share"], "0");
}

// Follows one note through four sessions: its owner, a colleague, the administrator who may manage
// it and a second administrator who may not. The checks run first with the note private, then
// again after it is shared.
TEST_F(NoteServiceTest, TeachersSeeOnlyTheirOwnOrSharedNotes) {
  const std::string mine = service.Login("teacher1", kTeacherPassword);
  const std::string other = service.Login("teacher2", kOtherPassword);
  const std::string admin = service.Login("admin", kAdminPassword);
  const std::string far_admin = service.Login("admin2", kAdminPassword);
  const std::string id = NoteId(service.Upload(mine, "teacher1", "", Handout("note-bytes")));

  int status = 0;
  // A valid session without the right to read gets 404 here, unlike the 403 given for a missing
  // session.
  EXPECT_EQ(Get(service, "/notes/" + id + "?sessionid=" + other, &status), "not found");
  EXPECT_EQ(status, 404);
  Get(service, "/plan/qrcode.php?id=" + id + "&b=teacher2&sessionid=" + other, &status);
  EXPECT_EQ(status, 403);
  EXPECT_EQ(Get(service, "/plan/getUserNotes.php?sessionid=" + other + "&teacherid=teacher1&page=1&pagenum=4"), "no");
  // Each target ends in "id=" so that the note's id can be appended directly.
  for (const char* change : {"/plan/setShareNotes.php?isshare=1&id=", "/plan/del.php?id=",
                                   "/plan/update_name.php?title=t&detail=d&id="}) {
    EXPECT_EQ(Get(service, std::string(change) + id + "&sessionid=" + other), "no") << change;
    EXPECT_EQ(Get(service, std::string(change) + id + "&sessionid=" + far_admin), "no") << change;
  }
  // Two ways to write in another teacher's name: replacing a note by its id, and creating one
  // under that teacher's user id.
  EXPECT_EQ(service.Upload(other, "teacher2", id, Handout("overwrite")), "no`" + id);
  EXPECT_EQ(service.Upload(other, "teacher1", "", Handout("pretend")), "no`");
  // The owner still reads the first bytes, so the refused overwrite did not touch the file.
  EXPECT_EQ(Get(service, "/notes/" + id + "?sessionid=" + mine), Handout("note-bytes"));
  EXPECT_EQ(Get(service, "/plan/getTeacher.php?sessionid=" + mine), "no");

  // The school's administrator may list and change a teacher's notes.
  const Json teachers = Json::parse(Get(service, "/plan/getTeacher.php?sessionid=" + admin));
  ASSERT_TRUE(teachers.is_array());
  EXPECT_EQ(teachers.size(), 3u);
  // "1" tells that this session may change the note; the colleague sees "0" for the same note
  // further down.
  EXPECT_EQ(Json::parse(Get(service, "/plan/getUserNotes.php?sessionid=" + admin +
                                         "&teacherid=teacher1&page=1&pagenum=4"))["cont"][0]["ismod"],
            "1");
  EXPECT_EQ(Get(service, "/plan/setShareNotes.php?id=" + id + "&sessionid=" + admin + "&isshare=1"), "ok");

  // Shared: readable by the school, still not changeable.
  EXPECT_EQ(Get(service, "/notes/" + id + "?sessionid=" + other), Handout("note-bytes"));
  const std::string png = Get(service, "/plan/qrcode.php?id=" + id + "&b=teacher2&sessionid=" + other, &status);
  EXPECT_EQ(status, 200);
  // The eight bytes that open any PNG, enough to tell a picture from an error text.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const Json shared = Json::parse(Get(service, "/plan/getShareNotes.php?sessionid=" + other + "&page=1&pagenum=4"));
  ASSERT_EQ(shared["cont"].size(), 1u);
  EXPECT_EQ(shared["cont"][0]["ismod"], "0");
  EXPECT_EQ(shared["cont"][0]["teachername"], "张老师");
  EXPECT_EQ(Get(service, "/plan/del.php?id=" + id + "&sessionid=" + other), "no");
  // Sharing does not reach the second administrator, who gets the same reply as for a private
  // note.
  EXPECT_EQ(Get(service, "/notes/" + id + "?sessionid=" + far_admin, &status), "not found");
  EXPECT_EQ(Get(service, "/plan/del.php?id=999&sessionid=" + mine), "null");
  // An id that is no number gets the answer of an unknown one, and its path characters lead
  // nowhere.
  EXPECT_EQ(Get(service, "/plan/del.php?id=../1&sessionid=" + mine), "null");
}

// A note's QR code holds the address of the note's file on this service, which answers with the
// file to whoever may read the note (a shared note: the school's teachers) and to no one else.
TEST_F(NoteServiceTest, TheQrCodeLeadsToTheNotesFile) {
  const std::string mine = service.Login("teacher1", kTeacherPassword);
  const std::string other = service.Login("teacher2", kOtherPassword);
  const std::string id = NoteId(service.Upload(mine, "teacher1", "", Handout("scan me")));
  const std::string address = service.Url() + "/notes/" + id;
  // QrPng gives the same bytes for the same text, so comparing pictures compares the addresses in
  // them without a decoder.
  EXPECT_EQ(Get(service, "/plan/qrcode.php?id=" + id + "&b=teacher1&sessionid=" + mine), QrPng(address));

  // Get takes a target without the host, so the service's own address is cut off.
  const std::string path = address.substr(service.Url().size());
  int status = 0;
  EXPECT_EQ(Get(service, path + "?sessionid=" + mine, &status), Handout("scan me"));
  EXPECT_EQ(status, 200);
  // The address in the picture carries no session, so following it alone is not enough to read the
  // note.
  EXPECT_EQ(Get(service, path, &status), "nologin");
  EXPECT_EQ(status, 403);
  EXPECT_EQ(Get(service, path + "?sessionid=" + other, &status), "not found");
  ASSERT_EQ(Get(service, "/plan/setShareNotes.php?id=" + id + "&isshare=1&sessionid=" + mine), "ok");
  // Another user in b leaves the picture unchanged: the code depends on the note, not on who asks
  // for it.
  EXPECT_EQ(Get(service, "/plan/qrcode.php?id=" + id + "&b=teacher2&sessionid=" + other), QrPng(address));
  EXPECT_EQ(Get(service, path + "?sessionid=" + other, &status), Handout("scan me"));
  EXPECT_EQ(status, 200);
}

TEST_F(NoteServiceTest, UploadCreatesThenUpdatesWithRisingVersions) {
  const std::string session = service.Login("teacher1", kTeacherPassword);
  const std::string id = NoteId(service.Upload(session, "teacher1", "", Handout("v1")));
  // An upload that names an id replaces that note and answers with the same id.
  EXPECT_EQ(service.Upload(session, "teacher1", id, Handout("v2")), "ok`" + id);
  EXPECT_EQ(Get(service, "/notes/" + id + "?sessionid=" + session), Handout("v2"));
  const std::string list = "/plan/getUserNotes.php?sessionid=" + session + "&teacherid=teacher1&page=1&pagenum=4";
  // The first upload made version 1 and the replacement raised it to 2; the refused or unknown ids
  // below do not count.
  EXPECT_EQ(Json::parse(Get(service, list))["cont"][0]["version"], 2);
  EXPECT_EQ(service.Upload(session, "teacher1", "12345", Handout("v")), "null`12345");

  // Paging: five notes over pages of two, the top note first.
  for (int i = 0; i < 4; ++i) NoteId(service.Upload(session, "teacher1", "", Handout("n")));
  EXPECT_EQ(Get(service, "/plan/setTop.php?id=" + id + "&sessionid=" + session + "&istop=1"), "ok");
  const Json page1 = Json::parse(Get(service, "/plan/getUserNotes.php?sessionid=" + session + "&teacherid=teacher1&page=1&pagenum=2"));
  EXPECT_EQ(page1["totalnumber"], 5);
  // Five notes at two a page make two full pages and a third with one, which the last check reads.
  EXPECT_EQ(page1["totalpage"], 3);
  EXPECT_EQ(std::to_string(page1["cont"][0]["id"].get<int>()), id);
  const Json page3 = Json::parse(Get(service, "/plan/getUserNotes.php?sessionid=" + session + "&teacherid=teacher1&page=3&pagenum=2"));
  EXPECT_EQ(page3["cont"].size(), 1u);
}

TEST_F(NoteServiceTest, EverythingSurvivesARestart) {
  const std::string session = service.Login("teacher1", kTeacherPassword);
  // The length 15 includes the literal's closing zero, so the content has one zero byte in the
  // middle and one at its end; handling it as C text would cut it short.
  const std::string bytes = Handout(std::string("binary \0 bytes", 15));
  const std::string id = NoteId(service.Upload(session, "teacher1", "", bytes));
  // The title is sent form-encoded: %E6%96%B0 is one character in UTF-8 and "+" stands for a
  // space, which gives the "新 1" expected below.
  ASSERT_EQ(Get(service, "/plan/update_name.php?id=" + id + "&sessionid=" + session + "&title=%E6%96%B0+1&detail=d2"), "ok");
  ASSERT_EQ(Get(service, "/plan/setShareNotes.php?id=" + id + "&sessionid=" + session + "&isshare=1"), "ok");

  // Starting the harness again is the restart; the session from before it is used on purpose, so
  // sessions must survive as well.
  service.Start();
  EXPECT_EQ(Get(service, "/notes/" + id + "?sessionid=" + session), bytes);
  const Json list = Json::parse(Get(service, "/plan/getUserNotes.php?sessionid=" + session + "&teacherid=teacher1&page=1&pagenum=4"));
  ASSERT_EQ(list["cont"].size(), 1u);
  EXPECT_EQ(list["cont"][0]["title"], "新 1");
  EXPECT_EQ(list["cont"][0]["detail"], "d2");
  EXPECT_EQ(list["cont"][0]["is_share"], "1");
  EXPECT_FALSE(service.Login("teacher1", kTeacherPassword).empty());
}

TEST_F(NoteServiceTest, SecretsNeitherLoggedNorStoredInClear) {
  const std::string session = service.Login("teacher1", kTeacherPassword);
  Get(service, "/plan/getUserNotes.php?sessionid=" + session + "&teacherid=teacher1&page=1&pagenum=4");
  service.Upload(session, "teacher1", "", Handout("bytes"));
  // Stopped first so that the log and database files are no longer being written when they are
  // read.
  service.Stop();
  const std::string log = service.LogText();
  EXPECT_NE(log.find("GET /plan/login.php?userid=teacher1&passwd=*** 200"), std::string::npos) << log;
  EXPECT_NE(log.find("sessionid=***&teacherid=teacher1&page=1&pagenum=4"), std::string::npos) << log;
  // An upload is logged by the names of its parts and the file name, without the values.
  EXPECT_NE(log.find("parts=teacherid,teachername,schoolid,title,detail,isshare,istop,content[note.pts]"),
            std::string::npos) << log;
  EXPECT_EQ(log.find(session), std::string::npos);
  // "%2B" is an encoded "+": a request target would carry the encoded form, so searching the log
  // for the plain text alone would miss it.
  EXPECT_EQ(log.find("pa%2Bss"), std::string::npos);
  std::string database;
  for (const auto& entry : std::filesystem::directory_iterator(service.Folder())) {
    // The prefix also takes in files kept beside the database, such as a journal, where a value
    // could remain after leaving the main file.
    if (entry.path().filename().string().starts_with("notes.db")) database += ReadWholeFile(entry.path());
  }
  EXPECT_EQ(database.find(kTeacherPassword), std::string::npos);
  EXPECT_EQ(database.find(session), std::string::npos);
}

// Field names are decoded before they are read, so an encoded name is the same field: it works,
// and its value is hidden in the log like the plain one.
TEST_F(NoteServiceTest, SecretsUnderEncodedFieldNamesAreNotLogged) {
  std::vector<std::string> sessions;
  // Three spellings of "passwd": %77 is "w" and %64 is "d", and the second one encodes each
  // letter.
  for (const char* name : {"pass%77d", "%70%61%73%73%77%64", "passw%64"}) {
    const auto res = service.Client().Get(("/plan/login.php?userid=teacher1&" + std::string(name) + "=" +
                                           FormEncode(kTeacherPassword)).c_str());
    const std::string session = Json::parse(res->body).value("sessionid", "");
    EXPECT_EQ(session.size(), 64u) << name;
    sessions.push_back(session);
  }
  for (const char* name : {"session%69d", "%73essionid", "sessionid"}) {
    const std::string list = Get(service, "/plan/getShareNotes.php?page=1&pagenum=4&" + std::string(name) +
                                              "=" + sessions.front());
    // Parsing without exceptions turns a reply such as "nologin" into a discarded value, so the
    // check fails with the text shown instead of throwing.
    EXPECT_TRUE(Json::parse(list, nullptr, false).is_object()) << name << ": " << list;
  }
  service.Stop();
  const std::string log = service.LogText();
  EXPECT_EQ(log.find(FormEncode(kTeacherPassword)), std::string::npos) << log;
  for (const std::string& session : sessions) EXPECT_EQ(log.find(session), std::string::npos) << log;
  // The name is logged as it was sent, still encoded, and only the value is replaced.
  EXPECT_NE(log.find("/plan/login.php?userid=teacher1&pass%77d=*** 200"), std::string::npos) << log;
  EXPECT_NE(log.find("pagenum=4&session%69d=*** 200"), std::string::npos) << log;
}

}  // namespace
}  // namespace qz::notes::test
