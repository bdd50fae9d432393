#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "services/notes/tests/service_harness.h"

namespace qz::notes::test {
namespace {

using Json = nlohmann::json;

class UploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service.Start();
    session = service.Login("teacher1", kTeacherPassword);
    ASSERT_FALSE(session.empty());
  }

  std::string Get(const std::string& target) {
    const auto res = service.Client().Get(target.c_str());
    return res ? res->body : "no reply";
  }
  // The file of a note as the service hands it out.
  std::string File(const std::string& id) { return Get("/notes/" + id + "?sessionid=" + session); }
  Json List() {
    return Json::parse(Get("/plan/getUserNotes.php?teacherid=teacher1&page=1&pagenum=50&sessionid=" + session));
  }
  std::vector<std::pair<std::string, std::string>> Fields(const std::string& id, const std::string& title = "t",
                                                          const std::string& detail = "d") const {
    std::vector<std::pair<std::string, std::string>> fields;
    if (!id.empty()) fields.emplace_back("id", id);
    for (const auto& field : std::vector<std::pair<std::string, std::string>>{
             {"teacherid", "teacher1"}, {"teachername", "x"}, {"schoolid", "1"}, {"title", title},
             {"detail", detail}, {"isshare", "0"}, {"istop", "0"}}) {
      fields.push_back(field);
    }
    return fields;
  }
  // Sends the head (declaring `declared` bytes) and `sent`, then stops sending, as a connection
  // that broke; returns the reply, if any.
  RawReply SendCut(std::uint64_t declared, const std::string& sent) {
    RawConnection connection(service.Port());
    connection.Send(UploadHead(session, declared) + sent);
    connection.EndSending();
    return ParseReply(connection.ReadAll());
  }

  ServiceHarness service;
  std::string session;
};

// An upload is stored only when its body arrived whole and holds a handout: a cut, an unclosed
// multipart or a broken file change nothing, neither the note's file nor its version nor the
// list, leave no temporary file, and are answered as failures.
TEST_F(UploadTest, OnlyAWholeHandoutReplacesOrAddsANote) {
  const std::string original = Handout("the teacher's lesson" + std::string(3000, '.'));
  const std::string id = service.Upload(session, "teacher1", "", original).substr(3);
  const std::string replacement = Handout("a new lesson" + std::string(3000, '!'));
  for (const std::string& note : {id, std::string()}) {
    const std::string whole = MultipartBody(Fields(note), replacement);
    struct Case {
      const char* name;
      std::uint64_t declared;
      std::string sent;
    };
    for (const Case& c : {Case{"cut after a third", whole.size(), whole.substr(0, whole.size() / 3)},
                          Case{"cut before the closing boundary", whole.size(), whole.substr(0, whole.size() - 4)},
                          Case{"no closing boundary", 0, MultipartBody(Fields(note), replacement, false)},
                          Case{"a cut handout", 0, MultipartBody(Fields(note), replacement.substr(0, 2000))},
                          Case{"no handout", 0, MultipartBody(Fields(note), "just text")}}) {
      const std::uint64_t declared = c.declared > 0 ? c.declared : c.sent.size();
      const RawReply reply = SendCut(declared, c.sent);
      EXPECT_EQ(reply.status, 400) << c.name << " " << note;
      EXPECT_EQ(reply.body, "error`") << c.name << " " << note;
      EXPECT_EQ(File(id), original) << c.name << " " << note;
      const Json list = List();
      ASSERT_EQ(list["cont"].size(), 1u) << c.name << " " << note;
      EXPECT_EQ(list["cont"][0]["version"], 1) << c.name << " " << note;
      EXPECT_EQ(list["cont"][0]["title"], "标题 a+b") << c.name << " " << note;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(service.Folder() / "notes")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
  }

  // The same body sent whole is stored.
  const std::string whole = MultipartBody(Fields(id), replacement);
  EXPECT_EQ(SendCut(whole.size(), whole).body, "ok`" + id);
  EXPECT_EQ(File(id), replacement);
  EXPECT_EQ(List()["cont"][0]["version"], 2);
}

// Titles and details keep the note client's limits (30 and 50 characters, counted as the client
// counts them) and must be well-formed UTF-8, on upload and on rename alike.
TEST_F(UploadTest, TitlesAndDetailsKeepTheClientsLimits) {
  const std::string han = "题";  // one character, three bytes
  auto repeat = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  struct Case {
    const char* name;
    std::string title;
    std::string detail;
    bool accepted;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units, as the client counts
  for (const Case& c : {Case{"30 and 50 characters", repeat(han, 30), repeat(han, 50), true},
                        Case{"a title of 31", repeat(han, 31), "d", false},
                        Case{"a detail of 51", "t", repeat("d", 51), false},
                        Case{"15 emoji", repeat(emoji, 15), "d", true},
                        Case{"16 emoji", repeat(emoji, 16), "d", false},
                        Case{"a title of 100 KB", std::string(100 * 1024, 'x'), "d", false},
                        Case{"not UTF-8", "\xE9\xA2", "d", false}}) {
    const std::string body = MultipartBody(Fields("", c.title, c.detail), Handout(c.name));
    const RawReply reply = SendCut(body.size(), body);
    EXPECT_EQ(reply.body.starts_with("ok`"), c.accepted) << c.name << ": " << reply.body;
    if (!c.accepted) {
      EXPECT_EQ(reply.body, "error`") << c.name;
    }
  }
  const Json list = List();
  ASSERT_EQ(list["cont"].size(), 2u);
  const std::string id = std::to_string(list["cont"][1]["id"].get<int>());
  for (const Case& c : {Case{"rename to 30 and 50", repeat("%E9%A2%98", 30), repeat("d", 50), true},
                        Case{"rename to 31", repeat("%E9%A2%98", 31), "d", false},
                        Case{"rename to a detail of 51", "t", repeat("d", 51), false},
                        Case{"rename to broken UTF-8", "%E9%A2", "d", false}}) {
    EXPECT_EQ(Get("/plan/update_name.php?id=" + id + "&title=" + c.title + "&detail=" + c.detail +
                  "&sessionid=" + session),
              c.accepted ? "ok" : "error1") << c.name;
  }
  EXPECT_EQ(List()["cont"][1]["title"], repeat(han, 30));
}

// A client that is not signed in is answered before its body is read; a signed-in client that
// declares a body above the limit, or a request with a body where none belongs, is refused
// unread too. None of these has to send what it declared to get its answer.
TEST_F(UploadTest, BodiesAreRefusedUnreadWhenTheyCannotBeTaken) {
  struct Case {
    const char* name;
    std::string head;
    int status;
    std::string reply;
  };
  const std::string gigabyte = std::to_string(1ull << 30);
  for (const Case& c : {Case{"no session", UploadHead("", 1ull << 30), 200, "nologin`"},
                        Case{"an unknown session", UploadHead(std::string(64, 'a'), 1ull << 30), 200, "nologin`"},
                        Case{"above the limit", UploadHead(session, kMaxNoteFileBytes + (2u << 20)), 413, "error`"},
                        Case{"a body to the login", "POST /plan/login.php?userid=teacher1 HTTP/1.1\r\nContent-Length: " +
                                                        gigabyte + "\r\n\r\n", 413, "error"},
                        Case{"a chunked body to a list", "GET /plan/getSvgList.php HTTP/1.1\r\n"
                                                         "Transfer-Encoding: chunked\r\n\r\n", 413, "error"}}) {
    RawConnection connection(service.Port());
    ASSERT_TRUE(connection.Send(c.head + std::string(4096, 'x'))) << c.name;
    // The connection stays open: the reply comes without the rest of the body.
    const std::string bytes = connection.ReadAll(std::chrono::seconds(4));
    const RawReply reply = ParseReply(bytes);
    EXPECT_EQ(reply.status, c.status) << c.name << ": " << bytes.substr(0, 200);
    EXPECT_EQ(reply.body, c.reply) << c.name;
    EXPECT_NE(bytes.find("Connection: close"), std::string::npos) << c.name;
  }
  EXPECT_EQ(List()["cont"].size(), 0u);
}

// A request head is bounded in lines and bytes: past either limit the request is refused with
// 400 and its connection closed, and the service goes on answering.
TEST_F(UploadTest, RequestHeadsAreBounded) {
  const std::string list = "GET /plan/getShareNotes.php?page=1&pagenum=4&sessionid=" + session + " HTTP/1.1\r\n";
  auto lines = [](int count, size_t length) {
    std::string head;
    for (int i = 0; i < count; ++i) head += "X-" + std::to_string(i) + ": " + std::string(length, 'v') + "\r\n";
    return head;
  };
  struct Case {
    const char* name;
    std::string head;
    int status;
  };
  for (const Case& c : {Case{"90 short lines", lines(90, 10), 200},
                        Case{"101 short lines", lines(101, 10), 400},
                        Case{"100,000 short lines", lines(100000, 1), 400},
                        Case{"5 lines of 7 KB", lines(5, 7000), 400},
                        Case{"one endless line", "X-Long: " + std::string(1 << 20, 'v'), 400}}) {
    RawConnection connection(service.Port());
    connection.Send(list + c.head + "\r\n");
    const RawReply reply = ParseReply(connection.ReadAll(std::chrono::seconds(4)));
    EXPECT_EQ(reply.status, c.status) << c.name;
    if (c.status == 200) {
      EXPECT_TRUE(reply.body.starts_with("{\"totalnumber\":")) << c.name;
    }
  }
  EXPECT_EQ(List()["cont"].size(), 0u);
}

// An upload holds at most 32 parts, and what the log says of one is bounded.
TEST_F(UploadTest, PartsAndTheirLogLineAreBounded) {
  auto fields = Fields("");
  for (int i = 0; fields.size() < 40; ++i) fields.emplace_back("extra" + std::string(3000, 'n') + std::to_string(i), "v");
  const std::string body = MultipartBody(fields, Handout("many"));
  const RawReply reply = SendCut(body.size(), body);
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, "error`");
  EXPECT_EQ(List()["cont"].size(), 0u);
  service.Stop();
  std::istringstream log(service.LogText());
  for (std::string line; std::getline(log, line);) {
    EXPECT_LE(line.size(), RequestLog::kMaxLineBytes + 40) << line.substr(0, 100);
  }
  EXPECT_NE(service.LogText().find("cut short: more than 32 parts"), std::string::npos);
}

}  // namespace
}  // namespace qz::notes::test
