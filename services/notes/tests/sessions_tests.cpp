/*
 * Checks when sessions end by rewriting their stored times instead of waiting for hours. A typical
 * test logs in, changes the session's row through a second SQLite connection, and then asks the
 * service over HTTP whether the session still counts. The usual probe is getTeacher.php, where
 * "nologin" means the session has ended and "no" is the answer teacher1 gets with an open one.
 * Most tests use the in-process harness; the one about settings needs a command line and an
 * environment, so it runs the real program.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <ctime>

#include "services/notes/tests/service_harness.h"
#include "services/notes/tests/service_process.h"

namespace qz::notes::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::int64_t kHour = 3600;

// Runs SQL on the service's database from outside, as a forged or aged data folder would hold it.
void ExecSql(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the calling test is marked failed but runs on.
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  // The service may have the database open and locked, so this waits up to 5 seconds for the lock
  // instead of failing at once.
  sqlite3_busy_timeout(db, 5000);
  char* error = nullptr;
  // EXPECT rather than ASSERT, so that the message is freed and the database closed after an error
  // too. An UPDATE that matches no row still counts as SQLITE_OK.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Sets when a session was last used (and opened), by the hash the service stores.
std::string AgeSession(const std::string& session, std::int64_t last_used, std::int64_t created) {
  // The statement ends with a semicolon so that several can be joined into one `ExecSql` call.
  return "UPDATE sessions SET last_used = " + std::to_string(last_used) + ", created = " +
         std::to_string(created) + " WHERE token_hash = '" + Sha256Hex(session) + "';";
}

std::string Get(httplib::Client client, const std::string& target) {
  const auto res = client.Get(target.c_str());
  // The status code is ignored. A failed connection gives a text of its own, so it shows up as a
  // mismatch in the comparisons.
  return res ? res->body : "no reply";
}

// The replies a session gets from every kind of request.
std::vector<std::string> Replies(const ServiceHarness& service, const std::string& session) {
  // Starts with "&", which is why each target below already carries a parameter, if need be a
  // dummy "x=1".
  const std::string query = "&sessionid=" + session;
  std::vector<std::string> replies;
  // The order matters to callers: the first reply is the note list, which they check by itself
  // with `front()`.
  for (const std::string& target :
       {"/plan/getUserNotes.php?teacherid=teacher1&page=1&pagenum=4" + query,
        "/plan/getShareNotes.php?page=1&pagenum=4" + query, "/plan/getTeacher.php?x=1" + query,
        "/plan/setTop.php?id=1&istop=1" + query, "/plan/del.php?id=1" + query,
        "/notes/1?x=1" + query}) {
    replies.push_back(Get(service.Client(), target));
  }
  replies.push_back(service.Upload(session, "teacher1", "", "new"));
  return replies;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { service.Start(); }
  fs::path Database() const { return service.Folder() / "notes.db"; }
  ServiceHarness service;
};

// A session ends after 12 hours without use, however old it is; use keeps it open. An ended
// session gets exactly the replies of an unknown one, which the client shows as "登录超时".
TEST_F(SessionTest, SessionsEndAfterTwelveIdleHours) {
  // 64 characters is the length of a real session id, so this one is well-formed but unknown. Its
  // replies are the baseline for every case below.
  const std::vector<std::string> not_logged_in = Replies(service, std::string(64, 'f'));
  ASSERT_EQ(not_logged_in.front(), "nologin");
  struct Case {
    const char* name;
    std::int64_t idle;     // seconds since last use
    std::int64_t age;      // seconds since opened
    bool open;
  };
  // The limit is 43,200 seconds. The cases at 43,260 and 43,140 lie a minute to either side, which
  // leaves room for the time the requests themselves take. The first case subtracts the current
  // time from itself and so stores about 0, the start of 1970. The last one is 72 hours old but 60
  // seconds idle, and fails if age is counted instead of idleness.
  for (const Case& c : {Case{"opened in 1970", Now(), Now(), false},
                        Case{"idle 12 hours and a minute", 12 * kHour + 60, 12 * kHour + 60, false},
                        Case{"idle a year", 365 * 24 * kHour, 400 * 24 * kHour, false},
                        Case{"idle 11 hours 59 minutes", 12 * kHour - 60, 12 * kHour - 60, true},
                        Case{"opened 3 days ago, used a minute ago", 60, 72 * kHour, true}}) {
    // A fresh login for each case, because the requests of the case before count as use of its
    // session.
    const std::string session = service.Login("teacher1", kTeacherPassword);
    ExecSql(Database(), AgeSession(session, Now() - c.idle, Now() - c.age));
    const std::vector<std::string> replies = Replies(service, session);
    if (c.open) {
      // Differing lists only show that some reply changed, so the next check also wants a JSON
      // object from the note list. Parsing without exceptions turns bad text into a value that is
      // no object.
      EXPECT_NE(replies, not_logged_in) << c.name;
      EXPECT_TRUE(Json::parse(replies.front(), nullptr, false).is_object()) << c.name;
    } else {
      EXPECT_EQ(replies, not_logged_in) << c.name;
    }
  }
}

TEST_F(SessionTest, UseMovesTheIdleLimitOnAndSurvivesARestart) {
  const std::string session = service.Login("teacher1", kTeacherPassword);
  ExecSql(Database(), AgeSession(session, Now() - 11 * kHour, Now() - 11 * kHour));
  EXPECT_EQ(Get(service.Client(), "/plan/getTeacher.php?sessionid=" + session), "no");
  // The restart shows that the use was written to the data folder and not just kept in memory.
  service.Start();
  // Used just now: another 11 hours later it is still open.
  ExecSql(Database(), "UPDATE sessions SET last_used = last_used - " + std::to_string(11 * kHour) +
                          " WHERE token_hash = '" + Sha256Hex(session) + "';");
  EXPECT_EQ(Get(service.Client(), "/plan/getTeacher.php?sessionid=" + session), "no");
}

// A data folder from before sessions expired: its sessions table has no last use; the sessions
// count as last used when they were opened.
TEST(Sessions, SessionsOfAnOlderDatabaseExpireByTheirOpeningTime) {
  ServiceHarness service;
  service.Start();
  const std::string old_session = service.Login("teacher1", kTeacherPassword);
  const std::string recent_session = service.Login("teacher1", kTeacherPassword);
  service.Stop();
  // CREATE TABLE AS copies just the three named columns, so the rebuilt table has no `last_used`.
  // One session is then dated to 1970 while the other keeps its real opening time. The service is
  // stopped meanwhile, so it meets the old layout at its next start.
  ExecSql(service.Folder() / "notes.db",
          "CREATE TABLE old_sessions AS SELECT token_hash, user_id, created FROM sessions;"
          "DROP TABLE sessions; ALTER TABLE old_sessions RENAME TO sessions;"
          "UPDATE sessions SET created = 0 WHERE token_hash = '" + Sha256Hex(old_session) + "';");
  service.Start();
  EXPECT_EQ(Get(service.Client(), "/plan/getTeacher.php?sessionid=" + old_session), "nologin");
  EXPECT_EQ(Get(service.Client(), "/plan/getTeacher.php?sessionid=" + recent_session), "no");
  // Opening a session must work on the converted table too, not only looking one up.
  EXPECT_EQ(service.Login("teacher1", kTeacherPassword).size(), 64u);
}

TEST_F(SessionTest, LogoutEndsOnlyThatSession) {
  const std::string first = service.Login("teacher1", kTeacherPassword);
  const std::string second = service.Login("teacher1", kTeacherPassword);
  EXPECT_EQ(Get(service.Client(), "/plan/logout.php?sessionid=" + first), "ok");
  EXPECT_EQ(Get(service.Client(), "/plan/getTeacher.php?sessionid=" + first), "nologin");
  EXPECT_EQ(Get(service.Client(), "/plan/getTeacher.php?sessionid=" + second), "no");
  // A session already logged out, an empty id and a well-formed unknown one must all get the same
  // answer.
  for (const std::string& again : {first, std::string(), std::string(64, '0')}) {
    EXPECT_EQ(Get(service.Client(), "/plan/logout.php?sessionid=" + again), "nologin") << again;
  }
  service.Stop();
  EXPECT_NE(service.LogText().find("GET /plan/logout.php?sessionid=*** 200"), std::string::npos);
  // The id was also sent to getTeacher.php, so this covers the log lines of those requests as well
  // as the logout's.
  EXPECT_EQ(service.LogText().find(first), std::string::npos);
}

// The idle limit is a setting: the environment, or the option before it.
TEST(Sessions, IdleLimitComesFromTheEnvironmentOrTheOption) {
  // Never started; it only provides the temporary folder.
  ServiceHarness folder;
  const fs::path data = folder.Folder() / "data";
  ServiceProcess process(data, {"--seed"},
                         {"QZ_NOTES_SESSION_IDLE_HOURS=1", std::string("QZ_NOTES_TEACHER_PASSWORD=") + kTeacherPassword,
                          "QZ_NOTES_ADMIN_PASSWORD=a", "QZ_NOTES_STUDENT_PASSWORD=s"});
  ASSERT_TRUE(process.Ready()) << process.StandardError();
  const std::string idle_long = Login(process.Client(), "teacher1", kTeacherPassword);
  const std::string idle_short = Login(process.Client(), "teacher1", kTeacherPassword);
  // With a limit of 1 hour, 2 hours idle is over and 30 minutes is not. Both are far below 12
  // hours, so the first session ends only if the setting took effect.
  ExecSql(data / "notes.db", AgeSession(idle_long, Now() - 2 * kHour, Now() - 2 * kHour) +
                                 AgeSession(idle_short, Now() - kHour / 2, Now() - kHour / 2));
  EXPECT_EQ(Get(process.Client(), "/plan/getTeacher.php?sessionid=" + idle_long), "nologin");
  EXPECT_EQ(Get(process.Client(), "/plan/getTeacher.php?sessionid=" + idle_short), "no");
  // Waits for the process to end, so the runs below do not share the data folder with it.
  process.Kill(SIGTERM);

  // Zero, a negative number and a word are each refused at start-up with status 2 and a message
  // naming the option.
  for (const char* bad : {"0", "-3", "twelve"}) {
    ServiceProcess refused(data, {"--session-idle-hours", bad});
    EXPECT_FALSE(refused.Ready()) << bad;
    EXPECT_EQ(refused.WaitForExit(), 2) << bad;
    EXPECT_NE(refused.StandardError().find("--session-idle-hours"), std::string::npos) << refused.StandardError();
  }
}

}  // namespace
}  // namespace qz::notes::test
