#pragma once
// The service's request log: one line a request (targets pass through RedactTarget first).
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/url_query.h"

namespace qz::notes {

// Appends lines to a file (or standard error when the path is empty), one writer at a time.
class RequestLog {
 public:
  // The most bytes of a line that reach the log; the rest is left out and counted.
  static constexpr std::size_t kMaxLineBytes = 2048;

  explicit RequestLog(const std::string& path);
  // Writes the line, control characters shown as "?" so a line stays one line.
  void Write(const std::string& line);

 private:
  std::mutex mutex_;
  std::ofstream file_;
  bool to_stderr_;
};

}  // namespace qz::notes
