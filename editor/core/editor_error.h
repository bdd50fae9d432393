#pragma once
#include <stdexcept>
#include <string>

namespace qz::editor {

// A failure of the editor's model that the user is told about; what() is the message.
class EditorError : public std::runtime_error {
 public:
  explicit EditorError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qz::editor
