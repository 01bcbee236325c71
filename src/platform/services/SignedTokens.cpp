/*
 * Makes and checks text tokens of the form subject.expiry.signature, the signature being an
 * HMAC-SHA256 in hex over everything before the last dot. Issue and Verify share only the key
 * file, which each call reads anew, so signer and checker must be given the same path. Only Issue
 * may create the key; Verify leaves the disk as it is and accepts nothing without one.
 */
#include "platform/services/SignedTokens.h"

#include <charconv>

#include "platform/base/Digest.h"
#include "platform/base/Log.h"
#include "platform/storage/Files.h"

namespace engine {
namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kMaximumSubject = 128;

}  // namespace

// Printable, without the token's separator.
bool SignedTokens::CanName(const std::string& subject) {
  if (subject.empty() || subject.size() > kMaximumSubject) return false;
  for (char c : subject) {
    if (c == '.' || static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return false;
  }
  return true;
}

SignedTokens::SignedTokens(std::filesystem::path keyFile, int64_t lifetimeSeconds)
    : _keyFile(std::move(keyFile)), _lifetimeSeconds(lifetimeSeconds) {}

// Written atomically, so a checker never reads half a key; the file is made for the owner only.
std::optional<std::string> SignedTokens::Key(bool create) const {
  // The key is kept as 64 hex characters. A file of any other length counts as no key, and Issue
  // then writes a new one over it.
  if (std::optional<std::string> key = ReadFile(_keyFile); key && key->size() == kKeyBytes * 2) return key;
  if (!create) return std::nullopt;
  std::optional<std::string> key = SecureRandomHex(kKeyBytes);
  if (!key) return std::nullopt;
  if (FileResult written = WriteFileAtomically(_keyFile, *key); !written) {
    Log::Error("a signing key cannot be kept: " + written.error);
    return std::nullopt;
  }
  return key;
}

std::string SignedTokens::Issue(const std::string& subject, int64_t now) const {
  if (!CanName(subject)) return {};
  std::optional<std::string> key = Key(true);
  if (!key) return {};
  // With now 1000 and a lifetime of 60, the subject "p1" gives the body "p1.1060".
  const std::string body = subject + "." + std::to_string(now + _lifetimeSeconds);
  return body + "." + HmacSha256Hex(*key, body);
}

std::optional<std::string> SignedTokens::Verify(const std::string& token, int64_t now) const {
  const size_t last = token.rfind('.');
  // A dot at position 0 is refused here because last - 1 would wrap around in the next search.
  if (last == std::string::npos || last == 0) return std::nullopt;
  const size_t first = token.rfind('.', last - 1);
  if (first == std::string::npos) return std::nullopt;
  std::optional<std::string> key = Key(false);
  if (!key) return std::nullopt;
  const std::string body = token.substr(0, last);
  const std::string signature = token.substr(last + 1);
  if (!SameSecret(signature, HmacSha256Hex(*key, body))) return std::nullopt;
  int64_t expires = 0;
  const char* begin = token.data() + first + 1;
  const char* end = token.data() + last;
  // The whole field must be a number, so "12x" or an empty one is refused.
  if (auto [at, error] = std::from_chars(begin, end, expires); error != std::errc() || at != end) return std::nullopt;
  if (expires <= now) return std::nullopt;
  std::string subject = token.substr(0, first);
  if (!CanName(subject)) return std::nullopt;
  return subject;
}

}  // namespace engine
