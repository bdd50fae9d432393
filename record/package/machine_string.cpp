/*
 * Rotates each byte left by three bits and XORs it with a key byte for its position; the inverse
 * has to undo the XOR before rotating back.
 */
#include "record/package/machine_string.h"

#include <bit>
#include <cstdint>

namespace qz {
namespace {

// The sum wraps at 256: index 3 gives 167 + 93 = 260, kept as 4.
std::uint8_t KeyAt(std::size_t index) { return static_cast<std::uint8_t>(0xA7 + 31 * index); }

}  // namespace

std::string ScrambleMacString(std::string_view plain) {
  std::string stored(plain);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(stored[i]);
    stored[i] = static_cast<char>(std::rotl(byte, 3) ^ KeyAt(i));
  }
  return stored;
}

std::string UnscrambleMacString(std::string_view stored) {
  std::string plain(stored);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(static_cast<std::uint8_t>(plain[i]) ^ KeyAt(i));
    plain[i] = static_cast<char>(std::rotr(byte, 3));
  }
  return plain;
}

}  // namespace qz
