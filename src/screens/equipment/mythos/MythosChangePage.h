// The mythos screen's change page: the player's mythos to equip, swap or remove, beside the worn one.
#pragma once

#include "screens/equipment/mythos/ChangeMythosScrollView.h"
#include "screens/equipment/mythos/MythosLook.h"

class MD_ChangeEquipPanel;

class MD_OwnedMythos : public MD_SubPage {
 public:
  engine::Ref<MD_ChangeEquipPanel> changeEquipPanel;
  engine::Ref<ChangeMythosScrollView> m_ChangeMythosScrollView;
  std::vector<ChangeMythosScrollViewItemData> mythosItemDatas;
  MythosHolder equipMythos, selectMythos;

  void ShowOwnedMythos(MythosHolder worn);
  void SetupOwnedMythos(MythosHolder worn);
  void OnClickCell(int index, ChangeMythosScrollViewCell* cell);
  int GetTargetCellWithMythos(const std::string& targetMythosInstanceId) const;
  std::string GetTargetCellMythosInstanceId(int cellIndex) const;

  DESCRIBE(MD_OwnedMythos, MD_SubPage, changeEquipPanel, m_ChangeMythosScrollView)
};

class MD_ChangeEquipPanel : public engine::Component {
 public:
  struct ChangeMythosBaseInfo {
    engine::Ref<engine::ui::Label> mythosNameText, lvText;
    engine::Ref<engine::Node> noEquipText, starParent;
  };

  engine::Ref<MythosDetailView_V3> mythosDetailView;
  engine::Color starActiveColor{1, 1, 1, 1}, starInactiveColor{1, 1, 1, 1};
  // The right-hand widgets.
  MythosHolder equipMythosShown, selectMythosShown;
  ChangeMythosBaseInfo equipMythosInfo, selectMythosInfo;
  engine::Ref<engine::ui::Label> equipName, equipLv, selectName, selectLv;
  engine::Ref<engine::Node> equipNoEquip, equipStars, selectNoEquip, selectStars;
  engine::Ref<CharStatesUI> mythosStates;
  engine::Ref<engine::ui::Label> m_ResonateText, m_ResonateSymbolText, mythosDesc, mythosSkillDesc;
  engine::Ref<engine::Node> noSelectedMythosParent, mythosDescParent;
  engine::Ref<engine::ui::Button> equipButton, upgradeButton;
  engine::Ref<QvButton> removeButton;
  std::shared_ptr<Data::CharacterData> curCharacter;
  MythosHolder selectMythos;
  engine::Ref<MD_OwnedMythos> ownMythos;
  engine::Ref<engine::ui::CanvasGroup> m_RightPanelCanvasGroup, m_LeftMythosInventoryCanvasGroup;

  void Init(std::shared_ptr<Data::CharacterData> character, MythosDetailView_V3* view);
  void RenewPage(std::shared_ptr<Data::CharacterData> character);
  // Where the entrance leaves the list and the right-hand area: anchored x, as the page's template lays them out.
  float listRestX = -257.5f, rightRestX = -35;

  void InitChangeDetails(MythosHolder worn);
  void SetChangeMythosBaseInfo(const ChangeMythosBaseInfo& info, const MythosHolder& mythos);
  void UpdateSelectedMythosInChangePanel(MythosHolder selected);
  engine::Task<void> OnClickEquip();
  void OnClickRemove();
  void OnClickUpgrade();
  engine::Task<void> EquipStep();
  engine::Task<void> RemoveStep();

  DESCRIBE(MD_ChangeEquipPanel, engine::Component, mythosDetailView, starActiveColor, starInactiveColor, equipName,
           equipLv, selectName, selectLv, equipNoEquip, equipStars, selectNoEquip, selectStars, mythosStates,
           m_ResonateText, m_ResonateSymbolText, mythosDesc, mythosSkillDesc, noSelectedMythosParent, mythosDescParent,
           equipButton, upgradeButton, removeButton, ownMythos, listRestX, rightRestX)

 protected:
  void Awake() override;

 private:
  bool IsWorn(const MythosHolder& mythos) const;
};
