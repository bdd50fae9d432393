/*
 * Resolves a library path: an absolute one is returned unchecked, a relative one is tried in the
 * working folder, then beside the program, then in the installed data folder below it.
 */
#include "editor/chooser/frame/library_location.h"

#include <system_error>

namespace qz {

const char* const kInstalledDataFolder = QZ_LUMORA_DATA_FROM_PROGRAM;

std::filesystem::path LocateLibraryFile(const std::filesystem::path& path, const std::filesystem::path& programFolder) {
  if (path.is_absolute()) return path;
  std::error_code ec;
  const std::filesystem::path current = std::filesystem::current_path(ec) / path;
  if (std::filesystem::is_regular_file(current, ec)) return current;
  if (!programFolder.empty())
    for (const std::filesystem::path& candidate : {programFolder / path, programFolder / kInstalledDataFolder / path})
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate.lexically_normal();
  // When no candidate exists the caller still gets the working-folder path, so a result does not
  // prove the file is there.
  return current;
}

}  // namespace qz
