/*
 * Wraps OpenSSL's hashing, key derivation and random source so that callers deal in strings
 * instead of buffers and return codes. The two plain digests share HexDigest, and HexText spells
 * out digests, HMACs and random bytes alike; only the PBKDF2 result leaves as raw bytes. Failures
 * surface in two ways: digests, HMAC and NewSecretHex throw, while Pbkdf2Sha256 and
 * SecureRandomHex return nullopt for the caller to handle.
 */
#include "platform/base/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

std::string HexDigest(std::string_view bytes, const EVP_MD* kind, const char* name) {
  // The buffer fits the longest digest OpenSSL has; EVP_Digest reports the real length, 32 bytes
  // for SHA-256 and 16 for MD5.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr) != 1) {
    throw std::runtime_error(std::string(name) + " digest failed");
  }
  return HexText(digest, length);
}

}  // namespace

std::string HexText(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // The high half goes first, so byte 10 becomes "0a". The bytes have to be unsigned: a negative
    // char would shift to a negative index.
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

std::string HexText(std::string_view bytes) {
  return HexText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Sha256Hex(std::string_view bytes) {
  return HexDigest(bytes, EVP_sha256(), "SHA-256");
}

std::string Md5Hex(std::string_view bytes) {
  return HexDigest(bytes, EVP_md5(), "MD5");
}

std::string HmacSha256Hex(std::string_view key, std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const void* keyBytes = key.empty() ? "" : key.data();  // an empty view may carry no address
  if (HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
           text.size(), digest, &length) == nullptr) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  return HexText(digest, length);
}

std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt, int rounds, size_t length) {
  // Sized before the call, because OpenSSL writes exactly `length` bytes into it.
  std::string key(length, '\0');
  const char* passwordBytes = password.empty() ? "" : password.data();  // an empty view may carry no address
  const char* saltBytes = salt.empty() ? "" : salt.data();
  if (PKCS5_PBKDF2_HMAC(passwordBytes, static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(saltBytes), static_cast<int>(salt.size()), rounds,
                        EVP_sha256(), static_cast<int>(length), reinterpret_cast<unsigned char*>(key.data())) != 1) {
    return std::nullopt;
  }
  return key;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // The size test has to come first, since CRYPTO_memcmp reads a.size() bytes from both sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> SecureRandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) return std::nullopt;
  return HexText(buffer.data(), buffer.size());
}

std::string NewSecretHex(size_t bytes) {
  std::optional<std::string> text = SecureRandomHex(bytes);
  if (!text) throw std::runtime_error("the system's random source failed");
  return *text;
}

}  // namespace engine
