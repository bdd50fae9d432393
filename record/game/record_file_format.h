#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The byte layout of a record file. All integers are little-endian int32.
//   versions 3000 and 3500: version, L, L bytes of drawing blocks, n, n characters of Base64 text
//     (UTF-8 of the CTN text, 76-character lines joined by CR LF), then in 3500 the media sections;
//   version 2000 (and 4000, which only streams are read with): version, L, L bytes of drawing
//     blocks, then the CTN text in the ANSI code page up to the end.
namespace qz {

inline constexpr std::int32_t kRecordVersion2000 = 2000;
inline constexpr std::int32_t kRecordVersion3000 = 3000;
inline constexpr std::int32_t kRecordVersion3500 = 3500;
inline constexpr std::int32_t kRecordVersion4000 = 4000;

// How the CTN text is stored.
enum class TCtnEncoding : std::uint8_t { Base64Utf8, Ansi };

// A record file taken apart.
struct TRecordFileParts {
  std::int32_t version = 0;
  std::string drawing;    // the drawing blocks; D offsets count from their first byte
  std::string ctnText;    // the CTN text as UTF-8
  std::string_view media; // the bytes after the text of a version-3500 file (into the input)
};

// Takes record-file bytes apart. None when they do not begin with a known version (2000, 3000,
// 3500, and 4000 when acceptVersion4000): they are then a line file. RecordError when a length
// runs past the end, the Base64 text is malformed or the code-page text cannot be decoded.
[[nodiscard]] std::optional<TRecordFileParts> SplitRecordFile(std::string_view bytes, bool acceptVersion4000);

// Puts a record file together: version, the drawing blocks, the CTN text in the given encoding,
// then media (sections already laid out). RecordError when the text holds a character the ANSI
// code page lacks (a version-2000 file cannot hold it) or a part is too large for its length.
[[nodiscard]] std::string JoinRecordFile(std::int32_t version, std::string_view drawing, std::string_view ctnText,
                                         TCtnEncoding encoding, std::string_view media);

}  // namespace qz
