/*
 * Converts bytes to Base64 text and back, both ways going through one alphabet: encoding indexes
 * it directly, decoding uses an inverse table built from it at compile time. The encoder turns
 * three bytes into four characters and pads a short final group; the decoder collects six bits per
 * character and emits a byte once eight are there.
 */
#include "platform/base64.h"

#include <array>

#include "platform/error.h"

namespace qz {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> MakeDecodeTable() {
  std::array<signed char, 256> table{};
  for (auto& v : table) v = -1;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::string_view bytes, Base64Lines lines) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4 * 78 / 76 + 4);
  std::size_t column = 0;
  // The break is written only when a further character follows a full line: 57 bytes give 76
  // characters and no break, 58 bytes give 80 and one break.
  auto put = [&](char c) {
    if (lines == Base64Lines::Wrap76 && column == 76) {
      out += "\r\n";
      column = 0;
    }
    out += c;
    ++column;
  };
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    put(kAlphabet[v >> 18]);
    put(kAlphabet[(v >> 12) & 63]);
    put(kAlphabet[(v >> 6) & 63]);
    put(kAlphabet[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    put(kAlphabet[v >> 18]);
    put(kAlphabet[(v >> 12) & 63]);
    put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    put('=');
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned buffer = 0;
  int bits = 0;
  std::size_t symbols = 0;  // alphabet characters seen
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int value = kDecode[static_cast<unsigned char>(c)];
    // Once "=" has been seen, only more "=" or line breaks may follow.
    if (value < 0 || padding > 0)
      throw PlatformError("Invalid Base64 text at character " + std::to_string(i));
    ++symbols;
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    // "TWE=" traced: T leaves 6 bits, W makes 12 and emits "M" with 4 left, E makes 10 and emits
    // "a".
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  const std::size_t tail = symbols % 4;
  // A lone last symbol carries 6 bits, too few for a byte. "TWE" passes without padding, but "TW="
  // fails because 2 + 1 does not fill a group of four.
  if (tail == 1 || padding > 2 || (padding > 0 && (symbols + padding) % 4 != 0))
    throw PlatformError("Truncated Base64 text");
  return out;
}

}  // namespace qz
