#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// How a converter treats a malformed sequence.
enum class InvalidSequence { Replace, Reject };

// Removes leading and trailing characters up to U+0020 (blanks and control characters) only;
// other white space such as the full-width U+3000 stays.
[[nodiscard]] std::string Trim(std::string_view text);
[[nodiscard]] std::u16string Trim(std::u16string_view text);
// The same trimming as a view into text, for readers that walk a text without copying it.
[[nodiscard]] std::string_view TrimView(std::string_view text);

// The lines of a text split at CR LF, LF or CR; a line break at the end adds no empty line.
[[nodiscard]] std::vector<std::string_view> SplitLines(std::string_view text);
// The lines of a text (SplitLines) joined with separator.
[[nodiscard]] std::string JoinLines(std::string_view text, std::string_view separator);

// The decimal integer that is the whole text (an optional "-", then digits, nothing else); none
// for any other text or one out of int's range.
[[nodiscard]] std::optional<int> ParseWholeInt(std::string_view text);

// UTF-8 to UTF-16. Malformed, overlong or surrogate-encoding sequences become U+FFFD (one per
// maximal bad subpart), or raise PlatformError with Reject.
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view utf8,
                                         InvalidSequence policy = InvalidSequence::Replace);

// UTF-16 to UTF-8. Unpaired surrogates become U+FFFD, or raise PlatformError with Reject.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view utf16,
                                      InvalidSequence policy = InvalidSequence::Replace);

// True when every byte is below 0x80.
[[nodiscard]] bool IsAscii(std::string_view bytes);

// True when the bytes are well-formed UTF-8.
[[nodiscard]] bool IsValidUtf8(std::string_view bytes);

// True when the bytes are well-formed UTF-8 holding at least one multi-byte sequence. Text in a
// legacy code page (GBK, Big5, CP1252) practically never forms such bytes once it holds a byte
// above 127, so readers of files without a byte-order mark take them as UTF-8.
[[nodiscard]] bool IsMultiByteUtf8(std::string_view bytes);

// Decodes the code point starting at pos and advances pos past it; a malformed sequence yields
// U+FFFD and advances past its maximal bad subpart. Pre-condition: pos < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos, bool* valid = nullptr);

// Appends the UTF-8 form of a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace qz
