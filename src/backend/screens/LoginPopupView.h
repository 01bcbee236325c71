// The sign-in popup (view 3000): Google Play Games, Apple (hidden here), Facebook (not available) and guest,
// behind a terms-of-service toggle whose text links to the terms and the privacy policy. It only starts the
// sign-in through the account manager and reports begin, success, failure and close to its opener.
// This file and its neighbours are the backend's screens; the client core never includes them.
#pragma once

#include <string>

#include "backend/BackendScreens.h"
#include "platform/scene/Component.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/Toggles.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

class Login_PopupView_V1 : public BlurBg_PopupView_V2 {
 public:
  // The opener's callbacks; all may be absent.
  using Login_PopupView_V1_Data = Ulmar::Korvex::LoginPopupRequest;

  engine::Ref<engine::ui::Button> btnGooglePlayGameServicesLogin;
  engine::Ref<engine::ui::Button> btnAppleLogin;
  engine::Ref<engine::ui::Button> btnFacebookLogin;
  engine::Ref<engine::ui::Button> btnGuestLogin;
  engine::Ref<QvToggle> tgToS;
  engine::Ref<engine::ui::Label> txtToS;
  // The frame's close button: the same as the back key.
  engine::Ref<engine::ui::Button> btnClose;

  std::function<void()> onLoginBegin;
  std::function<void()> onLoginSuccess;
  std::function<void(const std::string& method)> onLoginFail;
  std::function<void()> onBtnCloseClick;

  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override;

  DESCRIBE(Login_PopupView_V1, BlurBg_PopupView_V2, btnGooglePlayGameServicesLogin, btnAppleLogin, btnFacebookLogin,
           btnGuestLogin, tgToS, txtToS, btnClose)
  VIEW_INFO(Login_PopupView_V1, ViewIdentifier::Login_PopupView_V1, "Login_PopupView_V1")

 protected:
  void Update() override;

 private:
  enum class Method { GooglePlayGameServices, Apple, Guest };
  void OnSignInClick(Method method);
  engine::Task<void> OnFacebookClick();
  // The terms must be accepted first; false (and the reminder shown) when they are not.
  bool TermsAccepted();
};

// A development component: points the device's guest identity at another existing account.
class ChangeAccountAction : public engine::Component {
 public:
  std::string _targetPlayerId;
  std::string _targetPlayFabId;

  // Saves the target as the guest identity of the next run; the current run's caches stay. Only while the
  // game runs.
  void SetAccount();

  DESCRIBE(ChangeAccountAction, engine::Component, _targetPlayerId, _targetPlayFabId)

 protected:
  // On activation the current run's guest identity becomes the target; nothing is saved.
  void OnEnable() override;
};
