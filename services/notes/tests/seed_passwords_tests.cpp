/*
 * Checks how seeding passwords reach the service: first the parser alone, on files written to a
 * scratch folder, then a real service process started with --seed. The process tests wait for
 * Ready() before they read the command line or log in, because both need the process to be up.
 * Each malformed input contains the word hunter2, so one search of the error text shows whether a
 * secret got into it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/file_io.h"
#include "services/notes/password_file.h"
#include "services/notes/tests/service_harness.h"
#include "services/notes/tests/service_process.h"

namespace qz::notes::test {
namespace {

namespace fs = std::filesystem;

TEST(PasswordFile, ReadsNamesAndPasswordsAndRefusesBadLinesWithoutShowingThem) {
  ServiceHarness folder;
  const fs::path file = folder.Folder() / "passwords";
  // One input covers the parser's edges: only the first = splits a line, so admin gets "a=b c "
  // with its space. The \r before a newline is dropped, the empty line is skipped, and the last
  // line needs no newline.
  ReplaceFile(file, "admin=a=b c \r\n\nteacher= 中文 \nstudent=s");
  const auto passwords = ReadPasswordFile(file);
  EXPECT_EQ(passwords, (std::map<std::string, std::string>{
                           {"admin", "a=b c "}, {"teacher", " 中文 "}, {"student", "s"}}));

  struct Bad {
    const char* text;
    const char* message;
  };
  // A repeated name is refused even when both lines give the same password.
  for (const Bad& bad : {Bad{"admin=ok\nhunter2\n", "line 2 is not NAME=PASSWORD"},
                         Bad{"root=hunter2", "unknown name \"root\""},
                         Bad{"teacher=hunter2\nteacher=hunter2", "line 2: teacher is given twice"}}) {
    ReplaceFile(file, bad.text);
    try {
      (void)ReadPasswordFile(file);
      // Without this, a bad file that was accepted would pass unnoticed, since the checks sit in
      // the catch block.
      ADD_FAILURE() << bad.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
      EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW((void)ReadPasswordFile(folder.Folder() / "missing"), std::runtime_error);
}

// However the seeding passwords are given, they work and never show in the process list.
TEST(PasswordFile, SeedPasswordsNeverShowInTheProcessList) {
  const std::string teacher = "teach-Secret-1", admin = "admin-Secret-2", student = "stud-Secret-3";
  struct Way {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
  };
  const Way ways[] = {
      {"options",
       {"--seed", "--admin-password", admin, "--teacher-password", teacher, "--student-password", student},
       {}},
      {"file", {"--seed", "--password-file", "PASSWORDS"}, {}},
      {"environment",
       {"--seed"},
       {"QZ_NOTES_ADMIN_PASSWORD=" + admin, "QZ_NOTES_TEACHER_PASSWORD=" + teacher,
        "QZ_NOTES_STUDENT_PASSWORD=" + student}}};
  for (const Way& way : ways) {
    ServiceHarness folder;
    const fs::path password_file = folder.Folder() / "passwords";
    ReplaceFile(password_file, "admin=" + admin + "\nteacher=" + teacher + "\nstudent=" + student + "\n");
    std::vector<std::string> arguments = way.arguments;
    for (std::string& argument : arguments) {
      // PASSWORDS stands in for the path, which is known only once this round's folder exists.
      if (argument == "PASSWORDS") argument = password_file.string();
    }
    ServiceProcess process(folder.Folder() / "data", arguments, way.environment);
    ASSERT_TRUE(process.Ready()) << way.name << ": " << process.StandardError();
    const std::string command_line = ReadWholeFile("/proc/" + std::to_string(process.Pid()) + "/cmdline");
    // Shows that the command line was really read; an empty text would pass the searches for
    // secrets below.
    EXPECT_NE(command_line.find("--data"), std::string::npos) << way.name;
    for (const std::string& secret : {teacher, admin, student}) {
      EXPECT_EQ(command_line.find(secret), std::string::npos) << way.name << " shows " << secret;
    }
    EXPECT_FALSE(Login(process.Client(), "teacher1", teacher).empty()) << way.name;
    EXPECT_FALSE(Login(process.Client(), "admin", admin).empty()) << way.name;
    // Catches passwords given to the wrong account, which successful logins alone could miss if
    // one password opened all.
    EXPECT_TRUE(Login(process.Client(), "teacher1", admin).empty()) << way.name;
  }
}

TEST(PasswordFile, ABadPasswordFileStopsTheSeedWithAClearMessage) {
  ServiceHarness folder;
  ReplaceFile(folder.Folder() / "passwords", "teacher hunter2\n");
  ServiceProcess process(folder.Folder() / "data",
                         {"--seed", "--password-file", (folder.Folder() / "passwords").string()});
  EXPECT_FALSE(process.Ready());
  EXPECT_EQ(process.WaitForExit(), 2);
  EXPECT_NE(process.StandardError().find("line 1 is not NAME=PASSWORD"), std::string::npos)
      << process.StandardError();
  EXPECT_EQ(process.StandardError().find("hunter2"), std::string::npos);
}

}  // namespace
}  // namespace qz::notes::test
