#pragma once
// The seeding passwords read from a file, so they never appear on the command line.
#include <filesystem>
#include <map>
#include <string>

namespace qz::notes {

// Reads lines "admin=…", "teacher=…" and "student=…" (the password is everything after the first
// "=", a final carriage return dropped; empty lines are skipped). Throws std::runtime_error naming
// the file and line for an unreadable file, a line without "=", an unknown or repeated name.
[[nodiscard]] std::map<std::string, std::string> ReadPasswordFile(const std::filesystem::path& path);

}  // namespace qz::notes
