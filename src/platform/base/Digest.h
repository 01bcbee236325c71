// Digests and the small pieces of secret handling built on them, written once for the client and the services:
// bytes as lower-case hex, SHA-256, MD5, HMAC-SHA256, PBKDF2-HMAC-SHA256, a comparison of secrets whose time does not
// tell where they differ, and random hex from the system's secure source. Every stored digest, key and token is this
// hex.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes as lower-case hexadecimal, two digits a byte.
std::string HexText(const unsigned char* bytes, size_t count);
std::string HexText(std::string_view bytes);

// The SHA-256 digest as 64 lower-case hex digits: how bundles are named and checked.
std::string Sha256Hex(std::string_view bytes);
// The MD5 digest as 32 lower-case hex digits.
std::string Md5Hex(std::string_view bytes);
// The HMAC-SHA256 of the text under the key, as 64 lower-case hex digits.
std::string HmacSha256Hex(std::string_view key, std::string_view text);
// PBKDF2-HMAC-SHA256: `length` bytes derived from the password and the salt in `rounds` rounds, as raw bytes
// (each caller stores them in its own form); nothing when the derivation fails.
std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt, int rounds, size_t length);

// Whether two secrets are equal, in a time that depends on their length only.
bool SameSecret(std::string_view a, std::string_view b);

// So many bytes from the system's secure random source as lower-case hex; nothing when the source fails.
std::optional<std::string> SecureRandomHex(size_t bytes);
// The same, throwing std::runtime_error when the source fails.
std::string NewSecretHex(size_t bytes);

}  // namespace engine
