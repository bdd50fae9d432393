#pragma once
#include <string_view>

namespace qz {

// Answers "--help" the same way in every program: when one of the arguments after the program's
// name is "--help", writes `usage` to standard output and returns true; the caller then ends with
// exit status 0 before it reads any other argument, file or display.
[[nodiscard]] bool AnswerHelp(int argc, const char* const* argv, std::string_view usage);

}  // namespace qz
