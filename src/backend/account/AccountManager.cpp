/*
 * Keeps the device's log-in identity in the settings store and runs guest and Google Play Games
 * log-ins through the backend client. A log-in obtains an id or server code, sends it, and on the
 * answer records the auth type before calling the caller's callback. Silent and interactive
 * sign-in share one coroutine chain that ends by storing a server code, which a later log-in uses
 * without asking the player. InitPlayerData follows a log-in and marks the account as created. The
 * Apple entry points answer with failure at once.
 */
#include "backend/account/AccountManager.h"

#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/services/GameServices.h"
#include "platform/storage/SettingsStore.h"
#include "rules/general/DebugUtils.h"

namespace Ulmar::Korvex {

namespace {
AccountManager* instance = nullptr;
engine::SettingsStore& Settings() {
  return engine::SettingsStore::Shared();
}
// True for empty text too, since find_first_not_of then also returns npos; ids and server codes of
// whitespace alone count as absent.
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

// The check matters when a second manager has awakened first: destroying the older one must not
// clear the pointer to the newer.
void AccountManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string AccountManager::ToSLink() {
  return Settings().GetText("ToSLink");
}
std::string AccountManager::PrivacyPolicyLink() {
  return Settings().GetText("PrivacyPolicyLink");
}

// Fills the first "{0}" with the client's title id, so values of different titles stay apart:
// "X_{0}" with title "AB12" gives "X_AB12", and "X_" while there is no client. A pattern without
// the placeholder comes back unchanged.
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

// The key is used without TitleKey, so the flag is not looked up per title. InitPlayerData sets
// it.
bool AccountManager::CheckAccountExist() const {
  return Settings().GetInt(KEY_ACCOUNT_CREATED, 0) == 1;
}

// Settings are read only while the member is blank, so an id made by LoginWithCustomId but not yet
// saved is returned as well. The title id must be set before the first read, because it is part of
// the key.
std::string AccountManager::GetPlayFabId() {
  if (Blank(_playFabId)) _playFabId = Settings().GetText(TitleKey(KEY_PLAYFABID));
  return _playFabId;
}

std::string AccountManager::GetPlayerId() {
  if (Blank(_playerId)) _playerId = Settings().GetText(TitleKey(KEY_PLAYERID));
  return _playerId;
}

void AccountManager::LoginWithCustomId(Success success, Failure failure) {
  // A new id stays in memory only until a log-in succeeds. If the first attempt fails, the retry
  // finds it through GetPlayFabId and sends the same id instead of making another.
  if (Blank(GetPlayFabId())) {
    newAccountCustomId = engine::NewGuidText();
    _playFabId = *newAccountCustomId;
    DebugUtils::Log("A new guest id was made for this device");
  }
  engine::Log::AddSecret(_playFabId);
  auto* client = PlayfabManager::Instance();
  if (!client) return;
  DebugUtils::Log("Guest log-in");
  // The callback compares and saves this copy, so it stores the id that was actually sent even if
  // the member changes meanwhile.
  const std::string used = _playFabId;
  // Both callbacks hold a bare this, so the manager must outlive the request.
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

void AccountManager::LoginWithGooglePlayGameServices(Success success, Failure failure) {
  // Captures the callbacks by value because it may run long after this function has returned, once
  // the interactive sign-in ends.
  auto logIn = [this, success, failure](const std::string& code) {
    auto* client = PlayfabManager::Instance();
    if (!client) return;
    client->LoginWithGooglePlayGameServices(
        code,
        [this, success](const LoginResult& result) {
          playfabLoginResult = result;
          SetAuthType(AuthTypes::GooglePlayGameServices);
          if (success) success(result, result.newlyCreated);
        },
        [this, failure](const BackendError& error) {
          DebugUtils::Log("Game-services log-in failed: " + error.report);
          SetAuthType(AuthTypes::None);
          if (failure) failure(error);
        });
  };
  // A code is already here if PreLoginAccount or an earlier sign-in obtained one; then no sign-in
  // is started.
  if (Blank(playGameServicesServerAuthCode)) {
    DebugUtils::Log("No auth code, login google first");
    GooglePlayGameServicesLoginManually(logIn, [failure] {
      // The sign-in flow reports failure without details, so an error record is built here for the
      // caller's handler.
      if (failure)
        failure({kSignInFailed, "GooglePlayGameServicesLoginManually Failure", "interactive sign-in failed"});
    });
    return;
  }
  logIn(playGameServicesServerAuthCode);
}

// There is no Apple sign-in on this platform: the attempt is answered at once with the client's own error.
void AccountManager::LoginInWithSignInWithApple(Success, Failure failure) {
  if (failure) failure({kSignInUnavailable, "Not implemented on this platform", "no Apple sign-in on this platform"});
}

void AccountManager::SignInWithApple(AppleSuccess, std::function<void()> failure) {
  DebugUtils::Log("SignInWithApple Failure, not supported platform");
  if (failure) failure();
}

void AccountManager::SignInWithAppleQuickLogin(AppleSuccess, std::function<void()> failure) {
  DebugUtils::Log("SignInWithAppleQuickLogin Failure, not supported platform");
  if (failure) failure();
}

// Answers through the failure callback and never passes false to the first one, so callers must
// handle both.
void AccountManager::IsSignInWithAppleCredentialAuthorized(std::function<void(bool)>, std::function<void()> failure) {
  DebugUtils::Log("IsSignInWithAppleCredentialAuthorized Failure, not supported platform");
  if (failure) failure();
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

// Callbacks are taken by value so that they live in the coroutine while it is suspended. One of
// the two is called, if set: failure here, or either one in ServerAccessFlow.
engine::Task<void> AccountManager::SignInFlow(bool interactive, CodeSuccess success, std::function<void()> failure) {
  const engine::SignInStatus status = co_await engine::GameServicesSignIn::Current().Authenticate(interactive);
  if (status != engine::SignInStatus::Success) {
    DebugUtils::Log(engine::Format(interactive ? "GooglePlayGameServicesLoginManually Failure, status : {0}"
                                               : "GooglePlayGameServicesLogin Failure, status : {0}",
                                   static_cast<int>(status)));
    if (failure) failure();
    co_return;
  }
  co_await ServerAccessFlow(std::move(success), std::move(failure));
}

engine::Task<void> AccountManager::ServerAccessFlow(CodeSuccess success, std::function<void()> failure) {
  const std::string code = co_await engine::GameServicesSignIn::Current().RequestServerSideAccess(false);
  // A successful sign-in can still end here: without a usable code the whole flow counts as
  // failed.
  if (Blank(code)) {
    DebugUtils::Log("GooglePlayGameServicesRequestServerAuthCode Failure, code is null");
    if (failure) failure();
    co_return;
  }
  engine::Log::AddSecret(code);
  // Stored before success runs, so a log-in started from that callback already finds the code.
  playGameServicesServerAuthCode = code;
  if (success) success(code);
}

std::string AccountManager::GetGooglePlayGameServicesUsewId() const {
  return engine::GameServicesSignIn::Current().UserId();
}

// Null means no client or a failed operation; without a client the failure callback is not called.
// Settings are written only after a reply has been applied.
engine::Task<std::shared_ptr<PlayfabPlayer::PlayerData>> AccountManager::InitPlayerData(
    AuthTypes authType, std::function<void(const BackendError&)> failure) {
  auto* client = PlayfabManager::Instance();
  if (!client) co_return nullptr;
  auto result = co_await client->InitPlayerData(authType, std::move(failure), false);
  if (!result) co_return nullptr;
  Settings().SetInt(KEY_ACCOUNT_CREATED, 1);
  Settings().SetText(TitleKey(KEY_PLAYERID), result->playerId);
  // Listeners run after the settings are written and before the awaiting caller gets the result.
  if (MainGameManager* game = MainGameManager::Instance(); game && !game->OnGetPlayerDataSuccess.Empty()) {
    game->OnGetPlayerDataSuccess.Raise();
  }
  co_return result;
}

}  // namespace Ulmar::Korvex

DEFINE_DESCRIPTION(Ulmar::Korvex::AccountManager)
