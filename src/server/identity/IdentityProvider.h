// The local identity provider: a user pool of the first-generation API. It signs users up (passwords kept
// only as salted PBKDF2 hashes), authenticates them by password or by refresh token, and tells a user's
// attributes to the holder of an access token. Id and access tokens are signed and short-lived; refresh
// tokens are random, kept only as hashes, and replaced on every use. One SQLite file in the home folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
}

namespace Ulmar::Korvex::Server {

class IdentityProvider {
 public:
  static constexpr int kHashIterations = 310000;
  static constexpr int64_t kRefreshLifetimeSeconds = 30LL * 24 * 3600;
  static constexpr size_t kMinimumPassword = 8;
  static constexpr size_t kMaximumPassword = 256;
  static constexpr size_t kMaximumUserName = 128;

  // A refusal: the provider's failure name ("NotAuthorizedException", ...) and a sentence.
  struct Failure {
    std::string type;
    std::string message;
  };
  struct Tokens {
    std::string idToken, accessToken, refreshToken;
  };
  template <class T>
  struct Outcome {
    std::optional<T> value;
    Failure failure;
  };

  // Opens (or creates) the pool's file in the home folder; throws std::runtime_error when it cannot.
  IdentityProvider(const std::filesystem::path& home, std::string appClientId);
  ~IdentityProvider();

  // The new user's subject id.
  Outcome<std::string> SignUp(const std::string& clientId, const std::string& userName, const std::string& password);
  Outcome<Tokens> PasswordAuth(const std::string& clientId, const std::string& userName, const std::string& password,
                               int64_t now);
  Outcome<Tokens> RefreshAuth(const std::string& clientId, const std::string& refreshToken, int64_t now);
  // The user's name and attributes ("sub" first) for a valid access token.
  Outcome<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> GetUser(
      const std::string& accessToken, int64_t now);
  // The subject of a valid id token; nothing for any other text (an access token included).
  std::optional<std::string> VerifyIdToken(const std::string& idToken, int64_t now) const;

  // Serves the provider's actions ("SignUp", "InitiateAuth", "GetUser") on JSON bodies: status and body.
  std::pair<int, std::string> Handle(const std::string& action, const std::string& body, int64_t now);

 private:
  Tokens IssueTokens(const std::string& subject, int64_t now);

  std::filesystem::path home_;
  std::string appClientId_;
  std::unique_ptr<SQLite::Database> db_;
  mutable std::mutex mutex_;
};

}  // namespace Ulmar::Korvex::Server
