#pragma once
#include <stdexcept>
#include <string>

namespace qz {

// Failure of a platform helper (bad encoding, short binary data, file I/O); what() is user-facing.
class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qz
