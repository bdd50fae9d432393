#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace qz {

// The whole content of a regular file; PlatformError when it cannot be read.
[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path);
// The first maxBytes bytes of a regular file (the whole of a shorter one); PlatformError when it
// cannot be read.
[[nodiscard]] std::string ReadFileStart(const std::filesystem::path& path, std::uint64_t maxBytes);

// A file name's extension with its dot, ASCII letters in lower case (".jpg" for "A.JPG"); empty
// when it has none.
[[nodiscard]] std::string LowerExtension(const std::filesystem::path& path);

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

// Whether ReplaceFile waits for the new file to reach the disk before it takes the old one's place.
// Unsynced suits scratch files that a later synced write carries to disk anyway: readers of the
// name still see the old file or the whole new one, but a power failure may lose the new one.
enum class Durability { Synced, Unsynced };

// Replaces (or creates) a file atomically: writes a temporary file in the same folder, flushes
// it to disk (when Synced) and renames it over the target (the temporary file is
// CreateTemporarySibling's). If writing fails or `write` throws, the old file stays as it was,
// the temporary file is removed and the error is raised again.
void ReplaceFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write,
                 Durability durability = Durability::Synced);
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes, Durability durability = Durability::Synced);

// Flushes a file, or a folder's entries (after a rename into it), to disk; PlatformError on failure.
void SyncToDisk(const std::filesystem::path& path);

}  // namespace qz
