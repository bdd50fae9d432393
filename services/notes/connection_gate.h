#pragma once
// The service's front door. One thread holds every connection while it waits for a request's head
// and hands a connection to a worker only once the whole head has arrived, so a client that sends
// slowly, or not at all, holds a socket and at most a head's bytes, never a worker. Each head has
// a deadline of its own, and the connections one address, and all addresses together, keep open
// are bounded: past the bound the connection of that address (or of any) that has waited longest
// is closed to make room, so a client that sends its request at once is still answered.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qz::notes {

struct GateRules {
  std::size_t head_bytes = 32 * 1024;         // the request line and every header line, CR LF included
  std::size_t head_lines = 100;               // the request line and the header lines
  std::chrono::milliseconds head_time{5000};  // from a head's first byte to the empty line ending it
  std::size_t per_address = 32;               // connections open at once from one address
  std::size_t connections = 0;                // open at once in all; 0: 4,096, or half the open-file limit
};

// A connection whose request head has arrived whole, as a worker gets it and gives it back.
struct Connection {
  int sock = -1;
  std::string address;       // the client's address, as the per-address bound counts it
  std::string bytes;         // read so far: the head and whatever followed it
  std::size_t head_end = 0;  // where the head ends in `bytes`
  std::size_t served = 0;    // requests answered on the connection before this one
};

// The reply to a request refused for its head, after which the connection is drained and closed.
inline constexpr std::string_view kHeadRefused =
    "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// The socket's own (peer false) or its client's (peer true) address and port.
void SocketAddress(int sock, bool peer, std::string& ip, int& port);

class ConnectionGate {
 public:
  // Gets each connection whose head arrived, on the gate's thread; it must not block.
  using Dispatch = std::function<void(Connection)>;
  // What becomes of a connection once its request was answered.
  enum class After {
    kNextRequest,  // wait for its next request; `bytes` holds what already arrived of it
    kDrain,        // its client may still be sending: read and drop that for a short while, then close
    kClose,
  };

  // A connection waits at most `idle_time` for a request's first byte.
  ConnectionGate(const GateRules& rules, std::chrono::milliseconds idle_time, Dispatch dispatch);
  ~ConnectionGate();
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // A newly accepted connection; from any thread.
  void Admit(int sock);
  // A connection a worker is done with; from any thread.
  void GiveBack(Connection connection, After after);
  // Closes every connection the gate holds and ends its thread; what comes later is closed at once.
  void Stop();

 private:
  enum class Phase { kIdle, kHead, kDrain };
  struct Held {
    Connection connection;
    Phase phase = Phase::kIdle;
    std::chrono::steady_clock::time_point deadline;
    std::uint64_t age = 0;  // order of arrival: the oldest is closed first to make room
    std::size_t scanned = 0;
    std::size_t lines = 0;
    std::size_t line_bytes = 0;
    std::uint64_t dropped = 0;
  };
  struct Incoming {
    Connection connection;
    bool admitted = false;  // a new connection, else one given back
    After after = After::kClose;
  };
  struct Address {
    std::size_t open = 0;          // held here or with a worker
    std::set<std::uint64_t> held;  // ages of the ones held here
  };
  enum class Scan { kIncomplete, kComplete, kRefused };

  void Run();
  void TakeIncoming();
  void Enter(Connection connection);
  void Wait(Connection connection, std::chrono::steady_clock::time_point now);
  bool MakeRoom(const std::string& address);
  void Hold(Held held);
  Held Release(int sock);
  void CloseHeld(int sock);
  void Forget(Connection& connection);
  void Read(int sock, std::chrono::steady_clock::time_point now);
  void Advance(Held& held, std::chrono::steady_clock::time_point now);
  Scan ScanHead(Held& held) const;
  void StartDrain(Held& held, std::chrono::steady_clock::time_point now);
  void CloseExpired(std::chrono::steady_clock::time_point now);
  void Wake();

  const GateRules rules_;
  const std::chrono::milliseconds idle_time_;
  const std::size_t max_connections_;
  const Dispatch dispatch_;
  int epoll_ = -1;
  int wake_ = -1;

  std::mutex mutex_;  // guards incoming_ and stopped_
  std::vector<Incoming> incoming_;
  bool stopped_ = false;

  // The gate's thread only.
  std::unordered_map<int, Held> held_;
  std::map<std::uint64_t, int> by_age_;
  std::unordered_map<std::string, Address> addresses_;
  std::size_t open_ = 0;
  std::uint64_t next_age_ = 0;
  std::vector<char> scratch_;

  std::thread thread_;
};

}  // namespace qz::notes
