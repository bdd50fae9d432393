/*
 * Runs an engine as a child process, with one socket serving as its standard input and output.
 * Send writes a command line and collects bytes until the blank line that ends an answer; Command
 * builds on it and turns an error answer into an exception. Bytes beyond that blank line stay in
 * pending_ for the next Send. Destruction asks the engine to quit, then kills it if it lingers.
 */
#include "record/testing/gtp_engine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace qz::test {
namespace {

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

}  // namespace

std::string FindGnuGo() {
  if (IsExecutable("/usr/games/gnugo")) return "/usr/games/gnugo";
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    // Without a colon, substr takes the whole remainder, so the last PATH entry is tried too
    // before rest becomes empty.
    const std::string candidate = rest.substr(0, colon) + "/gnugo";
    if (IsExecutable(candidate)) return candidate;
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
  }
  return {};
}

GtpEngine::GtpEngine(const std::string& program, const std::vector<std::string>& args,
                     std::chrono::milliseconds timeout)
    : timeout_(timeout) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("socketpair failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates lose the close-on-exec flag, so they survive into the engine while both
  // original socket ends close there.
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the engine's end, or recv would not report end of stream once
  // the engine exits.
  close(ends[1]);
  socket_ = ends[0];
  // The destructor doesn't run when a constructor throws, so the remaining socket end is closed
  // here.
  if (failed != 0) {
    close(socket_);
    pid_ = -1;
    throw std::runtime_error("cannot start " + program);
  }
}

GtpEngine::~GtpEngine() { Stop(); }

void GtpEngine::Stop() {
  if (pid_ <= 0) return;
  const std::string quit = "quit\n";
  (void)send(socket_, quit.data(), quit.size(), MSG_NOSIGNAL);
  close(socket_);
  // Polls for about one second (100 times 10 ms); after that SIGKILL and a blocking waitpid reap
  // the child so no zombie is left.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

GtpEngine::Reply GtpEngine::Send(const std::string& command) {
  const std::string line = command + "\n";
  if (send(socket_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
    throw std::runtime_error("engine closed while sending: " + command);
  // One deadline covers the whole answer, so an engine that trickles out bytes can't extend its
  // time.
  const auto deadline = std::chrono::steady_clock::now() + timeout_;
  std::size_t end;
  while ((end = pending_.find("\n\n")) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd poller{socket_, POLLIN, 0};
    if (left.count() <= 0 || poll(&poller, 1, static_cast<int>(left.count())) <= 0)
      throw std::runtime_error("engine did not answer in time: " + command);
    char buffer[4096];
    const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
    if (got <= 0) throw std::runtime_error("engine closed while answering: " + command);
    // Carriage returns are dropped so that "\r\n\r\n" also matches the "\n\n" terminator.
    for (ssize_t i = 0; i < got; ++i)
      if (buffer[i] != '\r') pending_ += buffer[i];
  }
  std::string answer = pending_.substr(0, end);
  pending_.erase(0, end + 2);
  Reply reply;
  reply.ok = !answer.empty() && answer[0] == '=';
  // "= D4 Q16" yields "D4 Q16"; a bare "=" has no blank and yields empty text.
  const std::size_t blank = answer.find(' ');
  reply.text = blank == std::string::npos ? "" : answer.substr(blank + 1);
  return reply;
}

std::string GtpEngine::Command(const std::string& command) {
  Reply reply = Send(command);
  if (!reply.ok) throw std::runtime_error("engine refused " + command + ": " + reply.text);
  return reply.text;
}

}  // namespace qz::test
