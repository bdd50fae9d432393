#pragma once
// The service's HTTP server: the library's server, reading each connection through a stream that
// bounds what one request can make it hold. The library keeps every header line of a request in
// memory and reads a body it has no handler for into memory; here a request head longer than the
// limits, or a body longer than its limit, ends the connection before the library stores it.
#include <httplib.h>

#include <cstddef>
#include <cstdint>

namespace qz::notes {

struct RequestLimits {
  std::size_t head_bytes = 32 * 1024;  // the request line and every header line, CR LF included
  std::size_t head_lines = 100;        // the request line and the header lines
  std::uint64_t body_bytes = 1024 * 1024;
};

class GuardedServer : public httplib::Server {
 public:
  void SetLimits(const RequestLimits& limits) { limits_ = limits; }
  [[nodiscard]] const RequestLimits& Limits() const { return limits_; }

 private:
  // One connection: its requests in turn (keep-alive), each within the limits. Byte ranges are
  // ignored (every reply is whole), and a request that carries a body is the connection's last:
  // its handler may have left the body unread, which must never be read as a next request.
  bool process_and_close_socket(socket_t sock) override;

  RequestLimits limits_;
};

// True when the request announces a body (a Content-Length above 0, or a transfer coding).
[[nodiscard]] bool HasBody(const httplib::Request& req);

}  // namespace qz::notes
