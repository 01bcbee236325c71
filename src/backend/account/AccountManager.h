// Who the player is on this device: the last sign-in kind, the guest identity and the game's player id in
// the settings store, the sign-ins (a guest by a device-bound custom id, the game-services account by a
// one-time server code; this platform has no Apple sign-in), and the log-in result whose session ticket every
// request carries. One per run.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/pipeline/BackendService.h"
#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerData.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace Ulmar::Korvex {

class AccountManager : public engine::Component {
 public:
  using AuthTypes = PlayfabConstants::AuthType;
  using Success = std::function<void(const LoginResult& result, bool isNewPlayer)>;
  using Failure = std::function<void(const BackendError& error)>;
  using CodeSuccess = std::function<void(const std::string& code)>;
  // The Apple user id, identity token and authorization code.
  using AppleSuccess = std::function<void(std::string, std::string, std::string)>;

  // The client's own error when a platform sign-in fails before the backend is asked.
  static constexpr int32_t kSignInFailed = 1271;
  // The client's own error for a sign-in that this platform does not have.
  static constexpr int32_t kSignInUnavailable = 1515;

  static constexpr const char* KEY_PLAYFABID = "KEY_PLAYFABID_{0}";
  static constexpr const char* KEY_PLAYERID = "KEY_PLAYERID_{0}";
  static constexpr const char* KEY_ACCOUNT_CREATED = "KEY_ACCOUNT_CREATED";
  static constexpr const char* KEY_AUTH_TYPE = "KEY_AUTH_TYPE_{0}";
  // Settings "ToSLink" and "PrivacyPolicyLink"; an empty one opens nothing.
  static std::string ToSLink();
  static std::string PrivacyPolicyLink();

  // The running game's account manager, or null.
  static AccountManager* Instance();

  AuthTypes AuthType() const;
  void SetAuthType(AuthTypes type);
  const std::optional<LoginResult>& PlayfabLoginResult() const { return playfabLoginResult; }

  // The silent game-services sign-in at start; keeps the server code when there is one.
  void PreLoginAccount();
  void LoginWithCustomId(Success success, Failure failure);
  void LoginWithGooglePlayGameServices(Success success, Failure failure);
  void LoginInWithSignInWithApple(Success success, Failure failure);
  engine::Task<std::shared_ptr<PlayfabPlayer::PlayerData>> InitPlayerData(
      AuthTypes authType, std::function<void(const BackendError&)> failure);

  std::string GetPlayFabId();
  std::string GetPlayerId();
  void SetPlayFabId(std::string id) { _playFabId = std::move(id); }
  void SetPlayerId(std::string id) { _playerId = std::move(id); }
  bool CheckAccountExist() const;

  void GooglePlayGameServicesLogin(CodeSuccess success, std::function<void()> failure);
  void GooglePlayGameServicesLoginManually(CodeSuccess success, std::function<void()> failure);
  void GooglePlayGameServicesRequestServerSideAccess(CodeSuccess success, std::function<void()> failure);
  std::string GetGooglePlayGameServicesUsewId() const;
  // Not available on this platform: each writes its debug line and fails.
  void SignInWithApple(AppleSuccess success, std::function<void()> failure);
  void SignInWithAppleQuickLogin(AppleSuccess success, std::function<void()> failure);
  void IsSignInWithAppleCredentialAuthorized(std::function<void(bool)> authorized, std::function<void()> failure);

  // A settings key with the backend title id in place of "{0}".
  static std::string TitleKey(std::string_view pattern);

  std::optional<std::string> newAccountCustomId;
  std::string playGameServicesServerAuthCode;
  std::optional<LoginResult> playfabLoginResult;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<void> SignInFlow(bool interactive, CodeSuccess success, std::function<void()> failure);
  engine::Task<void> ServerAccessFlow(CodeSuccess success, std::function<void()> failure);

  std::string _playFabId;
  std::string _playerId;

  DESCRIBE(AccountManager, engine::Component)
};

}  // namespace Ulmar::Korvex
