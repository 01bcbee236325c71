/*
 * Runs the holdings page, whose item, gear and mythos tabs each pair a grid of rows with a detail
 * panel. The rows live in the inventory data store: the setup methods rebuild a list, LoadGrid
 * hands it to its grid, then SelectCell marks a cell and the row click fills the panel. The field
 * currentPanel names the open tab and steers both SelectCell and the filter popup, so it has to
 * change before a cell is selected. A confirmed filter rebuilds one list, while a gear upgrade
 * patches the gear rows in place and leaves an instance id for the grid's update callback to pick
 * up.
 */
#include "screens/inventory/Inventory_View_V2.h"

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "screens/equipment/gear/GearMythosUpgradeViewData.h"
#include "screens/inventory/FilterSorting_PopupView_V2.h"
#include "screens/inventory/InventoryDataStore.h"
#include "screens/inventory/InventoryPanels.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"
#include "views/widgets/Toggles.h"

namespace {

constexpr float kSelectSeconds = 0.4f;

// Either kind of choice is enough: one filter with no sorting gives true, two empty lists give
// false. The filter button takes its state from this.
bool HasChoice(const FilterSortingConfig& config) {
  return !config.selectedFilterOptions.empty() || !config.selectedSortingOptions.empty();
}

}  // namespace

VIEW_SAMPLE(Inventory_View_V2, ViewIdentifier::Inventory_View_V2,
            [] { return ViewData(Inventory_View_V2::Inventory_View_V2_Data{}); })

void Inventory_View_V2::OnAwake() {
  AnimationView::OnAwake();
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) {
    // Subscribed from awake to destroy and not per enable, so an upgrade made while this page is
    // disabled still reaches its gear rows. The subscription is keyed by this, which lets
    // OnDestroy remove it by owner.
    backend->OnGearUpgrade.Add(this,
                               [this](const std::string& id, const auto& sources) { OnGearUpgrade(id, sources); });
  }
}

void Inventory_View_V2::OnDestroy() {
  if (auto* assets = AssetManager::Instance()) assets->ReleaseAllCharacterOtherImageAssets();
  // The callback captures this, so it has to be gone before the page is; a later upgrade would
  // otherwise call into a destroyed object.
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) backend->OnGearUpgrade.RemoveOwner(this);
  AnimationView::OnDestroy();
}

void Inventory_View_V2::OnDisable() {
  AnimationView::OnDisable();
  // Leaves a note for the next OnEnable, which uses it up, so each return to the page replays the
  // open tab's animation once.
  needResumeTab = true;
}

void Inventory_View_V2::OnEnable() {
  AnimationView::OnEnable();
  if (!needResumeTab) return;
  needResumeTab = false;
  if (auto* tab = SwitchOf(currentPanel)) tab->PlayOpenAnimation();
}

engine::Task<void> Inventory_View_V2::SetupAsync(ViewData data) {
  // The pointer form of any_cast gives null on another type instead of throwing, so a page opened
  // without its own data falls back to defaults.
  if (auto* given = std::any_cast<Inventory_View_V2_Data>(&data)) {
    inventory_View_V2_Data = *given;
  } else {
    inventory_View_V2_Data = {};
  }
  const Panel opened = inventory_View_V2_Data.toPanel == Panel::None ? Panel::Item : inventory_View_V2_Data.toPanel;
  if (switchHolder) switchHolder->ForceSwitch(SwitchOf(opened));

  // All three lists are built before any grid is loaded, with null standing for no filter or sort
  // choice. Loading every grid here means a later tab switch just shows and hides nodes.
  SetupItemData(nullptr);
  SetupGearData(nullptr);
  SetupMythosData(nullptr);
  for (Panel panel : {Panel::Item, Panel::Gear, Panel::Mythos}) {
    // The cells per line are worked out before the rows go in, so the grid lays them out with the
    // right count.
    if (auto* grid = GridOf(panel)) grid->SetNumOfColumn();
    LoadGrid(panel);
  }
  SwitchPanel(Panel::Item);

  for (Panel panel : {Panel::Item, Panel::Gear, Panel::Mythos}) {
    if (auto* tab = SwitchOf(panel)) {
      tab->clicked.Add(this, [this, panel] {
        // A click on the tab already open is ignored, which keeps its chosen cell and scroll
        // position; SwitchPanel would reset both to the first row.
        if (currentPanel != panel) SwitchPanel(panel);
      });
    }
    if (auto* button = FilterButtonOf(panel)) SetClick(*button, this, UiSound::Click, [this] { OnBtnFilterClick(); });
  }
  co_await engine::NextFrame();
}

InventoryScrollView* Inventory_View_V2::GridOf(Panel panel) const {
  switch (panel) {
    case Panel::Item:
      return inventoryItemScrollView.Get();
    case Panel::Gear:
      return inventoryGearScrollView.Get();
    case Panel::Mythos:
      return inventoryMythosScrollView.Get();
    default:
      return nullptr;
  }
}

QvButton* Inventory_View_V2::FilterButtonOf(Panel panel) const {
  switch (panel) {
    case Panel::Item:
      return btnItemFilterSort.Get();
    case Panel::Gear:
      return btnGearFilterSort.Get();
    case Panel::Mythos:
      return btnMythosFilterSort.Get();
    default:
      return nullptr;
  }
}

// The three panel controllers have different types, so they meet in a Component pointer here. Null
// comes back for None and for a controller that isn't set.
engine::Node* Inventory_View_V2::PanelNodeOf(Panel panel) const {
  engine::Component* part = nullptr;
  switch (panel) {
    case Panel::Item:
      part = inventoryItemPanelController.Get();
      break;
    case Panel::Gear:
      part = inventoryGearPanelController.Get();
      break;
    case Panel::Mythos:
      part = inventoryMythosPanelController.Get();
      break;
    default:
      break;
  }
  return part ? part->GetNode() : nullptr;
}

QvSwitchButton* Inventory_View_V2::SwitchOf(Panel panel) const {
  switch (panel) {
    case Panel::Gear:
      return gearSwitch.Get();
    case Panel::Mythos:
      return mythosSwitch.Get();
    // Unlike the other lookups, this one falls back to the item tab, so None gives the item switch
    // and not null.
    default:
      return itemSwitch.Get();
  }
}

// The grid keeps a pointer to the store's own list and makes no copy, so the store must outlive
// its use by the grid. Call this after each change to the rows, as it is what refreshes the
// visible cells.
void Inventory_View_V2::LoadGrid(Panel panel) {
  auto* grid = GridOf(panel);
  if (!grid || !inventoryDataStore) return;
  switch (panel) {
    case Panel::Item:
      grid->UpdateContents(inventoryDataStore->inventoryItemDatas);
      break;
    case Panel::Gear:
      grid->UpdateContents(inventoryDataStore->inventoryGearDatas);
      break;
    case Panel::Mythos:
      grid->UpdateContents(inventoryDataStore->inventoryMythosDatas);
      break;
    default:
      break;
  }
}

// ---- Lists ------------------------------------------------------------------------------------------------------

void Inventory_View_V2::SetupItemData(const FilterSortingConfig* config) {
  if (!inventoryDataStore) return;
  inventoryDataStore->SetupItemData();
  inventoryDataStore->FilterSortItemData(config);
  // Padding comes after the filter and sort, so the empty rows take no part in either.
  inventoryDataStore->AddEmptyItem(minItemCount);
  if (inventoryItemScrollView) {
    inventoryItemScrollView->OnCellClicked([this](int index, InventoryScrollViewCell*) {
      OnItemScrollViewItemClick(index);
      SelectCell(index);
    });
  }
}

void Inventory_View_V2::SetupGearData(const FilterSortingConfig* config) {
  if (!inventoryDataStore) return;
  inventoryDataStore->SetupGearData(false, false);
  inventoryDataStore->FilterSortGearData(config, false, true);
  inventoryDataStore->AddEmptyGear(minItemCount);
  if (!inventoryGearScrollView) return;
  inventoryGearScrollView->OnCellClicked([this](int index, InventoryScrollViewCell* cell) {
    OnGearScrollViewItemClick(index, cell);
    SelectCell(index);
  });
  // After an upgrade: once the grid shows the upgraded gear again, it becomes the chosen cell.
  inventoryGearScrollView->OnUpdateContent([this](int index, InventoryScrollViewCell* cell) {
    // The empty test comes first because a row without an instance id would otherwise match when
    // no upgrade is waiting.
    if (upgradedGearInstanceId.empty() || !cell || !cell->itemData) return;
    if (cell->itemData->sortedGearMythosData.instanceId != upgradedGearInstanceId) return;
    // Cleared before the calls below, so that any cell update they set off finds nothing waiting
    // and the selection happens once per upgrade.
    upgradedGearInstanceId.clear();
    OnGearScrollViewItemClick(index, cell);
    SelectCell(index);
  });
}

void Inventory_View_V2::SetupMythosData(const FilterSortingConfig* config) {
  if (!inventoryDataStore) return;
  inventoryDataStore->SetupMythosData();
  inventoryDataStore->FilterSortMythosData(config, false);
  inventoryDataStore->AddEmptyMythos(minItemCount);
  if (inventoryMythosScrollView) {
    inventoryMythosScrollView->OnCellClicked([this](int index, InventoryScrollViewCell* cell) {
      OnMythosScrollViewItemClick(index, cell);
      SelectCell(index);
    });
  }
}

// ---- Tabs and cells -----------------------------------------------------------------------------------------------

void Inventory_View_V2::SwitchPanel(Panel panel) {
  // Only the open tab's parts are hidden: the others stand hidden as the page is made.
  if (auto* grid = GridOf(currentPanel)) grid->GetNode()->SetActive(false);
  if (auto* node = PanelNodeOf(currentPanel)) node->SetActive(false);
  if (auto* button = FilterButtonOf(currentPanel)) button->GetNode()->SetActive(false);
  // The lines above hide by the old value and those below show by the new one, so this assignment
  // must stay between them. SelectCell reads it too. Switching to the tab already open hides its
  // parts and shows them again.
  currentPanel = panel;
  if (auto* grid = GridOf(panel)) grid->GetNode()->SetActive(true);
  if (auto* node = PanelNodeOf(panel)) node->SetActive(true);
  // The item tab has no filter-sort button.
  if (auto* button = FilterButtonOf(panel)) button->GetNode()->SetActive(panel != Panel::Item);
  SelectCell(0);
  ClickRow(panel, 0);
}

// Fills the detail panel as a tap would, without a tap. No cell is passed, since the row may have
// none made; the handlers work from the index alone.
void Inventory_View_V2::ClickRow(Panel panel, int32_t index) {
  switch (panel) {
    case Panel::Item:
      OnItemScrollViewItemClick(index);
      break;
    case Panel::Gear:
      OnGearScrollViewItemClick(index, nullptr);
      break;
    case Panel::Mythos:
      OnMythosScrollViewItemClick(index, nullptr);
      break;
    default:
      break;
  }
}

void Inventory_View_V2::SelectCell(int32_t index) {
  auto* grid = GridOf(currentPanel);
  // A grid that was never loaded has no list, and a loaded one may be empty. Callers pass 0
  // without checking, so both cases end here.
  if (!grid || !grid->Data() || grid->Data()->empty()) return;
  grid->UpdateSelection(index);
  grid->ScrollTo(index, kSelectSeconds, engine::Ease::OutQuint, Alignment::Middle);
}

void Inventory_View_V2::OnItemScrollViewItemClick(int32_t index) {
  if (!inventoryItemPanelController || !inventoryDataStore) return;
  auto& rows = inventoryDataStore->inventoryItemDatas;
  // The index counts rows of the filtered and padded list, not the player's holdings. With 20
  // rows, 0 to 19 pass, while -1 and 20 leave the panel as it was.
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  const auto& row = rows[static_cast<size_t>(index)].sortedGearMythosData;
  inventoryItemPanelController->InitPanel(row.itemId, row.itemType, row.rarity, row.isConsumable,
                                          [this] { UseItem({}, 0); });
}

void Inventory_View_V2::OnGearScrollViewItemClick(int32_t index, InventoryScrollViewCell*) {
  if (!inventoryGearPanelController || !inventoryDataStore) return;
  auto& rows = inventoryDataStore->inventoryGearDatas;
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  // Gear is looked up by instance id, where items go by item id, because two pieces of the same
  // gear can differ in level.
  inventoryGearPanelController->InitPanel(rows[static_cast<size_t>(index)].sortedGearMythosData.instanceId,
                                          [](std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gear) {
                                            // Captures nothing from the page, so it stays valid
                                            // however long the panel keeps it. A null gear opens
                                            // no upgrade view.
                                            if (!gear) return;
                                            (void)ViewController::ShowStaticView(
                                                ViewIdentifier::GearMythosUpgrade_View_V2,
                                                GearMythosUpgrade_View_V2_Data{gear->instanceId}, false, true, true);
                                          });
}

void Inventory_View_V2::OnMythosScrollViewItemClick(int32_t index, InventoryScrollViewCell*) {
  if (!inventoryMythosPanelController || !inventoryDataStore) return;
  auto& rows = inventoryDataStore->inventoryMythosDatas;
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  // The mythos upgrade button has no action on this screen.
  inventoryMythosPanelController->InitPanel(rows[static_cast<size_t>(index)].sortedGearMythosData.instanceId, {});
}

// ---- Filter and sort ----------------------------------------------------------------------------------------------

void Inventory_View_V2::OnBtnFilterClick() {
  FilterSorting_PopupView_V2_Data data;
  // Each branch below sets this, the default included, so it is never null when read.
  const std::optional<FilterSortingConfig>* last = nullptr;
  switch (currentPanel) {
    case Panel::Gear:
      data.filterSortingType = FilterSortingType::Gear;
      last = &lastGearFilterSortingConfig;
      break;
    case Panel::Mythos:
      data.filterSortingType = FilterSortingType::Mythos;
      last = &lastMythosFilterSortingConfig;
      break;
    default:
      data.filterSortingType = FilterSortingType::Item;
      last = &lastItemFilterSortingConfig;
      break;
  }
  // Before the first confirmed choice for this tab there is nothing stored, and the popup data
  // keeps its default.
  if (last->has_value()) data.lastFilterSortingConfig = **last;
  engine::Ref<Inventory_View_V2> self(this);
  // The popup is a view of its own and may confirm after this page has gone, so the handle is
  // tested before the call.
  data.onConfirmClick = [self](const FilterSortingConfig& config) {
    if (self) self->OnFilterConfirmClick(config);
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::FilterSorting_PopupView_V2, std::move(data));
}

// The list to rebuild follows the type in the config, not the open tab. The config is stored first
// so that the next popup starts from it, and an unknown type returns with nothing changed.
void Inventory_View_V2::OnFilterConfirmClick(const FilterSortingConfig& config) {
  Panel panel = Panel::None;
  switch (config.filterSortingType) {
    case FilterSortingType::Item:
      lastItemFilterSortingConfig = config;
      SetupItemData(&config);
      panel = Panel::Item;
      break;
    case FilterSortingType::Gear:
      lastGearFilterSortingConfig = config;
      SetupGearData(&config);
      panel = Panel::Gear;
      break;
    case FilterSortingType::Mythos:
      lastMythosFilterSortingConfig = config;
      SetupMythosData(&config);
      panel = Panel::Mythos;
      break;
    default:
      return;
  }
  LoadGrid(panel);
  // The rebuilt list may be shorter and in another order, so an earlier index would point at a
  // different row; selection and panel both go back to the first.
  SelectCell(0);
  ClickRow(panel, 0);
  // State 2 marks a button with a filter or sort choice in force, and state 1 one without.
  if (auto* button = FilterButtonOf(panel)) button->ChangeButtonState(HasChoice(config) ? 2 : 1);
}

// ---- After an upgrade -----------------------------------------------------------------------------------------------

void Inventory_View_V2::OnGearUpgrade(const std::string& gearInstanceId,
                                      const std::vector<Ulmar::Korvex::UpgradeGearExpSource>& expSources) {
  auto& gears = GameState::CurrentPlayer().Gears();
  auto gear = gears.find(gearInstanceId);
  if (gear == gears.end() || !gear->second || !inventoryDataStore) return;
  // Must be set before LoadGrid below, because the update callback that looks for this id runs as
  // the cells are refreshed. An upgrade of gear the player doesn't hold has already returned and
  // leaves no id waiting.
  upgradedGearInstanceId = gearInstanceId;
  engine::OrderedMap<std::string, Ulmar::Korvex::UpgradeGearExpSource> sources;
  // Keyed by source id, so a repeated source keeps its last entry: A, B, A gives two entries, with
  // A from the third.
  for (const auto& source : expSources) sources.insert_or_assign(source.sourceId, source);
  inventoryDataStore->RemoveFromGear(sources);
  for (auto& row : inventoryDataStore->inventoryGearDatas) {
    if (row.sortedGearMythosData.instanceId != gearInstanceId) continue;
    // The level is worked out from the player's own gear record, as the row holds a copy that
    // doesn't follow it. The list is not sorted again, so the row keeps its place among the
    // others.
    row.sortedGearMythosData.lv = static_cast<float>(GearUtils::GetLvByExp(gear->second->rarity, gear->second->exp));
    break;
  }
  if (inventoryGearScrollView) inventoryGearScrollView->SetNumOfColumn();
  LoadGrid(Panel::Gear);
}

void Inventory_View_V2::BackButtonClick() {
  // The lobby animation waits in the close callback, so it starts from there and not while this
  // page is still being closed. Without a lobby view the page just closes.
  ViewController::CloseStaticView(ViewIdentifier::Inventory_View_V2, [] {
    if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
      lobby->PlayShowLobbyAnimation();
    }
  });
}

DEFINE_DESCRIPTION(Inventory_View_V2)
