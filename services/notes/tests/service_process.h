#pragma once
// The built qz-notes-service program run as a child process on a free loopback port, for tests
// that need the real process: its command line, start-up and being killed.
#include <httplib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qz::notes::test {

// Polls `done` until it holds or `timeout` passes; true when it holds.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));

class ServiceProcess {
 public:
  // Starts the service over `data` on a free port with the extra arguments and environment
  // entries ("NAME=value"); its standard error goes to `data`/../stderr-N.txt. The service is
  // killed when the thread that started it ends (with the test, however the test ends).
  ServiceProcess(const std::filesystem::path& data, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
  ~ServiceProcess();
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  // True once the service wrote its port; false when it exited (or hung) before.
  [[nodiscard]] bool Ready() const { return port_ > 0; }
  [[nodiscard]] pid_t Pid() const { return pid_; }
  [[nodiscard]] int Port() const { return port_; }
  // The exit status after the process ended by itself (-1 while it runs or when killed).
  [[nodiscard]] int WaitForExit();
  // Sends the signal and reaps the process.
  void Kill(int signal);
  [[nodiscard]] std::string StandardError() const;
  // The request log, `data`/../requests.log (shared by the processes of one folder).
  [[nodiscard]] std::string LogText() const;
  [[nodiscard]] httplib::Client Client() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = -1;
  std::filesystem::path stderr_file_;
  std::filesystem::path log_file_;
};

}  // namespace qz::notes::test
