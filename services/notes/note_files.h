#pragma once
// Note files on disk: an upload is written and flushed under a temporary name before its row is
// committed, so a killed service never lists a note without its file; start-up removes what an
// interrupted run left behind.
#include <cstdint>
#include <filesystem>
#include <string>

#include "services/notes/note_store.h"

namespace qz::notes {

// A new temporary file in `folder` for an upload's bytes, readable by the service's user only:
// its path and its open descriptor (write-only). Throws std::system_error when it cannot be made.
struct StagedFile {
  std::filesystem::path path;
  int fd = -1;
};
[[nodiscard]] StagedFile CreateStaged(const std::filesystem::path& folder);

// Renames a staged file (written and flushed) to its final name and flushes the folder, so the
// name survives a crash.
void PlaceStaged(const std::filesystem::path& staged, const std::filesystem::path& target);

// True when the file is a handout the editor can open: a consistent ZIP archive of at most
// `max_entries` entries (counted before the archive is opened) whose "main.json" at the root
// reads whole (its checksum holds) and is at most `max_main_bytes` long.
[[nodiscard]] bool IsHandoutFile(const std::filesystem::path& file, std::uint64_t max_entries,
                                 std::uint64_t max_main_bytes);

// Creates the folder (and missing parents) when it does not exist, the folder itself readable by
// the service's user only; an existing folder is left as it is.
void CreatePrivateFolder(const std::filesystem::path& folder);

// What RemoveLeftovers cleared away.
struct Leftovers {
  int temporary_files = 0;     // unfinished writes in the note or package folder
  int unlisted_files = 0;      // note files whose note is gone (a delete cut short)
  int notes_without_file = 0;  // rows whose file never arrived, now deleted
};

// Start-up clean-up: removes temporary files from both folders, note files no row names, and the
// rows of notes whose file is missing.
Leftovers RemoveLeftovers(NoteStore& store, const std::filesystem::path& notes_folder,
                          const std::filesystem::path& packages_folder);

}  // namespace qz::notes
