#pragma once
#include <filesystem>
#include <string>

// The per-process folder under the temporary folder that holds the working folders a process
// unpacks there, so that nothing of them outlives the process.
namespace qz::editor {

// "<temp>/lumora-<pid>/" (ending with "/"), made on first use and removed with everything in it
// when the process exits normally. The first use also removes the folders that killed processes
// of the same user left (RemoveAbandonedScratchFolders). PlatformError when it cannot be made.
[[nodiscard]] const std::string& ProcessScratchFolder();

// Removes the folders named "lumora-<pid>" in temp that belong to this user and whose process no
// longer runs. Anything else (other names, links, files, running processes' folders) stays.
void RemoveAbandonedScratchFolders(const std::filesystem::path& temp);

}  // namespace qz::editor
