#pragma once
#include <stdexcept>
#include <string>

namespace qz {

// Failure inside the board view; what() is the user-facing message.
class BoardViewError : public std::runtime_error {
 public:
  explicit BoardViewError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qz
