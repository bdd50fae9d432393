#pragma once
// The service's connection workers: each connection runs on a thread of its own, started when no
// idle thread is left (up to a limit) and kept for the next connection. A fixed pool of a few
// threads lets a handful of idle or slow clients hold every thread while other requests wait.
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qz::notes {

class ConnectionWorkers : public httplib::TaskQueue {
 public:
  // At most `max_threads` connections are served at once; further ones wait their turn.
  explicit ConnectionWorkers(std::size_t max_threads);
  ~ConnectionWorkers() override;
  ConnectionWorkers(const ConnectionWorkers&) = delete;
  ConnectionWorkers& operator=(const ConnectionWorkers&) = delete;

  void enqueue(std::function<void()> task) override;
  // Finishes the queued connections and joins every thread.
  void shutdown() override;

 private:
  void Work();

  const std::size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

// Binds the server to host and port (0: a free port) with a listen queue as deep as the system
// allows, so a burst of connections waits to be accepted instead of having its SYNs dropped (the
// library listens with a queue of 5). Returns the port, or -1 when it cannot bind.
[[nodiscard]] int BindServer(httplib::Server& server, const std::string& host, int port);

}  // namespace qz::notes
