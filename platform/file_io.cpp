#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/error.h"

namespace qz {
namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec))
    throw PlatformError("Not a readable file: " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PlatformError("Cannot open file: " + path.string());
  // The bytes go straight into one buffer of the file's size: a growing stream buffer would copy
  // them again at every doubling and hold two copies at once, which on files of hundreds of
  // megabytes costs more than the reading itself.
  std::string content;
  if (const std::uintmax_t size = fs::file_size(path, ec); !ec && size > 0) {
    content.resize(static_cast<std::size_t>(size));
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
  }
  // A file that grew since its size was taken is read to its end.
  if (in.good()) {
    std::ostringstream rest;
    rest << in.rdbuf();
    content += std::move(rest).str();
  }
  if (in.bad()) throw PlatformError("Cannot read file: " + path.string());
  return content;
}

std::string ReadFileStart(const fs::path& path, std::uint64_t maxBytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw PlatformError("Not a readable file: " + path.string());
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) throw PlatformError("Cannot read file: " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PlatformError("Cannot open file: " + path.string());
  std::string content(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)), '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  if (in.bad()) throw PlatformError("Cannot read file: " + path.string());
  content.resize(static_cast<std::size_t>(in.gcount()));
  return content;
}

std::string LowerExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return extension;
}

namespace {

bool IsRandomSuffix(std::string_view text) {
  return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; });
}

// Whether a name is prefix followed by six letters or digits, alone or followed by a dot and six
// more: writers such as libzip write to a temporary file of their own named after ours.
bool HasTemporaryName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  return IsRandomSuffix(name) || (name.size() == 13 && name[6] == '.' && IsRandomSuffix(name.substr(0, 6)) &&
                                  IsRandomSuffix(name.substr(7)));
}

}  // namespace

void SyncToDisk(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw PlatformError("Cannot reopen file: " + path.string());
  const int result = ::fsync(fd);
  ::close(fd);
  if (result != 0) throw PlatformError("Cannot flush file to disk: " + path.string());
}

void RemoveStaleTemporaries(const fs::path& folder, std::string_view prefix, std::chrono::seconds maxAge) {
  std::error_code ec;
  const std::time_t now = std::time(nullptr);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    struct stat info {};
    // lstat: a link of that name is not ours and is left alone.
    if (!HasTemporaryName(entry.filename().string(), prefix) || ::lstat(entry.c_str(), &info) != 0) continue;
    if (info.st_uid != ::geteuid() || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) continue;
    if (now - info.st_mtime < maxAge.count()) continue;
    std::error_code ignored;
    fs::remove_all(entry, ignored);
  }
}

fs::path CreateTemporarySibling(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string prefix = "." + path.filename().string() + ".";
  RemoveStaleTemporaries(folder, prefix);
  std::string pattern = (folder / (prefix + "XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw PlatformError("Cannot create a file in " + folder.string() + ": " + std::strerror(errno));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);  // mkstemp makes the file private; the target is an ordinary file
  ::close(fd);
  return pattern;
}

void ReplaceFile(const fs::path& path, const std::function<void(std::ostream&)>& write, Durability durability) {
  const fs::path temporary = CreateTemporarySibling(path);
  try {
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      if (!out) throw PlatformError("Cannot create file: " + temporary.string());
      write(out);
      out.flush();
      if (!out) throw PlatformError("Cannot write file: " + path.string());
    }
    if (durability == Durability::Synced) SyncToDisk(temporary);
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) throw PlatformError("Cannot replace file " + path.string() + ": " + ec.message());
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

void ReplaceFile(const fs::path& path, std::string_view bytes, Durability durability) {
  ReplaceFile(path, [bytes](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }, durability);
}

}  // namespace qz
