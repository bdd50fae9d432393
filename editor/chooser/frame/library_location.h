#pragma once
#include <filesystem>

namespace qz {

// Where an installed LumoraTool keeps its read-only data, relative to the program's folder
// (from the install layout: the program in <prefix>/lib/lumoratool, the data in
// <prefix>/share/LumoraTool).
extern const char* const kInstalledDataFolder;

// The file an exercise library path names. An absolute path stays as it is. A relative one is
// taken against the current folder, where the library has always been looked for; when the
// file is not there, beside the program, then in the installed data folder. When none holds it
// the path against the current folder is returned (the library then counts as missing).
[[nodiscard]] std::filesystem::path LocateLibraryFile(const std::filesystem::path& path,
                                                      const std::filesystem::path& programFolder);

}  // namespace qz
