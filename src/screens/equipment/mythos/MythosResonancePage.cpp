/*
 * Raises a mythos by consuming another copy of it. Init fills the current-and-next block from the
 * target's record, sorts the other copies on a worker and installs them in the scroll list. A
 * click on a cell stores that copy in m_SelectedMythos and swaps the right-hand blocks; the
 * resonate button then leads to ResonanceStep, directly for a free copy or through a question for
 * a worn one. ResonanceStep calls the backend, writes the new level into the target and returns
 * the detail view to its equip page. Init must run first, because it sets the target, the host
 * view and the click handlers.
 */
#include "screens/equipment/mythos/MythosResonancePage.h"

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
#include "screens/ScreenArt.h"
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

// The mythos screen's resonance page: the candidate copies, the chosen one and the resonance itself.

using namespace MythosPage;

// ---- The resonance page ---------------------------------------------------------------------------------------------

engine::Task<void> MD_BreakThroughResonatePanel::Init(MythosHolder targetMythos, MythosDetailView_V3* view) {
  auto& equipped = m_EquippedDetailsPanel;
  auto& selected = m_BreakThroughSelectedDetailPanel;
  // The page opens on the current-and-next block, so the chosen-copy block is switched off here;
  // InitSelectedMythosPanel switches it on again after a click.
  if (selected.m_Panel) {
    selected.m_Panel->SetActive(false);
    HideRightPanel(selected.m_Panel.Get(), selected.m_Panel->GetComponent<engine::ui::CanvasGroup>());
  }
  if (equipped.m_Panel) {
    if (auto* group = equipped.m_Panel->GetComponent<engine::ui::CanvasGroup>()) {
      // Alpha drops to zero before the show starts, so a block left visible by an earlier visit
      // does not flash at full strength.
      group->alpha = 0;
      ShowRightPanel(equipped.m_Panel.Get(), group);
    }
  }
  m_MythosDetailView_V3 = view;
  m_EquipMythos = targetMythos;
  // The holder and view are stored before this test, so a target without a record still replaces
  // the old one, but the texts and the list stay as they were.
  if (!targetMythos || !targetMythos->mythosData) co_return;
  auto& record = *targetMythos->mythosData;
  SetText(equipped.m_CurSkillDescText, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  // The stored level counts from zero while the page counts from one: breakthroughLv 0 reads as
  // resonance 1 now and 2 next, and the skill text takes the matching offsets 0 and 1.
  SetText(equipped.m_CurResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(equipped.m_CurResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  SetText(equipped.m_NewSkillDescText, MythosUtils::GetMythosSkillDesc(record, 1, "AAFF00"));
  SetText(equipped.m_NewResonateText, MythosLook::ResonanceText(record.breakthroughLv + 2));
  SetText(equipped.m_NewResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 2));

  // The other copies of the same mythos: worn copies first, then free ones, each by rarity. The ordering runs on a
  // worker over copies taken here, so it reads nothing the main thread can change meanwhile; the page waits for it
  // frame by frame and then installs the list.
  FilterSortingUtils::MythosList copies;
  // The target must not be offered as its own material. mythosId only says that two records are
  // the same mythos; instanceId tells the copies apart, and the flag ends that comparison once the
  // target is found.
  bool skippedSelf = false;
  for (const auto& [id, mythos] : GameState::CurrentPlayer().Mythoses()) {
    if (!mythos || mythos->mythosId != record.mythosId) continue;
    if (!skippedSelf && mythos->instanceId == record.instanceId) {
      skippedSelf = true;
      continue;
    }
    copies.push_back(mythos);
  }
  engine::Ref<MD_BreakThroughResonatePanel> self(this);
  // The lambda owns its cloned list, so the worker does not depend on `copies` or on the page
  // still existing.
  auto ordered = std::async(std::launch::async, [owned = GeneralUtils::DeepCloneViaJson(copies)] {
    return FilterSortingUtils::FilterSortMythosData(owned, nullptr);
  });
  while (ordered.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame();
  // The loop above ended on a ready future, so get() does not block; an exception thrown by the
  // sort would surface here.
  const auto rows = ordered.get();
  // The page may have gone during the frames spent waiting, so no member is touched before this
  // test.
  if (!self) co_return;
  auto items = ChangeMythosScrollView::ItemListWithRoom(128);
  for (const auto& row : rows) {
    ChangeMythosScrollViewItemData item;
    // The sorted rows are clones and serve only for their order; each cell gets the record looked
    // up by instance id instead.
    item.m_Mythos = MythosRecord(row.instanceId);
    items.push_back(std::move(item));
  }
  while (items.size() < kListSlots) items.emplace_back();
  // Short lists have been padded with empty items up to kListSlots, while longer ones keep all
  // their copies. The padding has no m_Mythos, which is how OnClickCell recognises it.
  mythosItemDatas = std::move(items);
  if (m_ChangeMythosScrollView) {
    m_ChangeMythosScrollView->UpdateContents(mythosItemDatas);
    engine::Ref<MD_BreakThroughResonatePanel> self(this);
    m_ChangeMythosScrollView->OnCellClicked([self](int index, ChangeMythosScrollViewCell* cell) {
      if (self) self->OnClickCell(index, cell);
    });
    m_ChangeMythosScrollView->OnUpdateContent([](int, ChangeMythosScrollViewCell* cell) {
      if (cell) cell->Initialize();
    });
  }
  if (auto& button = m_BreakThroughSelectedDetailPanel.m_ResonateBtn) {
    SetClick(*button, this, [this] { (void)OnClickResonateBtn(); });
  }
  if (auto* group = m_LeftMythosInventoryCanvasGroup.Get()) {
    engine::Ref<engine::ui::CanvasGroup> fade(group);
    const float restX = listRestX;
    // The tween value is the alpha itself, from 0 to 1. The x is pinned to listRestX at each step
    // and y is kept, so the list fades in without sliding.
    engine::Tweens::To(group, 0.0f, 1.0f, kPanelSeconds, [fade, restX](float t) {
      if (!fade) return;
      fade->alpha = t;
      if (auto* rect = engine::ui::RectOf(fade->GetNode()))
        rect->SetAnchoredPosition({restX, rect->AnchoredPosition().y});
    });
  }
}

// Makes one copy the chosen one. Clicks on padding cells or outside the list end here and leave
// the present choice alone.
void MD_BreakThroughResonatePanel::OnClickCell(int index, ChangeMythosScrollViewCell*) {
  if (index < 0 || static_cast<size_t>(index) >= mythosItemDatas.size() || !mythosItemDatas[index].m_Mythos) return;
  if (auto& panel = m_BreakThroughSelectedDetailPanel.m_Panel) {
    // Both blocks share one tween handle. Showing this one first replaces a show of the other
    // block that is still running, which would otherwise work against the fade-out below.
    ShowRightPanel(panel.Get(), panel->GetComponent<engine::ui::CanvasGroup>());
  }
  if (auto& panel = m_EquippedDetailsPanel.m_Panel) {
    HideRightPanel(panel.Get(), panel->GetComponent<engine::ui::CanvasGroup>());
  }
  auto chosen = MythosUtils::GetCharacterMythosByInstanceId(mythosItemDatas[index].m_Mythos->instanceId);
  // Clearing all flags before setting one keeps a single cell marked, also when the same cell is
  // clicked twice.
  for (auto& item : mythosItemDatas) item.setIsSelected(false);
  mythosItemDatas[index].setIsSelected(true);
  m_SelectedMythos = chosen;
  while (mythosItemDatas.size() < kListSlots) mythosItemDatas.emplace_back();
  if (m_ChangeMythosScrollView) m_ChangeMythosScrollView->UpdateContents(mythosItemDatas);
  InitSelectedMythosPanel(chosen);
}

// Fills the chosen-copy block from the given holder. The block is activated even when the holder
// has no record; its texts then keep their former content.
void MD_BreakThroughResonatePanel::InitSelectedMythosPanel(const MythosHolder& mythos) {
  auto& block = m_BreakThroughSelectedDetailPanel;
  if (block.m_Panel) block.m_Panel->SetActive(true);
  if (!mythos || !mythos->mythosData) return;
  auto& record = *mythos->mythosData;
  const auto staticRecord = record.mythosStaticData();
  // Without static data the rarity falls back to C, which then decides both the level worked out
  // from exp and the colours.
  const PC::Rarity rarity = staticRecord ? staticRecord->rarity : PC::Rarity::C;
  SetText(block.m_MythosName, LocalizationUtils::GetLocaleByTerm("MythosName/" + record.mythosId));
  SetText(block.m_MythosLevel, engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"),
                                              MythosUtils::GetLvByExp(rarity, record.exp)));
  // Stars use the stored level as it is, while the numeral below adds one: breakthroughLv 2 lights
  // two stars and reads as resonance 3.
  MythosLook::PaintStars(block.m_MythosBreakThroughStars, record.breakthroughLv, block.m_StarActiveColor,
                         block.m_StarDeactiveColor);
  if (block.m_StatsInfo) block.m_StatsInfo->RenewMythosStateInfo(mythos.get(), 0, true);
  SetText(block.m_ResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(block.m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  SetRarityColor(rarity, block.m_RarityGlow.Get(), block.m_RarityLine.Get());
  SetText(block.m_SkillDescText, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(block.m_DescText, LocalizationUtils::GetMythosDesc(record.mythosId));
}

// A free copy goes straight to ResonanceStep. For a worn copy this task ends once the question is
// up, and the step starts from the confirm callback if the page still exists.
engine::Task<void> MD_BreakThroughResonatePanel::OnClickResonateBtn() {
  if (!m_SelectedMythos || !m_SelectedMythos->mythosData || !m_EquipMythos || !m_EquipMythos->mythosData) co_return;
  const std::string wearer = m_SelectedMythos->mythosData->equipmentBy;
  if (wearer.empty()) {
    co_await ResonanceStep();
    co_return;
  }
  engine::Ref<MD_BreakThroughResonatePanel> self(this);
  MythosLook::AskBeforeTakingFrom(wearer, [self] {
    if (self) (void)self->ResonanceStep();
  });
}

engine::Task<void> MD_BreakThroughResonatePanel::ResonanceStep() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || !m_SelectedMythos || !m_EquipMythos) co_return;
  // These locals keep both holders alive and fixed across the awaits. From the first await on,
  // only locals are used and no page member, so a new selection or a closed page cannot change
  // which copy is consumed.
  auto copy = m_SelectedMythos;
  auto target = m_EquipMythos;
  engine::Ref<MD_BreakThroughResonatePanel> self(this);
  engine::Ref<MythosDetailView_V3> host = m_MythosDetailView_V3;
  const std::string copyId = copy->mythosData->instanceId;
  const std::string wearer = copy->mythosData->equipmentBy;
  if (!wearer.empty()) {
    // A worn copy is first taken off its wearer, in its record and in the model the battle reads.
    if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
    const bool off = co_await client->EquipMythos(wearer, copyId);
    // If the copy cannot be taken off, the step stops here, before the breakthrough request, and
    // nothing is consumed.
    if (!off) {
      if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
      co_return;
    }
    if (auto record = CharacterRecord(wearer)) record->mythosEquiped.clear();
    if (auto* data = QvGameDataManager::Instance()) {
      if (const auto* model = data->GameCharacterData().Find(wearer); model && *model) (*model)->charMythos = nullptr;
    }
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  }
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  // The material list has one entry, a single unit of the chosen instance.
  auto reply = co_await client->MythosBreakthrough(target->mythosData->instanceId, {{copyId, PC::ItemType::Mythos, 1}});
  if (!reply || !reply->mythosUpgraded) {
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    co_return;
  }
  // The new level comes from the reply rather than from adding one locally, so a failed request
  // leaves the target's level untouched.
  target->mythosData->breakthroughLv = reply->mythosUpgraded->breakthroughLv;
  target->EquipMythos(target->mythosData);
  // The character must hold the raised mythos before RenewAllPageData runs below, since that call
  // is given this character.
  if (host && host->m_CurCharacter) host->m_CurCharacter->charMythos = target;
  co_await ViewController::ShowPopupView(
      ViewIdentifier::MythosResonateSuccess_PopupView,
      MythosResonateSuccess_PopupView::MythosResonateSuccess_PopupView_Data{target, [] {}});
  // The host is tested again because the view may have closed while the popup was awaited.
  if (host) {
    host->RenewAllPageData(host->m_CurCharacter);
    host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
  }
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

void MD_BreakThroughResonatePanel::SetRarityColor(PC::Rarity rarity, engine::ui::Image* rarityGlowImage,
                                                  engine::ui::Image* lineImage) {
  SetMythosRarityColor(*raritySharedAssets, rarity, rarityGlowImage, lineImage);
}

void MD_BreakThroughResonatePanel::ShowRightPanel(engine::Node* toBeActivePanel,
                                                  engine::ui::CanvasGroup* toBeActiveCanvasGroup) {
  // Passing the page's own handle and rightRestX lets both right-hand blocks replace each other's
  // running show and come to rest at the same x.
  MythosLook::ShowRightPanel(toBeActivePanel, toBeActiveCanvasGroup, m_RightPanelShowDoTween, rightRestX);
}

void MD_BreakThroughResonatePanel::HideRightPanel(engine::Node*, engine::ui::CanvasGroup* toBeDeactiveCanvasGroup) {
  MythosLook::HideRightPanel(toBeDeactiveCanvasGroup);
}

DEFINE_DESCRIPTION(MD_BreakThroughEquippedDetailPanel)
DEFINE_DESCRIPTION(MD_BreakThroughSelectedDetailPanel)
DEFINE_DESCRIPTION(MD_BreakThroughResonatePanel)
