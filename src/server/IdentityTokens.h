// Identity tokens of the first generation's identity provider: a subject and an expiry signed with a key that
// lives in the home folder (owner only). The services accept a token only when its signature and time hold
// (engine::SignedTokens).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Ulmar::Korvex::Server {

class IdentityTokens {
 public:
  static constexpr int64_t kLifetimeSeconds = 600;
  // A token for the subject, valid from now for the lifetime; empty when no key can be made.
  static std::string Issue(const std::filesystem::path& home, const std::string& subject, int64_t now);
  // The subject of a well-signed token that has not expired; nothing otherwise.
  static std::optional<std::string> Verify(const std::filesystem::path& home, const std::string& token, int64_t now);
};

}  // namespace Ulmar::Korvex::Server
