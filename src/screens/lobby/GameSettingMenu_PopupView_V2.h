// The menu over a running battle (popup 40): the music, effects and voice volumes, and four actions: confirm
// (store the volumes and close), close, leave the battle, and restart it. The battle screen opens it with an
// action that pauses the battle once the blurred picture of the battle shows.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "app/saves/GameSetting.h"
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

  // The stored value of a setting as text, read as the kind it is kept as (text, integer or float). An absent
  // key gives "", "0" or "0.0"; any other kind is logged as an error and gives "".
  template <class T>
  static std::string GetSetting(GameSetting setting) {
    if constexpr (std::is_same_v<T, std::string>)
      return ReadSetting(setting, SettingKind::Text);
    else if constexpr (std::is_same_v<T, int>)
      return ReadSetting(setting, SettingKind::Integer);
    else if constexpr (std::is_same_v<T, float>)
      return ReadSetting(setting, SettingKind::Float);
    else
      return ReadSetting(setting, SettingKind::Other);
  }

  DESCRIBE(GameSettingMenu_PopupView_V2, BlurBg_PopupView_V2, _bgmVolSlider, _sfxVolSlider, _voVolSlider,
           _bgmVolPercent, _sfxVolPercent, _voVolPercent, _comfirmBtn, _closeBtn, _disengageBtn, _restartBtn)
  VIEW_INFO(GameSettingMenu_PopupView_V2, ViewIdentifier::GameSettingMenu_PopupView_V2,
            "Popup_V2/GameSettingMenu_PopupView_V2")

 private:
  enum class SettingKind { Text, Integer, Float, Other };
  static std::string ReadSetting(GameSetting setting, SettingKind kind);
  void Close();
  bool closed_ = false;
};
