#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qz::editor {

// Text files of the working folder (HTML ".txt", ".svg"): written in the ANSI code page without
// byte-order mark, every line ended by CR LF. A character the code page lacks is written as an
// HTML/XML character reference ("&#x4E00;"), which every reader of these files understands, so
// no text is lost. PlatformError when the file cannot be written.
void WriteMarkupFile(const std::string& path, std::string_view utf8);

// The same with every character outside ASCII written as a reference: the bytes are then valid
// whatever encoding a reader assumes (the SVG files declare UTF-8).
void WriteAsciiMarkupFile(const std::string& path, std::string_view utf8);

// A text file of the working folder as UTF-8: by its byte-order mark when it has one, else in
// the ANSI code page; only its first maxBytes bytes when it is longer. PlatformError when it
// cannot be read.
[[nodiscard]] std::string ReadMarkupFile(const std::string& path, std::uint64_t maxBytes = UINT64_MAX);

// Line breaks of any kind turned into CR LF.
[[nodiscard]] std::string WithCrLf(std::string_view text);

}  // namespace qz::editor
