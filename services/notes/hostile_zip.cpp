/*
 * Builds the archive in memory in one pass over the entries, growing two strings side by side:
 * local headers with their contents, and the central directory records that point back at them.
 * The end record then closes the joined strings.
 */
#include "services/notes/hostile_zip.h"

#include <zlib.h>

#include <cstdint>

namespace qz::notes {
namespace {

// Low byte first, as ZIP stores numbers; bits above the low 16 are dropped.
void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string local;
  std::string central;
  for (const auto& [name, content] : entries) {
    const auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), content.size()));
    // Taken before this entry's header is appended, so it is where that header starts: 0 for the
    // first entry, then 30 + 5 + 3 = 38 after a 5-byte name with 3 bytes of content.
    const auto offset = static_cast<uint32_t>(local.size());
    const auto size = static_cast<uint32_t>(content.size());
    Put32(local, 0x04034b50);
    Put16(local, 20);  // version needed
    Put16(local, 0);   // flags
    Put16(local, 0);   // stored
    Put32(local, 0);   // time and date
    Put32(local, crc);
    Put32(local, size);
    Put32(local, size);
    Put16(local, static_cast<uint32_t>(name.size()));
    Put16(local, 0);
    local += name;
    local += content;

    Put32(central, 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, static_cast<uint32_t>(name.size()));
    Put16(central, 0);  // extra
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, offset);
    central += name;
  }
  std::string zip = local + central;
  Put32(zip, 0x06054b50);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, static_cast<uint32_t>(entries.size()));
  Put16(zip, static_cast<uint32_t>(entries.size()));
  Put32(zip, static_cast<uint32_t>(central.size()));
  // The local part opens the file, so its length is also the central directory's offset.
  Put32(zip, static_cast<uint32_t>(local.size()));
  Put16(zip, 0);
  return zip;
}

}  // namespace qz::notes
