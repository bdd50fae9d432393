#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

// The real game records of the shared test data (the GNU Go regression games) for the benchmarks.
// Set QZ_SHARED_DATA when the data is not beside the sources.
namespace qz::bench {

inline std::filesystem::path SharedGameFolder() {
  namespace fs = std::filesystem;
  if (const char* shared = std::getenv("QZ_SHARED_DATA")) return fs::path(shared) / "sgf" / "gnugo-games";
  // The repository's parent (a checkout) or grandparent (a worktree) holds shared/.
  const fs::path repo = fs::path(__FILE__).parent_path().parent_path();
  for (const fs::path& base : {repo.parent_path(), repo.parent_path().parent_path()})
    if (fs::is_directory(base / "shared" / "data" / "sgf")) return base / "shared" / "data" / "sgf" / "gnugo-games";
  return {};
}

// The .sgf files below the folder, sorted; none when the folder is missing.
inline const std::vector<std::filesystem::path>& SharedGameFiles() {
  namespace fs = std::filesystem;
  static const std::vector<fs::path> files = [] {
    std::vector<fs::path> found;
    const fs::path folder = SharedGameFolder();
    if (!folder.empty() && fs::is_directory(folder))
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".sgf") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }();
  return files;
}

}  // namespace qz::bench
