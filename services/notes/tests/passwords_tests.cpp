#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/stat.h>

#include "services/notes/login_throttle.h"
#include "services/notes/tests/service_harness.h"
#include "services/notes/tests/service_process.h"

namespace qz::notes::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The permission bits of a file or folder.
unsigned Mode(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0u;
}

// The database with the password hashes and the folder the service makes for it are the service
// user's only, and a database an older run left readable is made private at start.
TEST(Passwords, TheDatabaseAndItsFolderAreTheServiceUsersOnly) {
  ServiceHarness folder;
  const fs::path data = folder.Folder() / "data";
  const std::vector<std::string> passwords = {"QZ_NOTES_TEACHER_PASSWORD=t", "QZ_NOTES_ADMIN_PASSWORD=a",
                                              "QZ_NOTES_STUDENT_PASSWORD=s"};
  {
    ServiceProcess process(data, {"--seed"}, passwords);
    ASSERT_TRUE(process.Ready()) << process.StandardError();
    EXPECT_FALSE(Login(process.Client(), "teacher1", "t").empty());
    EXPECT_EQ(Mode(data), 0700u);
    EXPECT_EQ(Mode(data / "notes"), 0700u);
    for (const char* name : {"notes.db", "notes.db-wal", "notes.db-shm"}) {
      if (fs::exists(data / name)) {
        EXPECT_EQ(Mode(data / name), 0600u) << name;
      }
    }
    process.Kill(SIGTERM);
  }
  fs::permissions(data / "notes.db", fs::perms(0644));
  ServiceProcess again(data, {});
  ASSERT_TRUE(again.Ready()) << again.StandardError();
  EXPECT_EQ(Mode(data / "notes.db"), 0600u);
}

// Repeated failures make a key wait, the wait doubles with each further failure up to the
// longest delay, a success clears the user's count, and old failures are forgotten.
TEST(Passwords, FailuresWaitLongerAndLongerPerUserAndPerAddress) {
  const ThrottleRules rules{.user_failures = 3, .address_failures = 5, .first_delay = seconds(1),
                            .longest_delay = seconds(4), .forget_after = seconds(600), .max_keys = 100};
  LoginThrottle throttle(rules);
  const auto start = LoginThrottle::Clock::time_point() + std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(throttle.Attempt("u", true, "a1", start), seconds(0)) << i;
  EXPECT_EQ(throttle.Attempt("u", true, "a2", start), seconds(1));  // the user waits, from any address
  EXPECT_EQ(throttle.Attempt("v", true, "a1", start), seconds(0));  // another user does not
  EXPECT_EQ(throttle.Attempt("u", true, "a1", start + milliseconds(400)), milliseconds(600));
  // Each failure after the wait doubles the next one, up to the longest.
  auto now = start + seconds(1);
  for (const auto wait : {seconds(2), seconds(4), seconds(4)}) {
    EXPECT_EQ(throttle.Attempt("u", true, "a3", now), seconds(0));
    EXPECT_EQ(throttle.Attempt("u", true, "a3", now), wait);
    now += wait;
  }
  throttle.Succeeded("u", "a3");
  EXPECT_EQ(throttle.Attempt("u", true, "a3", now), seconds(0));

  // The address: five failures over any user ids, then it waits; another address does not.
  for (const char* user : {"p", "q", "r", "s", "t"}) EXPECT_EQ(throttle.Attempt(user, false, "b", now), seconds(0));
  EXPECT_EQ(throttle.Attempt("w", false, "b", now), seconds(1));
  EXPECT_EQ(throttle.Attempt("w", false, "c", now), seconds(0));
  EXPECT_EQ(throttle.Attempt("x", false, "b", now + seconds(600)), seconds(0));  // forgotten

  // The table of unknown user ids and addresses keeps the most recent keys only, however many fail.
  LoginThrottle small({.user_failures = 1, .max_keys = 10});
  for (int i = 0; i < 1000; ++i) {
    (void)small.Attempt("user" + std::to_string(i), false, "address" + std::to_string(i), start + milliseconds(i));
  }
  EXPECT_GT(small.Attempt("user999", false, "z", start + seconds(1)), seconds(0));
  EXPECT_EQ(small.Attempt("user0", false, "z", start + seconds(1)), seconds(0));
}

// An account's count is kept apart from the bounded table: failures under any number of unknown
// user ids from any number of addresses leave a locked account locked (a table of 10,000 keys,
// 10,400 failures from 520 addresses), while the unknown ids themselves go on being forgotten.
TEST(Passwords, ALockedAccountStaysLockedHoweverManyOtherNamesFail) {
  LoginThrottle throttle({.first_delay = seconds(60)});
  auto now = LoginThrottle::Clock::time_point() + std::chrono::hours(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(throttle.Attempt("teacher1", true, "127.0.0.1", now), seconds(0));
  for (int address = 0; address < 520; ++address) {
    for (int i = 0; i < 20; ++i) {
      now += milliseconds(1);
      EXPECT_EQ(throttle.Attempt("nobody-" + std::to_string(address) + "-" + std::to_string(i), false,
                                 "10.0." + std::to_string(address / 250) + "." + std::to_string(address % 250), now),
                seconds(0));
    }
  }
  for (int i = 0; i < 5; ++i) EXPECT_GT(throttle.Attempt("teacher1", true, "10.9.9.9", now), seconds(0)) << i;
  EXPECT_EQ(throttle.Attempt("nobody-0-0", false, "10.9.9.9", now), seconds(0));
}

// The same through the service: after a flood of unknown user ids from many addresses, the
// locked teacher still gets no password checked, the right one included.
TEST(Passwords, TheServiceKeepsALockedAccountLockedThroughAFloodOfUnknownNames) {
  ServiceHarness service;
  service.Start({}, {.first_delay = seconds(60), .max_keys = 100});
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(service.Login("teacher1", "wrong").empty()) << i;
  auto login_from = [&service](const std::string& from, const std::string& user, const std::string& password) {
    RawConnection connection(service.Port(), from);
    connection.Send("GET /plan/login.php?userid=" + FormEncode(user) + "&passwd=" + FormEncode(password) +
                    " HTTP/1.1\r\nConnection: close\r\n\r\n");
    return ParseReply(connection.ReadAll()).body;
  };
  for (int address = 0; address < 6; ++address) {
    for (int i = 0; i < 20; ++i) {
      const std::string reply = login_from("127.0.1." + std::to_string(address + 1),
                                           "nobody" + std::to_string(address * 20 + i), "guess");
      EXPECT_NE(reply.find("wrong user id or password"), std::string::npos) << reply;
    }
  }
  const std::string refused = login_from("127.0.2.1", "teacher1", kTeacherPassword);
  EXPECT_NE(refused.find("too many wrong passwords"), std::string::npos) << refused;
}

// The service refuses a user's sixth login in a row without checking the password, tells the
// client it failed and lets other users in (the waits themselves are the test above's).
TEST(Passwords, TheServiceSlowsRepeatedWrongPasswords) {
  ServiceHarness service;
  service.Start({}, {.first_delay = seconds(60)});
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(service.Login("teacher1", "wrong").empty()) << i;
  const auto res = service.Client().Get(("/plan/login.php?userid=teacher1&passwd=" + FormEncode(kTeacherPassword)).c_str());
  ASSERT_TRUE(res);
  const Json refused = Json::parse(res->body);
  EXPECT_TRUE(refused["msg"].get<std::string>().starts_with("error: too many wrong passwords")) << res->body;
  EXPECT_FALSE(refused.contains("sessionid"));
  EXPECT_FALSE(service.Login("teacher2", kOtherPassword).empty());
}

}  // namespace
}  // namespace qz::notes::test
