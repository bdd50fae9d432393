// libFuzzer target: bytes a client sends into the connection gate, a piece at a time (the first
// byte chooses the pieces' size), after which the client stops sending. Each head handed on is
// given back for the connection's next request with what followed it, so requests sent back to
// back go through the gate one after another. One gate serves every input, so a connection it
// forgets to close or to count off shows up in the inputs that follow. Nothing may crash, and
// the client's connection always ends: each head is handed on exactly when a line of just CR LF
// ends it and the lines before it are within the head's bounds; after the last such head, the
// connection is refused with a 400 reply when the bytes passed a bound even counting an ending
// they lack, or closed without a reply when they are within both. Each head handed on is also
// judged for its Content-Length fields, which a head that names no such field always passes.
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <linux/sockios.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/notes/connection_gate.h"
#include "services/notes/request_framing.h"

namespace {

using qz::notes::Connection;
using qz::notes::ConnectionGate;

constexpr qz::notes::GateRules kRules{.head_bytes = 512, .head_lines = 8, .per_address = 4, .connections = 8};

struct Handed {
  std::mutex mutex;
  std::optional<Connection> connection;  // handed on and not yet taken
};

Handed& LastHanded() {
  static Handed handed;
  return handed;
}

ConnectionGate& Gate() {
  static ConnectionGate gate(kRules, std::chrono::seconds(30), [](Connection connection) {
    Handed& handed = LastHanded();
    std::lock_guard lock(handed.mutex);
    if (handed.connection) std::abort();  // the connection was handed on while still with a worker
    handed.connection = std::move(connection);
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

// Where each head ends in the bytes, as long as they hold heads within the bounds one after another.
std::vector<std::size_t> HeadEnds(const std::string& bytes) {
  std::vector<std::size_t> ends;
  for (std::size_t from = 0;;) {
    const std::string rest = bytes.substr(from);
    const std::size_t end = HeadEnd(rest);
    // The request and header lines, without the empty line ending the head.
    if (end == std::string::npos || end - 2 > kRules.head_bytes || Lines(rest, end) - 1 > kRules.head_lines) {
      return ends;
    }
    from += end;
    ends.push_back(from);
  }
}

// True when the text holds "content-length" in any case.
bool NamesContentLength(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("content-length") != std::string::npos;
}

// Checks the connection the gate handed on against the next head expected, and gives it back
// for its next request. False when nothing was handed on.
bool TakeHanded(ConnectionGate& gate, const std::string& bytes, const std::vector<std::size_t>& ends,
                std::size_t& taken) {
  Handed& handed = LastHanded();
  std::unique_lock lock(handed.mutex);
  if (!handed.connection) return false;
  Connection connection = std::move(*handed.connection);
  handed.connection.reset();
  lock.unlock();
  if (taken == ends.size()) std::abort();  // a head handed on that should not have been
  const std::size_t from = taken == 0 ? 0 : ends[taken - 1];
  const std::size_t head = ends[taken] - from;
  if (connection.head_end != head || connection.bytes.size() < head ||
      bytes.compare(from, connection.bytes.size(), connection.bytes) != 0) {
    std::abort();
  }
  const std::string_view handed_head = std::string_view(connection.bytes).substr(0, head);
  if (!qz::notes::HasClearLength(handed_head) && !NamesContentLength(handed_head)) std::abort();
  ++taken;
  connection.bytes.erase(0, head);
  gate.GiveBack(std::move(connection), ConnectionGate::After::kNextRequest);
  return true;
}

// Sends the bytes a piece at a time, each once the gate has taken the one before, giving back
// each connection it hands on; stops early when the gate already answered or closed.
void Send(ConnectionGate& gate, int sock, const std::string& bytes, std::size_t piece,
          const std::vector<std::size_t>& ends, std::size_t& taken) {
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t count = std::min(piece, bytes.size() - at);
    if (::send(sock, bytes.data() + at, count, MSG_NOSIGNAL) != static_cast<ssize_t>(count)) return;
    for (;;) {
      int unread = 0;
      if (::ioctl(sock, SIOCOUTQ, &unread) != 0 || unread == 0) break;
      pollfd entry{sock, POLLIN | POLLRDHUP, 0};
      if (::poll(&entry, 1, 0) > 0) return;
      if (!TakeHanded(gate, bytes, ends, taken)) std::this_thread::yield();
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
  const std::size_t piece = 1 + data[0] % 64;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::size_t> ends = HeadEnds(bytes);

  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) std::abort();
  const int client = pair[0];
  gate.Admit(pair[1]);
  std::size_t taken = 0;
  Send(gate, client, bytes, piece, ends, taken);
  ::shutdown(client, SHUT_WR);
  // The heads the gate finds in what it already read.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (taken < ends.size()) {
    if (std::chrono::steady_clock::now() > deadline) std::abort();  // a whole head was never handed on
    if (!TakeHanded(gate, bytes, ends, taken)) std::this_thread::yield();
  }

  const std::string reply = ReadToEnd(client);
  ::close(client);
  const std::string rest = bytes.substr(ends.empty() ? 0 : ends.back());
  const std::size_t lines = Lines(rest, rest.size());
  const bool past = rest.size() > kRules.head_bytes + 2 || lines > kRules.head_lines + 1;
  const bool within = rest.size() <= kRules.head_bytes && lines <= kRules.head_lines;
  const bool refused = reply == "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  if ((!refused && !reply.empty()) || (past && !refused) || (within && refused)) std::abort();
  if (TakeHanded(gate, bytes, ends, taken)) std::abort();
  return 0;
}
