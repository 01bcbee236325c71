#include "server/IdentityTokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <vector>

#include "platform/storage/Files.h"

namespace Ulmar::Korvex::Server {

namespace {

constexpr const char* kKeyFile = "identity-signing.key";
constexpr size_t kKeyBytes = 32;
constexpr size_t kMaximumSubject = 128;

std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

std::optional<std::string> Key(const std::filesystem::path& home, bool create) {
  const auto file = home / kKeyFile;
  if (auto key = engine::ReadFile(file); key && key->size() == kKeyBytes * 2) return key;
  if (!create) return std::nullopt;
  std::vector<unsigned char> bytes(kKeyBytes);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  std::string key = Hex(bytes.data(), bytes.size());
  if (!engine::WriteFileAtomically(file, key)) return std::nullopt;
  return key;
}

std::string Sign(const std::string& key, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &length);
  return Hex(digest, length);
}

bool ValidSubject(const std::string& subject) {
  if (subject.empty() || subject.size() > kMaximumSubject) return false;
  for (char c : subject) {
    if (c == '.' || static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return false;
  }
  return true;
}

}  // namespace

std::string IdentityTokens::Issue(const std::filesystem::path& home, const std::string& subject, int64_t now) {
  if (!ValidSubject(subject)) return {};
  auto key = Key(home, true);
  if (!key) return {};
  const std::string body = subject + "." + std::to_string(now + kLifetimeSeconds);
  return body + "." + Sign(*key, body);
}

std::optional<std::string> IdentityTokens::Verify(const std::filesystem::path& home, const std::string& token,
                                                  int64_t now) {
  const size_t last = token.rfind('.');
  if (last == std::string::npos) return std::nullopt;
  const size_t first = token.rfind('.', last - 1);
  if (first == std::string::npos || last == 0) return std::nullopt;
  auto key = Key(home, false);
  if (!key) return std::nullopt;
  const std::string body = token.substr(0, last);
  const std::string signature = token.substr(last + 1);
  const std::string expected = Sign(*key, body);
  if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
    return std::nullopt;
  int64_t expires = 0;
  const char* begin = token.data() + first + 1;
  const char* end = token.data() + last;
  if (auto [at, error] = std::from_chars(begin, end, expires); error != std::errc() || at != end) return std::nullopt;
  if (expires <= now) return std::nullopt;
  std::string subject = token.substr(0, first);
  if (!ValidSubject(subject)) return std::nullopt;
  return subject;
}

}  // namespace Ulmar::Korvex::Server
