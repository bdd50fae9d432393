#include "services/notes/note_files.h"

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "platform/file_io.h"

namespace qz::notes {
namespace fs = std::filesystem;
namespace {

// Temporary files are hidden and carry ".tmp": the staged uploads and the files ReplaceFile writes.
bool IsTemporaryName(const std::string& name) {
  return name.starts_with('.') && name.find(".tmp") != std::string::npos;
}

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

fs::path StageUpload(const fs::path& folder, const std::string& bytes) {
  std::random_device random;
  const fs::path staged =
      folder / (".upload-" + std::to_string(random()) + std::to_string(random()) + ".tmp");
  ReplaceFile(staged, bytes);
  return staged;
}

void PlaceStaged(const fs::path& staged, const fs::path& target) {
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
