#pragma once
#include <stdexcept>
#include <string>

namespace qz {

// Failure inside the record chooser's library model; what() is the user-facing message.
class ChooserError : public std::runtime_error {
 public:
  explicit ChooserError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qz
