#pragma once
// The service's workers: each request whose head has arrived is answered on a thread of its own,
// started when no idle thread is left (up to a limit) and kept for the next request. A fixed pool
// of a few threads would let a handful of slow uploads or downloads hold every thread while other
// requests wait.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qz::notes {

class ConnectionWorkers {
 public:
  // At most `max_threads` tasks run at once; further ones wait their turn.
  explicit ConnectionWorkers(std::size_t max_threads);
  ~ConnectionWorkers();
  ConnectionWorkers(const ConnectionWorkers&) = delete;
  ConnectionWorkers& operator=(const ConnectionWorkers&) = delete;

  void Enqueue(std::function<void()> task);
  // Finishes the queued tasks and joins every thread.
  void Shutdown();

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

}  // namespace qz::notes
