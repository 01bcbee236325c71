// The fixed buttons of the battle screen: the speed toggle, the settings menu, the character details, and a
// top-right slot that shows one of three phase buttons (launch the queued soul skills, cancel the skill
// being aimed, confirm the chosen target).
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

enum class TopRightButtonPhase : int32_t { Launch = 0, CancelSkill = 1, SelectTarget = 2 };
DESCRIBE_ENUM(TopRightButtonPhase, Launch, CancelSkill, SelectTarget)

class BattleButtonHandle : public engine::Component {
 public:
  void SetUpBattleButton();
  void TimeScaleButton_OnClick();
  void ShowGameSettingMenu();
  void ShowCharacterDetail();
  void LaunchBattleBtnOnClick();
  void ChangeTopRightBtnPhase(TopRightButtonPhase phase);
  void RegisterTopRightBtnAction(std::function<void()> cancelAction, std::function<void()> selectAction);
  void HideAllTopRightBtn();
  void HideAllButton();

  TopRightButtonPhase TRButtonPhase = TopRightButtonPhase::Launch;
  engine::Ref<engine::ui::Button> menuButton;
  engine::Ref<engine::ui::Button> launchBattleBtn;
  engine::Ref<engine::ui::Button> skillCancelBtn;
  engine::Ref<engine::ui::Button> selectTargetBtn;
  engine::Ref<engine::ui::Button> btnCharacterDetails;
  engine::Ref<engine::ui::Button> timeScaleBtn;
  engine::Ref<engine::ui::Image> timeScaleImage;
  std::string timeScaleOn;
  std::string timeScaleOff;
  // The player's saved double-speed choice, read at set-up; when none is given, the application frame's
  // setting.
  static inline std::function<bool()> autoDoubleSpeed;

  DESCRIBE(BattleButtonHandle, engine::Component, menuButton, launchBattleBtn, skillCancelBtn, selectTargetBtn,
           btnCharacterDetails, timeScaleBtn, timeScaleImage, timeScaleOn, timeScaleOff)

 private:
  void ShowSpeed(bool accelerated);
};
