// The menu over a running battle (popup 40): the music, effects and voice volumes, and four actions: confirm
// (store the volumes and close), close, leave the battle, and restart it. The battle screen opens it with an
// action that pauses the battle once the blurred picture of the battle shows.
#pragma once

#include <functional>

#include "views/popups/GeneralPopups.h"

class ButtonEx;
namespace engine::ui {
class Button;
class Label;
class Slider;
}  // namespace engine::ui

class GameSettingMenu_PopupView_V2 : public BlurBg_PopupView_V2 {
 public:
  engine::Ref<engine::ui::Slider> _bgmVolSlider, _sfxVolSlider, _voVolSlider;
  engine::Ref<engine::ui::Label> _bgmVolPercent, _sfxVolPercent, _voVolPercent;
  engine::Ref<ButtonEx> _comfirmBtn, _closeBtn, _disengageBtn;
  engine::Ref<engine::ui::Button> _restartBtn;
  std::function<void()> onShowPopup;
  std::function<void()> closeCallBack;

  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override { ClosePopup(); }
  void ResetMenu();
  void SetUpMenu();
  void ConfirmOnClick();
  void CloseButtonOnClick() { ClosePopup(); }
  void ClosePopup();
  void DisengageButtonOnClick();
  void RestartBattle();

  DESCRIBE(GameSettingMenu_PopupView_V2, BlurBg_PopupView_V2, _bgmVolSlider, _sfxVolSlider, _voVolSlider,
           _bgmVolPercent, _sfxVolPercent, _voVolPercent, _comfirmBtn, _closeBtn, _disengageBtn, _restartBtn)
  VIEW_INFO(GameSettingMenu_PopupView_V2, ViewIdentifier::GameSettingMenu_PopupView_V2,
            "Popup_V2/GameSettingMenu_PopupView_V2")

 private:
  void Close();
  bool closed_ = false;
};
