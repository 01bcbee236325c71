// The mythos screen's resonance page: the copies that a resonance of the worn mythos may consume.
#pragma once

#include "screens/equipment/mythos/ChangeMythosScrollView.h"
#include "screens/equipment/mythos/MythosLook.h"

class MD_BreakThroughResonatePanel : public engine::Component {
 public:
  // The current-and-next block.
  engine::Ref<engine::Node> equippedPanel;
  engine::Ref<engine::ui::Label> curResonateSymbolText, curResonateText, curSkillDescText, newResonateSymbolText,
      newResonateText, newSkillDescText;
  // The chosen copy's block.
  engine::Ref<engine::Node> selectedPanel, selectedStars;
  engine::Ref<engine::ui::Label> selectedName, selectedLevel, selectedResonateSymbolText, selectedResonateText,
      selectedSkillDescText, selectedDescText;
  engine::Color m_StarActiveColor{1, 1, 1, 1}, m_StarDeactiveColor{1, 1, 1, 1};
  engine::Ref<engine::ui::Image> m_RarityGlow, m_RarityLine;
  engine::Ref<CharStatesUI> m_StatsInfo;
  engine::Ref<engine::ui::Button> m_ResonateBtn;
  engine::Ref<engine::ui::CanvasGroup> m_LeftMythosInventoryCanvasGroup;
  engine::Ref<ChangeMythosScrollView> m_ChangeMythosScrollView;
  std::vector<ChangeMythosScrollViewItemData> mythosItemDatas;
  MythosHolder m_EquipMythos, m_SelectedMythos;
  engine::Ref<MythosDetailView_V3> m_MythosDetailView_V3;
  engine::SequenceHandle m_RightPanelShowDoTween;
  // Where the list is held and where the right-hand blocks come to rest: anchored x, as the template lays them out.
  float listRestX = -257.5f, rightRestX = -35;

  engine::Task<void> Init(MythosHolder targetMythos, MythosDetailView_V3* view);
  void OnClickCell(int index, ChangeMythosScrollViewCell* cell);
  void InitSelectedMythosPanel(const MythosHolder& mythos);
  engine::Task<void> OnClickResonateBtn();
  engine::Task<void> ResonanceStep();

  DESCRIBE(MD_BreakThroughResonatePanel, engine::Component, equippedPanel, curResonateSymbolText, curResonateText,
           curSkillDescText, newResonateSymbolText, newResonateText, newSkillDescText, selectedPanel, selectedStars,
           selectedName, selectedLevel, selectedResonateSymbolText, selectedResonateText, selectedSkillDescText,
           selectedDescText, m_StarActiveColor, m_StarDeactiveColor, m_RarityGlow, m_RarityLine, m_StatsInfo,
           m_ResonateBtn, m_LeftMythosInventoryCanvasGroup, m_ChangeMythosScrollView, listRestX, rightRestX)

 private:
  uint64_t listBuilds_ = 0;  // the list being ordered: a later entry outdates an earlier one
};
