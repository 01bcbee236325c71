// The first generation's inventory (view 23): three tabs (materials, upgrade items, gear) over a grid of the
// items the first-generation profile holds, the first one's description open beside it. Gear lock changes
// made in item descriptions are kept and sent before it goes back to the first-generation lobby.
#pragma once

#include "platform/async/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/tween/Ease.h"
#include "platform/ui/lists/RecycledList.h"
#include "views/framework/View.h"

namespace engine::ui {
class Image;
class Label;
class Toggle;
}  // namespace engine::ui

namespace legacy {

class Inventory_View;
class InventoryItemScrollCell;
class ItemData;
class RewardItemIconObj;

struct InventoryItemData {
  InventoryItemData() = default;
  InventoryItemData(Ulmar::Korvex::PlayfabConstants::ItemType itemType, std::shared_ptr<ItemData> itemData,
                    int quantity)
      : itemType(itemType), itemData(std::move(itemData)), quantity(quantity) {}
  Ulmar::Korvex::PlayfabConstants::ItemType itemType = Ulmar::Korvex::PlayfabConstants::ItemType::None;
  std::shared_ptr<ItemData> itemData;
  int quantity = 0;
};

struct InventoryItemContext {
  int SelectedIndex = -1;
  std::function<void(int, InventoryItemScrollCell*)> OnCellClicked;
};

class InventoryItemGridView : public SelectionGrid<InventoryItemContext, InventoryItemScrollCell> {
 public:
  void Initialize();
  void UpdateContents(std::vector<InventoryItemData> items) { SetItems(std::move(items)); }

  DESCRIBE(InventoryItemGridView, engine::ui::RecycledList)
};

// A cell's highlight while it is pressed, kept on the selected cell: the gear grid's own behaviour.
class InventoryItemScrollCellPointer : public CharacterPageGearScrollCellPointer {
 public:
  DESCRIBE(InventoryItemScrollCellPointer, CharacterPageGearScrollCellPointer)
};

class InventoryItemScrollCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<RewardItemIconObj> _iconObj;
  engine::Ref<engine::ui::Image> _selectedImg;
  engine::Ref<InventoryItemScrollCellPointer> _pointer;
  InventoryItemData inventoryItemData;
  engine::Ref<Inventory_View> _view;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;

  DESCRIBE(InventoryItemScrollCell, engine::ui::RecycledCell, _iconObj, _selectedImg, _pointer)
};

class Inventory_View : public View {
 public:
  using ItemType = Ulmar::Korvex::PlayfabConstants::ItemType;

  engine::Ref<InventoryItemGridView> _inventoryItemGridView;
  engine::Ref<engine::ui::Label> _allTabText, _materialTabText, _upgradeItemTabText, _gearTabText;
  engine::Ref<engine::Node> _toggleGroupObj;
  std::vector<engine::Ref<engine::ui::Toggle>> _tabToggles;
  engine::Ref<engine::Node> _noItemsObj;
  engine::Color _toggleSelectedColor{1, 1, 1, 1};
  engine::Color _toggleUnselectedColor{1, 1, 1, 0.5f};

  std::vector<std::string> lockingGearIdList, unlockingGearIdList;
  std::string selectedId;
  engine::Ref<engine::ui::Toggle> _curSelectedToggle;
  ItemType _curSelectedItemType = ItemType::Material;

  void Setup(ViewData obj = {}) override;
  void BackButtonClick() override;
  void HomeButtonOnClick() override;
  void TabToggleChanged(engine::ui::Toggle* toggle);
  void UpdateSelectedTab(ItemType itemType);
  void UpdateItemGridView();
  void RefreshGridView();
  void OnItemCellClicked(int index, InventoryItemScrollCell* cell);
  void SaveGearsLocking(std::function<void()> actionAfterSaving);
  void BackToLobby();
  bool HasPendingLocks() const { return !lockingGearIdList.empty() || !unlockingGearIdList.empty(); }
  // A gear's lock flipped in an item description: kept unless it went back to how it was.
  void LockChanged(const std::string& gearId, bool locked);
  const std::vector<InventoryItemData>& Shown() const { return shown_; }

  DESCRIBE(Inventory_View, View, _inventoryItemGridView, _allTabText, _materialTabText, _upgradeItemTabText,
           _gearTabText, _toggleGroupObj, _tabToggles, _noItemsObj, _toggleSelectedColor, _toggleUnselectedColor)
  VIEW_INFO(Inventory_View, ViewIdentifier::Inventory_View, "Inventory_View")

 private:
  // Once the first-generation profile is read, the chosen tab is filled again (opened before it is, the grid
  // was filled from an empty profile).
  engine::Task<void> RefillWhenReady();
  void Leave();
  std::vector<InventoryItemData> shown_;
};

}  // namespace legacy
