#include "services/notes/guarded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace qz::notes {
namespace {

using Clock = std::chrono::steady_clock;

// How long a closing connection whose body may be unread is still read (and the bytes dropped),
// so that the client sees the reply instead of a reset; and the most bytes dropped so.
constexpr std::chrono::milliseconds kDrainTime{1000};
constexpr std::uint64_t kDrainBytes = 64ull * 1024 * 1024;
// How often a connection waiting for its next request looks whether the server stopped.
constexpr int kIdleSliceMs = 50;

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

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
    port = ntohs(v6.sin6_port);
  }
  ip = text.data();
}

// A connection's socket as the library reads requests from it, counting what each request sends:
// its head up to the empty line that ends it, then its body.
class LimitedStream final : public httplib::Stream {
 public:
  LimitedStream(socket_t sock, int read_timeout_ms, int write_timeout_ms, const RequestLimits& limits)
      : sock_(sock), read_timeout_ms_(read_timeout_ms), write_timeout_ms_(write_timeout_ms),
        limits_(limits) {}

  // Counting starts again for the next request.
  void StartRequest() {
    in_head_ = true;
    head_bytes_ = head_lines_ = line_bytes_ = 0;
    body_bytes_ = 0;
  }
  // True once a request went past a limit: nothing more is read from the connection.
  [[nodiscard]] bool Refused() const { return refused_; }

  // Waits up to `timeout_ms` for the next request's first bytes, giving up when `stopping` says so.
  template <typename Stopping>
  bool WaitForRequest(int timeout_ms, Stopping stopping) {
    if (begin_ < end_) return true;
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!stopping()) {
      if (WaitFor(sock_, POLLIN, kIdleSliceMs)) return true;
      if (Clock::now() >= end) return false;
    }
    return false;
  }

  bool is_readable() const override { return begin_ < end_ || WaitFor(sock_, POLLIN, read_timeout_ms_); }
  bool is_writable() const override { return WaitFor(sock_, POLLOUT, write_timeout_ms_); }

  ssize_t read(char* ptr, size_t size) override {
    if (refused_) return -1;
    if (begin_ == end_) {
      if (!WaitFor(sock_, POLLIN, read_timeout_ms_)) return -1;
      ssize_t received;
      do {
        received = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
      } while (received < 0 && errno == EINTR);
      if (received <= 0) return received;
      begin_ = 0;
      end_ = static_cast<size_t>(received);
    }
    size_t take = std::min(size, end_ - begin_);
    if (in_head_) {
      take = CountHead(take);
    } else {
      body_bytes_ += take;
      if (body_bytes_ > limits_.body_bytes) refused_ = true;
    }
    if (refused_) return -1;
    std::memcpy(ptr, buffer_.data() + begin_, take);
    begin_ += take;
    return static_cast<ssize_t>(take);
  }

  ssize_t write(const char* ptr, size_t size) override {
    size_t sent = 0;
    while (sent < size) {
      if (!WaitFor(sock_, POLLOUT, write_timeout_ms_)) return -1;
      const ssize_t n = ::send(sock_, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n < 0) return -1;
      sent += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(sent);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  // Counts up to `available` buffered head bytes; returns how many belong to the head (the head
  // ends with a line that is just CR LF) and marks the stream refused when a limit is passed.
  size_t CountHead(size_t available) {
    for (size_t i = 0; i < available; ++i) {
      const char c = buffer_[begin_ + i];
      ++head_bytes_;
      ++line_bytes_;
      if (c == '\n') {
        const bool empty_line = line_bytes_ == 2 && previous_ == '\r';
        line_bytes_ = 0;
        ++head_lines_;
        if (empty_line) {
          in_head_ = false;
          previous_ = c;
          return i + 1;
        }
      }
      previous_ = c;
      if (head_bytes_ > limits_.head_bytes || head_lines_ > limits_.head_lines) {
        refused_ = true;
        return 0;
      }
    }
    return available;
  }

  socket_t sock_;
  int read_timeout_ms_;
  int write_timeout_ms_;
  const RequestLimits& limits_;
  std::array<char, 16 * 1024> buffer_{};
  size_t begin_ = 0;
  size_t end_ = 0;
  bool in_head_ = true;
  bool refused_ = false;
  char previous_ = 0;
  size_t head_bytes_ = 0;
  size_t head_lines_ = 0;
  size_t line_bytes_ = 0;
  std::uint64_t body_bytes_ = 0;
};

// Reads and drops what the client still sends, for a short while, after the reply went out.
void Drain(socket_t sock) {
  ::shutdown(sock, SHUT_WR);
  const auto end = Clock::now() + kDrainTime;
  std::array<char, 16 * 1024> sink{};
  std::uint64_t dropped = 0;
  while (dropped < kDrainBytes) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0 || !WaitFor(sock, POLLIN, static_cast<int>(left))) break;
    const ssize_t n = ::recv(sock, sink.data(), sink.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    dropped += static_cast<std::uint64_t>(n);
  }
}

}  // namespace

bool HasBody(const httplib::Request& req) {
  return req.has_header("Transfer-Encoding") ||
         (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  LimitedStream stream(sock, Milliseconds(read_timeout_sec_, read_timeout_usec_),
                       Milliseconds(write_timeout_sec_, write_timeout_usec_), limits_);
  const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
  bool ok = false;
  bool unread = false;
  for (size_t left = keep_alive_max_count_; left > 0 && !stopping(); --left) {
    if (!stream.WaitForRequest(static_cast<int>(keep_alive_timeout_sec_ * 1000), stopping)) break;
    stream.StartRequest();
    bool closed = false;
    bool body = false;
    ok = process_request(stream, left == 1, closed, [&body](httplib::Request& req) {
      req.ranges.clear();
      body = HasBody(req);
      // The reply says the connection ends with it.
      if (body) {
        req.headers.erase("Connection");
        req.headers.emplace("Connection", "close");
      }
    });
    unread = body || stream.Refused();
    if (!ok || closed || unread) break;
  }
  if (unread) Drain(sock);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace qz::notes
