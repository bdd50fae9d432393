/*
 * Brings uploads to disk so that a half-written file does not appear under a note's name, and
 * tidies up at start. CreateStaged opens a hidden temporary file, the caller fills and flushes it,
 * IsHandoutFile can then check it, and PlaceStaged gives it its final name. RemoveLeftovers relies
 * on this: it treats a temporary name as unfinished work and then compares files and rows in both
 * directions. It must therefore run before uploads are accepted, or it would delete one in
 * progress.
 */
#include "services/notes/note_files.h"

#include <fcntl.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include "platform/file_io.h"
#include "services/notes/zip_directory.h"

namespace qz::notes {
namespace fs = std::filesystem;
namespace {

// Temporary files are hidden and carry ".tmp": the staged uploads and the files ReplaceFile writes.
bool IsTemporaryName(const std::string& name) {
  return name.starts_with('.') && name.find(".tmp") != std::string::npos;
}

// The paths are collected first, so callers can delete files without changing a folder that is
// still being walked. A folder that cannot be opened gives an empty list.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  return files;
}

int RemoveTemporaryFiles(const fs::path& folder) {
  int removed = 0;
  for (const fs::path& file : FilesIn(folder)) {
    std::error_code error;
    if (IsTemporaryName(file.filename().string()) && fs::remove(file, error)) ++removed;
  }
  return removed;
}

}  // namespace

StagedFile CreateStaged(const fs::path& folder) {
  std::random_device random;
  for (;;) {
    StagedFile staged{folder / (".upload-" + std::to_string(random()) + std::to_string(random()) + ".tmp")};
    // O_EXCL makes the call fail when the name exists, so another upload's file is not opened by
    // chance; that case alone draws a new name, and other errors throw.
    staged.fd = ::open(staged.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (staged.fd >= 0) return staged;
    if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), "cannot stage an upload");
  }
}

bool IsHandoutFile(const fs::path& file, std::uint64_t max_entries, std::uint64_t max_main_bytes) {
  // Comes first because libzip reads the archive's whole directory on opening, which costs memory
  // for each entry.
  if (!ZipEntriesWithin(file, max_entries)) return false;
  int error = 0;
  // Declared before the entry handle below, so it is destroyed after it: the entry is closed while
  // its archive is still open. zip_discard closes without writing.
  const std::unique_ptr<zip_t, decltype(&zip_discard)> zip(
      zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error), &zip_discard);
  if (!zip) return false;
  const zip_int64_t index = zip_name_locate(zip.get(), "main.json", 0);
  if (index < 0) return false;
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> main(
      zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0), &zip_fclose);
  if (!main) return false;
  // Counts the bytes really unpacked instead of believing a stated size, and stops within one 64
  // KiB piece past the limit. Reading to the end is also what makes libzip compare the checksum.
  std::array<char, 64 * 1024> buffer{};
  std::uint64_t total = 0;
  for (;;) {
    const zip_int64_t read = zip_fread(main.get(), buffer.data(), buffer.size());
    if (read < 0) return false;  // damaged data or a wrong checksum
    if (read == 0) return true;
    total += static_cast<std::uint64_t>(read);
    if (total > max_main_bytes) return false;
  }
}

void CreatePrivateFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  fs::create_directories(folder);
  // create_directories leaves the mode to the umask, so it is narrowed afterwards; parents created
  // on the way keep theirs.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

void PlaceStaged(const fs::path& staged, const fs::path& target) {
  // Replaces an existing target in one step, so a reader opens either the old file or the new one.
  // Both paths must be on the same file system.
  fs::rename(staged, target);
  SyncToDisk(target.parent_path());
}

Leftovers RemoveLeftovers(NoteStore& store, const fs::path& notes_folder,
                          const fs::path& packages_folder) {
  Leftovers leftovers;
  leftovers.temporary_files =
      RemoveTemporaryFiles(notes_folder) + RemoveTemporaryFiles(packages_folder);

  const std::vector<std::int64_t> ids = store.NoteIds();
  std::set<std::string> names;
  for (const std::int64_t id : ids) names.insert(std::to_string(id));
  for (const fs::path& file : FilesIn(notes_folder)) {
    const std::string name = file.filename().string();
    // Names with other characters are left alone. The comparison is by text: for note 7 the file
    // "7" stays, while "007" counts as unlisted and is removed.
    const bool note_file = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
    std::error_code error;
    if (note_file && !names.contains(name) && fs::remove(file, error)) ++leftovers.unlisted_files;
  }
  for (const std::int64_t id : ids) {
    std::error_code error;
    if (!fs::is_regular_file(notes_folder / std::to_string(id), error)) {
      store.DeleteNote(id);
      ++leftovers.notes_without_file;
    }
  }
  return leftovers;
}

}  // namespace qz::notes
