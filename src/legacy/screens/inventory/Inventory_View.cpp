/*
 * Fills a grid with the profile's items for the chosen tab and selects one of them. A toggle that
 * turns on passes through TabToggleChanged and UpdateSelectedTab to UpdateItemGridView, which
 * filters and sorts the records, hands them to the recycled cells and raises a click on the
 * selected one. That click takes the same path as a touch: the cell calls the handler in the
 * shared context, which moves the selection. Gear lock changes gather in two lists, and leaving
 * the view sends them before it returns to the lobby.
 */
#include "legacy/screens/inventory/Inventory_View.h"

#include <algorithm>

#include "app/services/Timing.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/character/GearPage_View.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/items/ItemDesc_View.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/lobby/LobbyReturn.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Toggle.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

const engine::Vector3 kOne{1, 1, 1};
const engine::Vector3 kZero{0, 0, 0};

bool Holds(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Erases each entry equal to the id; an id not in the list changes nothing.
void Remove(std::vector<std::string>& list, const std::string& id) {
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

void CloseItemDescription() {
  if (auto* description = ViewController::GetPopupView<ItemDesc_View>(ViewIdentifier::ItemDesc_View))
    description->Close();
}

}  // namespace

// ---- Grid --------------------------------------------------------------------------------------------------------

void InventoryItemGridView::Initialize() {
  if (cellSize.x > 0) {
    const float width = GetNode()->GetComponent<engine::ui::RectTransform>()->Size().x;
    // The division is cut down to whole cells and kept at one or more: width 500 with cells of 120
    // gives 4, width 100 gives 1 rather than 0.
    perLine = std::max(1, static_cast<int>(width / cellSize.x));
  }
}

void InventoryItemScrollCell::Initialize() {
  // The cast gives null while another view is the current one, so UpdateContent tries again when
  // the cell is filled.
  _view = engine::Ref<Inventory_View>(dynamic_cast<Inventory_View*>(ViewController::GetCurrentView()));
  if (_iconObj && _iconObj->button)
    _iconObj->button->clicked.Add(this, [this] {
      // The handler and the index are read at the click, not when the cell is set up:
      // UpdateSelectedTab may set the handler later, and a recycled cell may by then stand for
      // another item.
      auto& context = Context<InventoryItemContext>();
      if (context.OnCellClicked) context.OnCellClicked(Index(), this);
    });
}

void InventoryItemScrollCell::UpdateContent(int index) {
  auto* view = View();
  if (!view || index < 0 || index >= view->ItemCount()) return;
  if (!_view) _view = engine::Ref<Inventory_View>(dynamic_cast<Inventory_View*>(ViewController::GetCurrentView()));
  inventoryItemData = Item<InventoryItemData>();
  if (inventoryItemData.itemType == PC::ItemType::Gear) {
    engine::Log::Info("Not support gear.");
  } else if (_iconObj && inventoryItemData.itemData) {
    _iconObj->Setup(inventoryItemData.itemType, inventoryItemData.itemData->id(), false, inventoryItemData.quantity,
                    false, true, false, true);
  }
  // Set on each fill, since a recycled cell still carries the highlight of the item it showed
  // before. The selected image is hidden by a zero scale, its node left active.
  const bool selected = index == Context<InventoryItemContext>().SelectedIndex;
  if (_selectedImg) _selectedImg->GetNode()->localScale = selected ? kOne : kZero;
  if (_pointer) _pointer->ignorePointerUp = selected;
}

void InventoryItemScrollCell::UpdatePosition(float position) {
  static_cast<void>(position);
  GetNode()->localPosition.x += 1;
}

// ---- The view ----------------------------------------------------------------------------------------------------

void Inventory_View::Setup(ViewData obj) {
  if (_toggleGroupObj) _toggleGroupObj->SetActive(true);
  // The grid knows its cells per line before any tab fills it below.
  if (_inventoryItemGridView) _inventoryItemGridView->Initialize();
  for (const auto& toggle : _tabToggles) {
    if (!toggle) continue;
    engine::Ref<engine::ui::Toggle> target = toggle;
    // Switching tabs may report both the toggle going off and the one going on; only the one going
    // on is acted on, through the captured copy of its reference.
    toggle->changed.Add(this, [this, target](bool on) {
      if (on && target) TabToggleChanged(target.Get());
    });
  }
  View::Setup(std::move(obj));
  // The tab that is on from the start reports itself.
  for (const auto& toggle : _tabToggles) {
    if (toggle && toggle->IsOn()) {
      TabToggleChanged(toggle.Get());
      break;
    }
  }
  // Started without waiting, so the view opens at once and a late profile fills it afterwards.
  static_cast<void>(RefillWhenReady());
}

engine::Task<void> Inventory_View::RefillWhenReady() {
  // A profile that already holds items made the first fill good; a missing or empty one is waited
  // for.
  const bool hadProfile = FirstGenerationServices::Profile() && !FirstGenerationServices::Profile()->itemDict().empty();
  if (hadProfile) co_return;
  if (!co_await FirstGenerationServices::Ready()) co_return;
  // Calls the fill directly, because TabToggleChanged returns early for the toggle that is already
  // chosen.
  if (_curSelectedToggle) UpdateItemGridView();
}

void Inventory_View::TabToggleChanged(engine::ui::Toggle* toggle) {
  // Keeps a repeated report of the same tab, such as the one Setup makes itself, from filling the
  // grid twice.
  if (!toggle || toggle == _curSelectedToggle.Get()) return;
  _curSelectedToggle = engine::Ref<engine::ui::Toggle>(toggle);
  for (engine::ui::Label* label : {_materialTabText.Get(), _upgradeItemTabText.Get(), _gearTabText.Get()}) {
    if (label) label->color = _toggleUnselectedColor;
  }
  // The tab is told by its node's name, so renaming a node breaks the match: an unknown name shows
  // materials with no label highlighted.
  const std::string& name = toggle->GetNode()->Name();
  ItemType type = ItemType::Material;
  if (name == "MaterialTab") {
    if (_materialTabText) _materialTabText->color = _toggleSelectedColor;
  } else if (name == "UpgradeItemTab") {
    type = ItemType::UpgradeItem;
    if (_upgradeItemTabText) _upgradeItemTabText->color = _toggleSelectedColor;
  } else if (name == "GearTab") {
    type = ItemType::Gear;
    if (_gearTabText) _gearTabText->color = _toggleSelectedColor;
  }
  _curSelectedItemType = type;
  UpdateSelectedTab(type);
}

void Inventory_View::UpdateSelectedTab(ItemType itemType) {
  if (_inventoryItemGridView) {
    // Set before the fill below, whose raised click already goes through this handler.
    _inventoryItemGridView->OnCellClicked(
        [this](int index, InventoryItemScrollCell* cell) { OnItemCellClicked(index, cell); });
    _inventoryItemGridView->UpdateSpacing(itemType == ItemType::Gear ? 0 : 10);
  }
  UpdateItemGridView();
}

void Inventory_View::UpdateItemGridView() {
  // Gear has no records here: the grid is given none and nothing is described anew; the placeholder, the grid
  // and an open description stay as they were.
  if (_curSelectedItemType == ItemType::Gear) {
    shown_.clear();
    if (_inventoryItemGridView) _inventoryItemGridView->UpdateContents({});
    return;
  }
  const GameDataManager& table = GameDataManager::instance();
  std::vector<InventoryItemData> records;
  if (PlayerProfile* profile = FirstGenerationServices::Profile()) {
    for (const auto& [id, count] : profile->itemDict()) {
      const auto* item = table.itemDataDict.Find(id);
      // Skips ids the item table lacks, items of other types and counts below 1.
      if (!item || !*item || (*item)->type() != _curSelectedItemType || count < 1) continue;
      records.emplace_back(_curSelectedItemType, *item, count);
    }
  }
  // Stored before the empty check, so Shown() does not keep the previous tab's records when this
  // one has none.
  shown_ = records;
  if (records.empty()) {
    if (_noItemsObj) {
      _noItemsObj->SetActive(true);
      if (auto* localized = _noItemsObj->GetComponentInChildren<engine::LocalizedText>())
        localized->SetTerm("Menu/NoItems_Text");
    }
    if (_inventoryItemGridView) _inventoryItemGridView->GetNode()->SetActive(false);
    CloseItemDescription();
    return;
  }
  if (_noItemsObj) _noItemsObj->SetActive(false);
  // Ids ascend; rarity, higher first, decides only between records with equal ids.
  std::stable_sort(records.begin(), records.end(), [](const InventoryItemData& a, const InventoryItemData& b) {
    if (a.itemData->id() != b.itemData->id()) return a.itemData->id() < b.itemData->id();
    return a.itemData->rarity() > b.itemData->rarity();
  });
  // Copied again in sorted order, before the records are moved into the grid.
  shown_ = records;
  int selected = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    // selectedId is compared with the icon name, not the item id. A match on the third record
    // selects index 2; with no match the first record is selected.
    if (records[i].itemData->iconName() == selectedId) {
      selected = static_cast<int>(i);
      break;
    }
  }
  if (!_inventoryItemGridView) return;
  _inventoryItemGridView->GetNode()->SetActive(true);
  _inventoryItemGridView->UpdateContents(std::move(records));
  _inventoryItemGridView->JumpTo(selected);
  // Cells are looked up only after the fill and the jump, which settle the index each one stands
  // for. Raising the button's own event also runs any other listener on it, which a bare
  // UpdateSelection would not.
  for (InventoryItemScrollCell* cell : _inventoryItemGridView->Cells()) {
    if (cell->Index() == selected && cell->_iconObj && cell->_iconObj->button) {
      cell->_iconObj->button->clicked.Raise();
      break;
    }
  }
}

void Inventory_View::RefreshGridView() {
  if (_inventoryItemGridView) _inventoryItemGridView->RefreshGridView();
}

void Inventory_View::OnItemCellClicked(int index, InventoryItemScrollCell* cell) {
  static_cast<void>(cell);
  if (_inventoryItemGridView) _inventoryItemGridView->UpdateSelection(index);
}

// Keeps only net changes. Unlocking A puts it in the unlocking list; locking it again finds it
// there, so it is not added to the locking list, and is then removed, leaving nothing pending. The
// test must come before the removal, or A would be queued as a new lock. Repeating the same change
// adds no duplicate.
void Inventory_View::LockChanged(const std::string& gearId, bool locked) {
  if (locked) {
    if (!Holds(lockingGearIdList, gearId) && !Holds(unlockingGearIdList, gearId)) lockingGearIdList.push_back(gearId);
    Remove(unlockingGearIdList, gearId);
  } else {
    if (!Holds(lockingGearIdList, gearId) && !Holds(unlockingGearIdList, gearId)) unlockingGearIdList.push_back(gearId);
    Remove(lockingGearIdList, gearId);
  }
  RefreshGridView();
}

void Inventory_View::SaveGearsLocking(std::function<void()> actionAfterSaving) {
  GearPage_View::SendPendingLocks(this, lockingGearIdList, unlockingGearIdList, std::move(actionAfterSaving));
}

void Inventory_View::Leave() {
  // With nothing pending the lobby opens at once; otherwise it opens only from the callback given
  // to the save.
  if (!HasPendingLocks()) {
    BackToLobby();
    return;
  }
  engine::Ref<Inventory_View> self(this);
  SaveGearsLocking([self] {
    if (self) self->BackToLobby();
  });
}

void Inventory_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  Leave();
}

void Inventory_View::HomeButtonOnClick() {
  PlayInterfaceSound("Click");
  Leave();
}

void Inventory_View::BackToLobby() {
  // Closed by the view manager: a description still fading in would not close itself and stay over the lobby.
  ViewController::ClosePopupView(ViewIdentifier::ItemDesc_View);
  ReturnToLobby();
}

// Opened on its own, the inventory places the first-generation client, whose profile holds the items.
VIEW_SAMPLE(Inventory_View, ViewIdentifier::Inventory_View, [] {
  FirstGenerationServices::Place();
  return ViewData();
})

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::InventoryItemGridView)
DEFINE_DESCRIPTION(legacy::InventoryItemScrollCellPointer)
DEFINE_DESCRIPTION(legacy::InventoryItemScrollCell)
DEFINE_DESCRIPTION(legacy::Inventory_View)
