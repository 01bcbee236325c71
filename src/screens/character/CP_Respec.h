// The respec panel of the Skill page: resets the selected skill (50 crystals) or every skill (250) to level 1
// through "CharacterSkillLvReset". A first tap chooses a button, a second opens the confirmation; the panel
// shows and checks the free crystals, while the payment takes paid crystals first.
#pragma once

#include <vector>

#include "core/constants/RewardItem.h"
#include "platform/async/Task.h"
#include "screens/character/CP_SkillPage.h"
#include "views/widgets/QvButton.h"

class CP_Respec : public engine::Component {
 public:
  using Stage = CP_SkillCellUpgrade::SkillLvCellStage;

  // A reset button's look at one stage. The font fields are not applied: the font follows the label's terms.
  struct BtnAndImage {
    Stage btnStage = Stage::gray;
    std::string sprite;
    engine::Color imageColor = engine::Color::White();
    std::string fontAsset, fontMaterial;
    engine::Color textColor = engine::Color::White();
    DESCRIBE_STRUCT(BtnAndImage, btnStage, sprite, imageColor, fontAsset, fontMaterial, textColor)
  };

  engine::Ref<engine::ui::Label> ownText, costText;
  engine::Ref<QvButton> allBtn, curBtn;
  engine::Ref<engine::ui::Label> allBtnText, curBtnText;
  std::vector<BtnAndImage> btnAndImages;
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

  DESCRIBE(CP_Respec, engine::Component, ownText, costText, allBtn, allBtnText, curBtn, curBtnText, btnAndImages)

 private:
  engine::Task<void> Reset(bool isCur, std::vector<QvRequirementItemData> requiredEnchantments);
  engine::Task<void> OpenResetCost(bool isCur);
  void UpdateButton(engine::ui::Button* button, engine::ui::Label* label, Stage stage, const char* term);
};
