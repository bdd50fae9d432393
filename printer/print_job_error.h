#pragma once
#include <stdexcept>
#include <string>

namespace qz {

// A print job that cannot be carried out (bad Base64, bad text, a field that is not a number, a
// missing file); what() is the message shown to the user.
class PrintJobError : public std::runtime_error {
 public:
  explicit PrintJobError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qz
