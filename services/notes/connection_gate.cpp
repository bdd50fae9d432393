#include "services/notes/connection_gate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

namespace qz::notes {
namespace {

using Clock = std::chrono::steady_clock;

// How long a connection whose request was refused or whose body may be unread is still read (and
// the bytes dropped), so that the client sees the reply instead of a reset; and the most dropped.
constexpr std::chrono::milliseconds kDrainTime{1000};
constexpr std::uint64_t kDrainBytes = 64ull * 1024 * 1024;
// How often the gate looks for connections past their deadline.
constexpr int kTickMs = 100;
constexpr std::size_t kReadBytes = 16 * 1024;

// The connections open at once unless the rules say: 4,096 (each may hold a head of up to 32 KiB
// while it waits), or half the process's open-file limit when that is lower, the other half staying
// for the files the requests open, the database and the log.
std::size_t DefaultConnections() {
  constexpr std::size_t kMost = 4096;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
  return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur) / 2, 64, kMost);
}

}  // namespace

void SocketAddress(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int got = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                       : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (got != 0) return;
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

ConnectionGate::ConnectionGate(const GateRules& rules, std::chrono::milliseconds idle_time, Dispatch dispatch)
    : rules_(rules),
      idle_time_(idle_time),
      max_connections_(rules.connections > 0 ? rules.connections : DefaultConnections()),
      dispatch_(std::move(dispatch)),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      scratch_(kReadBytes) {
  if (epoll_ < 0 || wake_ < 0) {
    const int error = errno;
    if (epoll_ >= 0) ::close(epoll_);
    if (wake_ >= 0) ::close(wake_);
    throw std::system_error(error, std::generic_category(), "cannot watch connections");
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  thread_ = std::thread([this] { Run(); });
}

ConnectionGate::~ConnectionGate() {
  Stop();
  ::close(epoll_);
  ::close(wake_);
}

void ConnectionGate::Admit(int sock) {
  {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
      Incoming incoming;
      incoming.connection.sock = sock;
      incoming.admitted = true;
      incoming_.push_back(std::move(incoming));
      sock = -1;
    }
  }
  if (sock >= 0) {
    ::close(sock);
    return;
  }
  Wake();
}

void ConnectionGate::GiveBack(Connection connection, After after) {
  {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
      incoming_.push_back({std::move(connection), false, after});
      connection.sock = -1;
    }
  }
  if (connection.sock >= 0) {
    ::close(connection.sock);
    return;
  }
  Wake();
}

void ConnectionGate::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    stopped_ = true;
  }
  Wake();
  if (thread_.joinable()) thread_.join();
}

void ConnectionGate::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void ConnectionGate::Run() {
  std::array<epoll_event, 256> events{};
  auto next_check = Clock::now();
  for (;;) {
    const int ready = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kTickMs);
    {
      std::lock_guard lock(mutex_);
      if (stopped_) break;
    }
    const auto now = Clock::now();
    for (int i = 0; i < ready; ++i) {
      const int sock = events[static_cast<std::size_t>(i)].data.fd;
      if (sock == wake_) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
      } else if (held_.contains(sock)) {
        Read(sock, now);
      }
    }
    TakeIncoming();
    if (now >= next_check) {
      CloseExpired(now);
      next_check = now + std::chrono::milliseconds(kTickMs);
    }
  }
  // Stopped: everything held here, and everything that arrived meanwhile, is closed.
  while (!held_.empty()) CloseHeld(held_.begin()->first);
  std::lock_guard lock(mutex_);
  for (Incoming& incoming : incoming_) ::close(incoming.connection.sock);
  incoming_.clear();
}

void ConnectionGate::TakeIncoming() {
  std::vector<Incoming> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(incoming_);
  }
  const auto now = Clock::now();
  for (Incoming& incoming : taken) {
    if (incoming.admitted) {
      Enter(std::move(incoming.connection));
      continue;
    }
    switch (incoming.after) {
      case After::kNextRequest:
        Wait(std::move(incoming.connection), now);
        break;
      case After::kDrain: {
        Held held;
        held.connection = std::move(incoming.connection);
        StartDrain(held, now);
        Hold(std::move(held));
        break;
      }
      case After::kClose:
        Forget(incoming.connection);
        break;
    }
  }
}

void ConnectionGate::Enter(Connection connection) {
  int port = 0;
  SocketAddress(connection.sock, true, connection.address, port);
  if (!MakeRoom(connection.address)) {
    ::close(connection.sock);
    return;
  }
  const int flags = ::fcntl(connection.sock, F_GETFL);
  ::fcntl(connection.sock, F_SETFL, flags | O_NONBLOCK);
  ++open_;
  ++addresses_[connection.address].open;
  Wait(std::move(connection), Clock::now());
}

bool ConnectionGate::MakeRoom(const std::string& address) {
  const auto found = addresses_.find(address);
  if (found != addresses_.end() && found->second.open >= rules_.per_address) {
    // The address's connection that has waited longest gives way; when all of them are being
    // answered, the new one is refused.
    if (found->second.held.empty()) return false;
    CloseHeld(by_age_.at(*found->second.held.begin()));
  }
  if (open_ >= max_connections_) {
    if (by_age_.empty()) return false;
    CloseHeld(by_age_.begin()->second);
  }
  return true;
}

void ConnectionGate::Wait(Connection connection, Clock::time_point now) {
  connection.head_end = 0;
  Held held;
  held.connection = std::move(connection);
  held.phase = held.connection.bytes.empty() ? Phase::kIdle : Phase::kHead;
  held.deadline = now + (held.phase == Phase::kIdle ? idle_time_ : rules_.head_time);
  const int sock = held.connection.sock;
  Hold(std::move(held));
  // What already arrived may hold the whole next request.
  if (held_.at(sock).phase == Phase::kHead) Advance(held_.at(sock), now);
}

void ConnectionGate::Hold(Held held) {
  const int sock = held.connection.sock;
  held.age = next_age_++;
  by_age_.emplace(held.age, sock);
  addresses_[held.connection.address].held.insert(held.age);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = sock;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &event);
  held_.emplace(sock, std::move(held));
}

ConnectionGate::Held ConnectionGate::Release(int sock) {
  const auto found = held_.find(sock);
  Held held = std::move(found->second);
  held_.erase(found);
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, sock, nullptr);
  by_age_.erase(held.age);
  addresses_[held.connection.address].held.erase(held.age);
  return held;
}

void ConnectionGate::CloseHeld(int sock) {
  Held held = Release(sock);
  Forget(held.connection);
}

void ConnectionGate::Forget(Connection& connection) {
  ::close(connection.sock);
  --open_;
  const auto found = addresses_.find(connection.address);
  if (found != addresses_.end() && --found->second.open == 0) addresses_.erase(found);
}

void ConnectionGate::Read(int sock, Clock::time_point now) {
  Held& held = held_.at(sock);
  const ssize_t received = ::recv(sock, scratch_.data(), scratch_.size(), 0);
  if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (received <= 0) return CloseHeld(sock);  // the client closed, or the connection broke
  if (held.phase == Phase::kDrain) {
    held.dropped += static_cast<std::uint64_t>(received);
    if (held.dropped >= kDrainBytes) CloseHeld(sock);
    return;
  }
  held.connection.bytes.append(scratch_.data(), static_cast<std::size_t>(received));
  if (held.phase == Phase::kIdle) {
    held.phase = Phase::kHead;
    held.deadline = now + rules_.head_time;
  }
  Advance(held, now);
}

void ConnectionGate::Advance(Held& held, Clock::time_point now) {
  switch (ScanHead(held)) {
    case Scan::kIncomplete:
      return;
    case Scan::kComplete:
      dispatch_(Release(held.connection.sock).connection);
      return;
    case Scan::kRefused:
      ::send(held.connection.sock, kHeadRefused.data(), kHeadRefused.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      StartDrain(held, now);
      return;
  }
}

// Looks through the bytes not yet looked at: the head ends with a line that is just CR LF, and it
// is refused once its request and header lines pass their bytes or their lines (the empty line
// ending it counts in neither, so a line of up to two bytes is not yet counted: it may be that one).
ConnectionGate::Scan ConnectionGate::ScanHead(Held& held) const {
  std::string& bytes = held.connection.bytes;
  for (; held.scanned < bytes.size(); ++held.scanned) {
    ++held.line_bytes;
    if (bytes[held.scanned] == '\n') {
      const bool empty_line = held.line_bytes == 2 && bytes[held.scanned - 1] == '\r';
      held.line_bytes = 0;
      ++held.lines;
      if (empty_line) {
        held.connection.head_end = held.scanned + 1;
        return Scan::kComplete;
      }
    }
    const std::size_t maybe_ending = held.line_bytes <= 2 ? held.line_bytes : 0;
    if (held.scanned + 1 - maybe_ending > rules_.head_bytes || held.lines > rules_.head_lines) return Scan::kRefused;
  }
  return Scan::kIncomplete;
}

void ConnectionGate::StartDrain(Held& held, Clock::time_point now) {
  ::shutdown(held.connection.sock, SHUT_WR);
  held.phase = Phase::kDrain;
  held.deadline = now + kDrainTime;
  std::string().swap(held.connection.bytes);
}

void ConnectionGate::CloseExpired(Clock::time_point now) {
  std::vector<int> expired;
  for (const auto& [sock, held] : held_) {
    if (held.deadline <= now) expired.push_back(sock);
  }
  for (const int sock : expired) CloseHeld(sock);
}

}  // namespace qz::notes
