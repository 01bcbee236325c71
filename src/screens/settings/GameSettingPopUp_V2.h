// The settings popup: tabs over pages, each page a `GS_Content` that owns a group of settings and applies each
// change at once to the manager that keeps it (game-flow, sound, account, the localization), which stores it.
// Reset restores every page's defaults; closing clears the listeners and stores the volumes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "views/framework/View.h"

class QvButton;
class QvToggle;
class SoundManager;
namespace engine::ui {
class Button;
class Label;
class Slider;
class Toggle;
}  // namespace engine::ui

class GS_Content : public engine::Component {
 public:
  virtual void ResetSetting() {}
  virtual void ContentSetup() {}
  virtual void EnableContent();
  virtual void DisableContent();
  virtual void ClearContent() {}
  DESCRIBE(GS_Content, engine::Component)
};

class GS_Account : public GS_Content {
 public:
  engine::Ref<engine::Node> goGoogle, goApple, goFacebook, goDiv;
  engine::Ref<engine::ui::Button> btnToS, btnSignOut, btnGoogle, btnGoogleBound, btnApple, btnAppleBound, btnFacebook,
      btnFacebookBound;

  void ContentSetup() override;
  void OnBtnGoogleClick();
  void OnBtnSignOutClick();

  DESCRIBE(GS_Account, GS_Content, goGoogle, goApple, goFacebook, goDiv, btnToS, btnSignOut, btnGoogle, btnGoogleBound,
           btnApple, btnAppleBound, btnFacebook, btnFacebookBound)

 private:
  void InitOAuthGroup();
};

class GS_Game : public GS_Content {
 public:
  std::map<int, int> frameRateMapping{{0, 30}, {1, 60}};
  std::map<int, std::string> languageMapping{{0, "English"}, {1, "Chinese"}};
  std::vector<engine::Ref<engine::ui::Toggle>> frameRateBtns, languageBtns;  // in index order
  engine::Ref<QvToggle> gameSpdToggle, autoBattlToggle;
  engine::Ref<engine::ui::Button> btnDeleteResource;

  void ContentSetup() override;
  void EnableContent() override;
  void ResetSetting() override;
  void ClearContent() override;
  void LanguageSetting(int index);
  void FrameRateSetting(int index);
  void BattleSpeedSetting(bool value);
  void AutoBattleSetting(bool value);
  engine::Task<void> OnBtnDeleteResourceClick();

  DESCRIBE(GS_Game, GS_Content, frameRateBtns, languageBtns, gameSpdToggle, autoBattlToggle, btnDeleteResource)
};

class GS_Graphic : public GS_Content {
 public:
  engine::Ref<QvToggle> tgPostProcessing;

  void ContentSetup() override;
  void EnableContent() override;
  void ResetSetting() override;
  void ClearContent() override;
  void PostProcessingSetting(bool value);

  DESCRIBE(GS_Graphic, GS_Content, tgPostProcessing)
};

class GS_Sound : public GS_Content {
 public:
  engine::Ref<engine::ui::Slider> BGMSlider, SFXSlider, VOSlider;
  engine::Ref<engine::ui::Label> bgmVolText, sfxVolText, voVolText;
  engine::Ref<QvToggle> BGMToggle, SFXToggle, VOToggle;

  void SoundUISettup();
  void ContentSetup() override;
  void EnableContent() override;
  void DisableContent() override;
  void ResetSetting() override;
  void ClearContent() override;

  DESCRIBE(GS_Sound, GS_Content, BGMSlider, SFXSlider, VOSlider, bgmVolText, sfxVolText, voVolText, BGMToggle,
           SFXToggle, VOToggle)

 private:
  SoundManager* Sound();
  engine::Ref<SoundManager> _soundManager;
};

class GS_Notification : public GS_Content {
 public:
  DESCRIBE(GS_Notification, GS_Content)
};

class GameSettingPopUp_V2 : public View {
 public:
  engine::Ref<engine::ui::Button> resetBtn;
  // Paired by index: tab button i shows page i.
  std::vector<engine::Ref<QvButton>> tabButon;
  std::vector<engine::Ref<GS_Content>> settingContent;

  void Setup(ViewData data = {}) override;
  void TabSetUp();
  void ResetSetting();
  void BackButtonClick() override;

  DESCRIBE(GameSettingPopUp_V2, View, resetBtn, tabButon, settingContent)
  VIEW_INFO(GameSettingPopUp_V2, ViewIdentifier::GameSettingPopupView_V2, "GameSettingPopupView_V2")

 private:
  void ShowTab(size_t index);
};
