#include "platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <random>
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

namespace {

fs::path TemporarySibling(const fs::path& path) {
  std::random_device random;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return folder / ("." + path.filename().string() + ".tmp" + std::to_string(random()));
}

}  // namespace

void SyncToDisk(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw PlatformError("Cannot reopen file: " + path.string());
  const int result = ::fsync(fd);
  ::close(fd);
  if (result != 0) throw PlatformError("Cannot flush file to disk: " + path.string());
}

void ReplaceFile(const fs::path& path, const std::function<void(std::ostream&)>& write) {
  const fs::path temporary = TemporarySibling(path);
  try {
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      if (!out) throw PlatformError("Cannot create file: " + temporary.string());
      write(out);
      out.flush();
      if (!out) throw PlatformError("Cannot write file: " + path.string());
    }
    SyncToDisk(temporary);
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) throw PlatformError("Cannot replace file " + path.string() + ": " + ec.message());
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

void ReplaceFile(const fs::path& path, std::string_view bytes) {
  ReplaceFile(path, [bytes](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
}

}  // namespace qz
