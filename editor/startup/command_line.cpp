/*
 * Overwrites the tail of a C string in its own memory, stopping at its terminator.
 */
#include "editor/startup/command_line.h"

#include <cstring>

namespace qz::startup {

void HideCredentials(char* argument) {
  if (argument == nullptr) return;
  char* separator = std::strchr(argument, '`');
  if (separator == nullptr) return;
  std::memset(separator + 1, 0, std::strlen(separator + 1));
}

}  // namespace qz::startup
