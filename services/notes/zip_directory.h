#pragma once
// What a ZIP archive's central directory holds, read from its end records and entry headers
// without building anything. A ZIP reader builds an entry for every entry the directory declares
// or holds, so an archive's entries must be counted before a reader opens it.
#include <cstdint>
#include <filesystem>

namespace qz::notes {

// True when a ZIP reader opening the file (with its consistency checks) would find at most
// `max_entries` entries. Every end record a reader tries is looked at: the last 64 KiB and 22 bytes
// of the file may hold at most 16 of them, none may declare more entries (in its ZIP64 record
// too), and the directories of those whose comment reaches the end of the file exactly (the ones
// a reader goes on to read) hold at most that many entries together, counted header by header,
// since a reader goes on past a declared count while the directory has bytes left. False too when
// the file cannot be read.
[[nodiscard]] bool ZipEntriesWithin(const std::filesystem::path& file, std::uint64_t max_entries);

}  // namespace qz::notes
