#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// A Go engine driven over the Go Text Protocol through a socket pair, for oracle tests.
namespace qz::test {

// Path of the GNU Go program, or empty text when it is not installed.
[[nodiscard]] std::string FindGnuGo();

class GtpEngine {
 public:
  // Starts program with args; std::runtime_error when it cannot be started. Every later
  // exchange waits at most timeout for the engine's answer.
  GtpEngine(const std::string& program, const std::vector<std::string>& args, std::chrono::milliseconds timeout);
  ~GtpEngine();
  GtpEngine(const GtpEngine&) = delete;
  GtpEngine& operator=(const GtpEngine&) = delete;

  struct Reply {
    bool ok = false;   // "=" answer; false for "?"
    std::string text;  // the answer after "= " or "? ", without the closing blank line
  };
  // Sends one command and reads its answer; std::runtime_error on time-out or a closed engine.
  Reply Send(const std::string& command);
  // Send that also throws when the engine answers with an error.
  std::string Command(const std::string& command);

 private:
  void Stop();

  pid_t pid_ = -1;
  int socket_ = -1;
  std::chrono::milliseconds timeout_;
  std::string pending_;
};

}  // namespace qz::test
