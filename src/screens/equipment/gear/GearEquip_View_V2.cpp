/*
 * Lets the player try gears on one team position, collects the changes in a working copy and saves
 * them on confirm. oriTeam is the reference and editTeam takes the changes; equipping and
 * unequipping both rebuild the list against oriTeam, so teammates' slots follow from the reference
 * and not from earlier tries. A first tap on a grid cell previews its gear and a second tap equips
 * it, with inPreviewIndex and inSelectIndex marking the two rows. SetupGearData resets both
 * indices and has to run before LoadGrid hands the rows over. Only the confirm handler sends
 * anything to the backend.
 */
#include "screens/equipment/gear/GearEquip_View_V2.h"

#include <algorithm>

#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"
#include "platform/reflect/Describe.h"
#include "platform/scene/Node.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/TeamUtils.h"
#include "screens/equipment/gear/GearEquipPanels.h"
#include "screens/inventory/InventoryDataStore.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "screens/team/widgets/CharacterFullStatsController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
using Team = Ulmar::Korvex::PlayfabPlayer::Team;
using GearList = GearEquip_View_V2::GearList;

// Null covers a blank id as well as a gear the player does not own. The pointer shares the player
// state's record, so a change made through it would change the player's gear.
std::shared_ptr<Gear> OwnedGear(const std::string& instanceId) {
  if (instanceId.empty()) return nullptr;
  const auto* gear = GameState::CurrentPlayer().Gears().Find(instanceId);
  return gear ? *gear : nullptr;
}

// The null pointer carries no data: its type selects the enum description, in which the name is
// looked up by number.
std::string GearTypeName(PC::GearType type) {
  return std::string(DescribeEnum(static_cast<PC::GearType*>(nullptr)).NameOf(static_cast<int64_t>(type)));
}

// True for an empty text and for one made only of spaces, tabs and line breaks.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The other positions rebuilt from the reference list around P's entries R: a teammate whose gear moved to P
// receives what P wore of that type in the reference team, or loses that slot.
GearList RebuildOthers(GearList mine, const GearList& reference, int32_t pos) {
  // The ids are collected first because the next statement moves the list away. With a reference
  // of A on position 0 and B on position 1, both swords, equipping B on position 0 passes in {0:
  // B}. A's entry is skipped as P's own, B's is found in the worn ids and is answered with A, and
  // the result is {0: B, 1: A}.
  std::vector<std::string> worn;
  for (const auto& entry : mine) worn.push_back(entry.gearInstanceId);
  GearList result = std::move(mine);
  for (const auto& entry : reference) {
    // P's reference entries are left out because the list passed in already says what P wears now.
    if (entry.pos == pos) continue;
    if (std::find(worn.begin(), worn.end(), entry.gearInstanceId) == worn.end()) {
      result.push_back(entry);
      continue;
    }
    auto given = std::find_if(reference.begin(), reference.end(), [&](const Team::GearEquipped& each) {
      return each.pos == pos && each.gearType == entry.gearType;
    });
    // P wore nothing of this type in the reference, so there is nothing to hand back and the
    // teammate's slot disappears from the list.
    if (given == reference.end()) continue;
    // Only the position changes in the copy; the type already matches the slot it fills.
    Team::GearEquipped moved = *given;
    moved.pos = entry.pos;
    result.push_back(std::move(moved));
  }
  return result;
}

}  // namespace

// ---- Open data and slot records -----------------------------------------------------------------------------------

GearEquip_View_V2::GearEquip_View_V2_Data::GearEquip_View_V2_Data(std::string id, int32_t position,
                                                                  const Team& teamToEdit,
                                                                  const Team::GearEquipped* selected, PC::GearType type)
    : characterId(std::move(id)),
      pos(position),
      team(std::make_shared<Team>(GeneralUtils::DeepCloneViaJson(teamToEdit))),
      selectedGearType(type) {
  // Cloned like the team, so the view does not depend on the caller's list staying alive. Without
  // a selected gear, the type given by the caller decides which candidates are shown.
  if (selected) selectedGear = GeneralUtils::DeepCloneViaJson(*selected);
}

VIEW_SAMPLE(GearEquip_View_V2, ViewIdentifier::GearEquip_View_V2, [] {
  // The first team, at the first position that wears a gear.
  const auto& teams = GameState::CurrentPlayer().Teams();
  // Empty data is the answer when there is no team to show; SetupAsync then logs the case and
  // stops.
  if (teams.empty() || !teams.begin()->second) return ViewData{};
  const Team& team = *teams.begin()->second;
  const Team::GearEquipped* worn = team.equippedGearList.empty() ? nullptr : &team.equippedGearList.front();
  // A team without gear opens on position 0 with the sword type. The character id stays blank if
  // nobody stands on that position.
  const int32_t pos = worn ? worn->pos : 0;
  std::string characterId;
  for (const auto& place : team.formation) {
    if (place.position == pos) characterId = place.characterId;
  }
  return ViewData(GearEquip_View_V2::GearEquip_View_V2_Data(characterId, pos, team, worn,
                                                            worn ? worn->gearType : PC::GearType::sword));
})

void GearItemSlot::ResetSlot() {
  if (rewardItemController) rewardItemController->InitEmptyRewardItem(true, false, false);
  itemType = PC::ItemType::Item;
  rarity = PC::Rarity::C;
  // An amount of zero is the mark of an empty slot. SelectSlot hides the minus button on it, and
  // the handlers for taps on a slot or its minus button take it as "no gear".
  amount = 0;
  totalAmount = 0;
  lv = -1;
  stackable = false;
  itemId.clear();
  instanceId.clear();
}

// ---- Slots ----------------------------------------------------------------------------------------------------------

void GearEquipSlotController::InitPanel(const std::string&, const GearList* teamGears, int32_t pos,
                                        Callbacks callbacks) {
  // The callbacks are stored before the slots are filled, because AddGearToSlot attaches them to
  // each widget.
  callbacks_ = std::move(callbacks);
  // Cleared so that a second call replaces the slots instead of appending to them.
  slots.clear();
  selectedSlotIdx = -1;
  for (auto& widget : rewardItemControllers) {
    if (widget) widget->InitEmptyRewardItem(false, false, true);
    GearItemSlot slot;
    slot.rewardItemController = widget;
    // A missing widget still gets a slot, which keeps slot indices equal to widget indices.
    slots.push_back(slot);
  }
  // The slot index is the number of the gear type, so the gear of type 2 on this position goes
  // into slot 2. At most four slots are filled this way, and a type without an entry is set up as
  // empty.
  for (int32_t k = 0; k < static_cast<int32_t>(slots.size()) && k < 4; ++k) {
    std::shared_ptr<Gear> gear;
    if (teamGears) {
      for (const auto& entry : *teamGears) {
        if (entry.pos != pos || static_cast<int32_t>(entry.gearType) != k) continue;
        gear = OwnedGear(entry.gearInstanceId);
        break;
      }
    }
    AddGearToSlot(gear, k);
  }
  if (btnConfirm) {
    SetClick(*btnConfirm, this, [this] {
      // Passes the slots by reference; the callback of this view ignores them and saves editTeam.
      if (callbacks_.onConfirm) callbacks_.onConfirm(slots);
    });
  }
}

// A null gear empties the slot. An index out of range is ignored.
void GearEquipSlotController::AddGearToSlot(const std::shared_ptr<Gear>& gear, int32_t slotIndex) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots.size()) return;
  GearItemSlot& slot = slots[static_cast<size_t>(slotIndex)];
  auto* widget = slot.rewardItemController.Get();
  if (!gear) {
    slot.ResetSlot();
    if (widget) {
      widget->InitEmptyRewardItem(false, false, true);
      widget->SetIndex(slotIndex, 0);
    }
  } else {
    ShowGear(*gear, slotIndex);
  }
  if (!widget) return;
  // An empty slot gets the handlers too, because a tap on it has to list the candidates for its
  // type.
  widget->InitBtnMinusEvent(callbacks_.onMinusClick, callbacks_.onMinusLongPress);
  widget->InitBtnItemEvent(callbacks_.onItemClick, callbacks_.onItemLongPress);
  if (gear) return;
  widget->SetLv(-1);
  widget->SetSelectEdgeEnable(false);
}

// Changes the content only. The handlers attached by AddGearToSlot stay in place, so the slot must
// have been set up by InitPanel before.
void GearEquipSlotController::ReplaceSlot(const Gear& gear, int32_t slotIndex) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots.size()) return;
  ShowGear(gear, slotIndex);
}

// The callers check the index; it is used here unchecked. The widget and the slot record are
// updated together, since later taps read the record and not the widget.
void GearEquipSlotController::ShowGear(const Gear& gear, int32_t slotIndex) {
  GearItemSlot& slot = slots[static_cast<size_t>(slotIndex)];
  // The level is worked out from rarity and experience.
  const int32_t level = GearUtils::GetLvByExp(gear.rarity, gear.exp);
  if (auto* widget = slot.rewardItemController.Get()) {
    widget->InitGearEquipItem(slotIndex, 0, gear);
    widget->SetLv(level);
  }
  slot.itemId = gear.gearId;
  slot.itemType = PC::ItemType::Gear;
  slot.instanceId = gear.instanceId;
  slot.rarity = gear.rarity;
  slot.amount = 1;
  slot.totalAmount = 1;
  slot.lv = level;
  slot.stackable = false;
}

// The old slot is unmarked before the new one is marked, so selecting the same slot again leaves
// it marked. Call this after the slot's content has changed, because the minus button depends on
// the amount at that moment.
void GearEquipSlotController::SelectSlot(int32_t slotIndex) {
  if (selectedSlotIdx >= 0 && static_cast<size_t>(selectedSlotIdx) < slots.size()) {
    if (auto* widget = slots[static_cast<size_t>(selectedSlotIdx)].rewardItemController.Get()) {
      widget->SetBtnMinusEnable(false);
      widget->SetSelectedItemNum(-1);
      widget->SetSelectEdgeEnable(false);
    }
  }
  if (slotIndex >= 0 && static_cast<size_t>(slotIndex) < slots.size()) {
    const GearItemSlot& slot = slots[static_cast<size_t>(slotIndex)];
    if (auto* widget = slot.rewardItemController.Get()) {
      widget->SetBtnMinusEnable(slot.amount != 0);
      widget->SetSelectEdgeEnable(true);
    }
  }
  // Stored even when it is out of range, so -1 means that no slot is selected.
  selectedSlotIdx = slotIndex;
}

// ---- The right-hand panel ---------------------------------------------------------------------------------------

void GearEquipPanelController::InitPanel(const std::string& characterId, const std::string& selectedInstanceId,
                                         const GearList& teamGears, int32_t pos,
                                         GearEquipSlotController::Callbacks callbacks) {
  // The parts are independent and each may be absent. They are all given the same list and
  // position, so they start from the same worn gear.
  if (gearCharacterInfoController) gearCharacterInfoController->InitPanel(characterId);
  if (gearEquipStatsController) gearEquipStatsController->InitPanel(characterId, pos, teamGears);
  if (gearActiveSkillSetController) gearActiveSkillSetController->InitPanel(teamGears, pos);
  if (gearEquipSlotController) gearEquipSlotController->InitPanel(selectedInstanceId, &teamGears, pos, callbacks);
  if (characterFullStatsController) characterFullStatsController->InitPanel(characterId, pos, &teamGears);
  if (!tgSwitchInfo) return;
  tgSwitchInfo->changed.Add(this, [this](bool on) { ShowFullStats(on); });
}

// The short stats and the full stats are switched as opposites. InitPanel only registers this for
// the toggle's changes and does not call it, so until the first change the nodes keep the state
// they had.
void GearEquipPanelController::ShowFullStats(bool on) {
  if (statsInfoGroup) statsInfoGroup->SetActive(!on);
  if (characterFullStatsController) characterFullStatsController->node().SetActive(on);
}

// ---- Opening --------------------------------------------------------------------------------------------------------

FilterSortingConfig GearEquip_View_V2::ConfigFor(PC::GearType type, const std::string& selectedInstanceId) const {
  // The gear type is the filter that picks the rows; the selected gear and the team are passed
  // separately as additional sorting options.
  FilterSortingConfig config;
  config.filterSortingType = FilterSortingType::GearEquip;
  FilterSortingOptionData option;
  option.filterItemOptions = FilterItemOptions::GearType;
  option.optionVal = GearTypeName(type);
  option.state = 1;
  config.selectedFilterOptions[FilterOptions::GearType] = {option};
  // Left out for an empty slot, which has no gear to refer to.
  if (!selectedInstanceId.empty()) {
    config.additionalSortingOptions[AdditionalSortingOptions::GearInstanceId] = {selectedInstanceId};
  }
  // Reads data.team, so the open data must be stored before a config is built.
  config.additionalSortingOptions[AdditionalSortingOptions::CurrentTeamId] = {data.team ? data.team->teamId : ""};
  return config;
}

engine::Task<void> GearEquip_View_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for data of another type instead of throwing, so wrong
  // data ends in the log line below.
  const auto* given = std::any_cast<GearEquip_View_V2_Data>(&obj);
  if (!given || !given->team) {
    engine::Log::Debug("The gear equip view was opened without its data.", GetNode()->Path());
    co_return;
  }
  data = *given;
  // oriTeam and data.team are the same object at this point, while editTeam is a separate clone.
  // Edits therefore cannot reach the reference that RebuildOthers and the confirm check compare
  // with.
  oriTeam = data.team;
  editTeam = std::make_shared<Team>(GeneralUtils::DeepCloneViaJson(*oriTeam));
  const std::string selectedId = data.selectedGear ? data.selectedGear->gearInstanceId : std::string();
  // The selected gear's own type takes precedence over the type passed beside it.
  const PC::GearType shownType = data.selectedGear ? data.selectedGear->gearType : data.selectedGearType;

  // This order is needed: SetupGearData fills and filters the store and attaches the cell
  // handlers, and LoadGrid then hands over the rows, whose drawing uses those handlers.
  SetupGearData(selectedId, ConfigFor(shownType, selectedId));
  if (inventoryGearScrollView) inventoryGearScrollView->SetNumOfColumn();
  LoadGrid();

  if (gearEquipPreviewController) {
    gearEquipPreviewController->InitPanel(data.selectedGear ? data.team : nullptr, selectedId, {});
  }
  if (gearEquipPanelController) {
    gearEquipPanelController->InitPanel(data.characterId, selectedId, data.team->equippedGearList, data.pos,
                                        SlotCallbacks());
    if (auto* slots = gearEquipPanelController->gearEquipSlotController.Get()) {
      // The slot index and the number of the gear type are the same, so the type can be used
      // directly.
      slots->SelectSlot(static_cast<int32_t>(shownType));
    }
  }
  // Started without waiting, so a slow picture does not hold up the opening of the view.
  if (showGearFrame && data.selectedGear && gearFrameController) (void)gearFrameController->InitPanel(selectedId);
  co_await engine::NextFrame();
}

// The callbacks hold a reference that they check before use, so a tap that arrives after the view
// is gone does nothing. The long-press callbacks are not set here.
GearEquipSlotController::Callbacks GearEquip_View_V2::SlotCallbacks() {
  engine::Ref<GearEquip_View_V2> self(this);
  GearEquipSlotController::Callbacks callbacks;
  callbacks.onConfirm = [self](std::vector<GearItemSlot>&) {
    if (self) (void)self->OnGearRightPanelBtnConfirmClick();
  };
  callbacks.onMinusClick = [self](int32_t slot, int32_t store) {
    if (self) self->OnGearRightPanelBtnMinusClick(slot, store);
  };
  callbacks.onItemClick = [self](int32_t slot, int32_t store) {
    if (self) self->OnGearRightPanelCellClick(slot, store);
  };
  return callbacks;
}

// Closes without saving. Changes that were not confirmed exist only in editTeam and go with the
// view.
void GearEquip_View_V2::BackButtonClick() {
  ViewController::CloseStaticView(ViewIdentifier::GearEquip_View_V2);
}

// ---- The candidate grid ---------------------------------------------------------------------------------------------

void GearEquip_View_V2::ClearCellMarks(InventoryScrollViewCell* cell) {
  // Null is normal here: no cell is marked before the first drawing or while there is no preview.
  if (!cell) return;
  cell->SetSelectEdgeEnable(false);
  cell->SetPlusIconEnable(false);
  cell->SetSelectedItemNum(0);
  cell->SetImgSelectedEnable(false);
  cell->SetOverlayEnable(false);
}

// Refills the grid and forgets what was marked. The marks are taken off through the stored cells
// first, since after those references are dropped the cells could no longer be reached.
void GearEquip_View_V2::SetupGearData(const std::string& selectedInstanceId, const FilterSortingConfig& config,
                                      const std::vector<std::shared_ptr<Gear>>* gearsToBeUpdate) {
  if (inventoryGearScrollView) inventoryGearScrollView->UpdateSelection(-1);
  ClearCellMarks(inSelectCell.Get());
  ClearCellMarks(inPreviewCell.Get());
  // An index of -1 makes OnGridContentUpdate search for the selected gear again in the newly
  // sorted rows, where it may have another index.
  inSelectIndex = inPreviewIndex = -1;
  inSelectCell = nullptr;
  inPreviewCell = nullptr;
  selectedInstanceId_ = selectedInstanceId;
  if (!inventoryDataStore) return;
  // The list of changed gears matters only once the store has been filled; the first call loads
  // the gears instead.
  if (!inventoryDataStore->isGearInit) {
    inventoryDataStore->SetupGearData(false, true);
  } else if (gearsToBeUpdate) {
    inventoryDataStore->UpdateGearData(*gearsToBeUpdate);
  }
  // The filter runs before the empty cells are added, so they are not part of what it selects and
  // sorts.
  inventoryDataStore->FilterSortGearData(&config, true, true);
  inventoryDataStore->AddEmptyGear(minItemCount);
  if (!inventoryGearScrollView) return;
  engine::Ref<GearEquip_View_V2> self(this);
  inventoryGearScrollView->OnCellClicked([self](int index, InventoryScrollViewCell* cell) {
    if (!self) return;
    // The tap is handled before the selection moves, because the handler compares the index with
    // the rows marked so far.
    self->OnGearScrollViewItemClick(index, cell);
    self->SelectCell(index);
  });
  // A long press only moves the selection. It neither previews nor equips the gear.
  inventoryGearScrollView->OnCellLongPressed([self](int index, InventoryScrollViewCell*) {
    if (self) self->SelectCell(index);
  });
  inventoryGearScrollView->OnUpdateContent([self](int index, InventoryScrollViewCell* cell) {
    if (self) self->OnGridContentUpdate(index, cell);
  });
}

void GearEquip_View_V2::LoadGrid() {
  if (inventoryGearScrollView && inventoryDataStore) {
    inventoryGearScrollView->UpdateContents(inventoryDataStore->inventoryGearDatas);
  }
}

// Ignored while the grid has no rows, so an index is not applied to an empty list.
void GearEquip_View_V2::SelectCell(int32_t index) {
  if (!inventoryGearScrollView || !inventoryGearScrollView->Data() || inventoryGearScrollView->Data()->empty()) return;
  inventoryGearScrollView->UpdateSelection(index);
}

// Null for a missing row, a row that is not a gear, a row with no amount and a gear the player
// does not own. The pointer is borrowed from the player state, so it should not be kept beyond the
// current tap.
Gear* GearEquip_View_V2::RowGear(int32_t index) {
  auto* row = inventoryGearScrollView ? inventoryGearScrollView->GetCellData(index) : nullptr;
  if (!row || row->sortedGearMythosData.itemType != PC::ItemType::Gear || row->sortedGearMythosData.amount <= 0) {
    return nullptr;
  }
  return OwnedGear(row->sortedGearMythosData.instanceId).get();
}

// Moves the "equipped" mark in the row data from inSelectIndex to the given row. It has to run
// before inSelectIndex is changed, or the old row keeps its mark. When both are the same row, the
// mark is cleared and set again.
void GearEquip_View_V2::SetLeftPanelGearEquippedData(int32_t index) {
  if (inSelectIndex >= 0 && inventoryGearScrollView) {
    if (auto* before = inventoryGearScrollView->GetCellData(inSelectIndex)) {
      before->inPreview = false;
      before->selectedAmount = 0;
    }
  }
  if (auto* row = inventoryGearScrollView ? inventoryGearScrollView->GetCellData(index) : nullptr) {
    row->inPreview = false;
    row->selectedAmount = 1;
  }
}

void GearEquip_View_V2::OnGridContentUpdate(int32_t index, InventoryScrollViewCell* cell) {
  // A blank id would match the first row whose instance id is blank as well, so it is replaced by
  // "-1" before the search.
  if (Blank(selectedInstanceId_)) selectedInstanceId_ = "-1";
  // The search runs while no row is known. Once it succeeds, later cells use the stored index; if
  // the gear is not among the rows, the index stays -1 and no cell is marked.
  if (inSelectIndex == -1 && inventoryGearScrollView && inventoryGearScrollView->Data()) {
    const auto& rows = *inventoryGearScrollView->Data();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].sortedGearMythosData.instanceId != selectedInstanceId_) continue;
      inSelectIndex = static_cast<int32_t>(i);
      break;
    }
  }
  if (index != inSelectIndex) return;
  SetLeftPanelGearEquippedData(index);
  // The cell is remembered so that its marks can be removed when another gear is equipped or the
  // grid is refilled.
  inSelectCell = cell;
  if (!cell) return;
  cell->SetSelectEdgeEnable(false);
  cell->SetOverlayEnable(true);
  cell->SetImgSelectedEnable(true);
}

// ---- Choosing on the grid -------------------------------------------------------------------------------------------

void GearEquip_View_V2::OnGearScrollViewItemClick(int32_t index, InventoryScrollViewCell* cell) {
  // Three cases: the equipped row ends the preview, the previewed row is equipped, and another row
  // becomes the preview. With row 0 equipped, a tap on row 5 sets inPreviewIndex to 5, and a
  // second tap sets inSelectIndex to 5 and inPreviewIndex to -1. The equipped row is tested first,
  // so tapping it repeatedly does not equip it again.
  if (index == inSelectIndex) {
    ClearPreview();
    if (index == inPreviewIndex) return;
  } else if (index == inPreviewIndex) {
    Gear* gear = RowGear(index);
    if (!gear) return;
    if (auto* worn = inSelectCell.Get()) {
      worn->SetSelectEdgeEnable(false);
      worn->SetOverlayEnable(false);
      worn->SetImgSelectedEnable(false);
    }
    // Still uses the old inSelectIndex to find the row to unmark, which is why that index is
    // assigned only at the end of this branch.
    SetLeftPanelGearEquippedData(index);
    if (cell) {
      cell->SetSelectEdgeEnable(true);
      cell->SetOverlayEnable(true);
      cell->SetImgSelectedEnable(true);
      cell->SetPlusIconEnable(false);
    }
    // The list is replaced as a whole, since equipping here may also change what teammates wear.
    editTeam->equippedGearList = AddGearToEquipList(*gear, data.pos);
    RefreshStoreCopies(editTeam->equippedGearList);
    if (gearEquipPreviewController) {
      // The wearer is looked up in the reference team, so the panel names who wore the gear before
      // these edits.
      gearEquipPreviewController->curTeam = oriTeam;
      gearEquipPreviewController->ShowCurrentGearPreview(gear->instanceId);
      gearEquipPreviewController->ShowSelectedGearPreview({});
    }
    if (auto* slots = gearEquipPanelController ? gearEquipPanelController->gearEquipSlotController.Get() : nullptr) {
      // The slot gets its content before it is selected, so that the minus button is shown on a
      // slot that was empty until now.
      slots->ReplaceSlot(*gear, static_cast<int32_t>(gear->gearType));
      slots->SelectSlot(static_cast<int32_t>(gear->gearType));
    }
    // Runs after editTeam has changed, so the stats and skills are counted from the new list and
    // without a preview.
    ClearPreview();
    inSelectIndex = index;
    inSelectCell = cell;
    inPreviewIndex = -1;
    inPreviewCell = nullptr;
    return;
  } else {
    Gear* gear = RowGear(index);
    if (!gear) return;
    // From here on the preview is measured against editTeam, so the differences include the
    // changes already made but not yet saved.
    const std::string id = gear->instanceId;
    if (gearEquipPreviewController) gearEquipPreviewController->ShowSelectedGearPreview(id);
    if (gearFrameController) (void)gearFrameController->InitPanel(id);
    ShowGearPreviewStatsDiff(editTeam->equippedGearList, data.pos, id);
    ShowGearPreviewNewActiveSkill(editTeam->equippedGearList, data.pos, id);
    // The scroll view is known to exist here, because RowGear found a gear in it.
    if (auto* row = inventoryGearScrollView->GetCellData(index)) row->inPreview = true;
    if (cell) {
      cell->SetPlusIconEnable(true);
      cell->SetSelectEdgeEnable(true);
    }
  }
  // Reached by the first and third cases. Going from row 3 to row 5 removes the plus icon and edge
  // from row 3's cell and clears its row flag; the same row keeps its marks.
  if (inPreviewIndex >= 0 && inPreviewIndex != index) {
    if (auto* before = inventoryGearScrollView->GetCellData(inPreviewIndex)) before->inPreview = false;
    if (auto* previous = inPreviewCell.Get()) {
      previous->SetPlusIconEnable(false);
      previous->SetSelectEdgeEnable(false);
    }
  }
  inPreviewIndex = index;
  inPreviewCell = cell;
}

// A blank id empties the selected-gear panel but leaves the large frame on the gear it showed
// last.
void GearEquip_View_V2::ShowGearPreview(const std::string& instanceId) {
  if (gearEquipPreviewController) gearEquipPreviewController->ShowSelectedGearPreview(instanceId);
  if (!Blank(instanceId) && gearFrameController) (void)gearFrameController->InitPanel(instanceId);
}

// The short and the full stats get the same list and preview, so both stay in step when the player
// switches between them. A blank preview id shows the worn gear only.
void GearEquip_View_V2::ShowGearPreviewStatsDiff(const GearList& list, int32_t pos, const std::string& previewId) {
  if (!gearEquipPanelController) return;
  if (auto* stats = gearEquipPanelController->gearEquipStatsController.Get()) {
    stats->UpdateGearEquipped(list, pos, previewId);
  }
  if (auto* full = gearEquipPanelController->characterFullStatsController.Get()) {
    full->UpdateGearEquipped(&list, pos, previewId);
  }
}

void GearEquip_View_V2::ShowGearPreviewNewActiveSkill(const GearList& list, int32_t pos, const std::string& previewId) {
  if (!gearEquipPanelController) return;
  if (auto* skills = gearEquipPanelController->gearActiveSkillSetController.Get()) {
    skills->UpdateActiveSkill(&list, pos, previewId);
  }
  if (auto* full = gearEquipPanelController->characterFullStatsController.Get()) {
    full->UpdateGearEquipped(&list, pos, previewId);
  }
}

// Draws the panels again from editTeam with a blank preview id, so it must come after a change to
// that list, not before. The numbers return to the worn gear while the stat colour stays until it
// is reset.
void GearEquip_View_V2::ClearPreview() {
  ShowGearPreview({});
  ShowGearPreviewStatsDiff(editTeam->equippedGearList, data.pos, {});
  ShowGearPreviewNewActiveSkill(editTeam->equippedGearList, data.pos, {});
}

// Hands the store clones, so that it does not share records with the player state. Entries whose
// gear the player does not own are skipped.
void GearEquip_View_V2::RefreshStoreCopies(const GearList& list) {
  if (!inventoryDataStore) return;
  std::vector<std::shared_ptr<Gear>> copies;
  for (const auto& entry : list) {
    if (auto gear = OwnedGear(entry.gearInstanceId))
      copies.push_back(std::make_shared<Gear>(GeneralUtils::DeepCloneViaJson(*gear)));
  }
  inventoryDataStore->UpdateGearData(copies);
}

// ---- The equip rule
// --------------------------------------------------------------------------------------------------

GearList GearEquip_View_V2::AddGearToEquipList(const Gear& gear, int32_t pos) const {
  // Builds a new list and leaves editTeam as it is; the caller assigns the result. P's entries
  // come from the edited list, so earlier choices for other gear types are kept.
  const GearList edited = GeneralUtils::DeepCloneViaJson(editTeam->equippedGearList);
  const GearList reference = GeneralUtils::DeepCloneViaJson(oriTeam->equippedGearList);
  GearList mine;
  for (const auto& entry : edited) {
    if (entry.pos == pos) mine.push_back(entry);
  }
  auto sameType = std::find_if(mine.begin(), mine.end(),
                               [&](const Team::GearEquipped& entry) { return entry.gearType == gear.gearType; });
  // Replacing the entry of the same type keeps one gear per type on the position.
  if (sameType != mine.end()) {
    sameType->gearInstanceId = gear.instanceId;
  } else {
    mine.push_back({pos, gear.instanceId, gear.gearType});
  }
  // The others are rebuilt from the reference each time, which undoes an earlier swap. With a
  // reference of {0: A, 1: B} and an edited list of {0: B, 1: A}, all swords, equipping a free
  // sword C on position 0 gives {0: C, 1: B}: the teammate has B back.
  return RebuildOthers(std::move(mine), reference, pos);
}

// Unequipping keeps P's other entries and rebuilds the other positions as equipping does, so that a gear taken
// from a teammate goes back to it and is never left on two positions.
GearList GearEquip_View_V2::RemoveGearFromEquipList(const Gear& gear, int32_t pos) const {
  // With a reference of {0: A, 1: B} and an edited list of {0: B, 1: A}, removing B from position
  // 0 leaves P without entries and gives {1: B}. A returns to neither position.
  GearList mine;
  for (const auto& entry : editTeam->equippedGearList) {
    if (entry.pos == pos && entry.gearInstanceId != gear.instanceId) mine.push_back(entry);
  }
  return RebuildOthers(std::move(mine), oriTeam->equippedGearList, pos);
}

// ---- Slots ---------------------------------------------------------------------------------------------------------

void GearEquip_View_V2::OnGearRightPanelCellClick(int32_t slotIndex, int32_t) {
  auto* slots = gearEquipPanelController ? gearEquipPanelController->gearEquipSlotController.Get() : nullptr;
  if (!slots || slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots->slots.size()) return;
  const GearItemSlot slot = slots->slots[static_cast<size_t>(slotIndex)];
  const auto gear = slot.amount != 0 ? OwnedGear(slot.instanceId) : nullptr;
  // An empty slot has no gear to ask, so its index serves as the type: a tap on empty slot 2 lists
  // the gears of type 2.
  const PC::GearType type = gear ? gear->gearType : static_cast<PC::GearType>(slotIndex);
  // Drawing stats without a preview keeps the last colour, so a change of type clears the colours
  // of the comparison before.
  if (type != selectedGearType) {
    if (auto* stats = gearEquipPanelController->gearEquipStatsController.Get()) stats->ResetAllStatsTextColor();
    selectedGearType = type;
  }
  if (!gear) {
    ViewServices::Main().Play(UiSound::Click);
    // No selected id is given, so no row of the grid is marked as equipped.
    SetupGearData({}, ConfigFor(type, {}));
    LoadGrid();
    if (gearEquipPreviewController) gearEquipPreviewController->InitPanel(editTeam, {}, {});
  } else {
    SetupGearData(gear->instanceId, ConfigFor(type, gear->instanceId));
    LoadGrid();
    // Uses editTeam, so the wearer shown reflects the changes made so far.
    if (gearEquipPreviewController) gearEquipPreviewController->InitPanel(editTeam, gear->instanceId, {});
  }
  slots->SelectSlot(slotIndex);
}

void GearEquip_View_V2::OnGearRightPanelBtnMinusClick(int32_t slotIndex, int32_t) {
  auto* slots = gearEquipPanelController ? gearEquipPanelController->gearEquipSlotController.Get() : nullptr;
  if (!slots || slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots->slots.size()) return;
  // This is a reference into the slot list, and AddGearToSlot blanks that record further down. The
  // later steps therefore use the gear, which is held separately.
  const GearItemSlot& slot = slots->slots[static_cast<size_t>(slotIndex)];
  if (slot.amount == 0) return;
  const auto gear = OwnedGear(slot.instanceId);
  if (!gear) return;
  ViewServices::Main().Play(UiSound::BackClick);
  // The edit comes first, because ClearPreview at the end counts stats and skills from this list.
  editTeam->equippedGearList = RemoveGearFromEquipList(*gear, data.pos);
  RefreshStoreCopies({{data.pos, gear->instanceId, gear->gearType}});
  SetupGearData({}, ConfigFor(gear->gearType, {}));
  LoadGrid();
  // Without a team and ids, both detail panels switch to their "no selection" state.
  if (gearEquipPreviewController) gearEquipPreviewController->InitPanel(nullptr, {}, {});
  // Emptied before it is selected, so that SelectSlot sees an amount of zero and hides the minus
  // button.
  slots->AddGearToSlot(nullptr, slotIndex);
  slots->SelectSlot(static_cast<int32_t>(gear->gearType));
  ClearPreview();
}

// ---- Saving
// -------------------------------------------------------------------------------------------------------------

engine::Task<void> GearEquip_View_V2::OnGearRightPanelBtnConfirmClick() {
  ViewServices::Main().Play(UiSound::ConfirmClick);
  // Nothing is sent when the edited list equals the reference, so a second confirm after a
  // successful save has no effect.
  if (!editTeam || !oriTeam || TeamUtils::CheckTeamGearEqual(editTeam->equippedGearList, *oriTeam)) co_return;
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client) co_return;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  // Clears the comparison colours, as the values shown are now being made the current ones.
  if (gearEquipPanelController && gearEquipPanelController->gearEquipStatsController) {
    gearEquipPanelController->gearEquipStatsController->ResetAllStatsTextColor();
  }
  // Copied into the coroutine, so the same id is used for the request and for finding the stored
  // team afterwards.
  const std::string teamId = data.team->teamId;
  auto reply = co_await client->EquipTeamGears(teamId, editTeam->equippedGearList);
  // After a failed request both teams stay as they were, so the edits are still there and confirm
  // can be pressed again.
  if (reply) {
    if (auto* editor = TD_CharTeamDeployManager::instance.Get()) {
      if (auto team = editor->GetCurTeam()) {
        // The team editor gets its own clone, so further edits in this view do not change its team
        // until they are saved too.
        team->equippedGearList = GeneralUtils::DeepCloneViaJson(editTeam->equippedGearList);
        editor->RenewTeam(team, -1);
        editor->SetupTeamGears();
        editor->RenewTeamDeployGearUI();
      }
    }
    // The saved team becomes the new reference, and later swaps and the equality check start from
    // it. It is cloned to stay apart from the player state.
    if (const auto* stored = GameState::CurrentPlayer().Teams().Find(teamId); stored && *stored) {
      oriTeam = std::make_shared<Team>(GeneralUtils::DeepCloneViaJson(**stored));
    }
  }
  // Outside the reply check, so that the loading layer is taken down after a failed request as
  // well.
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

DEFINE_DESCRIPTION(GearEquipSlotController)
DEFINE_DESCRIPTION(GearEquipPanelController)
DEFINE_DESCRIPTION(GearEquip_View_V2)
