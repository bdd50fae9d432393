#pragma once
#include <stdexcept>
#include <string>

namespace qz {

// Failure inside the record model and its formats; what() is the user-facing message.
class RecordError : public std::runtime_error {
 public:
  explicit RecordError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qz
