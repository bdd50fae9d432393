/*
 * Reads a regular file through pread, which takes its offset with each call, so const reads share
 * no file position.
 */
#include "services/notes/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qz::notes {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  // A directory can be opened for reading too, so the type is checked before the descriptor is
  // kept.
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
  } else if (fd >= 0) {
    ::close(fd);
  }
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

ssize_t ReadOnlyFile::ReadSome(std::uint64_t at, void* into, std::size_t count) const {
  for (;;) {
    const ssize_t got = ::pread(fd_, into, count, static_cast<off_t>(at));
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool ReadOnlyFile::Read(std::uint64_t at, void* into, std::size_t count) const {
  // Written as a subtraction because at + count could wrap round.
  if (at > size_ || count > size_ - at) return false;
  auto* bytes = static_cast<unsigned char*>(into);
  while (count > 0) {
    const ssize_t got = ReadSome(at, bytes, count);
    // Zero here means the file has shrunk since its size was taken.
    if (got <= 0) return false;
    bytes += got;
    at += static_cast<std::uint64_t>(got);
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace qz::notes
