/*
 * Turns the bytes of a text file into UTF-8. The mark at the start picks the decoding and is cut
 * off first, and only a file without one makes the callback for the code page run.
 */
#include "platform/bom.h"

#include "platform/ansi_codec.h"
#include "platform/text.h"

namespace qz {

ByteOrderMark DetectByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
  if (bytes.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LE, 2};
  if (bytes.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BE, 2};
  return {};
}

std::string DecodeTextFile(std::string_view bytes, const AnsiCodec& withoutMark) {
  // Without the spelled-out return type the lambda would return a copy, and the reference handed
  // on would dangle.
  return DecodeTextFile(bytes, [&]() -> const AnsiCodec& { return withoutMark; });
}

std::string DecodeTextFile(std::string_view bytes, const std::function<const AnsiCodec&()>& withoutMark) {
  const ByteOrderMark mark = DetectByteOrderMark(bytes);
  bytes.remove_prefix(mark.length);
  switch (mark.encoding) {
    case TextEncoding::Utf8:
      if (IsValidUtf8(bytes)) return std::string(bytes);
      return Utf16ToUtf8(Utf8ToUtf16(bytes));  // normalises malformed sequences to U+FFFD
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
      const bool little = mark.encoding == TextEncoding::Utf16LE;
      // Halving rounds down, so 5 bytes give 2 units and the index 2 * i + 1 stays in range.
      std::u16string units(bytes.size() / 2, u'\0');
      for (std::size_t i = 0; i < units.size(); ++i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        // The bytes 41 00 give U+0041 when little-endian and U+4100 when big-endian.
        units[i] = static_cast<char16_t>(little ? (b << 8) | a : (a << 8) | b);
      }
      return Utf16ToUtf8(units);
    }
    case TextEncoding::None:
      break;
  }
  return withoutMark().Decode(bytes);
}

}  // namespace qz
