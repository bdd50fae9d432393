#pragma once
// The service's request log: one line a request, secrets replaced before anything is written.
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace qz::notes {

// One "name=value" field of a request target's query, as received (not decoded).
struct QueryField {
  std::string name;
  std::string value;
  bool has_value = false;  // an "=" was present
};

// The fields of the query after the first "?", in order; none without a "?".
[[nodiscard]] std::vector<QueryField> SplitQuery(const std::string& target);

// Names of query and form fields whose values are secrets.
[[nodiscard]] bool IsSecretField(const std::string& name);

// The request target ("/path?a=1&passwd=x") with the value of every secret field replaced by "***";
// the order and encoding of everything else stay as received.
[[nodiscard]] std::string RedactTarget(const std::string& target);

// Appends lines to a file (or standard error when the path is empty), one writer at a time.
class RequestLog {
 public:
  explicit RequestLog(const std::string& path);
  void Write(const std::string& line);

 private:
  std::mutex mutex_;
  std::ofstream file_;
  bool to_stderr_;
};

}  // namespace qz::notes
