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
  for (int i = 0; i < 3; ++i) EXPECT_EQ(throttle.Attempt("u", "a1", start), seconds(0)) << i;
  EXPECT_EQ(throttle.Attempt("u", "a2", start), seconds(1));  // the user waits, from any address
  EXPECT_EQ(throttle.Attempt("v", "a1", start), seconds(0));  // another user does not
  EXPECT_EQ(throttle.Attempt("u", "a1", start + milliseconds(400)), milliseconds(600));
  // Each failure after the wait doubles the next one, up to the longest.
  auto now = start + seconds(1);
  for (const auto wait : {seconds(2), seconds(4), seconds(4)}) {
    EXPECT_EQ(throttle.Attempt("u", "a3", now), seconds(0));
    EXPECT_EQ(throttle.Attempt("u", "a3", now), wait);
    now += wait;
  }
  throttle.Succeeded("u", "a3");
  EXPECT_EQ(throttle.Attempt("u", "a3", now), seconds(0));

  // The address: five failures over any user ids, then it waits; another address does not.
  for (const char* user : {"p", "q", "r", "s", "t"}) EXPECT_EQ(throttle.Attempt(user, "b", now), seconds(0));
  EXPECT_EQ(throttle.Attempt("w", "b", now), seconds(1));
  EXPECT_EQ(throttle.Attempt("w", "c", now), seconds(0));
  EXPECT_EQ(throttle.Attempt("x", "b", now + seconds(600)), seconds(0));  // forgotten

  // The table keeps the most recent keys only, however many fail.
  LoginThrottle small({.user_failures = 1, .max_keys = 10});
  for (int i = 0; i < 1000; ++i) {
    (void)small.Attempt("user" + std::to_string(i), "address" + std::to_string(i), start + milliseconds(i));
  }
  EXPECT_GT(small.Attempt("user999", "z", start + seconds(1)), seconds(0));
  EXPECT_EQ(small.Attempt("user0", "z", start + seconds(1)), seconds(0));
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
