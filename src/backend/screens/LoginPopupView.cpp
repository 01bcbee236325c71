/*
 * Takes the sign-in popup from setup to hand-over. SetupAsync stores the opener's callbacks and
 * wires the buttons; a sign-in click must then pass the terms check before the popup closes and
 * the account manager takes over. Because the popup closes first, the later steps work from local
 * copies of the callbacks, not from its fields. The second component switches the guest account,
 * either in the account manager on activation or in the settings store on request.
 */
#include "backend/screens/LoginPopupView.h"

#include "app/start/QvStarter.h"
#include "backend/account/AccountManager.h"
#include "platform/host/Host.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"

using Ulmar::Korvex::AccountManager;
using Ulmar::Korvex::BackendError;
using Ulmar::Korvex::BackendScreens;
using Ulmar::Korvex::LoginResult;

namespace {

// Calling an empty std::function throws std::bad_function_call, so a callback the opener left out
// is skipped here.
void Raise(const std::function<void()>& callback) {
  if (callback) callback();
}

// The clear keeps a second setup of the same popup from running a click twice; it also drops
// handlers added elsewhere. A button missing from the layout is skipped.
void Rebind(const engine::Ref<engine::ui::Button>& button, engine::Object* owner, std::function<void()> click) {
  if (!button) return;
  button->clicked.Clear();
  button->clicked.Add(owner, std::move(click));
}

}  // namespace

engine::Task<void> Login_PopupView_V1::SetupAsync(ViewData data) {
  // The pointer form of any_cast gives null instead of throwing when data is empty or holds
  // another type; the callbacks then stay as they were.
  if (const auto* given = std::any_cast<Login_PopupView_V1_Data>(&data)) {
    onLoginBegin = given->onLoginBegin;
    onLoginSuccess = given->onLoginSuccess;
    onLoginFail = given->onLoginFail;
    onBtnCloseClick = given->onBtnCloseClick;
  }
  if (btnAppleLogin) btnAppleLogin->GetNode()->SetActive(false);
  Rebind(btnGooglePlayGameServicesLogin, this, [this] { OnSignInClick(Method::GooglePlayGameServices); });
  Rebind(btnAppleLogin, this, [this] { OnSignInClick(Method::Apple); });
  // A click handler cannot wait for a task, so the coroutine runs on by itself and its task is
  // dropped.
  Rebind(btnFacebookLogin, this, [this] { static_cast<void>(OnFacebookClick()); });
  Rebind(btnGuestLogin, this, [this] { OnSignInClick(Method::Guest); });
  Rebind(btnClose, this, [this] { BackButtonClick(); });
  // Set without notifying, so the toggle's listeners do not take the preset for a player's choice.
  if (tgToS) tgToS->SetIsOnWithoutNotify(true);
  co_await engine::NextFrame();
}

void Login_PopupView_V1::Update() {
  const auto& pointer = engine::ui::EventSystem::Main().Pointer();
  // Only the frame in which the primary button goes down counts, so holding it does not open the
  // page again and again.
  if (!txtToS || !pointer.pressedThisFrame || pointer.button != engine::PointerButton::Primary) return;
  const std::string link = txtToS->LinkAt(pointer.position);
  if (link == "ToS") {
    BackendScreens::Current().OpenUrl(AccountManager::ToSLink());
  } else if (link == "Policy") {
    BackendScreens::Current().OpenUrl(AccountManager::PrivacyPolicyLink());
  }
}

bool Login_PopupView_V1::TermsAccepted() {
  // A layout without the toggle counts as accepted.
  if (!tgToS || tgToS->isOn()) return true;
  General_PopupView_V2::General_PopupView_V2_Data reminder;
  reminder.message = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_ForceAcceptToS);
  reminder.confirm = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Confirm);
  // The reminder is not awaited: the caller gets false at once, and the player has to click a
  // sign-in button again after accepting.
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, std::move(reminder)));
  return false;
}

// The popup goes before the sign-in runs: its reports are raised by the handlers, which hold the callbacks.
void Login_PopupView_V1::OnSignInClick(Method method) {
  if (!TermsAccepted()) return;
  // Copied before the close, which may end this object's life. From there on only locals and the
  // method parameter are used, and new code below must keep to that.
  auto begin = onLoginBegin;
  auto success = onLoginSuccess;
  auto fail = onLoginFail;
  ViewController::ClosePopupView(ViewIdentifier::Login_PopupView_V1);
  Raise(begin);
  AccountManager* account = AccountManager::Instance();
  // This text also reaches the opener as the argument of onLoginFail, so changing it changes what
  // the opener receives.
  const char* name = method == Method::GooglePlayGameServices ? "Google" : method == Method::Apple ? "Apple" : "Guest";
  auto onSuccess = [success](const LoginResult&, bool) { Raise(success); };
  auto onFailure = [fail, name](const BackendError& error) {
    DebugUtils::Log(std::string(name) + " login failed: " + error.report);
    if (fail) fail(name);
  };
  // Begin has been raised by now, so a missing manager is reported as a failure; otherwise the
  // opener would wait for an end that never comes.
  if (!account) {
    onFailure(BackendError{});
    return;
  }
  switch (method) {
    case Method::GooglePlayGameServices:
      account->LoginWithGooglePlayGameServices(onSuccess, onFailure);
      break;
    case Method::Apple:
      account->LoginInWithSignInWithApple(onSuccess, onFailure);
      break;
    case Method::Guest:
      account->LoginWithCustomId(onSuccess, onFailure);
      break;
  }
}

// Facebook sign-in is not offered: a notice, then this popup closes. Its opener hears of the close, so that
// the title screen does not wait for a sign-in that never starts.
engine::Task<void> Login_PopupView_V1::OnFacebookClick() {
  General_PopupView_V2::General_PopupView_V2_Data notice;
  notice.title = "Facebook Login";
  notice.message = "This feature is not available yet.";
  notice.confirm = "OK";
  // Taken before the co_await, since the popup's fields may be gone when the coroutine resumes.
  auto close = onBtnCloseClick;
  co_await ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, std::move(notice));
  ViewController::ClosePopupView(ViewIdentifier::Login_PopupView_V1);
  Raise(close);
}

void Login_PopupView_V1::BackButtonClick() {
  auto close = onBtnCloseClick;
  ViewController::ClosePopupView(ViewIdentifier::Login_PopupView_V1);
  Raise(close);
  BlurBg_PopupView_V2::BackButtonClick();
}

void ChangeAccountAction::OnEnable() {
  AccountManager* account = AccountManager::Instance();
  if (!QvStarter::Instance() || !account) return;
  account->SetAuthType(AccountManager::AuthTypes::Guest);
  account->SetPlayerId(_targetPlayerId);
  account->SetPlayFabId(_targetPlayFabId);
}

void ChangeAccountAction::SetAccount() {
  // The game runs while a frame loop does; a scene open only for editing has none.
  if (!engine::Host::Current()) {
    DebugUtils::Log("This function only works in play mode.");
    return;
  }
  AccountManager* account = AccountManager::Instance();
  if (!QvStarter::Instance() || !account) return;
  // Unlike OnEnable, the ids do not go through the manager's setters: they are written straight to
  // the store under the title's keys.
  account->SetAuthType(AccountManager::AuthTypes::Guest);
  auto& settings = engine::SettingsStore::Shared();
  settings.SetText(AccountManager::TitleKey(AccountManager::KEY_PLAYERID), _targetPlayerId);
  settings.SetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID), _targetPlayFabId);
}

DEFINE_DESCRIPTION(Login_PopupView_V1)
DEFINE_DESCRIPTION(ChangeAccountAction)
