/*
 * Issues and checks identity tokens through a signer built anew for each call, so both sides must
 * be given the same home folder to meet on one key file.
 */
#include "server/IdentityTokens.h"

#include "platform/services/SignedTokens.h"

namespace Ulmar::Korvex::Server {

namespace {

engine::SignedTokens Signer(const std::filesystem::path& home) {
  return engine::SignedTokens(home / "identity-signing.key", IdentityTokens::kLifetimeSeconds);
}

}  // namespace

// `now` counts in seconds, as the lifetime does: a token issued at 1000 runs out around 1600.
std::string IdentityTokens::Issue(const std::filesystem::path& home, const std::string& subject, int64_t now) {
  return Signer(home).Issue(subject, now);
}

std::optional<std::string> IdentityTokens::Verify(const std::filesystem::path& home, const std::string& token,
                                                  int64_t now) {
  return Signer(home).Verify(token, now);
}

}  // namespace Ulmar::Korvex::Server
