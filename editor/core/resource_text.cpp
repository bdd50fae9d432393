/*
 * Writes and reads markup text files. Both writers normalise line ends first, build all the bytes
 * in memory and then pass them to ReplaceFile; they differ in which characters become references.
 * Whole and shortened reads share one decoder.
 */
#include "editor/core/resource_text.h"

#include <cstdio>

#include "platform/ansi_codec.h"
#include "platform/bom.h"
#include "platform/file_io.h"
#include "platform/text.h"

namespace qz::editor {

namespace {

// The largest code point, 10FFFF, makes ten characters, which fit the buffer with the closing
// null.
std::string CharacterReference(char32_t codePoint) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "&#x%X;", static_cast<unsigned>(codePoint));
  return buffer;
}

}  // namespace

std::string WithCrLf(std::string_view text) {
  std::string out;
  for (const std::string_view line : SplitLines(text)) {
    out.append(line);
    out += "\r\n";
  }
  return out;
}

void WriteMarkupFile(const std::string& path, std::string_view utf8) {
  const std::string bytes = AnsiCodec::System().Encode(WithCrLf(utf8), CharacterReference);
  ReplaceFile(path, bytes);
}

void WriteAsciiMarkupFile(const std::string& path, std::string_view utf8) {
  const std::string text = WithCrLf(utf8);
  std::string bytes;
  for (std::size_t pos = 0; pos < text.size();) {
    // NextCodePoint moves pos past the character it returns, so the loop has no step of its own.
    const char32_t c = NextCodePoint(text, pos);
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else {
      bytes += CharacterReference(c);
    }
  }
  ReplaceFile(path, bytes);
}

std::string ReadMarkupFile(const std::string& path, std::uint64_t maxBytes) {
  // UINT64_MAX, the default, means no limit.
  return DecodeTextFile(maxBytes == UINT64_MAX ? ReadWholeFile(path) : ReadFileStart(path, maxBytes),
                        &AnsiCodec::System);
}

}  // namespace qz::editor
