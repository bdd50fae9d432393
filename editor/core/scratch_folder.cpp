/*
 * Ties a folder's lifetime to its process by putting the process id into the folder's name, so
 * that a later process can tell from the name whether the owner still runs. The first request
 * sweeps the temporary folder, creates the process's own folder and then registers its removal at
 * exit; later requests return the same string.
 */
#include "editor/core/scratch_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/error.h"
#include "platform/text.h"

namespace qz::editor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "lumora-";

// The process id a folder name carries, or none when it is not ours.
std::optional<int> OwnerOf(const std::string& name) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  const std::optional<int> pid = ParseWholeInt(std::string_view(name).substr(kPrefix.size()));
  // Only the exact spelling of a process id counts: "lumora-007" is not taken for process 7,
  // because 7 prints as "7".
  if (!pid || *pid <= 0 || std::to_string(*pid) != name.substr(kPrefix.size())) return std::nullopt;
  return pid;
}

// Signal 0 only probes. A failure other than ESRCH, such as EPERM for another user's process,
// still means that the process exists.
bool Running(int pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

void RemoveOnExit() {
  std::error_code ignored;
  fs::remove_all(ProcessScratchFolder(), ignored);
}

}  // namespace

void RemoveAbandonedScratchFolders(const fs::path& temp) {
  std::error_code ec;
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<int> pid = OwnerOf(it->path().filename().string());
    struct stat info {};
    // lstat judges a link itself, so a link to a folder fails the directory check below and its
    // target is left alone.
    if (!pid || ::lstat(it->path().c_str(), &info) != 0) continue;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (Running(*pid)) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

const std::string& ProcessScratchFolder() {
  // Never destroyed: the exit handler reads it after static objects may be gone.
  static const std::string& folder = *new std::string([] {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) throw PlatformError("no temporary folder: " + ec.message());
    RemoveAbandonedScratchFolders(temp);
    const fs::path own = temp / (std::string(kPrefix) + std::to_string(::getpid()));
    fs::create_directories(own, ec);
    if (ec || !fs::is_directory(own)) throw PlatformError("cannot create " + own.string());
    // Registered only once the folder exists. A throw above leaves the static unset, so the next
    // call tries again.
    std::atexit(RemoveOnExit);
    return own.string() + "/";
  }());
  return folder;
}

}  // namespace qz::editor
