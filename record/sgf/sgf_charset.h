#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qz {

class AnsiCodec;

// The value of the first "CA[" property (found in either case), upper-cased and trimmed;
// empty when the text has none. Works on raw bytes of any ASCII-compatible charset.
[[nodiscard]] std::string SgfCharsetOf(std::string_view text);

// The text of an SGF file as UTF-8. A byte-order mark decides first (UTF-8, UTF-16); a file
// without one that starts like UTF-16 is read as UTF-16; a file whose bytes are well-formed
// UTF-8 with multi-byte sequences is read as UTF-8, with or without a CA label and whatever it
// names; otherwise the charset named by CA is used when iconv knows it and it is ASCII-compatible,
// else the ANSI code page `ansi` gives, which is asked for only then (so that a file that names
// its charset is read whatever the code page setting holds).
// Malformed sequences become U+FFFD. Bytes that need no decoding are handed back without a copy.
[[nodiscard]] std::string DecodeSgfBytes(std::string bytes, const std::function<const AnsiCodec&()>& ansi);

}  // namespace qz
