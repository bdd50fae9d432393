/*
 * Turns NAME=PASSWORD text into a map and throws at the first line it cannot accept, so a caller
 * gets the complete map or none.
 */
#include "services/notes/password_file.h"

#include <sstream>
#include <stdexcept>

#include "platform/file_io.h"

namespace qz::notes {

std::map<std::string, std::string> ReadPasswordFile(const std::filesystem::path& path) {
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::exception&) {
    throw std::runtime_error("cannot read the password file " + path.string());
  }
  std::map<std::string, std::string> passwords;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // getline drops only the LF, so with CRLF endings the carriage return would otherwise become
    // part of the password.
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) continue;
    const auto where = path.string() + " line " + std::to_string(number);
    // Only the first "=" splits: "admin=a=b" gives the password "a=b", and "admin=" gives an empty
    // one.
    const auto equals = line.find('=');
    if (equals == std::string::npos) throw std::runtime_error(where + " is not NAME=PASSWORD");
    const std::string name = line.substr(0, equals);
    if (name != "admin" && name != "teacher" && name != "student") {
      throw std::runtime_error(where + ": unknown name \"" + name + "\" (admin, teacher or student)");
    }
    if (!passwords.emplace(name, line.substr(equals + 1)).second) {
      throw std::runtime_error(where + ": " + name + " is given twice");
    }
  }
  return passwords;
}

}  // namespace qz::notes
