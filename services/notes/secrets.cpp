/*
 * Makes and checks password hashes, session ids and digests with OpenSSL, giving them out as
 * lowercase hex. Hashing and verifying both go through Derive, so they agree only while the salt
 * text and iteration count kept in PasswordHash reach it unchanged.
 */
#include "services/notes/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace qz::notes {
namespace {

// Applies to new hashes only: verifying uses the count stored with the hash, so older records
// still match after a change here.
constexpr int kIterations = 120000;
constexpr int kHashBytes = 32;

std::string ToHex(const unsigned char* bytes, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::vector<unsigned char> RandomBytes(size_t size) {
  std::vector<unsigned char> bytes(size);
  if (RAND_bytes(bytes.data(), static_cast<int>(size)) != 1) {
    throw std::runtime_error("the random source failed");
  }
  return bytes;
}

std::string Derive(const std::string& password, const std::string& salt_hex, int iterations) {
  unsigned char out[kHashBytes];
  // The salt goes in as its hex characters, not as the bytes they spell; decoding it first would
  // make stored hashes stop matching.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt_hex.data()),
                        static_cast<int>(salt_hex.size()), iterations, EVP_sha256(), kHashBytes,
                        out) != 1) {
    throw std::runtime_error("password hashing failed");
  }
  return ToHex(out, kHashBytes);
}

}  // namespace

PasswordHash HashPassword(const std::string& password) {
  const auto salt = RandomBytes(16);
  PasswordHash result{ToHex(salt.data(), salt.size()), {}, kIterations};
  result.hash_hex = Derive(password, result.salt_hex, result.iterations);
  return result;
}

bool VerifyPassword(const std::string& password, const PasswordHash& stored) {
  // A default PasswordHash has no salt and 0 iterations, so it matches no password.
  if (stored.iterations <= 0 || stored.salt_hex.empty()) return false;
  const std::string computed = Derive(password, stored.salt_hex, stored.iterations);
  // The sizes must be equal first, because CRYPTO_memcmp reads that many bytes from both texts.
  return computed.size() == stored.hash_hex.size() &&
         CRYPTO_memcmp(computed.data(), stored.hash_hex.data(), computed.size()) == 0;
}

std::string NewSessionId() {
  const auto bytes = RandomBytes(32);
  return ToHex(bytes.data(), bytes.size());
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return ToHex(digest, sizeof digest);
}

}  // namespace qz::notes
