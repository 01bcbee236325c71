// The title screen (view 2): it waits for the player to press start, signs in by the kind saved on the device
// (or offers the sign-in popup when none is saved), hands over to the log-in data chain, and when the chain has
// succeeded starts the due tutorial or clears every view and opens the lobby.
#pragma once

#include "core/constants/PlayfabConstants.h"
#include "views/framework/View.h"

class ButtonEx;
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

class Landing_View : public View {
 public:
  using AuthType = Ulmar::Korvex::PlayfabConstants::AuthType;
  engine::Ref<engine::ui::Image> imgBg;
  engine::Ref<engine::ui::Label> startText;
  engine::Ref<engine::ui::CanvasGroup> cgTextBoard;
  engine::Ref<ButtonEx> startButton;
  engine::Ref<ButtonEx> dungeonBtn;
  bool useSpine = true;
  AuthType lastAuthType = AuthType::None;

  void Setup(ViewData obj = {}) override;
  engine::Task<void> Authenticate();
  void OnGameInitialized();
  void OnLoginPopupLoginBegin();
  void OnLoginPopupLoginSuccess();
  engine::Task<void> OnLoginPopupLoginFail(std::string message);
  void OnLoginPopupBtnCloseClick();

  DESCRIBE(Landing_View, View, imgBg, startText, cgTextBoard, startButton, dungeonBtn, useSpine)
  VIEW_INFO(Landing_View, ViewIdentifier::Landing_View, "Landing_View")

 protected:
  void OnDestroy() override;

 private:
  void OnStart();
  void BlinkStartLine();
  void StopStartLine();
  engine::Task<void> OpenLobby();
  uint64_t initializedListener_ = 0;
};
