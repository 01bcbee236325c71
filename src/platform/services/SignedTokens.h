// Tokens that name a subject and the second they expire, signed with a key kept in a file that only the
// owner may read: a signer makes the key on first use, and a checker accepts a token only while its signature
// and time hold. Each signer keeps a key file of its own, so that one signer's tokens are never taken for
// another's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class SignedTokens {
 public:
  SignedTokens(std::filesystem::path keyFile, int64_t lifetimeSeconds);

  // Whether a token can name the subject: 1 to 128 printable characters, no space and no ".".
  static bool CanName(const std::string& subject);

  // A token for the subject, valid from `now` for the lifetime; empty for a subject that it cannot name or when
  // no key can be made.
  std::string Issue(const std::string& subject, int64_t now) const;
  // The subject of a well-signed token that has not expired; nothing otherwise, and nothing without a key.
  std::optional<std::string> Verify(const std::string& token, int64_t now) const;

 private:
  std::optional<std::string> Key(bool create) const;

  std::filesystem::path _keyFile;
  int64_t _lifetimeSeconds;
};

}  // namespace engine
