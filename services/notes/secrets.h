#pragma once
// Password hashing and session tokens for the lesson-note service.
#include <string>

namespace qz::notes {

// A stored password: PBKDF2-HMAC-SHA256 over a random salt, kept as hex texts.
struct PasswordHash {
  std::string salt_hex;
  std::string hash_hex;
  int iterations = 0;
};

// Hashes a password with a fresh random salt.
[[nodiscard]] PasswordHash HashPassword(const std::string& password);

// True when the password matches the stored hash (compared in constant time).
[[nodiscard]] bool VerifyPassword(const std::string& password, const PasswordHash& stored);

// A new session id: 32 bytes from the operating system's random source, as hex.
[[nodiscard]] std::string NewSessionId();

// SHA-256 of a text as hex; session ids are stored only in this form.
[[nodiscard]] std::string Sha256Hex(const std::string& text);

}  // namespace qz::notes
