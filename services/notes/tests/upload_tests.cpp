#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/file_io.h"
#include "services/notes/hostile_zip.h"
#include "services/notes/tests/service_harness.h"

namespace qz::notes::test {
namespace {

using Json = nlohmann::json;

// A handout archive of `count` entries: "main.json" and empty files.
std::string ManyEntries(std::size_t count) {
  std::vector<std::pair<std::string, std::string>> entries{{"main.json", "{\"title\":\"t\"}"}};
  for (std::size_t i = 1; i < count; ++i) entries.emplace_back("f" + std::to_string(i), "");
  return StoredZip(entries);
}

void PutLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The archive with its end record's comment set to `comment`.
std::string WithComment(std::string zip, const std::string& comment) {
  zip.resize(zip.size() - 2);
  PutLe(zip, comment.size(), 2);
  return zip + comment;
}

// An end record declaring one entry, whose comment length does not reach the end of a file.
std::string StrayEndRecord() {
  std::string record = "PK\5\6";
  for (const int value : {0, 0, 1, 1}) PutLe(record, static_cast<std::uint64_t>(value), 2);
  PutLe(record, 0, 4);
  PutLe(record, 0, 4);
  PutLe(record, 1000, 2);
  return record;
}

// The archive (stored entries, no comment) with a ZIP64 end record and locator that declare
// `count` entries, the end record pointing to them.
std::string WithZip64Count(const std::string& zip, std::uint64_t count) {
  const std::string body = zip.substr(0, zip.size() - 22);
  const std::string end = zip.substr(zip.size() - 22);
  std::uint64_t directory_size = 0;
  for (int i = 3; i >= 0; --i) directory_size = directory_size << 8 | static_cast<unsigned char>(end[12 + i]);
  const std::uint64_t directory_at = body.size() - directory_size;
  std::string out = body + "PK\6\6";
  PutLe(out, 44, 8);
  PutLe(out, 45, 2);
  PutLe(out, 45, 2);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  PutLe(out, count, 8);
  PutLe(out, count, 8);
  PutLe(out, directory_size, 8);
  PutLe(out, directory_at, 8);
  out += "PK\6\7";
  PutLe(out, 0, 4);
  PutLe(out, body.size(), 8);
  PutLe(out, 1, 4);
  out += "PK\5\6";
  PutLe(out, 0, 4);
  PutLe(out, 0xFFFF, 2);
  PutLe(out, 0xFFFF, 2);
  PutLe(out, directory_size, 4);
  PutLe(out, directory_at, 4);
  PutLe(out, 0, 2);
  return out;
}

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
  // Header lines of up to 7 KB that bring the request and header lines to `total` bytes.
  auto filling = [&list](std::size_t total) {
    std::string head;
    for (int i = 0; list.size() + head.size() < total; ++i) {
      const std::string name = "X-" + std::to_string(i) + ": ";
      const std::size_t left = total - list.size() - head.size() - name.size() - 2;
      head += name + std::string(std::min<std::size_t>(left, 7000), 'v') + "\r\n";
    }
    return head;
  };
  struct Case {
    const char* name;
    std::string head;
    int status;
  };
  for (const Case& c : {Case{"90 short lines", lines(90, 10), 200},
                        Case{"99 header lines and the request line", lines(99, 10), 200},
                        Case{"lines of 32 KiB", filling(32 * 1024), 200},
                        Case{"lines of 32 KiB and a byte", filling(32 * 1024 + 1), 400},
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

// Content-Length fields that differ, or a value a proxy in front may read otherwise than the
// service does, leave a request's framing unclear: it is refused with 400 and its connection
// closed, so what a proxy may count as its body is never answered as a request of its own. Equal
// lengths are one length: the request is answered, and so is the one sent after it.
TEST_F(UploadTest, RequestsWithUnclearLengthsAreRefused) {
  const std::string list = "GET /plan/getShareNotes.php?page=1&pagenum=4&sessionid=" + session + " HTTP/1.1\r\n";
  const std::string hidden = "GET /plan/getSvgList.php HTTP/1.1\r\nConnection: close\r\n\r\n";
  const std::string length = std::to_string(hidden.size());
  struct Case {
    const char* name;
    std::string fields;
    bool refused;
  };
  const std::string zero = "Content-Length: 0\r\n";
  for (const Case& c : {Case{"0, then the length of what follows", zero + "Content-Length: " + length + "\r\n", true},
                        Case{"the length of what follows, then 0", "Content-Length: " + length + "\r\ncontent-length: 0\r\n", true},
                        Case{"a list", "Content-Length: 0, " + length + "\r\n", true},
                        Case{"a blank before the colon", zero + "Content-Length : " + length + "\r\n", true},
                        Case{"a line ended by LF alone", zero + "Content-Length: " + length + "\n", true},
                        Case{"percent-encoded", "Content-Length: %30\r\n", true},
                        Case{"not a number", "Content-Length: 0x\r\n", true},
                        Case{"0 twice", "Content-Length: 0\r\nCONTENT-LENGTH:  0 \r\n", false},
                        Case{"none", "X-Content-Length: 5\r\n", false}}) {
    RawConnection connection(service.Port());
    connection.Send(list + c.fields + "\r\n" + hidden);
    const std::string bytes = connection.ReadAll(std::chrono::seconds(4));
    std::size_t replies = 0;
    for (std::size_t at = bytes.find("HTTP/1.1 "); at != std::string::npos; at = bytes.find("HTTP/1.1 ", at + 1)) {
      ++replies;
    }
    EXPECT_EQ(ParseReply(bytes).status, c.refused ? 400 : 200) << c.name << ": " << bytes.substr(0, 300);
    EXPECT_EQ(replies, c.refused ? 1u : 2u) << c.name << ": " << bytes.substr(0, 300);
  }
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


// An archive's entries are counted before it is opened: a note file holds at most as many as the
// editor writes for a handout within its limits, however its end records put it (a count that
// wraps past 65,535 while the directory holds every entry, a ZIP64 count, more end records than a
// written archive has, each of which a reader tries).
TEST_F(UploadTest, ArchivesWithMoreEntriesThanAHandoutHoldsAreRefusedBeforeTheyAreOpened) {
  std::string stray_records;
  for (int i = 0; i < 17; ++i) stray_records += StrayEndRecord();
  struct Case {
    const char* name;
    std::string file;
    bool stored;
  };
  for (const Case& c : {Case{"as many entries as a handout holds", ManyEntries(kMaxHandoutEntries), true},
                        Case{"one more", ManyEntries(kMaxHandoutEntries + 1), false},
                        Case{"70,000 entries declared as 4,464", ManyEntries(70000), false},
                        Case{"a ZIP64 count of 100,000,000", WithZip64Count(ManyEntries(2), 100'000'000), false},
                        Case{"two stray end records", WithComment(ManyEntries(2), StrayEndRecord() + StrayEndRecord()), true},
                        Case{"17 stray end records", WithComment(ManyEntries(2), stray_records), false}}) {
    const std::string reply = service.Upload(session, "teacher1", "", c.file);
    EXPECT_EQ(reply.starts_with("ok`"), c.stored) << c.name << ": " << reply;
  }
  EXPECT_EQ(List()["cont"].size(), 2u);
}

// A note's file goes out as it is read from disk, a piece at a time as the client takes it, never
// read whole into memory first: what changes on disk while a slow client is still reading the
// start reaches that client.
TEST_F(UploadTest, NoteFilesAreReadFromDiskAsTheClientTakesThem) {
  const std::string id = service.Upload(session, "teacher1", "", Handout("small")).substr(3);
  const std::filesystem::path file = service.Folder() / "notes" / id;
  constexpr std::size_t kSize = 24 << 20;
  constexpr std::size_t kChanged = 8 << 20;
  ReplaceFile(file, std::string(kSize, 'a'));
  RawConnection reader(service.Port(), "127.0.0.1", 16 * 1024);
  reader.Send("GET /notes/" + id + "?sessionid=" + session + " HTTP/1.1\r\nConnection: close\r\n\r\n");
  std::string received = reader.ReadAtLeast(1 << 20);
  {
    std::fstream in_place(file, std::ios::in | std::ios::out | std::ios::binary);
    in_place.seekp(static_cast<std::streamoff>(kSize - kChanged));
    in_place << std::string(kChanged, 'b');
  }
  received += reader.ReadAll();
  const RawReply reply = ParseReply(received);
  EXPECT_EQ(reply.status, 200);
  ASSERT_EQ(reply.body.size(), kSize);
  EXPECT_EQ(reply.body.find('b'), kSize - kChanged);
}

}  // namespace
}  // namespace qz::notes::test
