// libFuzzer target: bytes a client sends into the connection gate, a piece at a time (the first
// byte chooses the pieces' size), after which the client stops sending. One gate serves every
// input, so a connection it forgets to close or to count off shows up in the inputs that follow.
// Nothing may crash, and the client's connection always ends: handed on with the head exactly
// when a line of just CR LF ends it and the lines before it are within the head's bounds; else
// refused with a 400 reply when the bytes passed a bound even counting an ending they lack, or
// closed without a reply when they are within both.
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <linux/sockios.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/notes/connection_gate.h"

namespace {

using qz::notes::Connection;
using qz::notes::ConnectionGate;

constexpr qz::notes::GateRules kRules{.head_bytes = 512, .head_lines = 8, .per_address = 4, .connections = 8};

struct Handed {
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Connection> connection;
};

Handed& LastHanded() {
  static Handed handed;
  return handed;
}

ConnectionGate& Gate() {
  static ConnectionGate gate(kRules, std::chrono::seconds(30), [](Connection connection) {
    Handed& handed = LastHanded();
    std::lock_guard lock(handed.mutex);
    handed.connection = std::move(connection);
    handed.changed.notify_all();
  });
  return gate;
}

// Where the head ends: after the first line that is just CR LF (the request line included).
std::size_t HeadEnd(const std::string& bytes) {
  if (bytes.starts_with("\r\n")) return 2;
  const std::size_t at = bytes.find("\n\r\n");
  return at == std::string::npos ? at : at + 3;
}

std::size_t Lines(const std::string& bytes, std::size_t end) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

bool HandedOn() {
  std::lock_guard lock(LastHanded().mutex);
  return LastHanded().connection.has_value();
}

// Sends the bytes a piece at a time, each once the gate has taken the one before; stops early
// when the gate already answered, closed or handed the connection on (it reads no more then).
void Send(int sock, const std::string& bytes, std::size_t piece) {
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t count = std::min(piece, bytes.size() - at);
    if (::send(sock, bytes.data() + at, count, MSG_NOSIGNAL) != static_cast<ssize_t>(count)) return;
    for (;;) {
      int unread = 0;
      if (::ioctl(sock, SIOCOUTQ, &unread) != 0 || unread == 0) break;
      pollfd entry{sock, POLLIN | POLLRDHUP, 0};
      if (::poll(&entry, 1, 0) > 0 || HandedOn()) return;
      std::this_thread::yield();
    }
  }
}

// Everything the gate sends until it closes the connection.
std::string ReadToEnd(int sock) {
  std::string bytes;
  char buffer[512];
  for (;;) {
    pollfd entry{sock, POLLIN, 0};
    if (::poll(&entry, 1, 10000) <= 0) std::abort();  // the gate kept the connection open
    const ssize_t got = ::recv(sock, buffer, sizeof buffer, 0);
    if (got == 0) return bytes;
    if (got < 0) return bytes;  // reset: the gate closed with bytes unread
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ConnectionGate& gate = Gate();
  Handed& handed = LastHanded();
  const std::size_t piece = 1 + data[0] % 64;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) std::abort();
  const int client = pair[0];
  gate.Admit(pair[1]);
  Send(client, bytes, piece);
  ::shutdown(client, SHUT_WR);

  const std::size_t end = HeadEnd(bytes);
  // The request and header lines, without the empty line ending the head.
  const bool whole = end != std::string::npos && end - 2 <= kRules.head_bytes && Lines(bytes, end) - 1 <= kRules.head_lines;
  if (whole) {
    std::unique_lock lock(handed.mutex);
    if (!handed.changed.wait_for(lock, std::chrono::seconds(10), [&] { return handed.connection.has_value(); })) {
      std::abort();  // a whole head was never handed on
    }
    Connection connection = std::move(*handed.connection);
    handed.connection.reset();
    lock.unlock();
    if (connection.head_end != end || connection.bytes.size() < end || !bytes.starts_with(connection.bytes)) {
      std::abort();
    }
    gate.GiveBack(std::move(connection), ConnectionGate::After::kClose);
  }
  const std::string reply = ReadToEnd(client);
  ::close(client);
  if (!whole) {
    const std::size_t lines = Lines(bytes, bytes.size());
    const bool past = bytes.size() > kRules.head_bytes + 2 || lines > kRules.head_lines + 1;
    const bool within = bytes.size() <= kRules.head_bytes && lines <= kRules.head_lines;
    const bool refused = reply == "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    if ((!refused && !reply.empty()) || (past && !refused) || (within && refused)) std::abort();
  }
  std::lock_guard lock(handed.mutex);
  if (handed.connection) std::abort();  // a head handed on that should not have been
  return 0;
}
