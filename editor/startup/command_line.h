#pragma once
// The program's first command-line argument, read once and taken out of sight.

namespace qz::startup {

// Blanks everything after the first "`" of a note-list argument in place ("user`password" is
// left as "user`" followed by zero bytes), so the password no longer shows in the process list
// (/proc/<pid>/cmdline). The caller keeps its own copy first. Other arguments stay as they are.
void HideCredentials(char* argument);

}  // namespace qz::startup
