/*
 * Runs the account session from sign-up or log-in to renewal, as coroutines that wait on the
 * identity provider and answer with true or false. A session that the provider grants goes through
 * one step that writes it to the save store and then makes it the current one in memory. Renewal
 * starts from the saved copy, not from memory, so it also works right after a start of the game.
 * Awake has to run before any of these calls, because it creates the provider client that they
 * dereference.
 */
#include "legacy/client/AuthenticationManager.h"

#include <chrono>

#include "app/saves/DeviceSaves.h"
#include "legacy/client/ServiceSettings.h"
#include "platform/reflect/JsonTree.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "rules/general/DebugUtils.h"

namespace legacy {

namespace {

using engine::Json;

void Note(const std::string& text) {
  DebugUtils::Log(text, {}, DebugUtils::LogLevel::Debug, "FFFFFF");
}

// Without a save manager this does nothing, so the session then lives only in memory.
void Save(const AuthenticationManager::UserSessionCache& session) {
  if (GameSaveManager* saves = GameSaveManager::instance.Get()) {
    saves->SaveKey(AuthenticationManager::kSessionKey, session.ToJson(), true, true);
  }
}

std::string Load(const std::string& fallback) {
  GameSaveManager* saves = GameSaveManager::instance.Get();
  return saves ? saves->LoadKey(AuthenticationManager::kSessionKey, fallback, true, true) : fallback;
}

}  // namespace

std::string AuthenticationManager::UserSessionCache::ToJson() const {
  Json record = Json::object();
  record["_idToken"] = _idToken;
  record["_accessToken"] = _accessToken;
  record["_refreshToken"] = _refreshToken;
  record["_userId"] = _userId;
  return record.dump();
}

// Parsing is told not to throw: malformed text gives a discarded value, which is no object, and so
// ends as none. A missing or non-string field becomes empty instead of failing the record:
// {"_idToken":"a","_userId":5} gives the id token "a" and three empty strings.
std::optional<AuthenticationManager::UserSessionCache> AuthenticationManager::UserSessionCache::FromJson(
    const std::string& text) {
  Json record = Json::parse(text, nullptr, false);
  if (!record.is_object()) return std::nullopt;
  auto text_of = [&](const char* key) {
    auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  return UserSessionCache{text_of("_idToken"), text_of("_accessToken"), text_of("_refreshToken"), text_of("_userId")};
}

void AuthenticationManager::Awake() {
  Note("AuthenticationManager: Awake");
  // A second copy removes its own node and returns before it touches the shared instance or builds
  // a client.
  if (instance && instance.Get() != this) {
    GetNode()->DestroyNow();
    return;
  }
  instance = engine::Ref<AuthenticationManager>(this);
  engine::World::Main().KeepAcrossScenes(GetNode());
  // A region set on the component wins; the service settings only fill an empty one.
  if (region.empty()) region = ServiceSettings::Region();
  _provider = IdentityPoolClient{ServiceSettings::IdentityEndpoint(), region};
}

void AuthenticationManager::OnDestroy() {
  // The check matters for a destroyed duplicate, which must not clear the reference to the
  // surviving manager.
  if (instance.Get() == this) instance = {};
}

void AuthenticationManager::Keep(const UserSessionCache& session) {
  Save(session);
  currentUserSessionCache = session;
}

// Signing up does not log in. Afterwards the current session exists but its four fields are empty,
// until Login fills them.
engine::Task<bool> AuthenticationManager::Signup(std::string username, std::string password) {
  ProviderAnswer<std::string> answer =
      co_await IdentityPoolClient::SignUp(*_provider, ServiceSettings::AppClientId(), username, password, {});
  if (!answer) {
    Note("Sign up failed, exception: " + answer.failure.ToString());
    co_return false;
  }
  // Only an accepted sign-up drops the earlier session: a refused one leaves a valid session usable.
  Keep(UserSessionCache{});
  Note("Sign up successful");
  userid_ = *answer.value;
  co_return true;
}

// Throws when the provider refuses, so callers need a catch. An answer without a "sub" attribute
// gives an empty id.
engine::Task<std::string> AuthenticationManager::GetUserIdFromProvider(std::string accessToken) {
  ProviderAnswer<IdentityPoolClient::Attributes> answer = co_await IdentityPoolClient::GetUser(*_provider, accessToken);
  if (!answer) throw std::runtime_error(answer.failure.ToString());
  for (const auto& [name, value] : *answer.value) {
    if (name == "sub") co_return value;
  }
  co_return std::string();
}

engine::Task<bool> AuthenticationManager::Login(std::string username, std::string password) {
  ProviderAnswer<AuthenticationResult> answer = co_await IdentityPoolClient::StartPasswordAuth(
      *_provider, ServiceSettings::UserPoolId(), ServiceSettings::AppClientId(), username, password);
  if (!answer) {
    Note("Login failed, exception: " + answer.failure.ToString());
    co_return false;
  }
  std::string subject;
  try {
    // The tokens are already granted here, but a failed lookup still fails the whole log-in.
    // Nothing has been stored yet, so the earlier session and user id stay as they were.
    subject = co_await GetUserIdFromProvider(answer.value->accessToken);
  } catch (const std::exception& failure) {
    Note(std::string("Login failed, exception: ") + failure.what());
    co_return false;
  }
  userid_ = subject;
  Keep(UserSessionCache{answer.value->idToken, answer.value->accessToken, answer.value->refreshToken, userid_});
  Note("AuthenticationManager: the session is saved");
  _user = username;
  co_return true;
}

engine::Task<bool> AuthenticationManager::RefreshSession() {
  Note("RefreshSession");
  // The fallback is an empty session's JSON, so a first run parses normally and stops at the empty
  // refresh token below, without asking the provider.
  std::optional<UserSessionCache> loaded = UserSessionCache::FromJson(Load(UserSessionCache{}.ToJson()));
  Note("AuthenticationManager: the saved session is loaded");
  if (!loaded || loaded->_refreshToken.empty()) co_return false;
  ProviderAnswer<AuthenticationResult> answer = co_await IdentityPoolClient::StartRefreshTokenAuth(
      *_provider, ServiceSettings::UserPoolId(), ServiceSettings::AppClientId(), loaded->_refreshToken);
  if (!answer) {
    // The failure kind only changes the log text; each case returns false and leaves the saved
    // session in place.
    if (answer.failure.kind == ProviderFailure::kNotAuthorized) {
      Note("NotAuthorizedException: " + answer.failure.message);
    } else if (answer.failure.kind == ProviderFailure::kWeb) {
      Note("WebException: " + answer.failure.message);
    } else {
      Note("Exception: " + answer.failure.ToString());
    }
    co_return false;
  }
  Note("AuthenticationManager: the refresh token is updated");
  // The user id is carried over from the saved record, since renewal does not look it up again.
  Keep(UserSessionCache{answer.value->idToken, answer.value->accessToken, answer.value->refreshToken, loaded->_userId});
  _user = std::string();
  co_return true;
}

engine::Task<void> AuthenticationManager::RefreshAndReport() {
  const bool refreshed = co_await RefreshSession();
  if (instance && instance->GetAuthCache()) Note("AuthenticationManager: logged in");
  // Listeners hear about failure too, as false. The check is needed because calling an empty
  // std::function throws.
  if (OnTokenAvaliable) OnTokenAvaliable(refreshed);
}

void AuthenticationManager::RefreshToken() {
  // The task is dropped on purpose: the outcome reaches the game through OnTokenAvaliable, so set
  // that before calling.
  static_cast<void>(RefreshAndReport());
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::AuthenticationManager)
