/*
 * Forks and execs the service program, waits for the port file it writes, and later signals and
 * reaps it. The constructor builds the strings and pointer arrays before the fork, so the child
 * only has to redirect its output and exec. A `pid_` above 0 means a child not yet reaped; the
 * code that reaps it sets `pid_` back to -1 and leaves the wait status in `status_` for
 * `WaitForExit` to decode.
 */
#include "services/notes/tests/service_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/file_io.h"

extern char** environ;

namespace qz::notes::test {
namespace fs = std::filesystem;

// The condition is checked before the clock, so it runs at least once even with a zero timeout,
// and once more after the last sleep.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

ServiceProcess::ServiceProcess(const fs::path& data, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
  static std::atomic<int> counter = 0;
  // Process id plus counter, as in "port-4321-2", keeps a port file left by another run in the
  // same folder from being taken for this one's.
  const std::string run = std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const fs::path port_file = data.parent_path() / ("port-" + run);
  stderr_file_ = data.parent_path() / ("stderr-" + run + ".txt");
  log_file_ = data.parent_path() / "requests.log";

  std::vector<std::string> texts = {QZ_NOTES_SERVICE_EXE, "--data", data.string(), "--port", "0",
                                    "--port-file", port_file.string(), "--log", log_file_.string()};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  // `argv` points into the buffers of `texts`, so `texts` must be complete by now and stay
  // unchanged until the exec.
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment_texts(environment);
  std::vector<char*> envp;
  for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
  for (std::string& text : environment_texts) envp.push_back(text.data());
  envp.push_back(nullptr);

  // The child runs only calls that are safe between fork and exec in a process with threads.
  const pid_t test = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    // The service dies with the test, however the test ends (a crash included), and writes into
    // files, never into the test runner's pipes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != test) ::_exit(127);  // the test ended before the line above
    // `dup2` does not copy the close-on-exec flag, so the service keeps descriptors 1 and 2 while
    // these two originals close at the exec.
    const int error_file = ::open(stderr_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int null_file = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (error_file < 0 || null_file < 0 || ::dup2(null_file, STDOUT_FILENO) < 0 ||
        ::dup2(error_file, STDERR_FILENO) < 0) {
      ::_exit(127);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (pid_ < 0) {
    pid_ = -1;
    return;
  }
  bool exited = false;
  WaitUntil([&] {
    // A child that fails early ends the wait at once. On a timeout `pid_` stays set and `port_`
    // stays 0, leaving the child for the destructor to kill.
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) exited = true;
    return exited || fs::exists(port_file);
  });
  if (exited) {
    pid_ = -1;
    return;
  }
  // The port file is replaced atomically, so once it exists it holds the whole number.
  if (fs::exists(port_file)) port_ = std::stoi(ReadWholeFile(port_file));
}

ServiceProcess::~ServiceProcess() { Kill(SIGKILL); }

int ServiceProcess::WaitForExit() {
  if (pid_ > 0 && ::waitpid(pid_, &status_, 0) == pid_) pid_ = -1;
  // An exit with 2 is stored as 512 and decodes to 2; a death by SIGKILL is stored as 9, which is
  // no normal exit, and gives -1.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ServiceProcess::Kill(int signal) {
  // Passing -1 to `kill` would signal every process the caller may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, signal);
  ::waitpid(pid_, &status_, 0);
  pid_ = -1;
}

std::string ServiceProcess::StandardError() const {
  std::error_code error;
  return fs::exists(stderr_file_, error) ? ReadWholeFile(stderr_file_) : std::string();
}

std::string ServiceProcess::LogText() const {
  std::error_code error;
  return fs::exists(log_file_, error) ? ReadWholeFile(log_file_) : std::string();
}

httplib::Client ServiceProcess::Client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(10, 0);
  // Targets go out as written, so tests do their own percent-encoding.
  client.set_url_encode(false);
  return client;
}

}  // namespace qz::notes::test
