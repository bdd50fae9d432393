#pragma once
// Note files on disk: an upload is written and flushed under a temporary name before its row is
// committed, so a killed service never lists a note without its file; start-up removes what an
// interrupted run left behind.
#include <filesystem>
#include <string>

#include "services/notes/note_store.h"

namespace qz::notes {

// Writes an upload's bytes to a new temporary file in `folder`, flushed to disk; returns its path.
[[nodiscard]] std::filesystem::path StageUpload(const std::filesystem::path& folder,
                                                const std::string& bytes);

// Renames a staged file to its final name and flushes the folder, so the name survives a crash.
void PlaceStaged(const std::filesystem::path& staged, const std::filesystem::path& target);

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
