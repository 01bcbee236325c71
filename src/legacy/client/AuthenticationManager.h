// Signs the first-generation account up at the identity provider's user pool, logs it in, keeps the tokens
// as the current session, saves them under "UserSessionCache" in the save-file store and renews them from the
// saved refresh token. The HTTP client puts the session's id token on every request. No log line carries a
// token.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "legacy/client/IdentityPoolClient.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace legacy {

class AuthenticationManager : public engine::Component {
 public:
  struct UserSessionCache {
    std::string _idToken, _accessToken, _refreshToken, _userId;
    // {"_idToken", "_accessToken", "_refreshToken", "_userId"}, in that order.
    std::string ToJson() const;
    // None when the text is not the record's JSON.
    static std::optional<UserSessionCache> FromJson(const std::string& text);
  };
  static constexpr const char* kSessionKey = "UserSessionCache";

  static inline engine::Ref<AuthenticationManager> instance;
  static inline std::function<void(bool)> OnTokenAvaliable;
  // The provider's region, its system name; a setting.
  std::string region;

  engine::Task<bool> Signup(std::string username, std::string password);
  engine::Task<bool> Login(std::string username, std::string password);
  void RefreshToken();
  engine::Task<bool> RefreshSession();
  // The current session; none before a sign-up, log-in or refresh.
  const std::optional<UserSessionCache>& GetAuthCache() const { return currentUserSessionCache; }
  const std::string& userid() const { return userid_; }

  DESCRIBE(AuthenticationManager, engine::Component, region)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<std::string> GetUserIdFromProvider(std::string accessToken);
  engine::Task<void> RefreshAndReport();
  void Keep(const UserSessionCache& session);

  std::string userid_;
  // The provider's client and the signed-in user (the pool's user name; empty after a refresh).
  std::optional<IdentityPoolClient> _provider;
  std::optional<std::string> _user;
  std::optional<UserSessionCache> currentUserSessionCache;
};

}  // namespace legacy
