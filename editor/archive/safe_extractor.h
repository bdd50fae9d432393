#pragma once
// Unpacks ZIP archives that come from outside (the network, a user's file) into one folder, and
// refuses any archive whose entries could write elsewhere or fill the disk.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qz::archive {

// An archive that cannot be read or that was refused; the message says which entry and why.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ExtractLimits {
  std::uint64_t max_total_bytes = 512ull * 1024 * 1024;  // sum of all unpacked entries
  std::uint64_t max_entries = 100000;
};

// Why an entry name is refused, or empty when it is safe: absolute names, "..", backslashes,
// drive letters, empty components other than a trailing "/" for folders, and control characters.
[[nodiscard]] std::string UnsafeNameReason(const std::string& name);

// Told while unpacking: the entry's name, the bytes of it unpacked so far, and the unpacked size
// of the whole archive as its entries declare it.
using ExtractProgress =
    std::function<void(const std::string& name, std::uint64_t entry_done, std::uint64_t total)>;

// Extracts every entry of the ZIP file into `folder` (created when missing) and returns the
// relative names written, in archive order. Every name, link flag and size is checked before
// anything is written; a refused or unreadable archive raises ArchiveError. An archive that fails
// while unpacking (damaged data) raises too; entries written before stay.
std::vector<std::string> ExtractZip(const std::filesystem::path& zip_file,
                                    const std::filesystem::path& folder,
                                    const ExtractLimits& limits = {},
                                    const ExtractProgress& progress = {});

}  // namespace qz::archive
