#pragma once
// The service's HTTP server: the library's server and its routes, in front of which a gate of our
// own holds every connection until its request's head has arrived whole (within a deadline, and
// within bounds on its size and on the connections of each address); only then does a worker read
// the request through a stream that bounds its body, and answer it. The library alone would hold a
// thread for every connection a client opens, however slowly it sends, keep every header line of
// a request in memory and read a body it has no handler for into memory.
#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "services/notes/connection_gate.h"
#include "services/notes/connection_workers.h"

namespace qz::notes {

struct RequestLimits {
  GateRules gate{};           // a request's head, and the connections waiting for one
  std::size_t threads = 256;  // requests answered at once
  std::uint64_t body_bytes = 1024 * 1024;
};

class GuardedServer : public httplib::Server {
 public:
  GuardedServer();
  ~GuardedServer() override;

  // Before listening.
  void SetLimits(const RequestLimits& limits) { limits_ = limits; }
  [[nodiscard]] const RequestLimits& Limits() const { return limits_; }

 private:
  class Admission;

  // The library's accept loop hands each new connection here: it goes to the gate.
  bool process_and_close_socket(socket_t sock) override;
  // While the server listens, the gate and the workers run.
  void StartServing();
  void StopServing();
  // On a worker: one request of a connection whose head has arrived. A head whose Content-Length
  // is unclear is refused with 400 and ends the connection. Byte ranges are ignored (every reply
  // is whole), and a request that carries a body is the connection's last: its handler may have
  // left the body unread, which must never be read as a next request.
  void Serve(Connection connection);

  RequestLimits limits_;
  std::unique_ptr<ConnectionWorkers> workers_;
  std::unique_ptr<ConnectionGate> gate_;
};

// True when the request announces a body (a Content-Length above 0, or a transfer coding).
[[nodiscard]] bool HasBody(const httplib::Request& req);

// Binds the server to host and port (0: a free port) with a listen queue as deep as the system
// allows, so a burst of connections waits to be accepted instead of having its SYNs dropped (the
// library listens with a queue of 5). Returns the port, or -1 when it cannot bind, as when another
// program listens on the port.
[[nodiscard]] int BindServer(httplib::Server& server, const std::string& host, int port);

}  // namespace qz::notes
