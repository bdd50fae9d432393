/*
 * Prints the given text when an argument is exactly "--help", skipping argv[0] because it names
 * the program.
 */
#include "platform/program_help.h"

#include <cstdio>

namespace qz {

bool AnswerHelp(int argc, const char* const* argv, std::string_view usage) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      return true;
    }
  }
  return false;
}

}  // namespace qz
