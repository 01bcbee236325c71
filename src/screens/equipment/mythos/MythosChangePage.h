// The mythos screen's change page: the player's mythos to equip, swap or remove, beside the worn one.
#pragma once

#include "screens/equipment/mythos/ChangeMythosScrollView.h"
#include "screens/equipment/mythos/MythosLook.h"

class MD_ChangeEquipPanel;

class MD_OwnedMythos : public MD_SubPage {
 public:
  engine::Ref<MD_ChangeEquipPanel> changeEquipPanel;
  engine::Ref<ChangeMythosScrollView> m_ChangeMythosScrollView;
  std::vector<ChangeMythosScrollViewItemData> mythosItemDatas = ChangeMythosScrollView::ItemListWithRoom(128);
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
  // The right-hand widgets: the worn and the chosen mythos side by side, the chosen one's stats, resonance, skill
  // and story, and the three buttons.
  struct ChangeMythosDetailContent {
    // One mythos's name, level over its cap and level-limit stars, or a line saying there is none.
    struct ChangeMythosBaseInfo {
      engine::Ref<engine::ui::Label> mythosNameText;
      engine::Ref<engine::Node> noEquipText, starParent;
      std::vector<engine::Ref<engine::ui::Graphic>> mythosBreakThroughStars;
      engine::Ref<engine::ui::Label> lvText;
      DESCRIBE_STRUCT(ChangeMythosBaseInfo, mythosNameText, noEquipText, starParent, mythosBreakThroughStars, lvText)
    };

    MythosHolder equipMythos, selectMythos;
    ChangeMythosBaseInfo equipMythosInfo, selectMythosInfo;
    engine::Ref<CharStatesUI> mythosStates;
    engine::Ref<engine::ui::Label> m_ResonateText, m_ResonateSymbolText, mythosDesc, mythosSkillDesc;
    engine::Ref<engine::Node> noSelectedMythosParent, mythosDescParent;
    engine::Ref<engine::ui::Button> equipButton;
    engine::Ref<QvButton> removeButton;
    engine::Ref<engine::ui::Button> upgradeButton;
    DESCRIBE_STRUCT(ChangeMythosDetailContent, equipMythosInfo, selectMythosInfo, mythosStates, m_ResonateText,
                    m_ResonateSymbolText, mythosDesc, mythosSkillDesc, noSelectedMythosParent, mythosDescParent,
                    equipButton, removeButton, upgradeButton)
  };
  using ChangeMythosBaseInfo = ChangeMythosDetailContent::ChangeMythosBaseInfo;

  engine::Ref<MythosDetailView_V3> mythosDetailView;
  engine::Color starActiveColor{1, 1, 1, 1}, starInactiveColor{1, 1, 1, 1};
  ChangeMythosDetailContent changeMythosDetailContent;
  std::shared_ptr<Data::CharacterData> curCharacter;
  MythosHolder selectMythos;
  engine::Ref<MD_OwnedMythos> ownMythos;
  engine::Ref<engine::ui::CanvasGroup> m_RightPanelCanvasGroup, m_LeftMythosInventoryCanvasGroup;
  // Where the entrance leaves the list and the right-hand area: anchored x, as the page's template lays them out.
  float listRestX = -257.5f, rightRestX = -35;

  void Init(std::shared_ptr<Data::CharacterData> character, MythosDetailView_V3* view);
  void RenewPage(std::shared_ptr<Data::CharacterData> character);
  void InitChangeDetails(MythosHolder equipMythos);
  void SetChangeMythosBaseInfo(const ChangeMythosBaseInfo& targetInfo, const MythosHolder& targetMythos);
  void UpdateSelectedMythosInChangePanel(MythosHolder selectedMythos);
  engine::Task<void> OnClickEquip();
  void OnClickRemove();
  void OnClickUpgrade();
  engine::Task<void> EquipStep();
  engine::Task<void> RemoveStep();

  DESCRIBE(MD_ChangeEquipPanel, engine::Component, mythosDetailView, starActiveColor, starInactiveColor,
           changeMythosDetailContent, ownMythos, m_RightPanelCanvasGroup, m_LeftMythosInventoryCanvasGroup, listRestX,
           rightRestX)

 private:
  bool IsWorn(const MythosHolder& mythos) const;
};
