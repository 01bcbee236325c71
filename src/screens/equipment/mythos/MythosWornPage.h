// The mythos screen's worn-mythos page: the worn mythos's card and its Details, Level up (or level-limit
// breakthrough) and Resonate tabs.
#pragma once

#include "platform/async/Task.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/equipment/mythos/MythosLook.h"

class MD_BreakthroughCostPanel;

// ---- The Details tab ------------------------------------------------------------------------------------------------

class MD_EquippedDetailsPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> m_MythosNameText;
  // One star per level-limit step.
  std::vector<engine::Ref<engine::ui::Graphic>> m_MythosLevelBreakThroughStars;
  engine::Color m_StarActiveColor{1, 1, 1, 1}, m_StarInactiveColor{1, 1, 1, 1};
  engine::Ref<engine::ui::Label> m_LvText;
  engine::Ref<engine::ui::Image> m_ExpBar;
  engine::Ref<CharStatesUI> m_MythosStates;
  engine::Ref<engine::ui::Label> m_ResonateText, m_ResonateSymbolText, m_MythosSkillDesc, m_MythosDesc;
  engine::Ref<engine::Node> m_NoEquipMythosParent, m_MythosDescParent;
  engine::Ref<engine::ui::Button> m_ChangeButton;
  MythosHolder m_EquipMythos;
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosConfigStaticData> m_StaticMythosConfig;

  void Init(MythosHolder mythos, std::function<void()> onClickChange);
  void RenewPage(MythosHolder mythos);
  void EmptyMythosHandle();

  DESCRIBE(MD_EquippedDetailsPanel, engine::Component, m_MythosNameText, m_MythosLevelBreakThroughStars,
           m_StarActiveColor, m_StarInactiveColor, m_LvText, m_ExpBar, m_MythosStates, m_ResonateText,
           m_ResonateSymbolText, m_MythosSkillDesc, m_MythosDesc, m_NoEquipMythosParent, m_MythosDescParent,
           m_ChangeButton)
};

// ---- The Level up tab ---------------------------------------------------------------------------------------------

class MD_EquippedLevelUpDetailsPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> m_LvText, m_ResonateSymbolText, m_ResonateText, m_MythosDesc, m_MythosSkillDesc;
  engine::Ref<engine::ui::Image> m_ExpBar;
  // The level-limit stars, listed in the template.
  std::vector<engine::Ref<engine::ui::Graphic>> m_AllStars;
  engine::Color m_ActiveStarColor{1, 1, 1, 1}, m_DeactiveStarColor{1, 1, 1, 1};
  engine::Ref<CharStatesUI> m_CharStatesUI;
  engine::Ref<engine::ui::Button> m_LevelUpButton;
  MythosHolder m_TargetMythos;
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosStaticData> m_MythosStaticData;
  engine::Ref<MythosDetailView_V3> m_MythosDetailsView;

  void Init(MythosHolder targetMythos, MythosDetailView_V3* view);
  void RenewPage(MythosHolder targetMythos);
  void SetPageNoMythos();
  void OnClickUpgrade();

  DESCRIBE(MD_EquippedLevelUpDetailsPanel, engine::Component, m_LvText, m_ResonateSymbolText, m_ResonateText,
           m_MythosDesc, m_MythosSkillDesc, m_ExpBar, m_AllStars, m_ActiveStarColor, m_DeactiveStarColor,
           m_CharStatesUI, m_LevelUpButton)
};

// ---- The level-limit breakthrough
// ------------------------------------------------------------------------------------

class MythosLvBreakCostCell : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  engine::Ref<engine::ui::Image> m_ItemImage, m_RarityGlowImage, m_LineImage;
  engine::Ref<engine::ui::Label> m_AmountText;
  engine::Color m_EnoughColor = engine::Color::Hex(0xFFFFFF, 1), m_NotEnoughColor = engine::Color::Hex(0xFF4D4D, 1);
  const RaritySharedAssets* m_RaritySharedAssets = &RaritySharedAssets::Shared();
  // Set in the template; not used by the cell's code.
  engine::Ref<engine::ui::Button> m_FullCellBtn;
  engine::Ref<engine::ui::Image> m_BgMeasurementMark, m_BgBoxes;

  void Init(const std::string& itemId, PC::ItemType itemType, int32_t ownCount, int32_t costCount);
  void Init(const std::string& itemId, PC::ItemType itemType, int32_t costCount);
  // The rarity look at once, then the item's icon from the asset manager once it has loaded.
  engine::Task<void> SetBaseUI(std::string itemId, PC::ItemType itemType);

  DESCRIBE(MythosLvBreakCostCell, engine::Component, m_ItemImage, m_RarityGlowImage, m_LineImage, m_AmountText,
           m_EnoughColor, m_NotEnoughColor, m_FullCellBtn, m_BgMeasurementMark, m_BgBoxes)
};

// Spawns one cost cell per line of value 1 or more (currency and item lines) under the template's parent, after
// removing the cells of the last showing; each shows the amount held over the cost.
void SpawnCostCells(engine::Node* costTemplate,
                    const std::vector<Ulmar::Korvex::StaticData::MythosStaticData::RequiredEnchantment>& lines);

class MD_EquippedLevelBreakThroughPanel : public engine::Component {
 public:
  using Stars = std::vector<engine::Ref<engine::ui::Graphic>>;
  // The current state: its stars (listed in the template) and level over cap.
  Stars m_CurMythosLevelBreakThroughStars;
  engine::Ref<engine::ui::Label> m_CurLvText;
  // The next state's half: its stars and level over the next cap.
  engine::Ref<engine::Node> m_NewDetails;
  Stars m_NewMythosLevelBreakThroughStars;
  engine::Ref<engine::ui::Label> m_NewLvText;
  engine::Color m_StarActiveColor{1, 1, 1, 1}, m_StarInactiveColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<CharStatesUI> m_MythosStates;
  engine::Ref<engine::ui::Label> m_ResonateText, m_ResonateSymbolText, m_MythosSkillDesc, m_MythosDesc;
  // An inactive cost cell, the first child of the cells' parent.
  engine::Ref<engine::Node> m_CostCellTemplate;
  engine::Ref<engine::ui::Button> m_LvBreakThroughBtn;
  MythosHolder m_EquipMythos;
  engine::Ref<MythosDetailView_V3> m_MythosDetailView;
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosConfigStaticData> m_StaticMythosConfig;
  std::vector<Ulmar::Korvex::StaticData::MythosStaticData::RequiredEnchantment> m_CostList;

  void Init(MythosHolder characterMythos, MythosDetailView_V3* view);
  void RenewPage(MythosHolder characterMythos);
  void SetMythosUI();
  void SetEmptyMythosUI();
  void OnClickLevelBreakThrough();

  DESCRIBE(MD_EquippedLevelBreakThroughPanel, engine::Component, m_CurMythosLevelBreakThroughStars, m_CurLvText,
           m_NewDetails, m_NewMythosLevelBreakThroughStars, m_NewLvText, m_StarActiveColor, m_StarInactiveColor,
           m_MythosStates, m_ResonateText, m_ResonateSymbolText, m_MythosSkillDesc, m_MythosDesc, m_CostCellTemplate,
           m_LvBreakThroughBtn)
};

// ---- The Resonate tab -----------------------------------------------------------------------------------------------

class MD_EquippedResonateDetailPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> m_ResonateBtn;
  engine::Ref<MythosDetailView_V3> m_MythosDetailView;
  engine::Ref<engine::ui::Label> m_CurSkillDescText, m_CurResonateSymbolText, m_CurResonateText, m_NewSkillDescText,
      m_NewResonateSymbolText, m_NewResonateText;
  engine::Ref<engine::Node> m_NextResonateParent, m_txtMythosDesc;
  MythosHolder m_TargetMythos;

  void Init(MythosHolder targetMythos);
  void OnClickResonate();

  DESCRIBE(MD_EquippedResonateDetailPanel, engine::Component, m_ResonateBtn, m_MythosDetailView, m_CurSkillDescText,
           m_CurResonateSymbolText, m_CurResonateText, m_NewSkillDescText, m_NewResonateSymbolText, m_NewResonateText,
           m_NextResonateParent, m_txtMythosDesc)
};

// ---- The worn-mythos page
// ---------------------------------------------------------------------------------------------

class MD_UnitEquipedMythosPanel : public engine::Component {
 public:
  enum class UnitEquipedMythosPanelEnum : int32_t { Detail = 0, LevelUp = 10, LevelBreakThrough = 20, Resonate = 30 };

  engine::Ref<MythosDetailView_V3> mythosDetailView;
  MythosHolder curEquipMythos;
  engine::Ref<engine::Node> selectedImg, m_LeftTabsParent;
  engine::SequenceHandle m_RightPanelShowDoTween;
  engine::Ref<MD_MythosCard> mythosCard;
  engine::Ref<engine::Node> m_MythosCardShineRectTrans;
  engine::Ref<engine::ui::Image> m_MythosCardShine;
  engine::Curve m_CardShineMoveCurve = engine::Curve::Linear(0, 0, 1, 1);
  engine::Curve m_CardShineAlphaCurve = engine::Curve::Polyline({{0, 0}, {0.5f, 0.8f}, {1, 0}});
  engine::Ref<MD_EquippedDetailsPanel> m_EquippedMythosDetailPanel;
  engine::Ref<ButtonEx> m_DetailsBtn;
  engine::Ref<MD_BreakthroughCostPanel> m_BreakthroughCostPanel;  // referenced, not used by this page
  engine::Ref<MD_EquippedLevelUpDetailsPanel> m_EquippedLevelUpDetailsPanel;
  engine::Ref<MD_EquippedLevelBreakThroughPanel> m_EquippedLevelBreakThroughPanel;
  engine::Ref<ButtonEx> m_LevelUpBtn;
  engine::Ref<MD_EquippedResonateDetailPanel> m_EquippedResonateDetailPanel;
  engine::Ref<ButtonEx> m_ResonateBtn;
  // The fade groups of the card and of the tab column, taken from those objects when the card is hidden.
  engine::Ref<engine::ui::CanvasGroup> m_MythosCardCanvasGroup, m_LeftTabCanvasGroup;

  engine::Task<void> Init(MythosHolder mythos);
  engine::Task<void> RenewPage(MythosHolder mythos);
  void HideEquipDetail();
  void InitGachaMythosDetail();
  void ActivePanel(UnitEquipedMythosPanelEnum activePage);
  void OnTabButtonClick(ButtonEx* btn);
  // A right panel's fade: its group (on the panel's object) takes input exactly when shown.
  void PanelCanvasGroupHandler(engine::ui::CanvasGroup* canvasGroup, bool shouldActive);
  void ShowRightPanel(engine::Node* toBeActivePanel, engine::ui::CanvasGroup* toBeActiveCanvasGroup);
  void HideRightPanel(engine::Node* toBeDeactivePanel, engine::ui::CanvasGroup* toBeDeactiveCanvasGroup);
  void OnClickDetailsBtn();
  void OnClickLevelUpBtn();
  void OnClickResonateBtn();
  void OnChangeBtnClick();

  DESCRIBE(MD_UnitEquipedMythosPanel, engine::Component, mythosDetailView, selectedImg, m_LeftTabsParent, mythosCard,
           m_MythosCardShineRectTrans, m_MythosCardShine, m_CardShineMoveCurve, m_CardShineAlphaCurve,
           m_EquippedMythosDetailPanel, m_DetailsBtn, m_BreakthroughCostPanel, m_EquippedLevelUpDetailsPanel,
           m_EquippedLevelBreakThroughPanel, m_LevelUpBtn, m_EquippedResonateDetailPanel, m_ResonateBtn)

 protected:
  void Awake() override;

 private:
  void WireTabs();
  bool HasMythos() const { return curEquipMythos && curEquipMythos->mythosData; }
};
