#include "services/notes/zip_directory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "services/notes/read_only_file.h"

namespace qz::notes {
namespace {

constexpr std::size_t kEndRecordBytes = 22;
constexpr std::size_t kLocatorBytes = 20;  // the ZIP64 end record's locator, just before the end record
constexpr std::size_t kZip64RecordBytes = 56;
constexpr std::size_t kEntryHeaderBytes = 46;
constexpr std::size_t kLongestComment = 0xFFFF;
// A reader tries every end record it finds in the file's tail; a written archive has one.
constexpr int kMostEndRecords = 16;

// A little-endian number of `count` bytes.
std::uint64_t Le(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

bool Is(const unsigned char* bytes, const char (&signature)[5]) { return std::memcmp(bytes, signature, 4) == 0; }

// The entry headers of the directory at `offset` of `size` bytes, counted until there are more than
// `most`; a header without its signature ends the count, as it ends a reader's.
std::uint64_t DirectoryEntries(const ReadOnlyFile& file, std::uint64_t offset, std::uint64_t size,
                               std::uint64_t most) {
  if (offset > file.Size() || size > file.Size() - offset) return 0;  // a reader refuses it at once
  const std::uint64_t end = offset + size;
  std::array<unsigned char, kEntryHeaderBytes> header{};
  std::uint64_t count = 0;
  for (std::uint64_t at = offset; at < end && end - at >= kEntryHeaderBytes && count <= most; ++count) {
    if (!file.Read(at, header.data(), header.size()) || !Is(header.data(), "PK\1\2")) break;
    at += kEntryHeaderBytes + Le(&header[28], 2) + Le(&header[30], 2) + Le(&header[32], 2);
  }
  return count;
}

}  // namespace

bool ZipEntriesWithin(const std::filesystem::path& path, std::uint64_t max_entries) {
  const ReadOnlyFile file(path);
  if (!file.IsOpen()) return false;
  const std::uint64_t size = file.Size();
  const std::size_t tail_bytes =
      static_cast<std::size_t>(std::min<std::uint64_t>(size, kLongestComment + kEndRecordBytes + kLocatorBytes));
  std::vector<unsigned char> tail(tail_bytes);
  if (!file.Read(size - tail_bytes, tail.data(), tail_bytes)) return false;

  int records = 0;
  std::uint64_t read_entries = 0;  // in the directories a reader reads
  for (std::size_t p = 0; p + kEndRecordBytes <= tail_bytes; ++p) {
    const unsigned char* record = tail.data() + p;
    if (!Is(record, "PK\5\6")) continue;
    if (++records > kMostEndRecords) return false;
    std::uint64_t declared = std::max(Le(record + 8, 2), Le(record + 10, 2));
    std::uint64_t directory_size = Le(record + 12, 4);
    std::uint64_t directory_at = Le(record + 16, 4);
    if (p >= kLocatorBytes && Is(record - kLocatorBytes, "PK\6\7")) {
      std::array<unsigned char, kZip64RecordBytes> zip64{};
      if (file.Read(Le(record - kLocatorBytes + 8, 8), zip64.data(), zip64.size()) && Is(zip64.data(), "PK\6\6")) {
        declared = std::max({declared, Le(&zip64[24], 8), Le(&zip64[32], 8)});
        directory_size = Le(&zip64[40], 8);
        directory_at = Le(&zip64[48], 8);
      }
    }
    if (declared > max_entries) return false;
    // The comment's length reaches the end of the file exactly: a reader checking consistency reads
    // this directory.
    if (Le(record + 20, 2) == tail_bytes - p - kEndRecordBytes) {
      read_entries += DirectoryEntries(file, directory_at, directory_size, max_entries - read_entries);
      if (read_entries > max_entries) return false;
    }
  }
  return true;
}

}  // namespace qz::notes
