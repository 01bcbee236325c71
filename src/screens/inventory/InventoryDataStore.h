// A list screen's copy of the player's holdings: currencies, items, gears and mythos taken out of the player
// state, run through the filter-and-sort rules with the screen's choice, wrapped in grid rows and padded with
// empty rows. Row lists are cleared and refilled in place, so grids keep the same list objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"
#include "screens/inventory/FilterSortingUtils.h"
#include "screens/inventory/InventoryScrollViewItemData.h"

class InventoryDataStore : public engine::Component {
 public:
  using Rows = std::vector<InventoryScrollViewItemData>;
  using UpgradeGearExpSource = Ulmar::Korvex::UpgradeGearExpSource;

  bool isItemInit = false, isCurrencyInit = false, isGearInit = false, isMythosInit = false;
  Rows inventoryItemDatas, inventoryGearDatas, inventoryMythosDatas;
  FilterSortingUtils::InventoryList inventoryItems;
  FilterSortingUtils::CurrencyList currencyItems;
  FilterSortingUtils::GearList gearItems;
  FilterSortingUtils::MythosList mythosItems;  // deep copies: edits never reach the player state
  std::vector<std::string> ignoreCurrencyIdPrefixs;

  // Currencies first the combined crystal (paid plus free, when any), then every other held currency but the
  // two crystals; items with an amount above 0.
  void SetupItemData();
  void SetupGearData(bool excludeEquippedGear, bool deepClone);
  void SetupGearDataExcludeSelectedGear(const std::string& excludeSelectedGear);
  void SetupMythosData();

  Rows& FilterSortItemData(const FilterSortingConfig* config);
  // With `excludeExpMaterial` false, the held gear exp items lead as one stack row.
  Rows& FilterSortGearData(const FilterSortingConfig* config, bool isAllowMultiSelect, bool excludeExpMaterial);
  Rows& FilterSortMythosData(const FilterSortingConfig* config, bool allowMultiSelect);

  void AddEmptyItem(int32_t numOfEmptyCell) { AddEmpty(inventoryItemDatas, numOfEmptyCell); }
  void AddEmptyGear(int32_t numOfEmptyCell) { AddEmpty(inventoryGearDatas, numOfEmptyCell); }
  void AddEmptyMythos(int32_t numOfEmptyCell) { AddEmpty(inventoryMythosDatas, numOfEmptyCell); }

  void RemoveGearFromData(const std::string& instanceId);
  void UpdateGearData(const FilterSortingUtils::GearList& gears);
  // Patches the gear rows after an upgrade consumed these sources: stacks shrink, consumed gears go.
  void RemoveFromGear(const engine::OrderedMap<std::string, UpgradeGearExpSource>& sourceDict);
  void UpdateItemData() {}

  DESCRIBE(InventoryDataStore, engine::Component, ignoreCurrencyIdPrefixs)

 private:
  static void AddEmpty(Rows& rows, int32_t count);
};
