#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace qz {

// The whole content of a regular file; PlatformError when it cannot be read.
[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path);

// How long a temporary file or folder of ours must lie unchanged before a later writer takes it
// for what a killed process left behind.
inline constexpr std::chrono::minutes kStaleTemporaryAge{10};

// Removes what killed writers left in a folder under our own temporary names: files and folders
// named prefix followed by exactly six letters or digits (mkstemp's and mkdtemp's suffix), alone or
// followed by "." and six more (a writer library's own temporary copy of ours), owned by this user
// and unchanged for longer than maxAge. Nothing else is touched; errors are ignored.
void RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view prefix,
                            std::chrono::seconds maxAge = kStaleTemporaryAge);

// A new empty file beside path, named "." + its name + "." + six random characters, with the
// permissions of an ordinary new file; stale ones of that naming are removed first. PlatformError
// when it cannot be made.
[[nodiscard]] std::filesystem::path CreateTemporarySibling(const std::filesystem::path& path);

// Replaces (or creates) a file atomically: writes a temporary file in the same folder, flushes
// it to disk and renames it over the target (the temporary file is CreateTemporarySibling's). If writing fails or `write` throws, the old file
// stays as it was, the temporary file is removed and the error is raised again.
void ReplaceFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Flushes a file, or a folder's entries (after a rename into it), to disk; PlatformError on failure.
void SyncToDisk(const std::filesystem::path& path);

}  // namespace qz
