#include "services/notes/guarded_server.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>

#include "services/notes/request_framing.h"

namespace qz::notes {
namespace {

constexpr std::size_t kReadBytes = 16 * 1024;

int Milliseconds(time_t seconds, time_t microseconds) {
  return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

// Waits until the socket has the events or the time passes; false on time-out or error.
bool WaitFor(socket_t sock, short events, int timeout_ms) {
  pollfd entry{sock, events, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}

// A connection as the library reads one request from it: first the head the gate read, then the
// body from the socket, counted against its limit.
class LimitedStream final : public httplib::Stream {
 public:
  LimitedStream(Connection connection, int read_timeout_ms, int write_timeout_ms, std::uint64_t body_limit)
      : connection_(std::move(connection)), read_timeout_ms_(read_timeout_ms),
        write_timeout_ms_(write_timeout_ms), body_limit_(body_limit), head_end_(connection_.head_end) {
    buffer_.swap(connection_.bytes);
  }

  // True once the body went past its limit: nothing more is read from the connection.
  [[nodiscard]] bool Refused() const { return refused_; }
  [[nodiscard]] std::size_t Served() const { return connection_.served; }
  // The connection, holding what arrived past this request (the start of the next one).
  Connection Release() {
    connection_.bytes = buffer_.substr(begin_);
    connection_.head_end = 0;
    ++connection_.served;
    return std::move(connection_);
  }

  bool is_readable() const override {
    return begin_ < buffer_.size() || WaitFor(connection_.sock, POLLIN, read_timeout_ms_);
  }
  bool is_writable() const override { return WaitFor(connection_.sock, POLLOUT, write_timeout_ms_); }

  ssize_t read(char* ptr, size_t size) override {
    if (refused_) return -1;
    if (begin_ == buffer_.size()) {
      const ssize_t received = Receive();
      if (received <= 0) return received;
    }
    const size_t take = std::min(size, buffer_.size() - begin_);
    if (begin_ + take > head_end_) body_bytes_ += begin_ + take - std::max(begin_, head_end_);
    if (body_bytes_ > body_limit_) {
      refused_ = true;
      return -1;
    }
    std::memcpy(ptr, buffer_.data() + begin_, take);
    begin_ += take;
    return static_cast<ssize_t>(take);
  }

  ssize_t write(const char* ptr, size_t size) override {
    size_t sent = 0;
    while (sent < size) {
      if (!WaitFor(connection_.sock, POLLOUT, write_timeout_ms_)) return -1;
      const ssize_t n = ::send(connection_.sock, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n < 0) return -1;
      sent += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(sent);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    SocketAddress(connection_.sock, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    SocketAddress(connection_.sock, false, ip, port);
  }
  socket_t socket() const override { return connection_.sock; }

 private:
  // Refills the empty buffer from the socket (the gate left it non-blocking), waiting at most the
  // read time-out for the next bytes; what arrives now is all body.
  ssize_t Receive() {
    buffer_.resize(kReadBytes);
    begin_ = 0;
    head_end_ = 0;
    ssize_t received = -1;
    while (WaitFor(connection_.sock, POLLIN, read_timeout_ms_)) {
      received = ::recv(connection_.sock, buffer_.data(), buffer_.size(), 0);
      if (received >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) break;
    }
    buffer_.resize(received > 0 ? static_cast<size_t>(received) : 0);
    return received;
  }

  Connection connection_;
  int read_timeout_ms_;
  int write_timeout_ms_;
  std::uint64_t body_limit_;
  size_t head_end_;
  std::string buffer_;
  size_t begin_ = 0;
  std::uint64_t body_bytes_ = 0;
  bool refused_ = false;
};

}  // namespace

// The library's accept loop gives each new connection to its task queue; this one runs the task at
// once, on the accepting thread, and the task only admits the connection to the gate.
class GuardedServer::Admission final : public httplib::TaskQueue {
 public:
  explicit Admission(GuardedServer& server) : server_(server) { server_.StartServing(); }
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override { server_.StopServing(); }

 private:
  GuardedServer& server_;
};

GuardedServer::GuardedServer() {
  new_task_queue = [this] { return new Admission(*this); };
}

GuardedServer::~GuardedServer() { StopServing(); }

bool GuardedServer::process_and_close_socket(socket_t sock) {
  gate_->Admit(sock);
  return true;
}

void GuardedServer::StartServing() {
  workers_ = std::make_unique<ConnectionWorkers>(limits_.threads);
  // A connection waits for its next request as long as the library's replies tell the client.
  gate_ = std::make_unique<ConnectionGate>(limits_.gate, std::chrono::seconds(keep_alive_timeout_sec_),
                                           [this](Connection connection) {
    workers_->Enqueue([this, connection = std::move(connection)]() mutable { Serve(std::move(connection)); });
  });
}

void GuardedServer::StopServing() {
  if (!gate_) return;
  gate_->Stop();
  workers_->Shutdown();
  gate_.reset();
  workers_.reset();
}

void GuardedServer::Serve(Connection connection) {
  using After = ConnectionGate::After;
  if (!HasClearLength(std::string_view(connection.bytes).substr(0, connection.head_end))) {
    [[maybe_unused]] const ssize_t sent =
        ::send(connection.sock, kHeadRefused.data(), kHeadRefused.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    gate_->GiveBack(std::move(connection), After::kDrain);
    return;
  }
  LimitedStream stream(std::move(connection), Milliseconds(read_timeout_sec_, read_timeout_usec_),
                       Milliseconds(write_timeout_sec_, write_timeout_usec_), limits_.body_bytes);
  const bool last = stream.Served() + 1 >= keep_alive_max_count_ || svr_sock_ == INVALID_SOCKET;
  bool closed = false;
  bool body = false;
  const bool ok = process_request(stream, last, closed, [&body](httplib::Request& req) {
    req.ranges.clear();
    body = HasBody(req);
    // The reply says the connection ends with it.
    if (body) {
      req.headers.erase("Connection");
      req.headers.emplace("Connection", "close");
    }
  });
  After after = After::kNextRequest;
  if (body || stream.Refused()) {
    after = After::kDrain;
  } else if (!ok || closed || last) {
    after = After::kClose;
  }
  gate_->GiveBack(stream.Release(), after);
}

bool HasBody(const httplib::Request& req) {
  return req.has_header("Transfer-Encoding") ||
         (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
}

int BindServer(httplib::Server& server, const std::string& host, int port) {
  socket_t listening = INVALID_SOCKET;
  // SO_REUSEADDR lets a restarted service listen while its last run's connections wind down; the
  // library's own options add SO_REUSEPORT, with which a second service of the same user would
  // bind the same port and the system would share the connections out between the two.
  server.set_socket_options([&listening](socket_t sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = sock;
  });
  const int bound = port == 0 ? server.bind_to_any_port(host)
                              : (server.bind_to_port(host, port) ? port : -1);
  // Listening again on a listening socket only changes its queue's length.
  if (bound > 0 && listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
  return bound;
}

}  // namespace qz::notes
