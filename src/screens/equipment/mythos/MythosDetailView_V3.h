// The mythos screen of one character (view 2109): the worn mythos with its Details, Level up (or level-limit
// breakthrough) and Resonate tabs, the change page that equips, swaps and removes a mythos, and the resonance
// page that consumes a copy. Opened read-only with a banner's mythos it previews the mythos at chosen levels.
// Every change of the player state made here renews all three pages and returns to the worn mythos.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/character/CharacterMythos.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/MythosStaticData.h"
#include "platform/render/Color.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Tween.h"
#include "screens/equipment/mythos/ChangeMythosScrollView.h"
#include "views/framework/View.h"
#include "views/popups/GeneralPopups.h"

namespace Data {
class CharacterData;
}
class ButtonEx;
class CharStatesUI;
class MD_MythosCard;
class MythosDetailView_V3;
class QvButton;
namespace engine::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui

using MythosPtr = std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Mythos>;
using MythosHolder = std::shared_ptr<CharacterMythos>;

// The shared look of the mythos pages: the level over the cap, star rows and the resonance numeral.
namespace MythosLook {
// "Lv. 35/40" with the cap smaller in the given colour.
std::string LevelLabel(int level, int cap, float fontSize, const std::string& capColour = "#C0C0C0");
std::string Numeral(int value);
std::string ResonanceText(int value);
// Stars lit from the first: `lit` of them in the active colour.
void PaintStars(const std::vector<engine::Ref<engine::ui::Graphic>>& stars, int lit, engine::Color active,
                engine::Color inactive);
// The graphics under a holder, in order.
std::vector<engine::Ref<engine::ui::Graphic>> StarsUnder(engine::Node* holder);
int LevelCap(const Ulmar::Korvex::PlayfabPlayer::Mythos& mythos);
int CapRows();
// Fades a panel in while it slides from 200 right of its resting x to it (165 to -35 by default), replacing a
// running show; or fades it out in place.
void ShowRightPanel(engine::Node* panel, engine::ui::CanvasGroup* group, engine::SequenceHandle& running,
                    float restX = -35);
void HideRightPanel(engine::ui::CanvasGroup* group);
// Asks before a copy that `wearer` wears moves or is consumed, naming the wearer; `onConfirm` runs on Confirm.
void AskBeforeTakingFrom(const std::string& wearer, std::function<void()> onConfirm);
}  // namespace MythosLook

// Base of the screen's sub pages.
class MD_SubPage : public engine::Component {
 public:
  virtual void Dismiss();
  DESCRIBE(MD_SubPage, engine::Component)
};

// ---- The Details tab ------------------------------------------------------------------------------------------------

class MD_EquippedDetailsPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> m_MythosNameText, m_LvText, m_ResonateText, m_ResonateSymbolText, m_MythosSkillDesc,
      m_MythosDesc;
  engine::Ref<engine::Node> m_StarHolder;
  engine::Color m_StarActiveColor{1, 1, 1, 1}, m_StarInactiveColor{1, 1, 1, 1};
  engine::Ref<engine::ui::Image> m_ExpBar;
  engine::Ref<CharStatesUI> m_MythosStates;
  engine::Ref<engine::Node> m_NoEquipMythosParent, m_MythosDescParent;
  engine::Ref<engine::ui::Button> m_ChangeButton;
  MythosHolder m_EquipMythos;

  void Init(MythosHolder mythos, std::function<void()> onClickChange);
  void RenewPage(MythosHolder mythos);
  void EmptyMythosHandle();

  DESCRIBE(MD_EquippedDetailsPanel, engine::Component, m_MythosNameText, m_LvText, m_ResonateText, m_ResonateSymbolText,
           m_MythosSkillDesc, m_MythosDesc, m_StarHolder, m_StarActiveColor, m_StarInactiveColor, m_ExpBar,
           m_MythosStates, m_NoEquipMythosParent, m_MythosDescParent, m_ChangeButton)
};

// ---- The Level up tab ---------------------------------------------------------------------------------------------

class MD_EquippedLevelUpDetailsPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> m_LvText, m_ResonateSymbolText, m_ResonateText, m_MythosDesc, m_MythosSkillDesc;
  engine::Ref<engine::ui::Image> m_ExpBar;
  engine::Ref<engine::Node> m_StarHolder;
  engine::Color m_ActiveStarColor{1, 1, 1, 1}, m_DeactiveStarColor{1, 1, 1, 1};
  engine::Ref<CharStatesUI> m_CharStatesUI;
  engine::Ref<engine::ui::Button> m_LevelUpButton;
  MythosHolder m_TargetMythos;
  engine::Ref<MythosDetailView_V3> m_MythosDetailsView;

  void Init(MythosHolder targetMythos, MythosDetailView_V3* view);
  void RenewPage(MythosHolder targetMythos);
  void SetPageNoMythos();
  void OnClickUpgrade();

  DESCRIBE(MD_EquippedLevelUpDetailsPanel, engine::Component, m_LvText, m_ResonateSymbolText, m_ResonateText,
           m_MythosDesc, m_MythosSkillDesc, m_ExpBar, m_StarHolder, m_ActiveStarColor, m_DeactiveStarColor,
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

  void Init(const std::string& itemId, PC::ItemType itemType, int32_t ownCount, int32_t costCount);
  void Init(const std::string& itemId, PC::ItemType itemType, int32_t costCount);
  void SetBaseUI(const std::string& itemId, PC::ItemType itemType);

  DESCRIBE(MythosLvBreakCostCell, engine::Component, m_ItemImage, m_RarityGlowImage, m_LineImage, m_AmountText,
           m_EnoughColor, m_NotEnoughColor)
};

// Spawns one cost cell per line of value 1 or more (currency and item lines) under the template's parent,
// with the held amount when enough and 0 when short.
void SpawnCostCells(engine::Node* costTemplate,
                    const std::vector<Ulmar::Korvex::StaticData::MythosStaticData::RequiredEnchantment>& lines);

class MD_EquippedLevelBreakThroughPanel : public engine::Component {
 public:
  engine::Ref<engine::Node> m_CurMythosLevelBreakThroughStars, m_NewMythosLevelBreakThroughStars, m_NewDetails;
  engine::Ref<engine::ui::Label> m_CurLvText, m_NewLvText, m_ResonateText, m_ResonateSymbolText, m_MythosSkillDesc,
      m_MythosDesc;
  engine::Color m_StarActiveColor{1, 1, 1, 1}, m_StarInactiveColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<CharStatesUI> m_MythosStates;
  engine::Ref<engine::Node> m_CostCellTemplate;
  engine::Ref<engine::ui::Button> m_LvBreakThroughBtn;
  MythosHolder m_EquipMythos;
  engine::Ref<MythosDetailView_V3> m_MythosDetailView;
  std::vector<Ulmar::Korvex::StaticData::MythosStaticData::RequiredEnchantment> m_CostList;

  void Init(MythosHolder characterMythos, MythosDetailView_V3* view);
  void RenewPage(MythosHolder characterMythos);
  void SetMythosUI();
  void SetEmptyMythosUI();
  void OnClickLevelBreakThrough();

  DESCRIBE(MD_EquippedLevelBreakThroughPanel, engine::Component, m_CurMythosLevelBreakThroughStars,
           m_NewMythosLevelBreakThroughStars, m_NewDetails, m_CurLvText, m_NewLvText, m_ResonateText,
           m_ResonateSymbolText, m_MythosSkillDesc, m_MythosDesc, m_StarActiveColor, m_StarInactiveColor,
           m_MythosStates, m_CostCellTemplate, m_LvBreakThroughBtn)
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
  engine::Ref<ButtonEx> m_DetailsBtn, m_LevelUpBtn, m_ResonateBtn;
  engine::Ref<MD_EquippedLevelUpDetailsPanel> m_EquippedLevelUpDetailsPanel;
  engine::Ref<MD_EquippedLevelBreakThroughPanel> m_EquippedLevelBreakThroughPanel;
  engine::Ref<MD_EquippedResonateDetailPanel> m_EquippedResonateDetailPanel;
  engine::Ref<engine::ui::CanvasGroup> m_MythosCardCanvasGroup, m_LeftTabCanvasGroup;
  UnitEquipedMythosPanelEnum shownPanel = UnitEquipedMythosPanelEnum::Detail;

  engine::Task<void> Init(MythosHolder mythos);
  engine::Task<void> RenewPage(MythosHolder mythos);
  void HideEquipDetail();
  void InitGachaMythosDetail();
  void ActivePanel(UnitEquipedMythosPanelEnum activePage);
  void OnTabButtonClick(ButtonEx* btn);
  void PanelCanvasGroupHandler(engine::Component* panel, bool shouldActive);
  void OnClickDetailsBtn();
  void OnClickLevelUpBtn();
  void OnClickResonateBtn();
  void OnChangeBtnClick();

  DESCRIBE(MD_UnitEquipedMythosPanel, engine::Component, mythosDetailView, selectedImg, m_LeftTabsParent, mythosCard,
           m_MythosCardShineRectTrans, m_MythosCardShine, m_EquippedMythosDetailPanel, m_DetailsBtn, m_LevelUpBtn,
           m_ResonateBtn, m_EquippedLevelUpDetailsPanel, m_EquippedLevelBreakThroughPanel,
           m_EquippedResonateDetailPanel)

 protected:
  void Awake() override;

 private:
  void WireTabs();
  bool HasMythos() const { return curEquipMythos && curEquipMythos->mythosData; }
};

// ---- The change page ----------------------------------------------------------------------------------------------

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

// ---- The resonance page ---------------------------------------------------------------------------------------------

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

// ---- The screen
// --------------------------------------------------------------------------------------------------------

class MythosDetailView_V3 : public View {
 public:
  enum class MythosDetailType : int32_t { Equip = 0, Change = 10, BreakThrough = 20, Lv = 30 };

  // The read-only preview a banner opens.
  struct GachaMythosDetailPanelData {
    std::string mythosId;
    int32_t lv = 0;
    int32_t breakThroughCount = 0;
    int32_t lvBreakThrough = 0;
    std::function<void()> onClickBack;
  };

  std::shared_ptr<Data::CharacterData> m_CurCharacter;
  MythosHolder m_CurEquipMythos;
  engine::Ref<MD_UnitEquipedMythosPanel> m_UnitEquipedMythosPanel;
  engine::Ref<MD_ChangeEquipPanel> changeEquipPanel;
  engine::Ref<MD_BreakThroughResonatePanel> m_BreakThroughResonatePanel;
  std::vector<engine::Ref<MD_SubPage>> subPageObj;
  std::function<void()> m_OnClickBack;
  bool isGacha = false;
  MythosDetailType shownPage = MythosDetailType::Equip;

  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override;
  void UnitMythosPageSwitch(MythosDetailType pageType);
  void RenewAllPageData(std::shared_ptr<Data::CharacterData> unitData);
  void BackToCharacterPhysicPage();
  void BackDetailPanel();

  DESCRIBE(MythosDetailView_V3, View, m_UnitEquipedMythosPanel, changeEquipPanel, m_BreakThroughResonatePanel)
  VIEW_INFO(MythosDetailView_V3, ViewIdentifier::MythosDetail_View_V3, "equipment/MythosDetail_View_V3")

 private:
  engine::Task<void> SwitchTo(MythosDetailType pageType);
};
