#include "record/sgf/sgf_charset.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/ansi_codec.h"
#include "platform/bom.h"
#include "platform/error.h"
#include "platform/text.h"

namespace qz {
namespace {

char ToUpperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Files name their charset loosely and often mean a larger one: text labelled GB2312 carries
// GBK characters, Shift_JIS means the Windows variant, and so on. Each label decodes with the
// superset that browsers use for it; ASCII is read as UTF-8, which contains it.
std::string DecoderFor(const std::string& charset) {
  static const std::array<std::pair<std::string_view, std::string_view>, 22> kWider{{
      {"ASCII", "UTF-8"},        {"US-ASCII", "UTF-8"},      {"UTF8", "UTF-8"},
      {"GB2312", "GB18030"},     {"EUC-CN", "GB18030"},      {"GBK", "GB18030"},
      {"CP936", "GB18030"},      {"X-GBK", "GB18030"},       {"BIG5", "BIG5-HKSCS"},
      {"BIG-5", "BIG5-HKSCS"},   {"CN-BIG5", "BIG5-HKSCS"},  {"SHIFT_JIS", "CP932"},
      {"SHIFT-JIS", "CP932"},    {"SJIS", "CP932"},          {"X-SJIS", "CP932"},
      {"MS_KANJI", "CP932"},     {"EUC-KR", "CP949"},        {"EUCKR", "CP949"},
      {"KS_C_5601-1987", "CP949"}, {"ISO-8859-1", "CP1252"}, {"ISO8859-1", "CP1252"},
      {"LATIN1", "CP1252"},
  }};
  for (const auto& [label, decoder] : kWider)
    if (charset == label) return std::string(decoder);
  return charset;
}

// The codec for a CA value, or none when iconv does not know it or it does not keep the ASCII
// characters of the SGF structure as they are (UTF-16 named in a file that is not, say).
std::optional<AnsiCodec> CodecForCharset(const std::string& charset) {
  if (charset.empty()) return std::nullopt;
  try {
    AnsiCodec codec(DecoderFor(charset));
    constexpr std::string_view kProbe = "(;CA[x]AB[aa]C[\\]:]Zz09)\r\n";
    if (codec.Decode(kProbe) != kProbe) return std::nullopt;
    return codec;
  } catch (const PlatformError&) {
    return std::nullopt;
  }
}

// UTF-16 without a byte-order mark: an SGF file starts with an ASCII character, so one of its
// first two bytes is zero.
std::optional<std::string_view> Utf16MarkFor(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const bool firstZero = bytes[0] == '\0';
  const bool secondZero = bytes[1] == '\0';
  if (firstZero && !secondZero) return std::string_view("\xFE\xFF");
  if (!firstZero && secondZero) return std::string_view("\xFF\xFE");
  return std::nullopt;
}

// The offset of the first "[" preceded by "CA" in either case; npos when there is none. Most
// files have a "[" every few bytes, so the text is looked at in blocks, each with a loop
// without branches that the compiler turns into vector instructions; only a block holding the
// label is looked at byte by byte.
std::size_t CharsetLabelOpen(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto opensLabel = [bytes](std::size_t at) {
    // A byte or 0x20 equals a lower-case letter only for that letter and its upper case.
    return static_cast<unsigned>(bytes[at] == '[') & static_cast<unsigned>((bytes[at - 1] | 0x20) == 'a') &
           static_cast<unsigned>((bytes[at - 2] | 0x20) == 'c');
  };
  constexpr std::size_t kBlock = 32;
  std::size_t at = 2;
  for (; at + kBlock <= text.size(); at += kBlock) {
    unsigned found = 0;
    for (std::size_t k = 0; k < kBlock; ++k) found |= opensLabel(at + k);
    if (found != 0) break;
  }
  for (; at < text.size(); ++at)
    if (opensLabel(at) != 0) return at;
  return std::string_view::npos;
}

}  // namespace

std::string SgfCharsetOf(std::string_view text) {
  if (const std::size_t open = CharsetLabelOpen(text); open != std::string_view::npos) {
    const std::size_t start = open + 1;
    const std::size_t end = text.find(']', start);
    if (end == std::string_view::npos) return {};
    std::string value = Trim(text.substr(start, end - start));
    for (char& ch : value) ch = ToUpperAscii(ch);
    return value;
  }
  return {};
}

std::string DecodeSgfBytes(std::string bytes, const std::function<const AnsiCodec&()>& ansi) {
  if (DetectByteOrderMark(bytes).encoding != TextEncoding::None) return DecodeTextFile(bytes, ansi);
  if (const auto mark = Utf16MarkFor(bytes)) return DecodeTextFile(std::string(*mark).append(bytes), ansi);
  const std::string charset = SgfCharsetOf(bytes);
  // Well-formed UTF-8 under a label read as UTF-8 (UTF-8 itself, ASCII) needs no decoding; with
  // multi-byte characters it also wins over a missing or empty label and over any other label,
  // since many programs write UTF-8 without CA and many servers label it with a legacy code page
  // (GB2312, ISO-8859-1) or a name no converter knows. Read in a legacy code page, the last byte
  // of a UTF-8 character and the "]" after it can form one character, so that a value would
  // close somewhere else and swallow the moves up to there.
  if ((DecoderFor(charset) == "UTF-8" || !IsAscii(bytes)) && IsValidUtf8(bytes)) return bytes;
  const std::optional<AnsiCodec> codec = CodecForCharset(charset);
  const AnsiCodec& decoder = codec ? *codec : ansi();
  if (decoder.DecodesUnchanged(bytes)) return bytes;
  return decoder.Decode(bytes);
}

}  // namespace qz
