/*
 * Lists the player's mythos, shows the chosen one beside the one the character wears, and equips
 * or removes it through the server. RenewPage fills the list and selects the worn mythos, or the
 * first one when none is worn. A click in the list goes through OnClickCell to
 * UpdateSelectedMythosInChangePanel, which stores selectMythos, the value the equip and upgrade
 * buttons act on. EquipStep and RemoveStep change the local records only after the server call
 * succeeds, and then let the host view redraw its pages from them.
 */
#include "screens/equipment/mythos/MythosChangePage.h"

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

// The mythos screen's change page: the owned list, the chosen copy beside the worn one, equipping and removing.

using namespace MythosPage;

// ---- The change page: the owned list
// ------------------------------------------------------------------------------------

void MD_OwnedMythos::ShowOwnedMythos(MythosHolder worn) {
  equipMythos = std::move(worn);
  mythosItemDatas.clear();
  for (const auto& [id, mythos] : GameState::CurrentPlayer().Mythoses()) {
    if (!mythos) continue;
    ChangeMythosScrollViewItemData item;
    // The item shares the player's record instead of copying it, so a change of wearer made there
    // shows at the next redraw.
    item.m_Mythos = mythos;
    mythosItemDatas.push_back(std::move(item));
  }
  while (mythosItemDatas.size() < kListSlots) mythosItemDatas.emplace_back();
  // The list has been padded to at least kListSlots with items that hold no mythos, which the grid
  // draws as empty slots. The grid must be told after every rebuild, because its cells point into
  // this vector.
  if (m_ChangeMythosScrollView) m_ChangeMythosScrollView->UpdateContents(mythosItemDatas);
}

void MD_OwnedMythos::SetupOwnedMythos(MythosHolder worn) {
  ShowOwnedMythos(std::move(worn));
  if (!m_ChangeMythosScrollView) return;
  engine::Ref<MD_OwnedMythos> self(this);
  // Setting the callbacks again replaces the earlier ones, so a repeated setup does not make one
  // click count twice. The handle lets the callback do nothing once this component is gone.
  m_ChangeMythosScrollView->OnCellClicked([self](int index, ChangeMythosScrollViewCell* cell) {
    if (self) self->OnClickCell(index, cell);
  });
  m_ChangeMythosScrollView->OnUpdateContent([](int, ChangeMythosScrollViewCell* cell) {
    if (cell) cell->Initialize();
  });
}

// Also called by InitChangeDetails with a null cell to select without a click, so the cell must
// not be relied on here.
void MD_OwnedMythos::OnClickCell(int index, ChangeMythosScrollViewCell*) {
  // The padding slots end here, as they have no mythos.
  if (index < 0 || static_cast<size_t>(index) >= mythosItemDatas.size() || !mythosItemDatas[index].m_Mythos) return;
  const std::string instanceId = mythosItemDatas[index].m_Mythos->instanceId;
  auto target = MythosUtils::GetCharacterMythosByInstanceId(instanceId);
  if (changeEquipPanel) changeEquipPanel->UpdateSelectedMythosInChangePanel(target);
  selectMythos = target;
  // All flags are cleared before one is set, so at most one item stays selected. Each
  // setIsSelected also tells the cell that shows the item to update its edge.
  for (auto& item : mythosItemDatas) item.setIsSelected(false);
  const int found = GetTargetCellWithMythos(instanceId);
  if (found >= 0) mythosItemDatas[found].setIsSelected(true);
  if (m_ChangeMythosScrollView) m_ChangeMythosScrollView->UpdateContents(mythosItemDatas);
}

// Runs through the whole list, so the last match wins if an id occurs twice; -1 means that it is
// not there.
int MD_OwnedMythos::GetTargetCellWithMythos(const std::string& targetMythosInstanceId) const {
  int found = -1;
  for (size_t i = 0; i < mythosItemDatas.size(); ++i) {
    if (mythosItemDatas[i].m_Mythos && mythosItemDatas[i].m_Mythos->instanceId == targetMythosInstanceId) {
      found = static_cast<int>(i);
    }
  }
  return found;
}

// Tells two misses apart: an index outside the list gives a fixed marker text, a slot without a
// mythos an empty string.
std::string MD_OwnedMythos::GetTargetCellMythosInstanceId(int cellIndex) const {
  if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= mythosItemDatas.size()) return "xxxxxx";
  const auto& mythos = mythosItemDatas[cellIndex].m_Mythos;
  return mythos ? mythos->instanceId : "";
}

// ---- The change page ----------------------------------------------------------------------------------------------

bool MD_ChangeEquipPanel::IsWorn(const MythosHolder& mythos) const {
  // Compares instance ids, so another copy of the worn mythos does not count as worn. The answer
  // decides between the equip and the remove button and stops OnClickEquip for a mythos already
  // on.
  return mythos && mythos->mythosData && curCharacter &&
         mythos->mythosData->instanceId == curCharacter->equipedMythosId();
}

// The buttons are wired here and not in RenewPage; their handlers read curCharacter and
// selectMythos when clicked, so the page can be renewed for another character without wiring them
// again.
void MD_ChangeEquipPanel::Init(std::shared_ptr<Data::CharacterData> character, MythosDetailView_V3* view) {
  mythosDetailView = view;
  RenewPage(std::move(character));
  auto& content = changeMythosDetailContent;
  if (content.equipButton) {
    SetClick(*content.equipButton, this, [this] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultConfirmClick();
      (void)OnClickEquip();
    });
  }
  if (content.removeButton) {
    SetClick(*content.removeButton, this, [this] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultBackClick();
      OnClickRemove();
    });
  }
  if (content.upgradeButton) {
    SetClick(*content.upgradeButton, this, [this] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultClick();
      OnClickUpgrade();
    });
  }
}

void MD_ChangeEquipPanel::RenewPage(std::shared_ptr<Data::CharacterData> character) {
  curCharacter = std::move(character);
  const MythosHolder worn = curCharacter ? curCharacter->charMythos : nullptr;
  if (ownMythos) {
    ownMythos->ShowOwnedMythos(worn);
    ownMythos->SetupOwnedMythos(worn);
  }
  InitChangeDetails(worn);
  InitChangeDetails(worn);
  // The entrance: the right-hand area slides in from the right and the list from the left.
  engine::Ref<MD_ChangeEquipPanel> self(this);
  engine::Tweens::To(this, 0.0f, 1.0f, kPanelSeconds, [self](float t) {
    if (!self) return;
    // The offset runs from 200 to 0: at t = 0.5 the right panel stands 100 right of its rest
    // position and the list 100 left of its own. The clamp keeps a t outside 0 to 1 from pushing
    // them further. Positions count from the stored rest values, not the current ones, so
    // replaying the entrance causes no drift.
    const float o = t < 0 ? 200 : 200 - 200 * std::min(t, 1.0f);
    if (auto* group = self->m_RightPanelCanvasGroup.Get()) {
      group->alpha = t;
      if (auto* rect = engine::ui::RectOf(group->GetNode()))
        rect->SetAnchoredPosition({self->rightRestX + o, rect->AnchoredPosition().y});
    }
    if (auto* group = self->m_LeftMythosInventoryCanvasGroup.Get()) {
      group->alpha = t;
      if (auto* rect = engine::ui::RectOf(group->GetNode())) {
        rect->SetAnchoredPosition({self->listRestX - o, rect->AnchoredPosition().y});
      }
    }
  });
}

void MD_ChangeEquipPanel::InitChangeDetails(MythosHolder worn) {
  changeMythosDetailContent.equipMythos = worn;
  SetChangeMythosBaseInfo(changeMythosDetailContent.equipMythosInfo, worn);
  // Clears the selection first; if nothing below finds a mythos, the page ends in its state
  // without one.
  UpdateSelectedMythosInChangePanel(nullptr);
  MythosHolder selection;
  auto* list = ownMythos.Get();
  const bool ownsAny = !GameState::CurrentPlayer().Mythoses().empty();
  if (list && ownsAny) {
    if (worn && worn->mythosData) {
      const int index = list->GetTargetCellWithMythos(worn->mythosData->instanceId);
      if (index >= 0) {
        if (list->m_ChangeMythosScrollView) list->m_ChangeMythosScrollView->UpdateSelection(index);
        list->OnClickCell(index, nullptr);
        // Whichever holder the click looked up, the update at the end puts the character's own
        // charMythos in its place. A worn mythos missing from the list leaves the selection null.
        selection = curCharacter ? curCharacter->charMythos : nullptr;
      }
    } else {
      // Nothing is worn, so the first slot is chosen; the list has a mythos there whenever it
      // holds one at all, since the padding comes last.
      if (list->m_ChangeMythosScrollView) list->m_ChangeMythosScrollView->UpdateSelection(0);
      list->OnClickCell(0, nullptr);
      selection = MythosUtils::GetCharacterMythosByInstanceId(list->GetTargetCellMythosInstanceId(0));
    }
  }
  UpdateSelectedMythosInChangePanel(selection);
}

// Serves both the worn and the selected half of the page. Without a mythos only the notice stays
// visible and the old texts are hidden, not cleared.
void MD_ChangeEquipPanel::SetChangeMythosBaseInfo(const ChangeMythosBaseInfo& info, const MythosHolder& mythos) {
  const bool has = mythos && mythos->mythosData;
  ShowNode(info.noEquipText.Get(), !has);
  ShowPart(info.mythosNameText, has);
  ShowPart(info.lvText, has);
  ShowNode(info.starParent.Get(), has);
  if (!has) return;
  auto& record = *mythos->mythosData;
  SetText(info.mythosNameText, LocalizationUtils::GetMythosName(record.mythosId));
  SetText(info.lvText, LevelOf(record, FontSize(info.lvText)));
  // The count starts at 0, so a mythos without any level breakthrough passes 1 star and one with
  // three passes 4.
  MythosLook::PaintStars(info.mythosBreakThroughStars, record.lvBreakthroughCount + 1, starActiveColor,
                         starInactiveColor);
}

void MD_ChangeEquipPanel::UpdateSelectedMythosInChangePanel(MythosHolder selected) {
  auto& content = changeMythosDetailContent;
  SetChangeMythosBaseInfo(content.selectMythosInfo, selected);
  const bool has = selected && selected->mythosData;
  bool worn = false;
  if (has) {
    if (content.mythosStates) {
      // The worn mythos goes in beside the selected one and is null when the character wears none.
      content.mythosStates->RenewMythosStateInfoColor(curCharacter ? curCharacter->charMythos.get() : nullptr,
                                                      selected.get());
    }
    content.selectMythos = selected;
    auto& record = *selected->mythosData;
    SetText(content.mythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
    SetText(content.m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
    SetText(content.mythosDesc, LocalizationUtils::GetMythosDesc(record.mythosId));
    SetText(content.m_ResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
    worn = IsWorn(selected);
  } else if (content.mythosStates) {
    content.mythosStates->RenewMythosStateInfo(std::shared_ptr<Mythos>{});
  }
  ShowNode(content.noSelectedMythosParent.Get(), !has);
  ShowNode(content.mythosDescParent.Get(), has);
  ShowPart(content.upgradeButton, has);
  // Remove shows only for the worn mythos and equip only for others, so the two are never visible
  // together.
  ShowPart(content.removeButton, has && worn);
  ShowPart(content.equipButton, has && !worn);
  // Stored last, because the move empties the parameter that the lines above still read.
  selectMythos = std::move(selected);
}

void MD_ChangeEquipPanel::OnClickUpgrade() {
  if (!selectMythos || !selectMythos->mythosData) return;
  auto& record = *selectMythos->mythosData;
  // The popup opens only while breakthrough rows are left and the level is below its cap; reaching
  // either limit stops it.
  if (record.lvBreakthroughCount >= MythosLook::CapRows() || record.level() >= MythosLook::LevelCap(record)) return;
  // The callback keeps its own holder, so the popup gets the mythos chosen at the click even if
  // the selection changes before it opens.
  auto target = selectMythos;
  engine::Ref<MythosDetailView_V3> host = mythosDetailView;
  (void)OpenThen<MythosLevelingPopup_View>(
      ViewIdentifier::MythosLevelingPopup_View,
      [target, host](MythosLevelingPopup_View* popup) { popup->Init(target, host.Get()); });
}

engine::Task<void> MD_ChangeEquipPanel::OnClickEquip() {
  if (!selectMythos || !selectMythos->mythosData || IsWorn(selectMythos)) {
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    co_return;
  }
  // Read before anything is sent, since it chooses the path: a free mythos is equipped at once,
  // one that has a wearer needs the player's answer first.
  const std::string wearer = selectMythos->mythosData->equipmentBy;
  if (wearer.empty()) {
    co_await EquipStep();
    co_return;
  }
  // Worn by another character: the mythos moves only after a question naming that character.
  engine::Ref<MD_ChangeEquipPanel> self(this);
  MythosLook::AskBeforeTakingFrom(wearer, [self] {
    // The inner coroutine takes the handle as a parameter, not a capture: parameters are kept in
    // the coroutine's own frame, while captures would die with the temporary lambda while the
    // server call is still pending.
    if (!self) return;
    (void)[](engine::Ref<MD_ChangeEquipPanel> panel)->engine::Task<void> {
      co_await panel->EquipStep();
      if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    }
    (self);
  });
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

engine::Task<void> MD_ChangeEquipPanel::EquipStep() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  // Returns before the loading layer is shown, so there is nothing to dismiss on this path.
  if (!client || !curCharacter || !selectMythos || !selectMythos->mythosData) co_return;
  const std::string charId = curCharacter->staticID();
  const std::string id = selectMythos->mythosData->instanceId;
  // Everything needed after the wait is copied into locals, so the answer is applied to the mythos
  // and the character that were sent, even if the player has selected something else by then.
  auto selection = selectMythos;
  auto character = curCharacter;
  engine::Ref<MythosDetailView_V3> host = mythosDetailView;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  const bool ok = co_await client->EquipMythos(charId, id);
  // A refused call leaves every local record as it was and only takes the loading layer down.
  if (ok) {
    // The former wearer loses the mythos, in its record and in the model the battle reads.
    const std::string former = selection->mythosData->equipmentBy;
    if (auto record = CharacterRecord(former)) {
      record->mythosEquiped.clear();
      if (auto* data = QvGameDataManager::Instance()) {
        // The record alone is not enough, as the former wearer's model holds its own charMythos.
        // The comparison keeps the model from being cleared when it is the very character being
        // equipped.
        if (const auto* model = data->GameCharacterData().Find(former); model && *model && *model != character) {
          (*model)->charMythos = nullptr;
        }
      }
    }
    if (character->charMythos && character->charMythos->mythosData &&
        character->charMythos->mythosData->instanceId != "-1") {
      // Frees the mythos the character wore until now. This has to come before charMythos is
      // replaced below, which is the way to its id.
      if (auto old = MythosRecord(character->charMythos->mythosData->instanceId)) old->equipmentBy.clear();
    }
    // The former wearer was read from this field above, so it may be overwritten only now. The
    // link is written on both sides: the mythos names its wearer, which the grid's head icon
    // reads, and the character's record names the mythos.
    selection->mythosData->equipmentBy = charId;
    selection->EquipMythos(selection->mythosData);
    if (auto held = MythosRecord(id)) held->equipmentBy = charId;
    character->charMythos = selection;
    if (auto record = CharacterRecord(charId)) record->mythosEquiped = id;
    if (host) {
      // The redraw comes after all records are written, or the pages would be built from the old
      // wearer.
      host->RenewAllPageData(character);
      host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
    }
  }
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

void MD_ChangeEquipPanel::OnClickRemove() {
  (void)RemoveStep();
}

engine::Task<void> MD_ChangeEquipPanel::RemoveStep() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  const auto shown = changeMythosDetailContent.equipMythos;
  // Needs both the mythos the character wears and the one the page shows as worn; if either is
  // missing, nothing is sent.
  if (!client || !curCharacter || !curCharacter->charMythos || !curCharacter->charMythos->mythosData || !shown ||
      !shown->mythosData) {
    co_return;
  }
  const std::string charId = curCharacter->staticID();
  auto worn = curCharacter->charMythos;
  // The remove button shows only while the selection is the worn mythos, so this and worn normally
  // name the same instance. As in EquipStep, the locals hold the state from before the wait.
  auto selection = selectMythos;
  auto character = curCharacter;
  const std::string wornId = worn->mythosData->instanceId;
  engine::Ref<MythosDetailView_V3> host = mythosDetailView;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  // Sending the id of the mythos the character wears takes it off.
  const bool ok = co_await client->EquipMythos(charId, shown->mythosData->instanceId);
  if (ok) {
    if (auto record = CharacterRecord(worn->mythosData->equipmentBy)) {
      if (selection && selection->mythosData) {
        // Cleared through the player's record, found by id, as well as through the holder's own
        // data further down, because the two need not be the same object.
        if (auto held = MythosRecord(selection->mythosData->instanceId)) held->equipmentBy.clear();
      }
      record->mythosEquiped.clear();
    }
    if (auto held = MythosRecord(wornId)) held->equipmentBy.clear();
    if (selection && selection->mythosData) selection->mythosData->equipmentBy.clear();
    if (selection) selection->RemoveMythos();
    // Has to run before the pointer is dropped in the next step, which takes away the character's
    // access to the holder.
    if (character->charMythos) character->charMythos->RemoveMythos();
    character->charMythos = nullptr;
    if (auto record = CharacterRecord(charId)) record->mythosEquiped.clear();
    if (host) {
      host->RenewAllPageData(character);
      host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
    }
  }
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

DEFINE_DESCRIPTION(MD_OwnedMythos)
DEFINE_DESCRIPTION(MD_ChangeEquipPanel::ChangeMythosDetailContent::ChangeMythosBaseInfo)
DEFINE_DESCRIPTION(MD_ChangeEquipPanel::ChangeMythosDetailContent)
DEFINE_DESCRIPTION(MD_ChangeEquipPanel)
