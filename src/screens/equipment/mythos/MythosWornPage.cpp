/*
 * Fills the worn-mythos page and its four right-hand panels from one shared MythosHolder, and
 * turns clicks into popups or page switches on the host view. MD_UnitEquipedMythosPanel drives the
 * rest: Awake looks up the fade groups, Init wires the tabs, waits for RenewPage to rebind the
 * record and load the portrait, fills the remaining panels and opens Detail. Later tab clicks go
 * through ActivePanel, which shows one panel and hides the other three by their CanvasGroup. A
 * holder without mythosData counts as nothing worn, and the panels have a blank state for it.
 * Callbacks and coroutines that can outlive a panel hold an engine::Ref and test it before use.
 */
#include "screens/equipment/mythos/MythosWornPage.h"

#include "screens/equipment/mythos/MythosSubPanels.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/character/CharacterPortfolio.h"
#include "screens/equipment/mythos/MD_MythosCard.h"
#include "screens/equipment/mythos/MythosDetailShared.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"
#include "screens/equipment/mythos/MythosLevelingPopup_View.h"
#include "screens/inventory/FilterSortingUtils.h"
#include "screens/team/widgets/StatLines.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"

// The worn-mythos page of the mythos screen and its tabs: details, level up, level-limit breakthrough, resonate.

using namespace MythosPage;

// ---- The Details tab
// --------------------------------------------------------------------------------------------------

void MD_EquippedDetailsPanel::Init(MythosHolder mythos, std::function<void()> onClickChange) {
  m_StaticMythosConfig = GameState::CurrentPool().StaticMythosConfig();
  RenewPage(std::move(mythos));
  if (!m_ChangeButton) return;
  SetClick(*m_ChangeButton, this, [onClickChange] {
    if (onClickChange) onClickChange();
  });
}

void MD_EquippedDetailsPanel::RenewPage(MythosHolder mythos) {
  m_EquipMythos = std::move(mythos);
  // Both levels are tested, because a holder can exist without a record. Everything below the
  // early return dereferences mythosData and depends on this check.
  const bool has = m_EquipMythos && m_EquipMythos->mythosData;
  // Runs before the empty check so that the stats are refreshed in both states; the pointer passed
  // is null when there is no holder.
  if (m_MythosStates) m_MythosStates->RenewMythosStateInfo(m_EquipMythos.get(), 0, true);
  ShowNode(m_MythosDescParent.Get(), has);
  ShowNode(m_NoEquipMythosParent.Get(), !has);
  if (!has) {
    EmptyMythosHandle();
    return;
  }
  auto& record = *m_EquipMythos->mythosData;
  SetText(m_MythosNameText, LocalizationUtils::GetMythosName(record.mythosId));
  SetText(m_LvText, LevelOf(record, FontSize(m_LvText)));
  // The breakthrough count starts at 0 while the display starts at 1: a mythos with no
  // breakthrough passes 1 here, one with two passes 3. Zero is kept for the empty page in
  // EmptyMythosHandle.
  MythosLook::PaintStars(m_MythosLevelBreakThroughStars, record.lvBreakthroughCount + 1, m_StarActiveColor,
                         m_StarInactiveColor);
  if (m_ExpBar) m_ExpBar->fillAmount = MythosUtils::ExpBarFillAmount(record, 0);
  // breakthroughLv is also stored from 0 and shown from 1, so a stored 0 reads as resonance 1 and
  // a stored 3 as resonance 4.
  SetText(m_ResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  SetText(m_MythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(m_MythosDesc, LocalizationUtils::GetMythosDesc(record.mythosId));
}

// Overwrites each text, the bar and the stars that RenewPage fills for a worn mythos, so nothing
// of the previous one remains after it is taken off. A field newly filled in RenewPage needs its
// reset here too.
void MD_EquippedDetailsPanel::EmptyMythosHandle() {
  SetText(m_MythosNameText, LocalizationUtils::GetLocaleByTerm("MythosName/Unequipped_Text"));
  SetText(m_LvText, engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), "0"));
  if (m_ExpBar) m_ExpBar->fillAmount = 0;
  MythosLook::PaintStars(m_MythosLevelBreakThroughStars, 0, m_StarActiveColor, {0.5f, 0.5f, 0.5f, 1});
  SetText(m_ResonateText, "");
  SetText(m_ResonateSymbolText, "");
  SetText(m_MythosSkillDesc, "");
  SetText(m_MythosDesc, "");
}

// ---- The Level up tab ---------------------------------------------------------------------------------------------

void MD_EquippedLevelUpDetailsPanel::Init(MythosHolder targetMythos, MythosDetailView_V3* view) {
  m_MythosDetailsView = view;
  RenewPage(std::move(targetMythos));
  if (!m_LevelUpButton) return;
  SetClick(*m_LevelUpButton, this, [this] { OnClickUpgrade(); });
}

// Replaces the held mythos and redraws from it. The button is not wired here, so after a call with
// an empty holder it is Init that gives the button its click again.
void MD_EquippedLevelUpDetailsPanel::RenewPage(MythosHolder targetMythos) {
  m_TargetMythos = std::move(targetMythos);
  if (!m_TargetMythos || !m_TargetMythos->mythosData) {
    SetPageNoMythos();
    return;
  }
  auto& record = *m_TargetMythos->mythosData;
  SetText(m_LvText, LevelOf(record, FontSize(m_LvText)));
  m_MythosStaticData = record.mythosStaticData();
  if (m_ExpBar) m_ExpBar->fillAmount = MythosUtils::ExpBarFillAmount(record, 0);
  MythosLook::PaintStars(m_AllStars, record.lvBreakthroughCount + 1, m_ActiveStarColor, m_DeactiveStarColor);
  SetText(m_ResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  if (m_CharStatesUI) m_CharStatesUI->RenewMythosStateInfo(m_TargetMythos.get(), 0, true);
  SetText(m_MythosDesc, LocalizationUtils::GetMythosDesc(record.mythosId));
  SetText(m_MythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
}

// The blank state of the tab. It resets what RenewPage draws and drops the button's listeners, so
// the button no longer opens the leveling popup for a mythos that is gone.
void MD_EquippedLevelUpDetailsPanel::SetPageNoMythos() {
  if (m_LevelUpButton) m_LevelUpButton->RemoveAllListeners();
  SetText(m_LvText, "");
  MythosLook::PaintStars(m_AllStars, 0, m_ActiveStarColor, m_DeactiveStarColor);
  if (m_ExpBar) m_ExpBar->fillAmount = 0;
  SetText(m_ResonateText, "");
  SetText(m_ResonateSymbolText, "I");
  if (m_CharStatesUI) m_CharStatesUI->RenewMythosStateInfo(nullptr, 0, true);
  SetText(m_MythosDesc, "");
  SetText(m_MythosSkillDesc, "");
}

void MD_EquippedLevelUpDetailsPanel::OnClickUpgrade() {
  // Init wires the click even when the holder is empty, so the missing record has to be caught
  // here.
  if (!m_TargetMythos || !m_TargetMythos->mythosData) return;
  // The popup is set up in a later callback. Copying the holder pins the mythos that was shown at
  // the click, even if RenewPage swaps m_TargetMythos before the popup opens; the view is held
  // through a Ref for the same delay.
  auto target = m_TargetMythos;
  engine::Ref<MythosDetailView_V3> host = m_MythosDetailsView;
  (void)OpenThen<MythosLevelingPopup_View>(
      ViewIdentifier::MythosLevelingPopup_View,
      [target, host](MythosLevelingPopup_View* popup) { popup->Init(target, host.Get()); });
}

// ---- The level-limit breakthrough tab -------------------------------------------------------------------------------

void MythosLvBreakCostCell::Init(const std::string& itemId, PC::ItemType itemType, int32_t ownCount,
                                 int32_t costCount) {
  // The task is dropped on purpose: the amount below is written without waiting for the icon to
  // load.
  static_cast<void>(SetBaseUI(itemId, itemType));
  // Holding exactly the cost counts as enough. With a cost of 10, holding 3 takes m_NotEnoughColor
  // and holding 10 takes m_EnoughColor. The colour tag is opened by the first Format and closed by
  // the second, so it covers the owned number alone and the cost keeps the label's own colour.
  const engine::Color colour = ownCount < costCount ? m_NotEnoughColor : m_EnoughColor;
  const std::string owned = engine::Format("<color=#{0}>{1}", HexRgb(colour), ownCount);
  SetText(m_AmountText, engine::Format("{0}</color>/{1}", owned, costCount));
}

// Shows the cost alone, with no held amount and so no choice of colour.
void MythosLvBreakCostCell::Init(const std::string& itemId, PC::ItemType itemType, int32_t costCount) {
  static_cast<void>(SetBaseUI(itemId, itemType));
  SetText(m_AmountText, std::to_string(costCount));
}

// itemId is taken by value because the coroutine goes on after the caller has returned; a
// reference to the caller's string could be dangling by then.
engine::Task<void> MythosLvBreakCostCell::SetBaseUI(std::string itemId, PC::ItemType itemType) {
  const auto look = m_RaritySharedAssets->LookOf(GeneralUtils::GetRarity(itemId, itemType));
  if (m_RarityGlowImage) m_RarityGlowImage->sprite = *look.frame;
  if (m_LineImage) m_LineImage->color = look.div;
  // SpawnCostCells may destroy this cell while its icon is still loading. The Ref is tested after
  // the await, before any member is touched.
  engine::Ref<MythosLvBreakCostCell> self(this);
  auto icon = co_await AssetManager::Instance()->GetIconByItemType(itemId, itemType);
  if (self && icon && *icon && m_ItemImage) m_ItemImage->SetSprite(*icon);
}

void SpawnCostCells(engine::Node* costTemplate, const std::vector<CostLine>& lines) {
  if (!costTemplate || !costTemplate->Parent()) return;
  engine::Node* parent = costTemplate->Parent();
  // The old cells are gathered first and destroyed in a second pass, so the walk over Children()
  // is finished before any child is removed. The template is left out, since later calls clone
  // from it.
  std::vector<engine::Node*> old;
  for (const auto& child : parent->Children()) {
    if (child.get() != costTemplate) old.push_back(child.get());
  }
  for (auto* node : old) node->DestroyNow();
  for (const auto& line : lines) {
    // Lines with a cost below 1 get no cell, and neither do lines of a type other than Currency or
    // Item, for which no held amount is looked up. A list with no usable line therefore just
    // clears the row.
    if (line.value < 1) continue;
    int64_t held = 0;
    if (line.itemType == PC::ItemType::Currency) {
      held = CurrencyUtils::GetCurrencyAmount(line.itemId);
    } else if (line.itemType == PC::ItemType::Item) {
      held = InventoryUtils::GetItemAmount(line.itemId);
    } else {
      continue;
    }
    engine::Node* copy = engine::Clone(costTemplate, parent).get();
    // The template is kept inactive, so each copy has to be switched on to be seen.
    copy->SetActive(true);
    if (auto* cell = copy->GetComponent<MythosLvBreakCostCell>()) {
      // A short line shows the real held amount in the not-enough colour, never 0.
      cell->Init(line.itemId, line.itemType, static_cast<int32_t>(held), line.value);
    }
  }
}

// The view is stored after RenewPage, which does not read it; it is needed only when the button is
// clicked and the popup is opened.
void MD_EquippedLevelBreakThroughPanel::Init(MythosHolder characterMythos, MythosDetailView_V3* view) {
  m_StaticMythosConfig = GameState::CurrentPool().StaticMythosConfig();
  RenewPage(std::move(characterMythos));
  m_MythosDetailView = view;
  if (!m_LvBreakThroughBtn) return;
  SetClick(*m_LvBreakThroughBtn, this, [this] { OnClickLevelBreakThrough(); });
}

void MD_EquippedLevelBreakThroughPanel::RenewPage(MythosHolder characterMythos) {
  m_EquipMythos = std::move(characterMythos);
  if (m_MythosStates) m_MythosStates->RenewMythosStateInfo(m_EquipMythos.get(), 0, true);
  // An empty list removes the cells of the previous mythos up front. SetMythosUI spawns new ones
  // only when there is a next step, so at the last step and on the empty page the row stays clear.
  SpawnCostCells(m_CostCellTemplate.Get(), {});
  if (m_EquipMythos && m_EquipMythos->mythosData) {
    SetMythosUI();
  } else {
    SetEmptyMythosUI();
  }
}

// Requires m_EquipMythos and its mythosData to be set; RenewPage checks both before calling. The
// current half is always drawn, the next half and the costs only while another cap row exists.
void MD_EquippedLevelBreakThroughPanel::SetMythosUI() {
  auto& record = *m_EquipMythos->mythosData;
  const auto* config = Config();
  const int count = record.lvBreakthroughCount;
  const int rows = MythosLook::CapRows();
  MythosLook::PaintStars(m_CurMythosLevelBreakThroughStars, count + 1, m_StarActiveColor, m_StarInactiveColor);
  SetText(m_CurLvText, LevelOf(record, FontSize(m_CurLvText)));
  // count is the row of the current cap and count + 1 that of the next. With 6 rows, count 4 still
  // has row 5 ahead, while count 5 is the last. The same test keeps the lvLimitBreakCost index
  // below in range, as long as CapRows() is not larger than that table.
  const bool hasNext = count + 1 < rows;
  ShowNode(m_NewDetails.Get(), hasNext);
  if (hasNext && config) {
    // One more than the current stars: at count 1 the current half passes 2 and this one passes 3.
    MythosLook::PaintStars(m_NewMythosLevelBreakThroughStars, count + 2, m_StarActiveColor, m_StarInactiveColor);
    SetText(m_NewLvText, MythosLook::LevelLabel(record.level(), config->lvLimitBreakCost[count + 1].lvCap,
                                                FontSize(m_NewLvText), "#FFA500"));
  }
  // 4 stands in for the highest breakthroughLv when no config is available; the Resonate tab uses
  // the same fallback, and the two should be kept equal.
  const int maxResonance = config ? config->maxBreakthrough : 4;
  SetText(m_ResonateText, MythosLook::ResonanceText(std::min(record.breakthroughLv + 1, maxResonance)));
  SetText(m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  SetText(m_MythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(m_MythosDesc, LocalizationUtils::GetMythosDesc(record.mythosId));
  if (hasNext) {
    // A missing cost list is treated as an empty one. The lines are kept in m_CostList because the
    // popup is later handed the same costs that the cells show here.
    const auto costs = MythosUtils::GetMythosLvBreakCostItemList(record);
    m_CostList = costs ? *costs : std::vector<CostLine>{};
    SpawnCostCells(m_CostCellTemplate.Get(), m_CostList);
  }
}

// Clears both halves, the next one included, and puts a dash on each side of the level text so
// that no number of the previous mythos stays on show.
void MD_EquippedLevelBreakThroughPanel::SetEmptyMythosUI() {
  MythosLook::PaintStars(m_CurMythosLevelBreakThroughStars, 0, m_StarActiveColor, m_StarInactiveColor);
  MythosLook::PaintStars(m_NewMythosLevelBreakThroughStars, 0, m_StarActiveColor, m_StarInactiveColor);
  const std::string none = engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), "-/-");
  SetText(m_CurLvText, none);
  SetText(m_NewLvText, none);
  SetText(m_ResonateText, "");
  SetText(m_ResonateSymbolText, "");
  SetText(m_MythosSkillDesc, "");
  SetText(m_MythosDesc, "");
}

void MD_EquippedLevelBreakThroughPanel::OnClickLevelBreakThrough() {
  if (!m_EquipMythos || !m_EquipMythos->mythosData) return;
  // The opposite of hasNext in SetMythosUI: once no further cap row exists, the click answers with
  // a short message and no popup is opened. The two conditions must change together.
  if (m_EquipMythos->mythosData->lvBreakthroughCount + 1 >= MythosLook::CapRows()) {
    ShortMessage("Menu/MythosBreakThroguhMax");
    return;
  }
  // The popup is set up once it shows, with what the panel holds then.
  engine::Ref<MD_EquippedLevelBreakThroughPanel> self(this);
  (void)OpenThen<MythosLVBreakPopup_View>(
      ViewIdentifier::MythosLVBreakPopup_View, [self](MythosLVBreakPopup_View* popup) {
        if (!self) return;
        popup->Init(self->m_EquipMythos, self->m_MythosDetailView.Get(), self->m_CostList);
      });
}

// ---- The Resonate tab -----------------------------------------------------------------------------------------------

void MD_EquippedResonateDetailPanel::Init(MythosHolder targetMythos) {
  m_TargetMythos = std::move(targetMythos);
  const auto* config = Config();
  const int maxResonance = config ? config->maxBreakthrough : 4;
  const bool has = m_TargetMythos && m_TargetMythos->mythosData;
  if (m_ResonateBtn) {
    // Worked out once and captured by value, so the click keeps this answer until Init wires the
    // button again. The test on has comes first because the record may be missing.
    const bool atMax = has && m_TargetMythos->mythosData->breakthroughLv == maxResonance;
    SetClick(*m_ResonateBtn, this, [this, atMax] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultConfirmClick();
      if (atMax) {
        ShortMessage("Menu/MythosBreakThroguhMax");
      } else {
        OnClickResonate();
      }
    });
  }
  // With no record, both descriptions are cleared and the next-step parts hidden, and the return
  // keeps the code below from dereferencing a null record.
  if (!has) {
    SetText(m_CurSkillDescText, "");
    SetText(m_NewSkillDescText, "");
    ShowNode(m_NextResonateParent.Get(), false);
    ShowNode(m_txtMythosDesc.Get(), false);
    return;
  }
  auto& record = *m_TargetMythos->mythosData;
  SetText(m_CurSkillDescText, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(m_CurResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(m_CurResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  // At the highest breakthroughLv there is no next step, so its nodes are hidden and the rest of
  // the method is skipped.
  const bool hasNext = record.breakthroughLv < maxResonance;
  ShowNode(m_NextResonateParent.Get(), hasNext);
  ShowNode(m_txtMythosDesc.Get(), hasNext);
  if (!hasNext) return;
  // The second argument is the step ahead of the current one: 0 above describes the present skill,
  // 1 here the skill after one more resonance, in a different highlight colour.
  SetText(m_NewSkillDescText, MythosUtils::GetMythosSkillDesc(record, 1, "AAFF00"));
  // The next step on the scale that starts at 1. With a maximum of 4, breakthroughLv 0 shows 1 now
  // and 2 next, and 3 shows 4 now and 5 next, which is the upper bound of maxResonance + 1.
  const int next = std::clamp(record.breakthroughLv + 2, 1, maxResonance + 1);
  SetText(m_NewResonateText, MythosLook::ResonanceText(next));
  SetText(m_NewResonateSymbolText, MythosLook::Numeral(next));
}

// Hands over to the host view's BreakThrough page and sets the host's back action to return to the
// Equip page. Without a host nothing happens.
void MD_EquippedResonateDetailPanel::OnClickResonate() {
  auto* host = m_MythosDetailView.Get();
  if (!host) return;
  host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::BreakThrough);
  // The back action is stored in the host itself, so it holds a Ref and checks it before calling.
  engine::Ref<MythosDetailView_V3> view(host);
  host->m_OnClickBack = [view] {
    if (view) view->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
  };
}

// ---- The worn-mythos page
// ---------------------------------------------------------------------------------------------

void MD_UnitEquipedMythosPanel::Awake() {
  for (auto* panel : std::initializer_list<engine::Component*>{
           m_EquippedLevelBreakThroughPanel.Get(), m_EquippedLevelUpDetailsPanel.Get(),
           m_EquippedResonateDetailPanel.Get(), m_EquippedMythosDetailPanel.Get()}) {
    if (panel) panel->GetNode()->SetActive(true);
  }
  HideEquipDetail();
}

// Also finds the fade groups of the card and the tab column. RenewPage's entrance animates those
// two stored references, so without this call the slide would run with no fade.
void MD_UnitEquipedMythosPanel::HideEquipDetail() {
  if (m_MythosCardShine) m_MythosCardShine->color = engine::Color{1, 1, 1, 0};
  if (mythosCard) m_MythosCardCanvasGroup = mythosCard->GetNode()->GetComponent<engine::ui::CanvasGroup>();
  if (m_LeftTabsParent) m_LeftTabCanvasGroup = m_LeftTabsParent->GetComponent<engine::ui::CanvasGroup>();
  if (m_MythosCardCanvasGroup) m_MythosCardCanvasGroup->alpha = 0;
  if (m_LeftTabCanvasGroup) m_LeftTabCanvasGroup->alpha = 0;
}

// Cuts the page down to its Details tab with no change button. This goes with Init, which leaves
// the level-up and breakthrough panels unfilled when the host view has isGacha set.
void MD_UnitEquipedMythosPanel::InitGachaMythosDetail() {
  if (m_LevelUpBtn) m_LevelUpBtn->GetNode()->SetActive(false);
  if (m_ResonateBtn) m_ResonateBtn->GetNode()->SetActive(false);
  if (m_EquippedMythosDetailPanel && m_EquippedMythosDetailPanel->m_ChangeButton) {
    m_EquippedMythosDetailPanel->m_ChangeButton->GetNode()->SetActive(false);
  }
}

void MD_UnitEquipedMythosPanel::WireTabs() {
  // Every listener goes, the press feedback with the rest: each handler plays it itself, after the click sound,
  // and a tab that only answers with the hint plays none.
  const auto wire = [this](ButtonEx* tab, std::function<void()> handler) {
    if (!tab) return;
    tab->ResetAllClickEvent(false);
    tab->clicked.Add(this, [handler] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultClick();
      handler();
    });
  };
  wire(m_DetailsBtn.Get(), [this] {
    m_DetailsBtn->DefaultEvents();
    ActivePanel(Panel::Detail);
    OnTabButtonClick(m_DetailsBtn.Get());
  });
  wire(m_LevelUpBtn.Get(), [this] {
    // Checked at click time against curEquipMythos, so the answer follows the latest RenewPage.
    // Returning here leaves the current panel and the tab highlight as they were.
    if (!HasMythos()) {
      ShortMessage("Menu/Mythos_HintEquip_Text");
      return;
    }
    m_LevelUpBtn->DefaultEvents();
    OnClickLevelUpBtn();
    OnTabButtonClick(m_LevelUpBtn.Get());
  });
  wire(m_ResonateBtn.Get(), [this] {
    if (!HasMythos()) {
      ShortMessage("Menu/Mythos_HintEquip_Text");
      return;
    }
    m_ResonateBtn->DefaultEvents();
    ActivePanel(Panel::Resonate);
    OnTabButtonClick(m_ResonateBtn.Get());
  });
}

// May be called again for another mythos. All panels start transparent so that none shows old
// content while the portrait loads, and Detail is opened as the last step.
engine::Task<void> MD_UnitEquipedMythosPanel::Init(MythosHolder mythos) {
  for (engine::Component* panel : std::initializer_list<engine::Component*>{
           m_EquippedLevelBreakThroughPanel.Get(), m_EquippedLevelUpDetailsPanel.Get(),
           m_EquippedResonateDetailPanel.Get(), m_EquippedMythosDetailPanel.Get()}) {
    if (!panel) continue;
    if (auto* group = panel->GetNode()->GetComponent<engine::ui::CanvasGroup>()) group->alpha = 0;
  }
  WireTabs();
  if (m_EquippedResonateDetailPanel) m_EquippedResonateDetailPanel->Init(mythos);
  engine::Ref<MD_UnitEquipedMythosPanel> self(this);
  // Awaited before the panels below are filled, because RenewPage may bind the holder to the
  // player's current record, which they then read. It returns once the entrance has been started,
  // not when the animation has ended.
  co_await RenewPage(mythos);
  // The page can be destroyed while the portrait loads; no member may be used after the await
  // without this test.
  if (!self) co_return;
  if (mythosDetailView && !mythosDetailView->isGacha) {
    if (m_EquippedLevelUpDetailsPanel) m_EquippedLevelUpDetailsPanel->Init(mythos, mythosDetailView.Get());
    if (m_EquippedLevelBreakThroughPanel) m_EquippedLevelBreakThroughPanel->Init(mythos, mythosDetailView.Get());
  }
  if (m_EquippedMythosDetailPanel) {
    m_EquippedMythosDetailPanel->Init(mythos, [self] {
      if (self) self->OnChangeBtnClick();
    });
  }
  if (m_DetailsBtn) m_DetailsBtn->DefaultEvents();
  ActivePanel(Panel::Detail);
}

// Opens the panel without the click sound and press feedback, which the handlers in WireTabs add
// themselves.
void MD_UnitEquipedMythosPanel::OnClickDetailsBtn() {
  ActivePanel(Panel::Detail);
}

void MD_UnitEquipedMythosPanel::OnClickResonateBtn() {
  ActivePanel(Panel::Resonate);
}

// Level up and level-limit breakthrough share one tab, and the level decides between them. With a
// cap of 20, level 19 opens LevelUp and level 20 opens LevelBreakThrough. Without a mythos, or
// with a count outside the cap rows, it falls back to LevelUp.
void MD_UnitEquipedMythosPanel::OnClickLevelUpBtn() {
  if (HasMythos() && curEquipMythos->mythosData->lvBreakthroughCount < MythosLook::CapRows()) {
    auto& record = *curEquipMythos->mythosData;
    ActivePanel(record.level() < MythosLook::LevelCap(record) ? Panel::LevelUp : Panel::LevelBreakThrough);
    return;
  }
  ActivePanel(Panel::LevelUp);
}

// The one place that switches panels. It marks the matching tab, LevelUp and LevelBreakThrough
// both mapping to m_LevelUpBtn, and then passes every panel through PanelCanvasGroupHandler, so
// the one shown before is hidden in the same call.
void MD_UnitEquipedMythosPanel::ActivePanel(UnitEquipedMythosPanelEnum activePage) {
  ButtonEx* tab = activePage == Panel::Detail     ? m_DetailsBtn.Get()
                  : activePage == Panel::Resonate ? m_ResonateBtn.Get()
                                                  : m_LevelUpBtn.Get();
  OnTabButtonClick(tab);
  const auto groupOf = [](engine::Component* panel) -> engine::ui::CanvasGroup* {
    return panel ? panel->GetNode()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  };
  PanelCanvasGroupHandler(groupOf(m_EquippedLevelBreakThroughPanel.Get()), activePage == Panel::LevelBreakThrough);
  PanelCanvasGroupHandler(groupOf(m_EquippedLevelUpDetailsPanel.Get()), activePage == Panel::LevelUp);
  PanelCanvasGroupHandler(groupOf(m_EquippedResonateDetailPanel.Get()), activePage == Panel::Resonate);
  PanelCanvasGroupHandler(groupOf(m_EquippedMythosDetailPanel.Get()), activePage == Panel::Detail);
}

// Moves the marker to the tab's height, leaving its x alone, and recolours all three labels so
// that just the chosen one is highlighted. A second call for the same tab changes nothing, so the
// tab handlers may call it after ActivePanel has done so.
void MD_UnitEquipedMythosPanel::OnTabButtonClick(ButtonEx* btn) {
  if (!btn) return;
  if (selectedImg) selectedImg->localPosition.y = btn->GetNode()->localPosition.y;
  for (ButtonEx* each : {m_DetailsBtn.Get(), m_LevelUpBtn.Get(), m_ResonateBtn.Get()}) {
    if (!each) continue;
    if (auto* label = each->Label())
      label->color = each == btn ? engine::Color::Hex(0xFFB910, 1) : engine::Color{1, 1, 1, 1};
  }
}

// Input is switched before the fade starts, so a panel on its way out stops taking clicks at once
// and cannot block the one replacing it.
void MD_UnitEquipedMythosPanel::PanelCanvasGroupHandler(engine::ui::CanvasGroup* canvasGroup, bool shouldActive) {
  if (!canvasGroup) return;
  canvasGroup->interactable = shouldActive;
  canvasGroup->blocksPointer = shouldActive;
  if (shouldActive) {
    ShowRightPanel(canvasGroup->GetNode(), canvasGroup);
  } else {
    HideRightPanel(canvasGroup->GetNode(), canvasGroup);
  }
}

void MD_UnitEquipedMythosPanel::ShowRightPanel(engine::Node* toBeActivePanel,
                                               engine::ui::CanvasGroup* toBeActiveCanvasGroup) {
  // All right panels share the one m_RightPanelShowDoTween handle, which fits the rule that one of
  // them is shown at a time.
  MythosLook::ShowRightPanel(toBeActivePanel, toBeActiveCanvasGroup, m_RightPanelShowDoTween);
}

void MD_UnitEquipedMythosPanel::HideRightPanel(engine::Node*, engine::ui::CanvasGroup* toBeDeactiveCanvasGroup) {
  MythosLook::HideRightPanel(toBeDeactiveCanvasGroup);
}

// Updates the card and plays the entrance; the right-hand panels are not refilled here. With no
// mythos the card is set up without a portrait and the code reaches the animation without awaiting
// anything.
engine::Task<void> MD_UnitEquipedMythosPanel::RenewPage(MythosHolder mythos) {
  curEquipMythos = mythos;
  engine::Ref<MD_UnitEquipedMythosPanel> self(this);
  if (!mythos || !mythos->mythosData) {
    if (mythosCard) mythosCard->MythosCardSetUp(std::nullopt);
  } else {
    // A player's mythos is bound again to its current record; a preview keeps its own values.
    if (!mythos->mythosData->instanceId.empty() && MythosRecord(mythos->mythosData->instanceId)) {
      mythos->EquipMythos(mythos->mythosData->instanceId);
    }
    std::optional<engine::Sprite> portrait;
    if (auto* assets = AssetManager::Instance())
      portrait = co_await assets->GetMythosImagePortrait(mythos->mythosData->mythosId);
    // Guards the members used below, since the page may have gone while the portrait was loading.
    if (!self) co_return;
    if (mythosCard) mythosCard->MythosCardSetUp(portrait);
  }
  // The entrance: the tab column and the card slide in; with a mythos the shine sweeps once across the card.
  if (m_MythosCardCanvasGroup) m_MythosCardCanvasGroup->alpha = 0;
  const bool shine = mythos && mythos->mythosData;
  auto sequence = engine::Tweens::NewSequence(this);
  sequence->Append(engine::Tweens::To(this, 0.0f, 1.0f, kPanelSeconds, [self](float t) {
    if (!self) return;
    // Runs from -200 at t = 0 to 0 at t = 1, with t capped so the slide cannot overshoot. The tab
    // column takes x itself and the card x - 150, so the card travels from -350 to -150; both keep
    // their own y.
    const float x = 200 * std::min(t, 1.0f) - 200;
    if (self->m_LeftTabCanvasGroup) self->m_LeftTabCanvasGroup->alpha = t;
    if (auto* tabs = self->m_LeftTabsParent ? engine::ui::RectOf(self->m_LeftTabsParent.Get()) : nullptr) {
      tabs->SetAnchoredPosition({x, tabs->AnchoredPosition().y});
    }
    if (self->mythosCard) {
      if (auto* card = engine::ui::RectOf(self->mythosCard->GetNode())) {
        card->SetAnchoredPosition({x - 150, card->AnchoredPosition().y});
      }
    }
    if (self->m_MythosCardCanvasGroup) self->m_MythosCardCanvasGroup->alpha = t;
  }));
  if (shine) {
    // Appended to the same sequence, so the sweep starts after the slide has ended. With the
    // default curves, t = 0.5 gives strength 0.8 and move 0.5, which puts the shine at x = 0; at t
    // = 1 it has reached 200 and faded to 0.
    sequence->Append(engine::Tweens::To(this, 0.0f, 1.0f, 1.5f, [self](float t) {
      if (!self || !self->m_MythosCardShine) return;
      const float strength = self->m_CardShineAlphaCurve.Evaluate(t);
      const float move = self->m_CardShineMoveCurve.Evaluate(t);
      if (auto* node = self->m_MythosCardShineRectTrans.Get()) {
        node->localScale = engine::Vector3(1, 1, 1) * strength;
        if (auto* rect = engine::ui::RectOf(node)) {
          // A curve value below 0 parks the shine at the left end, -200, and one above 1 is held
          // at the right end, 200.
          rect->SetAnchoredPosition({move < 0 ? -200 : 400 * std::min(move, 1.0f) - 200, rect->AnchoredPosition().y});
        }
      }
      self->m_MythosCardShine->color = engine::Color{1, 1, 1, strength};
    }));
  }
}

// Opens the host view's Change page and sets its back action to return to the Equip page, in the
// same way as OnClickResonate. It is reached through the callback that Init gives the Details
// panel.
void MD_UnitEquipedMythosPanel::OnChangeBtnClick() {
  auto* host = mythosDetailView.Get();
  if (!host) return;
  host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Change);
  engine::Ref<MythosDetailView_V3> view(host);
  host->m_OnClickBack = [view] {
    if (view) view->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
  };
}

// Each class with a DESCRIBE list in the header needs its matching line here. State set at run
// time, such as the held mythos or m_CostList, is left out of those lists.
DEFINE_DESCRIPTION(MD_EquippedDetailsPanel)
DEFINE_DESCRIPTION(MD_EquippedLevelUpDetailsPanel)
DEFINE_DESCRIPTION(MythosLvBreakCostCell)
DEFINE_DESCRIPTION(MD_EquippedLevelBreakThroughPanel)
DEFINE_DESCRIPTION(MD_EquippedResonateDetailPanel)
DEFINE_DESCRIPTION(MD_UnitEquipedMythosPanel)
