// The warehouse: three tabs (items, gears, mythos), each a grid of the player's holdings built by the screen's
// own data store, a detail panel for the chosen cell, and a filter-sort button for gears and mythos whose last
// choice the tab keeps. A gear's panel leads to the gear upgrade page; after an upgrade the gear grid is
// patched in place and the upgraded gear chosen again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "screens/inventory/FilterSortingUtils.h"
#include "views/framework/View.h"

class InventoryDataStore;
class InventoryGearPanelController;
class InventoryItemPanelController;
class InventoryMythosPanelController;
class InventoryScrollView;
class InventoryScrollViewCell;
class QvButton;
class QvSwitchButton;
class QvSwitchButtonHolder;

class Inventory_View_V2 : public AnimationView {
 public:
  enum class Panel : int32_t { None = 0, Item = 1, Gear = 2, Mythos = 3 };
  DESCRIBE_NESTED_ENUM(Panel, None, Item, Gear, Mythos)

  struct Inventory_View_V2_Data {
    Panel toPanel = Panel::Item;
  };

  engine::Ref<InventoryDataStore> inventoryDataStore;
  engine::Ref<QvSwitchButtonHolder> switchHolder;
  engine::Ref<QvSwitchButton> itemSwitch, gearSwitch, mythosSwitch;
  engine::Ref<InventoryItemPanelController> inventoryItemPanelController;
  engine::Ref<InventoryGearPanelController> inventoryGearPanelController;
  engine::Ref<InventoryMythosPanelController> inventoryMythosPanelController;
  engine::Ref<InventoryScrollView> inventoryItemScrollView, inventoryGearScrollView, inventoryMythosScrollView;
  int32_t minItemCount = 30;
  engine::Ref<QvButton> btnItemFilterSort, btnGearFilterSort, btnMythosFilterSort;
  std::string upgradedGearInstanceId;
  bool needResumeTab = false;
  Panel currentPanel = Panel::Item;
  std::optional<FilterSortingConfig> lastItemFilterSortingConfig, lastGearFilterSortingConfig,
      lastMythosFilterSortingConfig;
  Inventory_View_V2_Data inventory_View_V2_Data;

  void Setup(ViewData) override {}
  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override;
  void OnAwake() override;
  void PlayShowAnimation() override {}
  void PlayDismissAnimation() override {}

  void SwitchPanel(Panel panel);
  void SelectCell(int32_t index);
  void SetupItemData(const FilterSortingConfig* config);
  void SetupGearData(const FilterSortingConfig* config);
  void SetupMythosData(const FilterSortingConfig* config);
  void OnItemScrollViewItemClick(int32_t index);
  void OnGearScrollViewItemClick(int32_t index, InventoryScrollViewCell* cell);
  void OnMythosScrollViewItemClick(int32_t index, InventoryScrollViewCell* cell);
  void OnBtnFilterClick();
  void OnFilterConfirmClick(const FilterSortingConfig& config);
  void OnGearUpgrade(const std::string& gearInstanceId,
                     const std::vector<Ulmar::Korvex::UpgradeGearExpSource>& expSources);
  // Using an item has no effect on this screen.
  void UseItem(const std::string&, int32_t) {}

  DESCRIBE(Inventory_View_V2, AnimationView, inventoryDataStore, switchHolder, itemSwitch, gearSwitch, mythosSwitch,
           inventoryItemPanelController, inventoryGearPanelController, inventoryMythosPanelController,
           inventoryItemScrollView, inventoryGearScrollView, inventoryMythosScrollView, minItemCount, btnItemFilterSort,
           btnGearFilterSort, btnMythosFilterSort)
  VIEW_INFO(Inventory_View_V2, ViewIdentifier::Inventory_View_V2, "Inventory_View_V2")

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  InventoryScrollView* GridOf(Panel panel) const;
  QvButton* FilterButtonOf(Panel panel) const;
  engine::Node* PanelNodeOf(Panel panel) const;
  QvSwitchButton* SwitchOf(Panel panel) const;
  void ClickRow(Panel panel, int32_t index);
  void LoadGrid(Panel panel);
};
