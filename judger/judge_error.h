#pragma once
#include <stdexcept>
#include <string>

namespace qz {

// Failure inside the judging library; what() is the user-facing message.
class JudgeError : public std::runtime_error {
 public:
  explicit JudgeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qz
