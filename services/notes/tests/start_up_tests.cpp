#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "services/notes/tests/service_harness.h"
#include "services/notes/tests/service_process.h"

namespace qz::notes::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> SeedPasswords(const std::string& teacher) {
  return {"QZ_NOTES_TEACHER_PASSWORD=" + teacher, "QZ_NOTES_ADMIN_PASSWORD=a", "QZ_NOTES_STUDENT_PASSWORD=s"};
}

// Whether the process runs: it exists and has not ended (a process that ended stays a zombie
// until it is reaped).
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto name_end = line.rfind(')');
  return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] != 'Z';
}

// A test's service ends with the test's process, however that ends: here the process ends at once,
// without any clean-up, as at a crash. No service lives on with its port and its folder.
TEST(StartUp, AServiceEndsWithTheProcessThatStartedIt) {
  ServiceHarness folder;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t test = ::fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    pid_t service = -1;
    try {
      // Never deleted: nothing of the test's own ends the service.
      const auto* process = new ServiceProcess(folder.Folder() / "data", {"--seed"}, SeedPasswords(kTeacherPassword));
      if (process->Ready()) service = process->Pid();
    } catch (...) {
    }
    [[maybe_unused]] const ssize_t written = ::write(ends[1], &service, sizeof service);
    ::_exit(0);
  }
  ::close(ends[1]);
  pid_t service = -1;
  const bool told = ::read(ends[0], &service, sizeof service) == sizeof service;
  ::close(ends[0]);
  int status = 0;
  ::waitpid(test, &status, 0);
  ASSERT_TRUE(told && service > 0) << "the service did not start";
  const bool ended = WaitUntil([&] { return !Running(service); }, std::chrono::seconds(60));
  if (!ended) ::kill(service, SIGKILL);
  EXPECT_TRUE(ended) << "the service lived on after its test";
}

// A second service started on the port another one listens on neither shares the port (the system
// would spread the connections over both, each with its own data) nor touches its data folder: it
// says it cannot listen and exits with status 1, also when pointed at the first one's folder with
// other seed passwords, and the first one goes on answering every login.
TEST(StartUp, ASecondServiceOnABusyPortExitsAndChangesNothing) {
  ServiceHarness folder;
  ServiceProcess first(folder.Folder() / "first", {"--seed"}, SeedPasswords(kTeacherPassword));
  ASSERT_TRUE(first.Ready()) << first.StandardError();
  const std::string port = std::to_string(first.Port());
  struct Case {
    const char* name;
    fs::path data;
  };
  for (const Case& c : {Case{"its own data folder", folder.Folder() / "second"},
                        Case{"the first one's data folder", folder.Folder() / "first"}}) {
    ServiceProcess second(c.data, {"--seed", "--port", port}, SeedPasswords(kOtherPassword));
    if (second.Ready()) {  // it would never exit by itself
      ADD_FAILURE() << c.name << ": the second service listens on port " << port;
      continue;
    }
    EXPECT_EQ(second.WaitForExit(), 1) << c.name;
    EXPECT_NE(second.StandardError().find("cannot listen on 127.0.0.1:" + port), std::string::npos)
        << c.name << ": " << second.StandardError();
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(Login(first.Client(), "teacher1", kTeacherPassword).empty()) << c.name << ", login " << i;
    }
  }
  EXPECT_FALSE(fs::exists(folder.Folder() / "second"));
}

// A port outside 1 to 65535 (0 asks for a free one) and a package name that could address the note
// client's own files are refused like any bad option, before anything is stored: the system would
// listen on the port number modulo 65536, and the client keeps its package list "SvgLocalList"
// beside the folders it unpacks packages into, on file systems that may ignore case.
TEST(StartUp, BadPortsAndPackageNamesAreRefusedLikeOtherBadOptions) {
  ServiceHarness folder;
  const std::string zip = (folder.Folder() / "basic.zip").string();
  ReplaceFile(zip, Handout("a package"));
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  for (const Case& c : {Case{{"--port", "99999"}, "--port needs a port from 1 to 65535"},
                        Case{{"--port", "65536"}, "--port needs a port from 1 to 65535"},
                        Case{{"--port", "-1"}, "--port needs a port from 1 to 65535"},
                        Case{{"--port", "8o90"}, "--port needs a port from 1 to 65535"},
                        Case{{"--add-package", "1:1:SvgLocalList:" + zip}, "not SvgLocalList"},
                        Case{{"--add-package", "1:1:svglocallist:" + zip}, "not SvgLocalList"},
                        Case{{"--add-package", "1:1:../x:" + zip}, "NAME must be 1 to 64 letters"}}) {
    const std::string shown = c.arguments[0] + " " + c.arguments[1];
    const fs::path data = folder.Folder() / "data";
    fs::remove_all(data);  // what a case before may have left
    ServiceProcess process(data, c.arguments);
    if (process.Ready()) {
      ADD_FAILURE() << shown << ": the service started, listening on port " << process.Port();
      continue;
    }
    EXPECT_EQ(process.WaitForExit(), 2) << shown;
    EXPECT_NE(process.StandardError().find(c.message), std::string::npos) << shown << ": " << process.StandardError();
    EXPECT_FALSE(fs::exists(data)) << shown;
  }
}

}  // namespace
}  // namespace qz::notes::test
