#include "backend/account/AccountManager.h"

#include "backend/PlayfabManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/services/AppleSignIn.h"
#include "platform/services/GameServices.h"
#include "platform/storage/SettingsStore.h"
#include "rules/general/DebugUtils.h"

namespace Ulmar::Korvex {

namespace {
AccountManager* instance = nullptr;
engine::SettingsStore& Settings() {
  return engine::SettingsStore::Shared();
}
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

AccountManager* AccountManager::Instance() {
  return instance;
}

void AccountManager::Awake() {
  instance = this;
}

void AccountManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string AccountManager::ToSLink() {
  return Settings().GetText("ToSLink");
}
std::string AccountManager::PrivacyPolicyLink() {
  return Settings().GetText("PrivacyPolicyLink");
}

std::string AccountManager::TitleKey(std::string_view pattern) {
  std::string key(pattern);
  const size_t at = key.find("{0}");
  auto* client = PlayfabManager::Instance();
  if (at != std::string::npos) key.replace(at, 3, client ? client->playfabTitleId : std::string());
  return key;
}

AccountManager::AuthTypes AccountManager::AuthType() const {
  return static_cast<AuthTypes>(Settings().GetInt(TitleKey(KEY_AUTH_TYPE), 0));
}

void AccountManager::SetAuthType(AuthTypes type) {
  Settings().SetInt(TitleKey(KEY_AUTH_TYPE), static_cast<int>(type));
}

bool AccountManager::CheckAccountExist() const {
  return Settings().GetInt(KEY_ACCOUNT_CREATED, 0) == 1;
}

std::string AccountManager::GetPlayFabId() {
  if (Blank(_playFabId)) _playFabId = Settings().GetText(TitleKey(KEY_PLAYFABID));
  return _playFabId;
}

std::string AccountManager::GetPlayerId() {
  if (Blank(_playerId)) _playerId = Settings().GetText(TitleKey(KEY_PLAYERID));
  return _playerId;
}

void AccountManager::LoginWithCustomId(Success success, Failure failure) {
  if (Blank(GetPlayFabId())) {
    newAccountCustomId = engine::NewGuidText();
    _playFabId = *newAccountCustomId;
    DebugUtils::Log("A new guest id was made for this device");
  }
  engine::Log::AddSecret(_playFabId);
  auto* client = PlayfabManager::Instance();
  if (!client) return;
  DebugUtils::Log("Guest log-in");
  const std::string used = _playFabId;
  client->LoginWithCustomId(
      used,
      [this, used, success](const LoginResult& result) {
        playfabLoginResult = result;
        // Whatever the backend says about "newly created": an id made in this run that logged in must be
        // kept, or a retried first log-in would lose the account at the next run.
        if (result.newlyCreated || (newAccountCustomId && *newAccountCustomId == used)) {
          Settings().SetText(TitleKey(KEY_PLAYFABID), used);
        }
        SetAuthType(AuthTypes::Guest);
        if (success) success(result, result.newlyCreated);
      },
      [this, failure](const BackendError& error) {
        DebugUtils::Log("Guest log-in failed: " + error.report);
        SetAuthType(AuthTypes::None);
        if (failure) failure(error);
      });
}

// The backend's log-in with a platform sign-in's credential: the result is kept and the kind remembered, or the
// kind is forgotten before the caller hears of the failure.
void AccountManager::PlatformLogIn(AuthTypes kind, const std::string& credential, Success success, Failure failure) {
  auto* client = PlayfabManager::Instance();
  if (!client) return;
  const char* what = kind == AuthTypes::SignInWithApple ? "Apple" : "Game-services";
  auto kept = [this, kind, success](const LoginResult& result) {
    playfabLoginResult = result;
    SetAuthType(kind);
    if (success) success(result, result.newlyCreated);
  };
  auto failed = [this, what, failure](const BackendError& error) {
    DebugUtils::Log(std::string(what) + " log-in failed: " + error.report);
    SetAuthType(AuthTypes::None);
    if (failure) failure(error);
  };
  if (kind == AuthTypes::SignInWithApple) {
    client->LoginWithSignInWithApple(credential, std::move(kept), std::move(failed));
  } else {
    client->LoginWithGooglePlayGameServices(credential, std::move(kept), std::move(failed));
  }
}

void AccountManager::LoginWithGooglePlayGameServices(Success success, Failure failure) {
  auto logIn = [this, success, failure](const std::string& code) {
    PlatformLogIn(AuthTypes::GooglePlayGameServices, code, success, failure);
  };
  if (Blank(playGameServicesServerAuthCode)) {
    DebugUtils::Log("No auth code, login google first");
    GooglePlayGameServicesLoginManually(logIn, [failure] {
      if (failure)
        failure({kSignInFailed, "GooglePlayGameServicesLoginManually Failure", "interactive sign-in failed"});
    });
    return;
  }
  logIn(playGameServicesServerAuthCode);
}

// The device's Apple account: a quick log-in without the sheet while its credential is still authorized here,
// else the sign-in sheet; then the backend's log-in by the identity token.
void AccountManager::LoginInWithSignInWithApple(Success success, Failure failure) {
  auto logIn = [this, success, failure](const std::string&, const std::string& identityToken, const std::string&) {
    PlatformLogIn(AuthTypes::SignInWithApple, identityToken, success, failure);
  };
  auto signInByHand = [this, logIn, failure] {
    SignInWithApple(logIn, [failure] {
      if (failure) failure({kSignInFailed, "SignInWithApple Failure", "Apple sign-in failed"});
    });
  };
  IsSignInWithAppleCredentialAuthorized(
      [this, logIn, signInByHand, failure](bool authorized) {
        if (!authorized) {
          signInByHand();
          return;
        }
        SignInWithAppleQuickLogin(logIn, [failure] {
          if (failure) failure({kSignInFailed, "SignInWithAppleQuickLogin Failure", "Apple quick log-in failed"});
        });
      },
      signInByHand);
}

void AccountManager::SignInWithApple(AppleSuccess success, std::function<void()> failure) {
  [[maybe_unused]] auto flow = AppleSignInFlow(false, std::move(success), std::move(failure));
}

void AccountManager::SignInWithAppleQuickLogin(AppleSuccess success, std::function<void()> failure) {
  [[maybe_unused]] auto flow = AppleSignInFlow(true, std::move(success), std::move(failure));
}

engine::Task<void> AccountManager::AppleSignInFlow(bool quick, AppleSuccess success, std::function<void()> failure) {
  auto& service = engine::AppleSignIn::Current();
  const engine::AppleSignInResult result = co_await (quick ? service.QuickLogin() : service.SignIn());
  if (result.status != engine::AppleSignInStatus::Success) {
    DebugUtils::Log(std::string(quick ? "SignInWithAppleQuickLogin" : "SignInWithApple") +
                    " Failure, status : " + std::to_string(static_cast<int>(result.status)));
    if (failure) failure();
    co_return;
  }
  const engine::AppleCredential& credential = result.credential;
  engine::Log::AddSecret(credential.identityToken);
  engine::Log::AddSecret(credential.authorizationCode);
  DebugUtils::Log(std::string(quick ? "SignInWithAppleQuickLogin" : "SignInWithApple") + " Success");
  if (success) success(credential.userId, credential.identityToken, credential.authorizationCode);
}

// The Apple user of this run's log-in, else the one who signed in on this device; without either there is
// nobody to ask about.
void AccountManager::IsSignInWithAppleCredentialAuthorized(std::function<void(bool)> authorized,
                                                           std::function<void()> failure) {
  std::string userId = playfabLoginResult ? playfabLoginResult->appleSubjectId : std::string();
  if (Blank(userId)) userId = engine::AppleSignIn::Current().DeviceUserId();
  if (Blank(userId)) {
    DebugUtils::Log("IsSignInWithAppleCredentialAuthorized Failure, no Apple user");
    if (failure) failure();
    return;
  }
  [[maybe_unused]] auto check = CredentialCheck(std::move(userId), std::move(authorized));
}

engine::Task<void> AccountManager::CredentialCheck(std::string userId, std::function<void(bool)> authorized) {
  const bool granted = co_await engine::AppleSignIn::Current().IsCredentialAuthorized(std::move(userId));
  DebugUtils::Log(std::string("IsSignInWithAppleCredentialAuthorized : ") + (granted ? "Authorized" : "NotAuthorized"));
  if (authorized) authorized(granted);
}

void AccountManager::PreLoginAccount() {
  GooglePlayGameServicesLogin(
      [this](const std::string& code) {
        playGameServicesServerAuthCode = code;
        DebugUtils::Log("Silent game-services sign-in gave a server code");
      },
      [] { DebugUtils::Log("Silent game-services sign-in failed"); });
}

void AccountManager::GooglePlayGameServicesLogin(CodeSuccess success, std::function<void()> failure) {
  [[maybe_unused]] auto flow = SignInFlow(false, std::move(success), std::move(failure));
}

void AccountManager::GooglePlayGameServicesLoginManually(CodeSuccess success, std::function<void()> failure) {
  [[maybe_unused]] auto flow = SignInFlow(true, std::move(success), std::move(failure));
}

void AccountManager::GooglePlayGameServicesRequestServerSideAccess(CodeSuccess success, std::function<void()> failure) {
  [[maybe_unused]] auto flow = ServerAccessFlow(std::move(success), std::move(failure));
}

engine::Task<void> AccountManager::SignInFlow(bool interactive, CodeSuccess success, std::function<void()> failure) {
  const engine::SignInStatus status = co_await engine::GameServicesSignIn::Current().Authenticate(interactive);
  if (status != engine::SignInStatus::Success) {
    DebugUtils::Log(std::string(interactive ? "GooglePlayGameServicesLoginManually" : "GooglePlayGameServicesLogin") +
                    " Failure, status : " + std::to_string(static_cast<int>(status)));
    if (failure) failure();
    co_return;
  }
  co_await ServerAccessFlow(std::move(success), std::move(failure));
}

engine::Task<void> AccountManager::ServerAccessFlow(CodeSuccess success, std::function<void()> failure) {
  const std::string code = co_await engine::GameServicesSignIn::Current().RequestServerSideAccess(false);
  if (Blank(code)) {
    DebugUtils::Log("GooglePlayGameServicesRequestServerAuthCode Failure, code is null");
    if (failure) failure();
    co_return;
  }
  engine::Log::AddSecret(code);
  playGameServicesServerAuthCode = code;
  if (success) success(code);
}

std::string AccountManager::GetGooglePlayGameServicesUsewId() const {
  return engine::GameServicesSignIn::Current().UserId();
}

engine::Task<std::shared_ptr<PlayfabPlayer::PlayerData>> AccountManager::InitPlayerData(
    AuthTypes authType, std::function<void(const BackendError&)> failure) {
  auto* client = PlayfabManager::Instance();
  if (!client) co_return nullptr;
  auto result = co_await client->InitPlayerData(authType, std::move(failure), false);
  if (!result) co_return nullptr;
  Settings().SetInt(KEY_ACCOUNT_CREATED, 1);
  Settings().SetText(TitleKey(KEY_PLAYERID), result->playerId);
  _playerId = result->playerId;
  co_return result;
}

}  // namespace Ulmar::Korvex

DEFINE_DESCRIPTION(Ulmar::Korvex::AccountManager)
