/*
 * Cleans and shortens each line before taking the lock, then writes and flushes it to the stream
 * chosen at construction.
 */
#include "services/notes/request_log.h"

#include <iostream>
#include <stdexcept>

namespace qz::notes {

RequestLog::RequestLog(const std::string& path) : to_stderr_(path.empty()) {
  if (!to_stderr_) {
    file_.open(path, std::ios::app);
    if (!file_) throw std::runtime_error("cannot open the log file " + path);
  }
}

void RequestLog::Write(const std::string& line) {
  std::string shown = line.substr(0, kMaxLineBytes);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  // A line of 2050 bytes ends in "(2 more bytes)"; the cut counts bytes and may split a UTF-8
  // character.
  if (line.size() > kMaxLineBytes) shown += "… (" + std::to_string(line.size() - kMaxLineBytes) + " more bytes)";
  std::lock_guard lock(mutex_);
  std::ostream& out = to_stderr_ ? std::cerr : file_;
  out << shown << '\n';
  out.flush();
}

}  // namespace qz::notes
