#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qz {

class AnsiCodec;

enum class TextEncoding { None, Utf8, Utf16LE, Utf16BE };

struct ByteOrderMark {
  TextEncoding encoding = TextEncoding::None;
  std::size_t length = 0;  // bytes of the mark, 0 when there is none
};

// Recognises EF BB BF (UTF-8), FF FE (UTF-16 LE) and FE FF (UTF-16 BE) at the start.
[[nodiscard]] ByteOrderMark DetectByteOrderMark(std::string_view bytes);

// Decodes a text file to UTF-8: by its byte-order mark when it has one, else with the code
// page given. Malformed sequences become U+FFFD; an odd trailing UTF-16 byte is dropped.
[[nodiscard]] std::string DecodeTextFile(std::string_view bytes, const AnsiCodec& withoutMark);
// The same with the code page asked of withoutMark only for a file without a byte-order mark, so
// that a file with one is read whatever the code page setting holds (AnsiCodec::System raises
// PlatformError for a name iconv does not know).
[[nodiscard]] std::string DecodeTextFile(std::string_view bytes, const std::function<const AnsiCodec&()>& withoutMark);

}  // namespace qz
