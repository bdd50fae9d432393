#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace qz {

// The whole content of a regular file; PlatformError when it cannot be read.
[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path);

// Replaces (or creates) a file atomically: writes a temporary file in the same folder, flushes
// it to disk and renames it over the target. If writing fails or `write` throws, the old file
// stays as it was, the temporary file is removed and the error is raised again.
void ReplaceFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Flushes a file, or a folder's entries (after a rename into it), to disk; PlatformError on failure.
void SyncToDisk(const std::filesystem::path& path);

}  // namespace qz
