// The mythos screen's resonance page: the copies that a resonance of the worn mythos may consume.
#pragma once

#include "screens/equipment/mythos/ChangeMythosScrollView.h"
#include "screens/equipment/mythos/MythosLook.h"

// The page's current-and-next block: the worn mythos's resonance now and after one more.
struct MD_BreakThroughEquippedDetailPanel {
  engine::Ref<engine::Node> m_Panel;  // carries the block's canvas group
  engine::Ref<engine::ui::Label> m_CurResonateSymbolText, m_CurResonateText, m_CurSkillDescText,
      m_NewResonateSymbolText, m_NewResonateText, m_NewSkillDescText;
  DESCRIBE_STRUCT(MD_BreakThroughEquippedDetailPanel, m_Panel, m_CurResonateSymbolText, m_CurResonateText,
                  m_CurSkillDescText, m_NewResonateSymbolText, m_NewResonateText, m_NewSkillDescText)
};

// The page's chosen-copy block: the copy a resonance would consume, with the button that does it.
struct MD_BreakThroughSelectedDetailPanel {
  engine::Ref<engine::Node> m_Panel;  // carries the block's canvas group
  engine::Ref<engine::ui::Image> m_MythosImage;
  engine::Ref<engine::ui::Label> m_MythosName, m_MythosLevel;
  std::vector<engine::Ref<engine::ui::Graphic>> m_MythosBreakThroughStars;
  engine::Color m_StarActiveColor{1, 1, 1, 1}, m_StarDeactiveColor{1, 1, 1, 1};
  engine::Ref<engine::ui::Image> m_RarityGlow, m_RarityLine;
  engine::Ref<CharStatesUI> m_StatsInfo;
  engine::Ref<engine::ui::Label> m_ResonateSymbolText, m_ResonateText, m_SkillDescText, m_DescText;
  engine::Ref<engine::ui::Button> m_ResonateBtn;
  DESCRIBE_STRUCT(MD_BreakThroughSelectedDetailPanel, m_Panel, m_MythosImage, m_MythosName, m_MythosLevel,
                  m_MythosBreakThroughStars, m_StarActiveColor, m_StarDeactiveColor, m_RarityGlow, m_RarityLine,
                  m_StatsInfo, m_ResonateSymbolText, m_ResonateText, m_SkillDescText, m_DescText, m_ResonateBtn)
};

class MD_BreakThroughResonatePanel : public engine::Component {
 public:
  MD_BreakThroughEquippedDetailPanel m_EquippedDetailsPanel;
  MD_BreakThroughSelectedDetailPanel m_BreakThroughSelectedDetailPanel;
  const RaritySharedAssets* raritySharedAssets = &RaritySharedAssets::Shared();
  engine::Ref<engine::ui::CanvasGroup> m_LeftMythosInventoryCanvasGroup;
  engine::Ref<ChangeMythosScrollView> m_ChangeMythosScrollView;
  std::vector<ChangeMythosScrollViewItemData> mythosItemDatas = ChangeMythosScrollView::ItemListWithRoom(128);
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
  // The frame sprite and divider colour of a rarity; an absent image is skipped.
  void SetRarityColor(Ulmar::Korvex::PlayfabConstants::Rarity rarity, engine::ui::Image* rarityGlowImage,
                      engine::ui::Image* lineImage);
  void ShowRightPanel(engine::Node* toBeActivePanel, engine::ui::CanvasGroup* toBeActiveCanvasGroup);
  void HideRightPanel(engine::Node* toBeDeactivePanel, engine::ui::CanvasGroup* toBeDeactiveCanvasGroup);

  DESCRIBE(MD_BreakThroughResonatePanel, engine::Component, m_EquippedDetailsPanel, m_BreakThroughSelectedDetailPanel,
           m_LeftMythosInventoryCanvasGroup, m_ChangeMythosScrollView, listRestX, rightRestX)
};
