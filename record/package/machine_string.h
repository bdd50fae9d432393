#pragma once
#include <string>
#include <string_view>

namespace qz {

// The stored form of a package's machine string: every byte rotated and mixed with a key that
// depends on its position, so the text is not readable in the file. Same length as the input.
[[nodiscard]] std::string ScrambleMacString(std::string_view plain);

// The inverse of ScrambleMacString.
[[nodiscard]] std::string UnscrambleMacString(std::string_view stored);

}  // namespace qz
