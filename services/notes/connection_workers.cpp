#include "services/notes/connection_workers.h"

#include <sys/socket.h>

#include <system_error>

namespace qz::notes {

ConnectionWorkers::ConnectionWorkers(std::size_t max_threads) : max_threads_(max_threads) {}

ConnectionWorkers::~ConnectionWorkers() { shutdown(); }

void ConnectionWorkers::enqueue(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (idle_ < tasks_.size() && threads_.size() < max_threads_) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // The system has no thread to spare: the connection waits for a running one.
      }
    }
  }
  wake_.notify_one();
}

void ConnectionWorkers::shutdown() {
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

int BindServer(httplib::Server& server, const std::string& host, int port) {
  socket_t listening = INVALID_SOCKET;
  server.set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  const int bound = port == 0 ? server.bind_to_any_port(host)
                              : (server.bind_to_port(host, port) ? port : -1);
  // Listening again on a listening socket only changes its queue's length.
  if (bound > 0 && listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
  return bound;
}

}  // namespace qz::notes
