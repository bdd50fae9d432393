/*
 * Unpacks a ZIP file with libzip in two passes over its entries. ExtractZip first checks names,
 * links and declared sizes and collects the entries; only when all of them pass does Unpack create
 * folders and write files. Declared sizes can be absent or wrong, so Unpack counts the bytes it
 * really reads against the same limit.
 */
#include "editor/archive/safe_extractor.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>

namespace qz::archive {
namespace {

using ZipHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;

bool IsLink(zip_t* zip, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
  // Unix archives keep the file mode in the upper 16 bits of the attributes, and its type bits
  // tell a link from a plain file.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

struct Entry {
  zip_uint64_t index;
  std::string name;
  bool folder;
};

struct UnpackPlan {
  // Both references point at ExtractZip's arguments, so a plan must not outlive that call.
  const ExtractLimits& limits;
  const ExtractProgress& progress;
  // Only passed on to the progress callback; the limit in Unpack is tested against bytes read.
  std::uint64_t declared_total;
};

void Unpack(zip_t* zip, const std::vector<Entry>& entries, const std::filesystem::path& folder,
            const UnpackPlan& plan, std::vector<std::string>& written);

}  // namespace

std::string UnsafeNameReason(const std::string& name) {
  if (name.empty()) return "empty name";
  if (name.front() == '/') return "absolute name";
  if (name.find('\\') != std::string::npos) return "backslash in name";
  if (name.size() >= 2 && name[1] == ':') return "drive letter";
  // Unsigned, so that the bytes of UTF-8 names from 0x80 up do not turn negative and count as
  // control characters.
  for (const unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return "control character in name";
  }
  size_t start = 0;
  // A single trailing slash ends the loop before an empty part is seen, so "a/" passes while
  // "a//b" is refused.
  while (start < name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    // Whole parts are compared, so "a/../b" is refused but "c..d" is not.
    if (part == "..") return "\"..\" in name";
    if (part.empty() || part == ".") return "empty part in name";
    start = end + 1;
  }
  return {};
}

std::vector<std::string> ExtractZip(const std::filesystem::path& zip_file,
                                    const std::filesystem::path& folder,
                                    const ExtractLimits& limits,
                                    const ExtractProgress& progress) {
  int error_code = 0;
  ZipHandle zip(zip_open(zip_file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error_code), &zip_discard);
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, error_code);
    // Copied into a string first, because zip_error_fini frees the text.
    const std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ArchiveError("cannot read the archive " + zip_file.string() + ": " + message);
  }

  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.max_entries) {
    throw ArchiveError("the archive holds too many entries");
  }
  std::vector<Entry> entries;
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    if (zip_stat_index(zip.get(), index, ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      throw ArchiveError("unreadable entry in the archive");
    }
    std::string name = stat.name;
    const bool is_folder = !name.empty() && name.back() == '/';
    // The name is checked without its folder mark; a lone "/" becomes empty and is refused as
    // such.
    if (is_folder) name.pop_back();
    if (const std::string reason = UnsafeNameReason(name); !reason.empty()) {
      throw ArchiveError("refused entry \"" + std::string(stat.name) + "\": " + reason);
    }
    if (IsLink(zip.get(), index)) throw ArchiveError("refused entry \"" + name + "\": link");
    // An entry that declares no size adds nothing here; the count in Unpack still covers it.
    if (stat.valid & ZIP_STAT_SIZE) total += stat.size;
    if (total > limits.max_total_bytes) throw ArchiveError("the archive unpacks to too many bytes");
    entries.push_back({index, name, is_folder});
  }

  std::vector<std::string> written;
  try {
    Unpack(zip.get(), entries, folder, UnpackPlan{limits, progress, total}, written);
  } catch (const std::filesystem::filesystem_error& error) {
    // Only filesystem errors need turning into ArchiveError; an ArchiveError from Unpack passes
    // through unchanged.
    throw ArchiveError(std::string("cannot unpack the archive: ") + error.what());
  }
  return written;
}

namespace {

void Unpack(zip_t* zip, const std::vector<Entry>& entries, const std::filesystem::path& folder,
            const UnpackPlan& plan, std::vector<std::string>& written) {
  std::filesystem::create_directories(folder);
  std::uint64_t unpacked = 0;
  std::vector<char> buffer(64 * 1024);
  for (const Entry& entry : entries) {
    const std::filesystem::path target = folder / entry.name;
    if (entry.folder) {
      std::filesystem::create_directories(target);
      continue;
    }
    // An archive may hold "a/b.txt" without an entry for "a/", so the parent is made here too.
    std::filesystem::create_directories(target.parent_path());
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(zip, entry.index, 0),
                                                           &zip_fclose);
    if (!in) throw ArchiveError("cannot read entry \"" + entry.name + "\"");
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) throw ArchiveError("cannot write " + target.string());
    std::uint64_t entry_done = 0;
    for (;;) {
      const zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
      if (got < 0) throw ArchiveError("damaged entry \"" + entry.name + "\"");
      if (got == 0) break;
      unpacked += static_cast<std::uint64_t>(got);
      // Tested before the block is written, so the files of one call never hold more than the
      // limit together.
      if (unpacked > plan.limits.max_total_bytes) throw ArchiveError("the archive unpacks to too many bytes");
      out.write(buffer.data(), got);
      entry_done += static_cast<std::uint64_t>(got);
      // An empty entry leaves the loop before this line and is never reported.
      if (plan.progress) plan.progress(entry.name, entry_done, plan.declared_total);
    }
    // A failed write leaves the stream in a failed state, so this one test catches earlier errors
    // as well as those of the last buffered bytes.
    if (!out.flush()) throw ArchiveError("cannot write " + target.string());
    written.push_back(entry.name);
  }
}

}  // namespace

}  // namespace qz::archive
