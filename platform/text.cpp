/*
 * Trims, splits and joins text, reads integers and converts between UTF-8 and UTF-16.
 * NextCodePoint is the one UTF-8 decoder: Utf8ToUtf16 and IsValidUtf8 both step through their
 * input with it and so agree on what is malformed. AppendUtf8 is its counterpart for output, used
 * by Utf16ToUtf8. The functions keep no state between calls; those that return string views point
 * into the caller's text, which must outlive them.
 */
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/error.h"

namespace qz {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Serves both character widths. The cast to unsigned matters where char is signed: bytes from 0x80
// up would be negative there, pass the "<= 0x20" test and be cut off. For a text of blanks alone
// begin reaches end and the result is empty.
template <typename Char>
std::basic_string_view<Char> TrimImpl(std::basic_string_view<Char> text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<std::make_unsigned_t<Char>>(text[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<std::make_unsigned_t<Char>>(text[end - 1]) <= 0x20) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

std::string Trim(std::string_view text) { return std::string(TrimImpl(text)); }
std::u16string Trim(std::u16string_view text) { return std::u16string(TrimImpl(text)); }
std::string_view TrimView(std::string_view text) { return TrimImpl(text); }

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Stopping at the text's end is what keeps a final line break from adding an empty line: "a\n"
  // pushes "a", start becomes 2 and the loop ends.
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF is skipped as one break; substr shortens itself at the end of the text, so a final CR
    // is fine.
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

std::string JoinLines(std::string_view text, std::string_view separator) {
  std::string joined;
  // A flag and not joined.empty(), because the first line may be empty: "\nb" joined with ","
  // gives ",b".
  bool first = true;
  for (std::string_view line : SplitLines(text)) {
    if (!first) joined += separator;
    joined += line;
    first = false;
  }
  return joined;
}

std::optional<int> ParseWholeInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars accepts a "-" but no "+" and no leading blanks, and reports values out of range;
  // comparing stop with end refuses trailing characters.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos, bool* valid) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  // Steps over the bytes that formed a good start but not the one that broke it, which is then
  // decoded afresh: E4 followed by "x" yields U+FFFD and then "x".
  auto fail = [&](std::size_t consumed) {
    pos += consumed;
    if (valid) *valid = false;
    return kReplacement;
  };
  // The flag is the only way to tell a fault from a U+FFFD that is really in the text.
  if (valid) *valid = true;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;       // no overlong forms
    if (lead == 0xED) high = 0x9F;      // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;      // nothing above U+10FFFF
  } else {
    // 80 to BF cannot start a sequence, C0 and C1 could only start overlong forms, and F5 and
    // above lie beyond U+10FFFF.
    return fail(1);
  }
  std::size_t i = 1;
  for (; i < static_cast<std::size_t>(length); ++i) {
    if (pos + i >= text.size()) return fail(i);
    const unsigned char b = byte(pos + i);
    const unsigned char lo = i == 1 ? low : 0x80;
    const unsigned char hi = i == 1 ? high : 0xBF;
    if (b < lo || b > hi) return fail(i);
    // Each further byte adds six bits: E4 B8 AD starts with 4, becomes 0x138 and ends as 0x4E2D.
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += i;
  return cp;
}

// The ranges choose one to four bytes: U+00E9 becomes C3 A9. Surrogates are not checked for here,
// so callers must replace them first, as Utf16ToUtf8 does.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8, InvalidSequence policy) {
  std::u16string out;
  // Enough for the whole result, as no sequence gives more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t at = pos;
    bool valid = true;
    const char32_t cp = NextCodePoint(utf8, pos, &valid);
    if (!valid && policy == InvalidSequence::Reject)
      throw PlatformError("Invalid UTF-8 sequence at byte " + std::to_string(at));
    if (cp >= 0x10000) {
      // Ten bits go into each half: U+1F600 less 0x10000 is 0xF600, giving D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16, InvalidSequence policy) {
  std::string out;
  // A single unit needs at most three bytes, and a pair needs four for its two units.
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      // The low surrogate is used up here, or the next turn would report it as unpaired.
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (policy == InvalidSequence::Reject)
        throw PlatformError("Unpaired UTF-16 surrogate at unit " + std::to_string(i));
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;  // the top bit of each of eight bytes

bool IsAscii(std::string_view bytes) {
  std::uint64_t seen = 0;
  std::size_t pos = 0;
  for (std::uint64_t word = 0; pos + sizeof word <= bytes.size(); pos += sizeof word) {
    // memcpy reads a word at any alignment. Byte order does not matter, as the mask is the same
    // for each byte.
    std::memcpy(&word, bytes.data() + pos, sizeof word);
    seen |= word;
  }
  for (; pos < bytes.size(); ++pos) seen |= static_cast<unsigned char>(bytes[pos]);
  return (seen & kHighBits) == 0;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Runs of ASCII, the bulk of most texts, are checked eight bytes at a time.
    std::uint64_t word = 0;
    while (pos + sizeof word <= bytes.size()) {
      std::memcpy(&word, bytes.data() + pos, sizeof word);
      if ((word & kHighBits) != 0) break;
      pos += sizeof word;
    }
    // NextCodePoint needs a byte to read, and the word loop may have reached the end.
    if (pos >= bytes.size()) break;
    bool valid = true;
    // Decodes one character and returns to the word loop, so ASCII before a multi-byte character
    // in the same word is stepped through singly.
    NextCodePoint(bytes, pos, &valid);
    if (!valid) return false;
  }
  return true;
}

bool IsMultiByteUtf8(std::string_view bytes) { return !IsAscii(bytes) && IsValidUtf8(bytes); }

}  // namespace qz
