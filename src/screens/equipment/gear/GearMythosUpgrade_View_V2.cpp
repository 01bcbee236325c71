/*
 * Builds the page where one gear gains experience by consuming other gears and items, and the
 * popup that shows what it gained. Clicks in the candidate grid move materials into a packed row
 * of slots; each slot change is reported back to the view, which sums the experience, previews the
 * new level and main stat and sets the price. The grid row's selectedAmount and the slot's amount
 * count the same units and have to change together. Confirming sends the filled slots to the
 * backend, then the grid, slots and panel are rebuilt. The popup opens when the level has risen.
 */
#include "screens/equipment/gear/GearMythosUpgrade_View_V2.h"

#include <cmath>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Task.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/ScreenArt.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "screens/equipment/gear/GearEquipPanels.h"
#include "screens/inventory/CharStatesCellUI.h"
#include "screens/inventory/InventoryDataStore.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "screens/items/InventoryRewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
using Source = Ulmar::Korvex::UpgradeGearExpSource;

constexpr uint32_t kIncreaseColour = 0x99FF3F;

// Hands out the player's own shared record, not a copy, so a change made through it changes the
// player's gear. Null means an empty id or a gear no longer owned, and callers test for it.
std::shared_ptr<Gear> OwnedGear(const std::string& instanceId) {
  if (instanceId.empty()) return nullptr;
  const auto* gear = GameState::CurrentPlayer().Gears().Find(instanceId);
  return gear ? *gear : nullptr;
}

// Takes a null part, so callers can pass widgets that are not set in the layout.
void ShowNode(engine::Component* part, bool shown) {
  if (part) part->GetNode()->SetActive(shown);
}

}  // namespace

// Opens the page on the first gear of the player's map; begin() is read only after the map is
// known to hold something.
VIEW_SAMPLE(GearMythosUpgrade_View_V2, ViewIdentifier::GearMythosUpgrade_View_V2, [] {
  const auto& gears = GameState::CurrentPlayer().Gears();
  return ViewData(GearMythosUpgrade_View_V2_Data{gears.empty() ? "" : gears.begin()->first});
})

// ---- The target's stats
// ----------------------------------------------------------------------------------------------

void GearUpgradeStatsController::InitPanel(const Gear& gear) {
  // Increase marks left from an earlier choice of materials go first, because the panel is also
  // filled again after an upgrade.
  HideIncreasedVal();
  InventoryGearStatsController::InitPanel(gear);
}

void GearUpgradeStatsController::HideIncreasedVal() {
  if (imgLvBarAdded) imgLvBarAdded->fillAmount = 0;
  if (mainStats && mainStats->increaseValText) mainStats->increaseValText->GetNode()->SetActive(false);
  if (txtExpIncreaseVal) txtExpIncreaseVal->GetNode()->SetActive(false);
}

void GearUpgradeStatsController::ShowExpIncreaseVal(int32_t levels) {
  if (!txtExpIncreaseVal) return;
  txtExpIncreaseVal->GetNode()->SetActive(true);
  txtExpIncreaseVal->SetText(engine::Format("▲{0}", levels));
}

// The increase is the main stat at the previewed level minus the main stat at the level the gear's
// present exp gives. If the stat is 40 now and 52 at the previewed level, the mark reads 12.
// Percentage stats print with one decimal, the others with none.
void GearUpgradeStatsController::ShowMainStatsIncreaseVal(const Gear& gear, const GearUpgradePreview& preview) {
  if (!mainStats || !mainStats->increaseValText) return;
  const int current = GearUtils::GetLvByExp(gear.rarity, gear.exp);
  const float increase =
      GearUtils::GetGearMainStatsValue(gear, preview.lvAfterUpgrade) - GearUtils::GetGearMainStatsValue(gear, current);
  const bool percent = GearUtils::IsPercentage(gear.mainStats);
  auto* text = mainStats->increaseValText.Get();
  text->GetNode()->SetActive(true);
  text->color = engine::Color::Hex(kIncreaseColour, 1);
  text->SetText("▲ " + (percent ? engine::Format("{0:P1}", increase) : engine::Format("{0:F0}", increase)));
}

// The increase marks promise only what the chosen materials reach: with no level gained both are hidden, and
// with no experience the added bar is empty.
void GearUpgradeStatsController::HandleExpModify(const Gear& gear, const GearUpgradePreview& preview) {
  // The level is worked out from exp rather than read from the gear's lv field, here and in the
  // other level comparisons of this page, so both sides of a comparison come from the same rule.
  const int current = GearUtils::GetLvByExp(gear.rarity, gear.exp);
  if (preview.lvAfterUpgrade > current) {
    ShowExpIncreaseVal(preview.lvAfterUpgrade - current);
    ShowMainStatsIncreaseVal(gear, preview);
  } else {
    if (txtExpIncreaseVal) txtExpIncreaseVal->GetNode()->SetActive(false);
    if (mainStats && mainStats->increaseValText) mainStats->increaseValText->GetNode()->SetActive(false);
  }
  UpdateLvBar(gear, preview.expProvided, GearUtils::GetExpPerLv(gear.rarity));
}

// The added bar starts at zero, not at the end of the earned part, so its fill must include what
// the gear already has in this level. With 100 exp per level and 40 still required, 60 are earned;
// materials worth 25 give (25 + 100 - 40) / 100 = 0.85. Materials worth a whole level or more fill
// the bar outright. The early return also keeps expPerLv from being a zero divisor.
void GearUpgradeStatsController::UpdateLvBar(const Gear& gear, int32_t expProvided, int32_t expPerLv) {
  if (!imgLvBarAdded) return;
  if (expProvided <= 0 || expPerLv <= 0) {
    imgLvBarAdded->fillAmount = 0;
    return;
  }
  imgLvBarAdded->fillAmount =
      expProvided >= expPerLv
          ? 1.0f
          : static_cast<float>(expProvided + expPerLv - GearUtils::GetExpRequiredToNextLv(gear)) / expPerLv;
}

// ---- Material slots ------------------------------------------------------------------------------------------------

engine::Task<void> GearMythosUpgradeLvMaterialController::InitPanel(
    std::string currency, std::function<void()> onAutoAdd, std::function<void(std::vector<GearItemSlot>&)> onUpgrade,
    SlotChange onSlotChange) {
  // One slot is made per widget, even for a null widget, so slots.size() is the capacity that
  // AddItemToSlot and the grid click check against. Starting over here also drops the materials
  // spent by an upgrade, since the view calls this again afterwards.
  slots.clear();
  usedSlotCount = 0;
  for (auto& widget : rewardItemControllers) {
    if (widget) widget->InitEmptyRewardItem(true, false, false);
    GearItemSlot slot;
    slot.rewardItemController = widget;
    slots.push_back(slot);
  }
  engine::Ref<GearMythosUpgradeLvMaterialController> self(this);
  if (auto* assets = AssetManager::Instance()) {
    (void)co_await assets->GetCurrencyIcon(currency);
    // The controller can be gone once the wait ends, so self is tested before any member is
    // touched.
    if (!self) co_return;
  }
  // The cost icon loads on its own; the values it reads come before its first wait.
  (void)InitCostIcon();
  // Has to follow InitCostIcon, which sets isFree, costPerExp and currencyId; SetCost reads all
  // three.
  SetCost(0);
  if (btnAutoAdd) {
    SetClick(*btnAutoAdd, this, UiSound::Click, [onAutoAdd] {
      if (onAutoAdd) onAutoAdd();
    });
  }
  if (btnUpgrade) {
    SetClick(*btnUpgrade, this, UiSound::ConfirmClick, [this, onUpgrade] {
      // The live slots are passed by reference, so the view sees the choice as it stands at the
      // click.
      if (onUpgrade) onUpgrade(slots);
    });
  }
  OnMaterialSlotChange = std::move(onSlotChange);
}

engine::Task<void> GearMythosUpgradeLvMaterialController::InitCostIcon() {
  const auto& reference = GameState::CurrentPool().StaticGearUpgradeExpReferences();
  currencyId = reference ? reference->currencyId : std::string();
  costPerExp = reference ? reference->costPerExp : 0;
  // A missing reference, an empty currency id or a zero rate each make the upgrade free. The cost
  // display is then hidden, no icon is loaded, and SetCost keeps the cost at 0.
  isFree = currencyId.empty() || costPerExp == 0;
  if (isFree) {
    if (costObject) costObject->SetActive(false);
    isAffordable = true;
    co_return;
  }
  auto* assets = AssetManager::Instance();
  if (!assets) co_return;
  engine::Ref<GearMythosUpgradeLvMaterialController> self(this);
  auto icon = co_await assets->GetIconByItemType(currencyId, PC::ItemType::Currency);
  if (self && icon && costImage) costImage->SetSprite(*icon);
}

// Turns the total experience of the materials into a price and records whether the player can pay
// it. The view reads cost for the confirm popup and isAffordable when the player confirms, so this
// must run after each change of the slots.
void GearMythosUpgradeLvMaterialController::SetCost(int32_t totalExp) {
  if (isFree) {
    cost = 0;
    isAffordable = true;
    return;
  }
  // The product is taken in double and rounded up, so a fraction counts as a whole coin: 12.5
  // becomes 13.
  cost = static_cast<int32_t>(std::ceil(static_cast<double>(costPerExp) * totalExp));
  // A cost of 0 passes without asking for the balance, so an empty choice is not drawn in the
  // colour for too expensive.
  isAffordable = cost == 0 || CurrencyUtils::CheckPriceAffordableV2(std::vector<std::string>{currencyId}, cost);
  if (costText) {
    costText->SetText(std::to_string(cost));
    costText->color = isAffordable ? cAffordable : cNotAffordable;
  }
}

// Redraws a widget from its slot record. The store index is read back from the widget itself, so
// SetIndex must run before this when a slot is filled or moved.
void GearMythosUpgradeLvMaterialController::ShowSlot(int32_t index) {
  GearItemSlot& slot = slots[static_cast<size_t>(index)];
  auto* widget = slot.rewardItemController.Get();
  if (!widget) return;
  widget->InitRewardItem(index, widget->inventoryStoreIndex, slot.itemId, slot.itemType, slot.rarity, slot.amount);
  if (slot.itemType == PC::ItemType::Gear) {
    widget->SetLv(slot.lv);
  } else {
    // Items show what is left of the stack, not what was taken: 2 chosen out of 5 shows 3. Gears
    // show their level instead.
    widget->SetAmoung(slot.totalAmount - slot.amount);
  }
}

// Listeners sum the slots, so this is called after the records are complete, not in the middle of
// a change.
void GearMythosUpgradeLvMaterialController::Notify() {
  if (OnMaterialSlotChange) OnMaterialSlotChange(slots);
}

void GearMythosUpgradeLvMaterialController::AddItemToSlot(const std::string& itemId, PC::ItemType itemType,
                                                          const std::string& instanceId, PC::Rarity rarity,
                                                          int32_t selectedAmount, int32_t totalAmount, bool stackable,
                                                          int32_t lv, GearSlotCallback onMinusClick,
                                                          GearSlotCallback onMinusLongPress,
                                                          GearSlotCallback onItemClick,
                                                          GearSlotCallback onItemLongPress, int32_t storeIndex) {
  // Items match by item id, since a stack takes one slot however many units are chosen; other
  // types match by instance id, so two gears of the same kind take two slots. A repeated stackable
  // material grows by exactly one and ignores selectedAmount, which counts only for a new slot. A
  // repeated unstackable one changes nothing and sends no notice.
  for (int32_t i = 0; i < usedSlotCount; ++i) {
    GearItemSlot& slot = slots[static_cast<size_t>(i)];
    const bool same = itemType == PC::ItemType::Item ? slot.itemId == itemId : slot.instanceId == instanceId;
    if (!same) continue;
    if (stackable) {
      slot.amount += 1;
      if (auto* widget = slot.rewardItemController.Get()) {
        widget->SetSelectedItemNum(slot.amount);
        widget->SetAmoung(slot.totalAmount - slot.amount);
      }
      Notify();
    }
    return;
  }
  // With the slots full the material is dropped without a notice. The grid click tests for a free
  // slot before it marks a new row, so the row's count and the slots do not drift apart.
  if (usedSlotCount >= static_cast<int32_t>(slots.size())) return;
  // Used slots are packed from the front, so the next free one is always at usedSlotCount.
  const int32_t index = usedSlotCount++;
  GearItemSlot& slot = slots[static_cast<size_t>(index)];
  slot.itemId = itemId;
  slot.itemType = itemType;
  slot.instanceId = instanceId;
  slot.rarity = rarity;
  slot.amount = selectedAmount;
  slot.totalAmount = totalAmount;
  slot.lv = lv;
  slot.stackable = stackable;
  if (auto* widget = slot.rewardItemController.Get()) {
    // The widget learns its slot and grid row first: ShowSlot reads the grid row back from it.
    widget->SetIndex(index, storeIndex);
    ShowSlot(index);
    widget->InitBtnMinusEvent(std::move(onMinusClick), std::move(onMinusLongPress));
    widget->InitBtnItemEvent(std::move(onItemClick), std::move(onItemLongPress));
  }
  Notify();
}

// Takes units from a stack, or the whole entry when it is not stackable, whatever the amount. A
// stack of 3 less 1 stays with 2; a stack that reaches 0 or less gives up its slot. Listeners hear
// of it once in either case, after the slots are settled.
void GearMythosUpgradeLvMaterialController::MinusItemInSlot(int32_t slotIndex, int32_t amount) {
  if (slotIndex < 0 || slotIndex >= usedSlotCount) return;
  GearItemSlot& slot = slots[static_cast<size_t>(slotIndex)];
  if (slot.stackable) {
    slot.amount -= amount;
    if (slot.amount > 0) {
      if (auto* widget = slot.rewardItemController.Get()) {
        widget->SetSelectedItemNum(slot.amount);
        widget->SetAmoung(slot.totalAmount - slot.amount);
      }
      Notify();
      return;
    }
  }
  RemoveItemFromSlot(slotIndex);
  Notify();
}

// Acts on the first used slot with this item id and does nothing when there is none. Gears of the
// same id and type share an item id, so for them the slot index version is the exact one.
void GearMythosUpgradeLvMaterialController::MinusItemInSlot(const std::string& itemId, int32_t amount) {
  for (int32_t i = 0; i < usedSlotCount; ++i) {
    if (slots[static_cast<size_t>(i)].itemId == itemId) {
      MinusItemInSlot(i, amount);
      return;
    }
  }
}

// Later slots move one place forward, widget indices and all, so the used slots stay packed from the first.
void GearMythosUpgradeLvMaterialController::RemoveItemFromSlot(int32_t slotIndex) {
  if (slotIndex < 0 || slotIndex >= usedSlotCount) return;
  for (int32_t i = slotIndex; i + 1 < usedSlotCount; ++i) {
    auto& to = slots[static_cast<size_t>(i)];
    const auto& from = slots[static_cast<size_t>(i) + 1];
    auto widget = to.rewardItemController;
    // The grid row is remembered by the widget, not by the slot record, so it is read from the
    // next widget before the following round overwrites it.
    const int32_t storeIndex = from.rewardItemController ? from.rewardItemController->inventoryStoreIndex : -1;
    to = from;
    // Widgets stay at their place on screen and only the contents move. The assignment above
    // copied the neighbour's widget too, so the own one is put back; without this two records
    // would drive one widget.
    to.rewardItemController = widget;
    if (widget) {
      widget->SetIndex(i, storeIndex);
      ShowSlot(i);
    }
  }
  // After the shift the old last slot holds a duplicate of the one before it, or the removed
  // material itself if that was last. It is emptied so that its amount is no longer summed or
  // sent.
  --usedSlotCount;
  auto& last = slots[static_cast<size_t>(usedSlotCount)];
  last.ResetSlot();
}

// Sends no notice, so a caller has to refresh the price and the preview itself.
void GearMythosUpgradeLvMaterialController::ClearMaterialSlot() {
  for (auto& slot : slots) slot.ResetSlot();
  usedSlotCount = 0;
}

// ---- The right-hand panel -----------------------------------------------------------------------------------------

GearUpgradeStatsController* GearUpgradePanelController::Stats() const {
  // Null when the panel has no stats part or has one of the plain kind without increase marks;
  // callers test the result.
  return dynamic_cast<GearUpgradeStatsController*>(inventoryGearStatsController.Get());
}

void GearUpgradePanelController::InitPanel(const std::string&, const std::string& instanceId,
                                           std::function<void()> onAutoAdd,
                                           std::function<void(std::vector<GearItemSlot>&)> onUpgrade,
                                           GearMythosUpgradeLvMaterialController::SlotChange onSlotChange) {
  // The target is looked up before anything changes, so for a gear that is not owned the panel
  // keeps what it was showing. The first parameter, the wearer's id, is not used here.
  const auto target = OwnedGear(instanceId);
  if (!target) return;
  selectedGearInstanceId = instanceId;
  if (inventoryGearIconAndTitleController) inventoryGearIconAndTitleController->InitPanel(*target, false);
  if (inventoryGearSkillController) inventoryGearSkillController->InitPanel(target->gearId);
  if (inventoryGearStatsController) inventoryGearStatsController->InitPanel(*target);
  if (gearMythosUpgradeLvMaterialController) {
    (void)gearMythosUpgradeLvMaterialController->InitPanel("CUR00001", std::move(onAutoAdd), std::move(onUpgrade),
                                                           std::move(onSlotChange));
  }
  // A gear at its top experience cannot take more.
  if (btnUpgrade) btnUpgrade->interactable = target->exp < GearUtils::GetMaxExp(*target);
}

// ---- Opening
// ----------------------------------------------------------------------------------------------------------

std::shared_ptr<Gear> GearMythosUpgrade_View_V2::Target() const {
  // Looked up anew on each call instead of being kept, so the preview and the upgrade work from
  // the player's present record.
  return OwnedGear(data.instanceId);
}

GearMythosUpgradeLvMaterialController* GearMythosUpgrade_View_V2::Materials() const {
  return gearUpgradePanelController ? gearUpgradePanelController->gearMythosUpgradeLvMaterialController.Get() : nullptr;
}

engine::Task<void> GearMythosUpgrade_View_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for data of another type instead of throwing; the page
  // then opens with default data on the gear panel.
  if (const auto* given = std::any_cast<GearMythosUpgrade_View_V2_Data>(&obj)) {
    data = *given;
  } else {
    data = {};
  }
  currentPanel = static_cast<int32_t>(data.toPanel);
  // For the other page just the panel number is stored: no candidates are loaded and no callbacks
  // are set.
  if (data.toPanel != Panel::Gear) co_return;
  SetupCandidates();
  SelectCell(0);
  if (inventoryGearScrollView) {
    inventoryGearScrollView->SetNumOfColumn();
    inventoryGearScrollView->UpdateContents(inventoryDataStore->inventoryGearDatas);
  }
  InitPanel();
  co_await engine::NextFrame();
}

void GearMythosUpgrade_View_V2::SetupCandidates() {
  if (!inventoryDataStore) return;
  FilterSortingConfig config;
  config.filterSortingType = FilterSortingType::GearUpgrade;
  // The target is taken out because a gear cannot be its own material. Empty rows are added last,
  // after the filter and sort, so they do not take part in either.
  inventoryDataStore->SetupGearData(true, false);
  inventoryDataStore->RemoveGearFromData(data.instanceId);
  inventoryDataStore->FilterSortGearData(&config, true, false);
  inventoryDataStore->AddEmptyGear(minItemCount);
  if (!inventoryGearScrollView) return;
  engine::Ref<GearMythosUpgrade_View_V2> self(this);
  // The handlers outlive this call, so they hold a reference and test it before use. A click both
  // works on the materials and moves the grid's selection; a long press moves the selection alone.
  inventoryGearScrollView->OnCellClicked([self](int index, InventoryScrollViewCell* cell) {
    if (!self) return;
    self->OnGearScrollViewItemClick(index, cell);
    self->SelectCell(index);
  });
  inventoryGearScrollView->OnCellLongPressed([self](int index, InventoryScrollViewCell*) {
    if (self) self->SelectCell(index);
  });
}

// Fills the right-hand panel and wires its callbacks to the view. It runs at opening and again
// after an upgrade, when it empties the slots and shows the target's new values.
void GearMythosUpgrade_View_V2::InitPanel() {
  if (!gearUpgradePanelController) return;
  engine::Ref<GearMythosUpgrade_View_V2> self(this);
  const std::string wearer = GearUtils::GetFirstCharacterIdOfGearEquipped(data.instanceId).value_or("");
  gearUpgradePanelController->InitPanel(
      wearer, data.instanceId,
      [self] {
        if (self) self->OnGearLvAutoAddClick();
      },
      [self](std::vector<GearItemSlot>& slots) {
        if (self) self->OnGearLvUpgradeClick(slots);
      },
      [self](std::vector<GearItemSlot>& slots) {
        if (self) self->OnGearRightPanelLvMaterialSlotChange(slots);
      });
  if (gearFrameController) (void)gearFrameController->InitPanel(data.instanceId);
}

void GearMythosUpgrade_View_V2::BackButtonClick() {
  ViewController::CloseStaticView(ViewIdentifier::GearMythosUpgrade_View_V2);
}

void GearMythosUpgrade_View_V2::SelectCell(int32_t index) {
  if (data.toPanel != Panel::Gear || !inventoryGearScrollView || !inventoryGearScrollView->Data() ||
      inventoryGearScrollView->Data()->empty()) {
    return;
  }
  inventoryGearScrollView->UpdateSelection(index);
}

// The cell that shows a row now, or null when it scrolled away.
InventoryScrollViewCell* GearMythosUpgrade_View_V2::ShownCell(int32_t index) const {
  // A cell remembered at click time may since have been given another row. Comparing its itemData
  // with the row's address shows whether it still belongs to this one, so marks are not changed on
  // a stranger's cell.
  auto found = selectedCellIndex.find(index);
  InventoryScrollViewCell* cell = found == selectedCellIndex.end() ? nullptr : found->second.Get();
  auto* row = inventoryGearScrollView ? inventoryGearScrollView->GetCellData(index) : nullptr;
  return cell && row && cell->itemData == row ? cell : nullptr;
}

// ---- Choosing materials
// ------------------------------------------------------------------------------------------------

void GearMythosUpgrade_View_V2::OnGearScrollViewItemClick(int32_t index, InventoryScrollViewCell* cell) {
  // Works in two stages. The first click on a row marks it and adds nothing; each further click
  // moves one unit into the slots. For a stack of 3, click one marks it, clicks two to four add a
  // unit each, and a fifth does nothing.
  auto* grid = inventoryGearScrollView.Get();
  auto* materials = Materials();
  auto* row = grid ? grid->GetCellData(index) : nullptr;
  if (!row || !materials) return;
  auto& shown = row->sortedGearMythosData;
  const bool isGear = shown.itemType == PC::ItemType::Gear;
  // Details exist for gears only, and they are not loaded again while the same row stays in
  // preview.
  if (isGear && index != inPreviewIndex && materialDetailPanel) {
    materialDetailPanel->GetNode()->SetActive(true);
    materialDetailPanel->InitPanel(shown.instanceId, false, {});
  }

  if (!selectedCellIndex.count(index)) {
    if (inPreviewIndex >= 0) {
      // A row that was marked but gave no unit loses its mark when another is clicked. Rows with
      // chosen units stay in selectedCellIndex, so several materials can be selected at once.
      if (auto* previous = grid->GetCellData(inPreviewIndex); previous && previous->selectedAmount <= 0) {
        previous->inMultiSelect = false;
        if (auto* previousCell = inPreviewCell.Get()) previousCell->SetSelectEdgeEnable(false);
        selectedCellIndex.erase(inPreviewIndex);
      }
    }
    // A new row needs a free slot, so it is not even marked when the slots are full. Rows already
    // chosen do not come here and can still grow their stack.
    if (materials->usedSlotCount >= static_cast<int32_t>(materials->slots.size())) return;
    row->inMultiSelect = true;
    if (cell) cell->SetSelectEdgeEnable(true);
    selectedCellIndex[index] = cell;
    // The plus mark belongs to one row at a time, so it is taken from the old preview row before
    // the new one gets it.
    if (index != inPreviewIndex) {
      if (auto* previous = inPreviewIndex >= 0 ? grid->GetCellData(inPreviewIndex) : nullptr)
        previous->inPreview = false;
      if (auto* previousCell = inPreviewCell.Get()) previousCell->SetPlusIconEnable(false);
      row->inPreview = true;
      if (cell) cell->SetPlusIconEnable(true);
      inPreviewIndex = index;
      inPreviewCell = cell;
    }
    return;
  }

  if (auto* previous = inPreviewIndex >= 0 ? grid->GetCellData(inPreviewIndex) : nullptr) previous->inPreview = false;
  inPreviewIndex = index;
  inPreviewCell = cell;
  row->inPreview = false;
  // After scrolling the row may be shown by another cell than before, so the latest one is
  // remembered for ShownCell.
  if (cell) selectedCellIndex[index] = cell;
  // Nothing is added beyond what the row holds, which also keeps a gear from being offered twice.
  if (row->selectedAmount >= shown.amount) return;
  engine::Ref<GearMythosUpgrade_View_V2> self(this);
  const GearSlotCallback onMinus = [self](int32_t slot, int32_t store) {
    if (self) self->OnGearRightPanelBtnMinusClick(slot, store);
  };
  const GearSlotCallback onItem = [self](int32_t slot, int32_t store) {
    if (self) self->OnGearRightPanelCellClick(slot, store);
  };
  if (!isGear) {
    // A negative count is treated as none, so the first unit always gives 1, the same amount the
    // new slot starts with.
    row->selectedAmount = std::max(0, row->selectedAmount) + 1;
    materials->AddItemToSlot(shown.itemId, PC::ItemType::Item, {}, shown.rarity, row->selectedAmount, shown.amount,
                             true, -1, onMinus, {}, onItem, {}, index);
    if (cell) {
      // While units remain the plus mark stays on; the last unit swaps it for the selected mark
      // and the overlay.
      const bool left = shown.amount - row->selectedAmount > 0;
      cell->SetPlusIconEnable(left);
      if (!left) {
        cell->SetImgSelectedEnable(true);
        cell->SetOverlayEnable(true);
      }
      cell->SetSelectedItemNum(row->selectedAmount);
      cell->SetTxtAmount(shown.itemType, shown.amount, row->selectedAmount);
    }
  } else {
    row->selectedAmount = 1;
    // The slot's item id is made from the gear's id and its type, with sword standing in if the
    // gear is no longer owned. The instance id is what identifies the gear when it is sent.
    materials->AddItemToSlot(
        GearUtils::GetGearIdWithType(
            shown.itemId, OwnedGear(shown.instanceId) ? OwnedGear(shown.instanceId)->gearType : PC::GearType::sword),
        PC::ItemType::Gear, shown.instanceId, shown.rarity, 1, 1, false, static_cast<int32_t>(shown.lv), onMinus, {},
        onItem, {}, index);
    if (cell) {
      cell->SetImgSelectedEnable(true);
      cell->SetOverlayEnable(true);
      cell->SetPlusIconEnable(false);
    }
  }
}

void GearMythosUpgrade_View_V2::OnGearRightPanelCellClick(int32_t slotIndex, int32_t) {
  auto* materials = Materials();
  if (!materials || slotIndex < 0 || slotIndex >= materials->usedSlotCount || !materialDetailPanel) return;
  const GearItemSlot& slot = materials->slots[static_cast<size_t>(slotIndex)];
  // Slots with items have no details to show.
  if (slot.itemType != PC::ItemType::Gear) return;
  materialDetailPanel->GetNode()->SetActive(true);
  materialDetailPanel->InitPanel(slot.instanceId, false, {});
}

// Puts one unit back, first in the grid row, then in the slot. The slot change triggers the
// preview and the price, and afterwards the row is released if nothing of it is left.
void GearMythosUpgrade_View_V2::OnGearRightPanelBtnMinusClick(int32_t slotIndex, int32_t storeIndex) {
  auto* materials = Materials();
  auto* grid = inventoryGearScrollView.Get();
  if (!materials || !grid || slotIndex < 0 || slotIndex >= materials->usedSlotCount) return;
  ViewServices::Main().Play(UiSound::BackClick);
  const GearItemSlot slot = materials->slots[static_cast<size_t>(slotIndex)];
  auto* row = grid->GetCellData(storeIndex);
  if (row && selectedCellIndex.count(storeIndex) && row->sortedGearMythosData.amount > 0) {
    // The row may be scrolled out of sight. With no cell to update, its count is lowered directly,
    // so it is right when it scrolls back.
    if (auto* cell = ShownCell(storeIndex)) {
      cell->MinusItem(row->sortedGearMythosData.itemId, row->sortedGearMythosData.instanceId, 1);
      cell->SetOverlayEnable(false);
      cell->SetImgSelectedEnable(false);
      if (row->selectedAmount > 0 && row->allowStack) cell->SetSelectedItemNum(row->selectedAmount);
    } else {
      row->selectedAmount -= 1;
    }
  }
  materials->MinusItemInSlot(slotIndex, 1);
  // A row with no units left leaves the selection, so the next click on it marks it again instead
  // of adding at once.
  if (row && row->selectedAmount <= 0) {
    row->selectedAmount = 0;
    selectedCellIndex.erase(storeIndex);
    row->inMultiSelect = false;
    row->inPreview = false;
  }
  // Marked rows without units are in this map too, so the grid's selection is cleared only when
  // nothing is marked or chosen. The panel needs no null test: Materials() above was reached
  // through it.
  if (selectedCellIndex.empty()) {
    if (auto* stats = gearUpgradePanelController->Stats()) stats->HideIncreasedVal();
    grid->UpdateSelection(-1);
  }
}

// ---- The preview of the result --------------------------------------------------------------------------------------

void GearMythosUpgrade_View_V2::OnGearRightPanelLvMaterialSlotChange(std::vector<GearItemSlot>& slots) {
  const auto target = Target();
  if (!target) return;
  // Sums what the slots are worth: an item counts once per unit, a gear once as a whole. Three
  // items worth 100 each and a gear worth 250 give 550. Empty slots are skipped, and a gear no
  // longer owned adds nothing.
  int32_t expProvided = 0;
  for (const auto& slot : slots) {
    if (slot.amount <= 0) continue;
    if (slot.itemType == PC::ItemType::Item) {
      expProvided += InventoryUtils::GetItemExpProvided(slot.itemId) * slot.amount;
    } else if (slot.itemType == PC::ItemType::Gear) {
      if (auto gear = OwnedGear(slot.instanceId)) expProvided += GearUtils::GetConsumingExp(*gear);
    }
  }
  const GearUpgradePreview preview = GearUtils::GetGearUpgradeData(*target, expProvided);
  if (auto* stats = gearUpgradePanelController->Stats()) stats->HandleExpModify(*target, preview);
  // The price follows the full sum of the materials, not the experience reported by the preview.
  if (auto* materials = Materials()) materials->SetCost(expProvided);
}

// ---- Upgrading
// -----------------------------------------------------------------------------------------------------------

void GearMythosUpgrade_View_V2::OnGearLvUpgradeClick(std::vector<GearItemSlot>& slots) {
  auto* materials = Materials();
  if (!materials) return;
  ConfirmConsume_Popup_View::PopupData popup;
  // The price comes first in the popup's list and is left out when the upgrade is free.
  if (materials->cost > 0) {
    ConfirmConsumePopupItemsConfig coin;
    coin.itemType = PC::ItemType::Currency;
    coin.itemId = materials->currencyId;
    coin.amount = materials->cost;
    popup.itemsData.push_back(coin);
  }
  bool anyMaterial = false;
  for (const auto& slot : slots) {
    // The list covers all slots, used or not, so empty ones are passed over here. If none is
    // filled, a short message replaces the popup.
    if (slot.amount < 1) continue;
    anyMaterial = true;
    ConfirmConsumePopupItemsConfig line;
    line.itemType = slot.itemType;
    if (slot.itemType == PC::ItemType::Gear) {
      line.itemId = slot.itemId;
      line.rarity = slot.rarity;
      line.itemData = slot.instanceId;
    } else {
      line.itemId = slot.itemId;
      line.amount = slot.amount;
    }
    popup.itemsData.push_back(line);
  }
  if (!anyMaterial) {
    GeneralUtils::ShowAtLeaseOneItemShortMessagePopup();
    return;
  }
  popup.title = LocalizationUtils::GetLocaleByTerm("GearMisc/UpgradeConfirmPopupTitle_Text");
  popup.message = LocalizationUtils::GetLocaleByTerm("GearMisc/UpgradeConfirmPopupTitle_Desc");
  engine::Ref<GearMythosUpgrade_View_V2> self(this);
  popup.onConfirm = [self] {
    if (!self) return;
    auto* materials = self->Materials();
    if (!materials) return;
    // Being short of money does not stop the popup from opening; it is tested on confirm, where a
    // message names the currency and nothing is sent.
    if (!materials->isAffordable) {
      if (!materials->currencyId.empty()) GeneralUtils::ShowCurrencyNotEnoughShortMessagePopup(materials->currencyId);
      return;
    }
    (void)self->UpgradeGear();
  };
  popup.onCancel = [] {};
  (void)ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View, popup);
}

// Sends the chosen materials and, on success, resets the grid, the slots and the panel. On failure
// the choice is left as it was, so the player can try again.
engine::Task<void> GearMythosUpgrade_View_V2::UpgradeGear() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  auto* materials = Materials();
  const auto target = Target();
  if (!client || !materials || !target) co_return;
  // Target() gives the live record, which may hold the new values once the reply is in. The deep
  // copy keeps the old ones for the level comparison and the popup.
  auto before = std::make_shared<Gear>(GeneralUtils::DeepCloneViaJson(*target));
  const int levelBefore = GearUtils::GetLvByExp(before->rarity, before->exp);
  std::vector<Source> sources;
  // The sources are copied out before the wait, as they are needed again afterwards to take the
  // spent materials from the grid. Gears go by instance id with a count of 1, items by item id
  // with their amount.
  for (const auto& slot : materials->slots) {
    if (slot.amount < 1) continue;
    if (slot.itemType == PC::ItemType::Gear) {
      sources.push_back({slot.instanceId, PC::ItemType::Gear, 1});
    } else {
      sources.push_back({slot.itemId, PC::ItemType::Item, slot.amount});
    }
  }
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  auto reply = co_await client->UpgradeGear(data.instanceId, sources);
  if (!reply || !reply->gearUpgraded) {
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    co_return;
  }
  const auto after = reply->gearUpgraded;
  const int levelAfter = GearUtils::GetLvByExp(after->rarity, after->exp);
  // The marks are cleared while the cell is still known; the lines below forget it.
  if (auto* previewCell = inPreviewCell.Get()) {
    previewCell->SetSelectEdgeEnable(false);
    previewCell->SetPlusIconEnable(false);
  }
  inPreviewIndex = -1;
  inPreviewCell = nullptr;
  selectedCellIndex.clear();
  if (inventoryDataStore) {
    engine::OrderedMap<std::string, Source> consumed;
    for (const auto& source : sources) consumed.insert_or_assign(source.sourceId, source);
    inventoryDataStore->RemoveFromGear(consumed);
    // A stack that was used in part stays in the list, so its count and marks are set back;
    // otherwise the spent units would still count as chosen.
    for (auto& row : inventoryDataStore->inventoryGearDatas) {
      row.selectedAmount = 0;
      row.inMultiSelect = false;
      row.inPreview = false;
    }
    // Removing materials shortens the list, so empty rows are added again before the grid is given
    // the new contents.
    inventoryDataStore->AddEmptyGear(minItemCount);
    if (inventoryGearScrollView) inventoryGearScrollView->UpdateContents(inventoryDataStore->inventoryGearDatas);
  }
  SelectCell(0);
  InitPanel();
  if (materialDetailPanel) materialDetailPanel->GetNode()->SetActive(false);
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  // Experience that does not reach the next level changes the panel but opens no popup.
  if (levelAfter > levelBefore) {
    co_await ViewController::ShowPopupView(ViewIdentifier::GearUpgradePopup_View_V2,
                                           GearUpgradePopup_View_V2::GearUpgradePopup_View_V2Data{before, after});
  }
}

// ---- The gains popup (2107)
// ------------------------------------------------------------------------------------------

VIEW_SAMPLE(GearUpgradePopup_View_V2, ViewIdentifier::GearUpgradePopup_View_V2, [] {
  // The most grown gear as it is now, against itself three levels lower with its last sub stat still to come.
  std::shared_ptr<Gear> after;
  for (const auto& [id, gear] : GameState::CurrentPlayer().Gears()) {
    if (gear && (!after || gear->exp > after->exp)) after = gear;
  }
  if (!after) return ViewData{};
  // A copy, so that lowering exp and dropping a sub stat below does not touch the player's gear.
  auto before = std::make_shared<Gear>(*after);
  // Held at 0 for a gear with less than three levels of experience: 250 exp at 100 per level would
  // otherwise give -50.
  before->exp = std::max(0, after->exp - 3 * GearUtils::GetExpPerLv(after->rarity));
  before->lv = GearUtils::GetLvByExp(before->rarity, before->exp);
  if (!before->subStats.empty()) before->subStats.pop_back();
  return ViewData(GearUpgradePopup_View_V2::GearUpgradePopup_View_V2Data{before, after});
})

engine::Task<void> GearUpgradePopup_View_V2::SetupAsync(ViewData obj) {
  const auto* given = std::any_cast<GearUpgradePopup_View_V2Data>(&obj);
  // Both states are needed for a comparison, so without either the popup closes itself. This also
  // covers the sample when the player has no gears.
  if (!given || !given->gearBefore || !given->gearAfter) {
    ViewController::ClosePopupView(this);
    co_return;
  }
  data = *given;
  const Gear& before = *data.gearBefore;
  const Gear& after = *data.gearAfter;
  const int levelBefore = GearUtils::GetLvByExp(before.rarity, before.exp);
  const int levelAfter = GearUtils::GetLvByExp(after.rarity, after.exp);
  if (txtLvFrom) txtLvFrom->SetText(std::to_string(levelBefore));
  if (txtLvTo) txtLvTo->SetText(std::to_string(levelAfter));
  // All rows are hidden first, because a gear can have fewer sub stats than the popup has cells;
  // those filled below are shown again.
  for (auto& cell : subStatsCells) ShowNode(cell.Get(), false);
  // A row shows the value before and, as its change without the arrow, the value after: "-" for a change when
  // the two are equal, and "-" for the value of a stat the gear had not before (a value of 0 reads "-").
  const auto show = [](CharStatesCellUI* cell, PC::GearStatsType type, float value, float change) {
    const bool percent = GearUtils::IsPercentage(type);
    cell->InitGearStats(type, value, change, percent, percent ? 1 : 0, false, false, true);
    ShowNode(cell, true);
  };
  const auto valuesBefore = GearUtils::GetGearSubStatsValueDict(before);
  size_t index = 0;
  // The stats after the upgrade drive the rows, so newly gained ones appear too. Stats beyond the
  // number of cells are not shown.
  for (const auto& [type, valueAfter] : GearUtils::GetGearSubStatsValueDict(after)) {
    if (index >= subStatsCells.size()) break;
    auto* cell = subStatsCells[index++].Get();
    if (!cell) continue;
    if (const float* valueBefore = valuesBefore.Find(type)) {
      // A stat going from 12 to 15 is passed as 12 and 15, one that stays at 12 as 12 and 0, and a
      // new one of 8 as 0 and 8.
      show(cell, type, *valueBefore, *valueBefore == valueAfter ? 0 : valueAfter);
    } else {
      show(cell, type, 0, valueAfter);
    }
  }
  if (mainStatsCell) {
    show(mainStatsCell.Get(), after.mainStats, GearUtils::GetGearMainStatsValue(before, levelBefore),
         GearUtils::GetGearMainStatsValue(after, levelAfter));
  }
  // Comes last because it gives obj away. given points into obj, which is why the data was copied
  // into the member above.
  co_await BlurBg_PopupView_V2::SetupAsync(std::move(obj));
}

void GearUpgradePopup_View_V2::BackButtonClick() {
  ViewController::ClosePopupView(this);
  View::BackButtonClick();
}

DEFINE_DESCRIPTION(GearUpgradeStatsController)
DEFINE_DESCRIPTION(GearMythosUpgradeLvMaterialController)
DEFINE_DESCRIPTION(GearUpgradePanelController)
DEFINE_DESCRIPTION(GearMythosUpgrade_View_V2)
DEFINE_DESCRIPTION(GearUpgradePopup_View_V2)
