// Two older panels of the mythos screen: the compare sub page, which sets a chosen mythos beside the worn one
// with the stat changes and equips it, and the level-limit cost panel, which lists what the next raise of a
// mythos costs with its resonance stars.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"

class InventoryScrollViewCell;
namespace engine::ui {
class BlurredBackdrop;
}

class MD_CompareDetailPanel : public MD_SubPage {
 public:
  using StatsDict = std::map<CharacterStatesType, float>;

  engine::Ref<MythosDetailView_V3> mythosDetailView;
  // Side A: the worn mythos.
  engine::Ref<engine::ui::Label> mythosNameText_A, lvText_A;
  std::vector<engine::Ref<engine::ui::Graphic>> mythosBreakThrough_A;
  MythosHolder curMythos;
  // Side B: the one chosen to compare.
  engine::Ref<engine::ui::Label> mythosNameText_B, lvText_B;
  std::vector<engine::Ref<engine::ui::Graphic>> mythosBreakThrough_B;
  MythosHolder changeMythos;
  engine::Ref<CharStatesUI> mythosStates;
  engine::Ref<engine::ui::Label> skillDescriptionTMP, mythosDescDescTMP;
  engine::Ref<engine::ui::Button> changeButton;
  StatsDict oriStatsDict, newStatsDict, changeStatsDict;

  void MythosDetailSetUp(MythosHolder worn);
  void OnSelectMythos(const MythosPtr& record);
  void RenewDesc();
  // A held cell of the inventory grid: a mythos the player owns goes to the compare side.
  void OnHoldMythosClick(InventoryScrollViewCell* cell);
  engine::Task<void> ChangeEquipMythos();
  // Dismisses the loading overlay and goes back to the detail panel; nothing calls it.
  void OnEquipAPIFail();
  void Dismiss() override;

  // The six stats a mythos adds, by row.
  static StatsDict BonusesOf(const CharacterMythos& mythos);

  DESCRIBE(MD_CompareDetailPanel, MD_SubPage, mythosDetailView, mythosNameText_A, lvText_A, mythosBreakThrough_A,
           mythosNameText_B, lvText_B, mythosBreakThrough_B, mythosStates, skillDescriptionTMP, mythosDescDescTMP,
           changeButton)

 private:
  static void ZeroAll(StatsDict& dict);
  void ShowSide(const engine::Ref<engine::ui::Label>& name, const engine::Ref<engine::ui::Label>& level,
                const std::vector<engine::Ref<engine::ui::Graphic>>& stars, const CharacterMythos* mythos,
                engine::Color lit, engine::Color unlit);
};

class MD_BreakthroughCostPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::BlurredBackdrop> effectScript;
  engine::Ref<engine::ui::Button> m_CloseBtn;
  engine::Ref<engine::Node> BreakthroughCostPanel, BreakthroughCostEffectPanel, levelingPopUpEffectPanel,
      levelingPopUpPanel;
  bool levelPopUpCalled = false;
  MythosHolder m_TargetMythos;
  // A cost cell (an item icon) cloned once per cost line under its parent.
  engine::Ref<engine::Node> m_ItemCell, m_ItemCellParent;
  engine::Ref<engine::Node> m_StarBorder;
  std::vector<engine::Ref<engine::Node>> m_AllStars;
  engine::Color m_ActiveStarColor{1, 1, 1, 1}, m_DeactiveStarColor{1, 1, 1, 1};

  void Init(MythosHolder targetMythos);
  void OnClickCloseBtn();
  void OnLevelUpButton();
  void CloseLevelPopUpPanel();

  DESCRIBE(MD_BreakthroughCostPanel, engine::Component, effectScript, m_CloseBtn, BreakthroughCostPanel,
           BreakthroughCostEffectPanel, levelingPopUpEffectPanel, levelingPopUpPanel, levelPopUpCalled, m_ItemCell,
           m_ItemCellParent, m_StarBorder, m_AllStars, m_ActiveStarColor, m_DeactiveStarColor)
  OPERATIONS(MD_BreakthroughCostPanel, OnClickCloseBtn, OnLevelUpButton, CloseLevelPopUpPanel)

 private:
  static engine::ui::BlurredBackdrop* SnapshotOf(engine::Node* panel);
};
