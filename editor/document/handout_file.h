#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/json_values.h"

// The two halves of a handout file: its "main.json" text and the ZIP archive around the working
// folder.
namespace qz::editor {

// "main.json" as written: the compact JSON on one line plus CR LF, in the ANSI code page without
// byte-order mark; a character the code page lacks is written as a JSON \u escape (a surrogate
// pair beyond the first plane), so nothing is lost and ANSI readers still read the file.
[[nodiscard]] std::string EncodeMainJson(const Json& document);

// "main.json" as read: by its UTF-8 or UTF-16 byte-order mark; without one as UTF-8 when the
// bytes are well-formed multi-byte UTF-8, else in the ANSI code page; trimmed, then parsed. A
// discarded value (is_discarded()) when the text is no JSON or nests deeper than kMaxJsonDepth.
[[nodiscard]] Json DecodeMainJson(std::string_view bytes);

// Writes a ZIP archive of the named files of a folder (relative names with "/"), every entry
// deflated (pictures at zlib's fastest level), to a temporary file beside the target that is flushed and renamed over it: the old
// file stays whole until the new one is complete. progress is told now and then while the
// archive is compressed. PlatformError when it cannot be written (the temporary file is removed).
void WriteFolderArchive(const std::filesystem::path& folder, const std::vector<std::string>& names,
                        const std::filesystem::path& target, const std::function<void()>& progress = {});

}  // namespace qz::editor
