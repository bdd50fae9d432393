#pragma once
// A regular file opened for reading at any offset, closed with the object: for readers that take
// a file a piece at a time instead of reading it whole.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace qz::notes {

class ReadOnlyFile {
 public:
  // Opens the file; IsOpen() says whether it is a regular file that could be opened.
  explicit ReadOnlyFile(const std::filesystem::path& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }
  // The size when it was opened.
  [[nodiscard]] std::uint64_t Size() const { return size_; }
  // Reads up to `count` bytes at `at`: how many, 0 at the end, -1 on an error.
  ssize_t ReadSome(std::uint64_t at, void* into, std::size_t count) const;
  // Reads exactly `count` bytes at `at`; false past the end or on an error.
  bool Read(std::uint64_t at, void* into, std::size_t count) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace qz::notes
