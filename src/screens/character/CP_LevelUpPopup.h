// Two skill level-up panels that no current flow opens: the in-page requirement panel of the portfolio (the
// items a raise takes, with cancel and level-up buttons) and the popup that sets a skill's present description
// beside the next one's before a confirmation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/constants/RewardItem.h"
#include "platform/scene/Component.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class RequireItemUI;

// The portfolio's in-page requirement panel: one item cell per requirement, reused from its pool.
class CP_LevelUpPopup : public engine::Component {
 public:
  using LevelUpAPI = std::function<void(const std::vector<QvRequirementItemData>&)>;

  std::string requireItemObj = "screens/items/RequireItem";
  engine::Ref<engine::Node> parentTrans;
  std::vector<engine::Ref<RequireItemUI>> reqItemObjPool;
  engine::Ref<engine::ui::Button> cancelButton, LevelupButton;

  void LevelUpPopUpSetup();
  void EnablePopUp(std::vector<QvRequirementItemData> skillReqs, LevelUpAPI levelUpAPI);
  void OnCancelBtnClick();

  DESCRIBE(CP_LevelUpPopup, engine::Component, requireItemObj, parentTrans, cancelButton, LevelupButton)

 private:
  RequireItemUI* TakeCell();
};

// The present description of a skill beside the next one; confirm runs the caller's action, both buttons close.
class SkillUpgradeConfirm_PopupView_V2 : public View {
 public:
  struct SkillUpgradeConfirm_PopupView_V2_Data {
    std::string sOriDesc, sNewDesc;
    std::function<void()> onConfirm;
  };

  engine::Ref<engine::ui::Label> txtOriDesc, txtNewDesc;
  engine::Ref<engine::ui::Button> btnConfirm, btnCancel;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void InitPopup(const ViewData& obj);

  DESCRIBE(SkillUpgradeConfirm_PopupView_V2, View, txtOriDesc, txtNewDesc, btnConfirm, btnCancel)
  VIEW_INFO(SkillUpgradeConfirm_PopupView_V2, ViewIdentifier::SkillUpgradeConfirm_PopupView_V2,
            "SkillUpgradeConfirm_PopupView_V2")
};
