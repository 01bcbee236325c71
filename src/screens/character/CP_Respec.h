// The respec panel of the Skill page: resets the selected skill (50 crystals) or every skill (250) to level 1
// through "CharacterSkillLvReset". A first tap chooses a button, a second opens the confirmation; the panel
// shows and checks the free crystals, while the payment takes paid crystals first.
#pragma once

#include <vector>

#include "core/constants/RewardItem.h"
#include "platform/async/Task.h"
#include "screens/character/CP_SkillPage.h"

class CP_Respec : public engine::Component {
 public:
  using Stage = CP_SkillCellUpgrade::SkillLvCellStage;

  engine::Ref<engine::ui::Label> ownText, costText;
  engine::Ref<engine::ui::Button> allBtn, curBtn;
  Stage allBtnStage = Stage::gray, curBtnStage = Stage::gray;
  bool isAnySkillBeenLvUp = false, isCurSkillLevelTooLow = false;
  engine::Ref<CP_SkillPage> skillPage;

  void Init(CP_SkillPage* page);
  void UpdateAllBtn();
  void UpdateCurBtn();
  void OnClickAction(bool isCur);
  void ShowResetCost(bool isCur);
  void SkillLevelReset(bool isCur, std::vector<QvRequirementItemData> requiredEnchantments);
  void OnLevelUpResponse(bool isCur);
  // The crystal lines a reset takes, paid crystal first; empty when it cannot be paid.
  static std::vector<QvRequirementItemData> RequirementList(int cost);

  DESCRIBE(CP_Respec, engine::Component, ownText, costText, allBtn, curBtn)

 private:
  engine::Task<void> Reset(bool isCur, std::vector<QvRequirementItemData> requiredEnchantments);
  void UpdateButton(engine::ui::Button* button, Stage stage, const char* term);
};
