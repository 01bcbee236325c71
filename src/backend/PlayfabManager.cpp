/*
 * Connects the game to the backend: it owns the player's data and the static data pool, configures
 * the shared BackendService, and starts log-ins, account links and title-data requests. UseEntry
 * supplies the service's root and title id, and the session ticket for links and title data comes
 * from AccountManager's log-in result. Link flows turn callbacks into awaited values and end in
 * FinishAccountLink. Handles of the library calls made here are kept in libraryCalls_, so that
 * OnDestroy can cancel them.
 */
#include "backend/PlayfabManager.h"

#include "backend/BackendScreens.h"
#include "backend/account/AccountManager.h"
#include "core/player/GameDataRoot.h"
#include "core/scene_helpers/ExtensionDebug.h"
#include "platform/async/SharedSource.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/net/Http.h"
#include "platform/scene/SceneLoader.h"
#include "rules/general/DebugUtils.h"

namespace Ulmar::Korvex {

namespace {
// A plain pointer that owns nothing: Awake or the search in Instance() sets it, and OnDestroy must
// clear it before the object is gone.
PlayfabManager* instance = nullptr;
// The code of errors that the client makes itself when a reply cannot be read or applied.
constexpr int32_t kUnreadableReply = -2;

// What an account link names once its request has answered.
struct LinkedAccount {
  std::string userId;
  PlayfabConstants::AuthType authType;
  std::string failedLine;  // the log line when the id could not be recorded
  int movedCode;           // the service's answer for an id linked to another player
  std::string movedTerm;   // the popup that offers to move it here
};

// Both account links end alike: the id is recorded with the player's data, or, when the id belongs to another
// player, a popup offers to move it here (`linkAgain`) or gives up.
engine::Task<void> FinishAccountLink(engine::Ref<PlayfabManager> manager, std::optional<BackendError> error,
                                     LinkedAccount account, std::function<void()> linkAgain,
                                     std::function<void()> success, std::function<void()> failure) {
  if (!error) {
    // The service has accepted the link, but the manager may have been destroyed while the request
    // ran, and without it the id cannot be recorded.
    if (!manager) {
      if (failure) failure();
      co_return;
    }
    auto info = co_await manager->LinkThirdPartyAccountToPlayerData(account.userId, account.authType);
    // Success needs both steps: the service's link and the record in the player's data. If only
    // the second fails, the caller is told of failure although the service accepted the link.
    if (info) {
      if (success) success();
    } else {
      DebugUtils::Log(account.failedLine);
      if (failure) failure();
    }
    co_return;
  }
  DebugUtils::Log("Link error " + std::to_string(error->code) + ": " + error->report);
  // Only the code that means "linked to another player" leads to the popup. With movedCode 1012,
  // an error 1012 asks the player, while any other code goes straight to failure.
  if (error->code != account.movedCode) {
    if (failure) failure();
    co_return;
  }
  auto& screens = BackendScreens::Current();
  // From here the outcome rests with the player: neither success nor failure has been called yet.
  // Confirm starts the forced link, which takes over both callbacks, and Cancel reports failure.
  screens.ShowGeneralPopup({screens.GetLocaleByTerm("Login/LinkAccount_Title"),
                            screens.GetLocaleByTerm(account.movedTerm), screens.GetLocaleByTerm("Menu/Confirm_Text"),
                            screens.GetLocaleByTerm("Menu/Cancel_Text"),
                            [linkAgain] {
                              if (linkAgain) linkAgain();
                            },
                            [failure] {
                              if (failure) failure();
                            }});
}

}  // namespace

// The result can be null when no manager is loaded, so callers check it.
PlayfabManager* PlayfabManager::Instance() {
  // Before the manager's own start (or after a restart cleared it) the one in the loaded scenes is found.
  if (!instance) instance = engine::FindFirstComponent<PlayfabManager>();
  return instance;
}

void PlayfabManager::Awake() {
  // Registered before the data is created, so code reached from InitPlayfabManager already finds
  // this manager.
  instance = this;
  InitPlayfabManager();
}

void PlayfabManager::OnDestroy() {
  OnFinishDungeonSuccess.Clear();
  OnGearUpgrade.Clear();
  // Cancelled while the list still holds the handles and before the base class is torn down;
  // clearing the list first would leave nothing to cancel through.
  for (auto& call : libraryCalls_) call->Cancel();
  libraryCalls_.clear();
  PlayfabManagerBase::OnDestroy();
  // If another manager has already registered itself, its pointer must survive the end of this
  // one.
  if (instance == this) instance = nullptr;
}

void PlayfabManager::InitPlayfabManager() {
  // Running this again replaces both objects with empty ones. GameDataRoot gets the same shared
  // pointers, so both sides work on the same data; setting only one side would split them.
  playfabPlayer = std::make_shared<::PlayfabPlayer>();
  playfabStaticDataPool = std::make_shared<Pool>();
  GameDataRoot::Install(playfabPlayer, playfabStaticDataPool);
}

// An account manager alone is not enough: the log-in result must have arrived, and the player
// object must exist.
bool PlayfabManager::IsLoginPlayfab() const {
  auto* account = AccountManager::Instance();
  return playfabPlayer && account && account->PlayfabLoginResult().has_value();
}

void PlayfabManager::SetPlayfabTitleId(std::string titleId) {
  // Copied into the field first, because the next line moves the text away.
  playfabTitleId = titleId;
  BackendService::Shared().SetTitleId(std::move(titleId));
}

void PlayfabManager::UseEntry(const EntryResponse& entry) {
  apiUrl = entry.apiUrl;
  apiKey = entry.apiKey;
  engine::Log::AddSecret(entry.apiKey);
  // The backend lives on the host of the serverless functions.
  const size_t scheme = entry.apiUrl.find("://");
  // The search starts past the scheme's own slashes. With "://" at index 5 it begins at 8; if the
  // next slash is at 20, the root is the first 21 characters, slash included. An address without a
  // path gets a slash appended, so the root ends in one either way.
  const size_t path = entry.apiUrl.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  BackendService::Shared().SetRoot(path == std::string::npos ? entry.apiUrl + "/" : entry.apiUrl.substr(0, path + 1));
  SetPlayfabTitleId(entry.pfId);
}

std::string PlayfabManager::SessionTicket() const {
  auto* account = AccountManager::Instance();
  // Before log-in the ticket is an empty string, and the requests below pass it on as it is.
  if (!account || !account->PlayfabLoginResult()) return {};
  return account->PlayfabLoginResult()->sessionTicket;
}

std::shared_ptr<FunctionParameters> PlayfabManager::Params() const {
  auto parameters = std::make_shared<FunctionParameters>();
  // The parameters common to function calls. Without a player the id is still present, but empty.
  parameters->Add("playerId", playfabPlayer ? playfabPlayer->PlayerId() : std::string());
  parameters->Add("version", ApplicationVersion());
  return parameters;
}

// The arguments are taken by value because the coroutine can outlive the caller's own strings and
// handler while it waits for the reply.
engine::Task<std::shared_ptr<std::string>> PlayfabManager::CallText(std::string functionName,
                                                                    std::shared_ptr<FunctionParameters> parameters,
                                                                    Failure failure, bool sync) {
  ExecuteFunctionRequest request;
  // The entity is filled in only once an authentication context exists; before that the request
  // keeps its default.
  if (const auto& entity = BackendService::Shared().AuthenticationContext()) request.entity = *entity;
  request.functionName = functionName;
  request.functionParameter = std::move(parameters);
  auto reply = co_await PlayfabExecuteFunction(std::move(request), failure, sync);
  // Null means that no reply came. A reply with an empty result is still a non-null pointer to an
  // empty string, so callers test the pointer and not the text.
  if (!reply) co_return nullptr;
  co_return std::make_shared<std::string>(std::move(reply->functionResult));
}

void PlayfabManager::ReportUnreadableReply(const std::string& functionName, const std::string& what,
                                           const Failure& failure) {
  engine::Log::Error("The reply of " + functionName + " cannot be used: " + what);
  BackendError error{kUnreadableReply, "The reply of " + functionName + " cannot be used", what};
  // The error goes to one place only: the caller's handler if there is one, otherwise the general
  // handler.
  if (failure) {
    failure(error);
  } else {
    HandlePlayfabGeneralError(error);
  }
}

bool PlayfabManager::Apply(const std::string& functionName, const Failure& failure,
                           const std::function<void()>& steps) {
  // Lets reply handling throw on bad data and turns that into a reported error and false. Steps
  // finished before the throw are not undone, so they should read everything first and change
  // state last. Exceptions not derived from std::exception pass through.
  try {
    steps();
    return true;
  } catch (const std::exception& error) {
    ReportUnreadableReply(functionName, error.what(), failure);
    return false;
  }
}

// ---- Log-ins --------------------------------------------------------------------------------------------

void PlayfabManager::LoginWithCustomId(std::string customId, std::function<void(const LoginResult&)> success,
                                       std::function<void(const BackendError&)> failure) {
  // An empty id and one of blanks alone both give npos here. No request is sent, and neither
  // callback runs.
  if (customId.find_first_not_of(" \t\r\n") == std::string::npos) {
    DebugUtils::Log("customId can not be null.");
    return;
  }
  DebugUtils::Log("Log in with the device's custom id");
  libraryCalls_.push_back(BackendService::Shared().LoginWithCustomId(customId, true, success, failure));
}

void PlayfabManager::LoginWithGooglePlayGameServices(std::string serverAuthCode,
                                                     std::function<void(const LoginResult&)> success,
                                                     std::function<void(const BackendError&)> failure) {
  DebugUtils::Log("Log in with the game-services account");
  // The handle is kept so that the call can be cancelled if the manager is destroyed before the
  // answer.
  libraryCalls_.push_back(BackendService::Shared().LoginWithGameServices(serverAuthCode, true, success, failure));
}

void PlayfabManager::LoginWithSignInWithApple(std::string identityToken,
                                              std::function<void(const LoginResult&)> success,
                                              std::function<void(const BackendError&)> failure) {
  DebugUtils::Log("Log in with an identity token");
  libraryCalls_.push_back(BackendService::Shared().LoginWithIdentityToken(identityToken, true, success, failure));
}

void PlayfabManager::LinkGooglePlayGameServices(bool forceLink, std::function<void()> success,
                                                std::function<void()> failure) {
  // The task is not awaited; the caller learns the outcome through the callbacks alone.
  [[maybe_unused]] auto flow = LinkGameServicesFlow(forceLink, std::move(success), std::move(failure));
}

engine::Task<void> PlayfabManager::LinkGameServicesFlow(bool forceLink, std::function<void()> success,
                                                        std::function<void()> failure) {
  auto* account = AccountManager::Instance();
  if (!account) co_return;
  // The source is shared by the coroutine and both callbacks, so it exists for whichever of them
  // uses it last. A failed sign-in completes it with an empty string, which the check after the
  // wait treats as failure.
  auto code = std::make_shared<engine::TaskSource<std::string>>();
  account->GooglePlayGameServicesLoginManually([code](const std::string& value) { code->Complete(value); },
                                               [code] { code->Complete(std::string()); });
  const std::string serverCode = co_await engine::WaitFor(code);
  if (serverCode.empty()) {
    if (failure) failure();
    co_return;
  }
  // An empty optional stands for success and a filled one for the service's error, so one wait
  // covers both callbacks.
  auto linked = std::make_shared<engine::TaskSource<std::optional<BackendError>>>();
  libraryCalls_.push_back(BackendService::Shared().LinkGameServices(
      SessionTicket(), serverCode, forceLink, [linked](bool) { linked->Complete(std::nullopt); },
      [linked](const BackendError& error) { linked->Complete(error); }));
  std::optional<BackendError> error = co_await engine::WaitFor(linked);
  // Worked out before the error is moved into the call below; afterwards the test would read a
  // moved-from value.
  std::string userId = error ? std::string() : account->GetGooglePlayGameServicesUsewId();
  co_await FinishAccountLink(
      engine::Ref<PlayfabManager>(this), std::move(error),
      {std::move(userId), PlayfabConstants::AuthType::GooglePlayGameServices,
       "Link Google Play Game Services failed, Fail to link id to Player Data", 1012,
       "Login/ForceLinkGooglePlayGameServices_Text"},
      [success, failure] {
        // The manager is looked up again because the popup may stay open long after this one is
        // gone. The retry runs the whole flow with force set, including a new sign-in and a new
        // server code.
        if (auto* manager = PlayfabManager::Instance()) manager->LinkGooglePlayGameServices(true, success, failure);
      },
      success, failure);
}

void PlayfabManager::LinkSignInWithApple(bool forceLink, std::function<void()> success, std::function<void()> failure) {
  auto* account = AccountManager::Instance();
  if (!account) {
    if (failure) failure();
    return;
  }
  engine::Ref<PlayfabManager> self(this);
  // The sign-in comes first because its answer carries both the user id to record and the token to
  // link. The request starts only if the manager still exists by then.
  account->SignInWithApple(
      [self, forceLink, success, failure](std::string userId, std::string identityToken, std::string) {
        if (!self) return;
        [[maybe_unused]] auto flow =
            self->LinkIdentityTokenFlow(std::move(userId), std::move(identityToken), forceLink, success, failure);
      },
      [failure] {
        if (failure) failure();
      });
}

// Unlike the game-services link, a forced Apple link sends the same request again without a new sign-in.
engine::Task<void> PlayfabManager::LinkIdentityTokenFlow(std::string appleUserId, std::string identityToken,
                                                         bool forceLink, std::function<void()> success,
                                                         std::function<void()> failure) {
  auto linked = std::make_shared<engine::TaskSource<std::optional<BackendError>>>();
  libraryCalls_.push_back(BackendService::Shared().LinkIdentityToken(
      SessionTicket(), identityToken, forceLink, [linked](bool) { linked->Complete(std::nullopt); },
      [linked](const BackendError& error) { linked->Complete(error); }));
  std::optional<BackendError> error = co_await engine::WaitFor(linked);
  // The id is copied and not moved, since the retry closure in the same call captures it too and
  // the order in which arguments are evaluated is not fixed.
  co_await FinishAccountLink(
      engine::Ref<PlayfabManager>(this), std::move(error),
      {appleUserId, PlayfabConstants::AuthType::SignInWithApple,
       "Link Sign In with Apple failed, Fail to link id to Player Data", 1184, "Login/ForceLinkAppleSignIn_Text"},
      [appleUserId, identityToken, success, failure] {
        if (auto* manager = PlayfabManager::Instance()) {
          // Forced this time, with the id and token captured from the first attempt.
          [[maybe_unused]] auto again =
              manager->LinkIdentityTokenFlow(appleUserId, identityToken, true, success, failure);
        }
      },
      success, failure);
}

void PlayfabManager::GetTitleData(std::vector<PlayfabConstants::TitleDataType> titleDataTypes,
                                  std::function<void(const StaticData::TitleDataReply&)> success,
                                  std::function<void(const BackendError&)> failure, bool) {
  std::vector<std::string> keys;
  auto& reflected = StaticDataPool().TitleDataKeyDict();
  for (const auto type : titleDataTypes) {
    // The null pointer only selects the enum's description by type and is never read through.
    const std::string name(
        DescribeEnum(static_cast<PlayfabConstants::TitleDataType*>(nullptr)).NameOf(static_cast<int64_t>(type)));
    // The pool's dictionary turns an enum name into the key the service knows. A name without an
    // entry is logged and sent unchanged, so the request still covers each type asked for.
    if (const auto* key = reflected.Find(name)) {
      keys.push_back(*key);
    } else {
      DebugUtils::Log("Reflected name of " + name + " not found.");
      keys.push_back(name);
    }
  }
  // Held by the closure, so the reply goes to the pool that was current when the request was made,
  // and that pool stays alive until then.
  std::shared_ptr<Pool> pool = playfabStaticDataPool;
  libraryCalls_.push_back(BackendService::Shared().GetTitleData(
      SessionTicket(), keys,
      [pool, success](std::vector<std::pair<std::string, std::string>> data) {
        StaticData::TitleDataReply reply;
        // If a key comes twice, the later text replaces the earlier one.
        for (auto& [key, text] : data) reply.insert_or_assign(key, std::move(text));
        // The pool is filled before success is called, so the callback can already read the new
        // data from it.
        pool->SetTitleData(reply);
        if (success) success(reply);
      },
      std::move(failure)));
}

}  // namespace Ulmar::Korvex

DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabManager)

void ExtensionDebug::DebugLog(const Ulmar::Korvex::EntryResponse& entry) {
  // The entry's apiKey is left out of this text; UseEntry registers it with the log as a secret.
  std::string text = "pfId : " + entry.pfId + "\n" + engine::Format("forceUpdate : {0}\n", entry.forceUpdate);
  text += "docVersion : " + entry.docVersion + "\n" + "abVersion : " + entry.abVersion + "\n";
  text += "docUrl : " + entry.docUrl + "\n" + "apiUrl : " + entry.apiUrl + "\n";
  text += "abUrl : " + entry.abUrl + "\n" + "locUrl : " + entry.locUrl + "\n";
  DebugUtils::Log(text, "Get EntryResponse");
}
