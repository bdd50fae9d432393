/*
 * Enqueue and the threads running Work share one mutex-guarded queue; tasks leave it from the
 * front and run with the lock released, so a long one holds up neither Enqueue nor the other
 * workers.
 */
#include "services/notes/connection_workers.h"

#include <system_error>

namespace qz::notes {

ConnectionWorkers::ConnectionWorkers(std::size_t max_threads) : max_threads_(max_threads) {}

ConnectionWorkers::~ConnectionWorkers() { Shutdown(); }

void ConnectionWorkers::Enqueue(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // A woken worker still counts as idle until it retakes the lock, so idle_ is compared with the
    // queue's length: one idle thread and two queued tasks start another.
    if (idle_ < tasks_.size() && threads_.size() < max_threads_) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // The system has no thread to spare: the task waits for a running one.
      }
    }
  }
  wake_.notify_one();
}

void ConnectionWorkers::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void ConnectionWorkers::Work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      --idle_;
      if (tasks_.empty()) return;  // stopping, and nothing left to serve
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace qz::notes
