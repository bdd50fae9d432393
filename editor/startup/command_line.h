#pragma once
// The program's command line: its usage, and the first argument, read once and taken out of sight.

namespace qz::startup {

// What `LumoraTool --help` prints: the three ways the first argument starts the program.
inline constexpr const char* kUsage =
    "usage: LumoraTool [FILE.pts]\n"
    "       LumoraTool 'USER`PASSWORD'\n"
    "Without an argument the editor opens with an empty handout (and the .pts file association is\n"
    "written for this user); with an existing file it opens that handout. USER`PASSWORD logs in to\n"
    "the lesson-note service and lists the user's notes.\n";

// Blanks everything after the first "`" of a note-list argument in place ("user`password" is
// left as "user`" followed by zero bytes), so the password no longer shows in the process list
// (/proc/<pid>/cmdline). The caller keeps its own copy first. Other arguments stay as they are.
void HideCredentials(char* argument);

}  // namespace qz::startup
