/*
 * Holds the player's currencies, items, gears and mythos for the list screens and turns them into
 * scroll-view rows. A Setup method first fills a source list from the current player; the matching
 * FilterSort method then runs FilterSortingUtils over it and rebuilds the row list, which it
 * returns by reference. RemoveGearFromData and UpdateGearData change the source gears, which shows
 * in the rows only after the next FilterSortGearData. RemoveFromGear works the other way, on the
 * finished gear rows alone.
 */
#include "screens/inventory/InventoryDataStore.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/player/PlayfabPlayer.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

InventoryScrollViewItemData RowOf(FilterSortedInventoryData data, bool allowMultiSelect, bool allowStack = false) {
  InventoryScrollViewItemData row;
  row.sortedGearMythosData = std::move(data);
  row.allowMultiSelect = allowMultiSelect;
  row.allowStack = allowStack;
  return row;
}

}  // namespace

void InventoryDataStore::SetupItemData() {
  currencyItems.clear();
  inventoryItems.clear();
  auto& player = GameState::CurrentPlayer();
  auto crystal = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>();
  crystal->currencyId = PC::CurrencyId_CombinedCrystal;
  crystal->amount = CurrencyUtils::GetPlayerTotalNumberOfCrystal(player);
  if (crystal->amount > 0) currencyItems.push_back(crystal);
  isCurrencyInit = true;
  for (const auto& [id, currency] : player.Currencies()) {
    // Paid and free crystals are already shown by the combined record, so listing them too would
    // show them twice.
    if (id == PC::CurrencyId_PaidCrystal || id == PC::CurrencyId_FreeCrystal) continue;
    if (!currency || currency->amount <= 0) continue;
    const bool ignored =
        std::any_of(ignoreCurrencyIdPrefixs.begin(), ignoreCurrencyIdPrefixs.end(),
                    [&](const std::string& prefix) { return currency->currencyId.starts_with(prefix); });
    if (!ignored) currencyItems.push_back(currency);
  }
  for (const auto& [id, item] : player.Inventories()) {
    if (item && item->amount > 0) inventoryItems.push_back(item);
  }
  isItemInit = true;
}

void InventoryDataStore::SetupGearData(bool excludeEquippedGear, bool deepClone) {
  gearItems.clear();
  auto& player = GameState::CurrentPlayer();
  // Instance ids worn by any team, collected first so each gear needs one lookup. The set stays
  // empty when worn gears are wanted, and then holds nothing back.
  std::set<std::string> worn;
  if (excludeEquippedGear) {
    for (const auto& [id, team] : player.Teams()) {
      if (!team) continue;
      for (const auto& entry : team->equippedGearList) worn.insert(entry.gearInstanceId);
    }
  }
  for (const auto& [id, gear] : player.Gears()) {
    if (gear && !worn.contains(gear->instanceId)) gearItems.push_back(gear);
  }
  // Without cloning, the list shares its records with the player, and a change to one is seen on
  // both sides.
  if (deepClone) gearItems = GeneralUtils::DeepCloneViaJson(gearItems);
  isGearInit = true;
}

void InventoryDataStore::SetupGearDataExcludeSelectedGear(const std::string& excludeSelectedGear) {
  gearItems.clear();
  // A blank id excludes nothing, so every gear the player holds is listed.
  const bool blank = std::all_of(excludeSelectedGear.begin(), excludeSelectedGear.end(),
                                 [](unsigned char c) { return std::isspace(c); });
  for (const auto& [id, gear] : GameState::CurrentPlayer().Gears()) {
    if (gear && (blank || gear->instanceId != excludeSelectedGear)) gearItems.push_back(gear);
  }
  isGearInit = true;
}

void InventoryDataStore::SetupMythosData() {
  mythosItems.clear();
  FilterSortingUtils::MythosList all;
  for (const auto& [id, mythos] : GameState::CurrentPlayer().Mythoses()) {
    if (mythos) all.push_back(mythos);
  }
  mythosItems = GeneralUtils::DeepCloneViaJson(all);
  isMythosInit = true;
}

// The reference is to a member that the next call clears and refills, so it can't be kept as a
// snapshot.
InventoryDataStore::Rows& InventoryDataStore::FilterSortItemData(const FilterSortingConfig* config) {
  inventoryItemDatas.clear();
  for (auto& data : FilterSortingUtils::FilterSortItemData(currencyItems, inventoryItems, config))
    inventoryItemDatas.push_back(RowOf(std::move(data), false));
  return inventoryItemDatas;
}

InventoryDataStore::Rows& InventoryDataStore::FilterSortGearData(const FilterSortingConfig* config,
                                                                 bool isAllowMultiSelect, bool excludeExpMaterial) {
  inventoryGearDatas.clear();
  auto rows = FilterSortingUtils::FilterSortGearData(gearItems, config);
  // The exp item goes in ahead of the sorted gears and isn't touched by the filter or the order.
  // It is the one row that may stack, and its amount is what the player holds; with none held
  // there is no row.
  if (!excludeExpMaterial) {
    const auto& items = GameState::CurrentPlayer().Inventories();
    const auto* held = items.Find(PC::ItemId_GearExp);
    if (held && *held && (*held)->amount > 0) {
      inventoryGearDatas.push_back(
          RowOf({PC::ItemId_GearExp, "", "", 0, PC::ItemType::Item, PC::Rarity::SSR, (*held)->amount, false},
                isAllowMultiSelect, true));
    }
  }
  for (auto& data : rows) inventoryGearDatas.push_back(RowOf(std::move(data), isAllowMultiSelect));
  return inventoryGearDatas;
}

InventoryDataStore::Rows& InventoryDataStore::FilterSortMythosData(const FilterSortingConfig* config,
                                                                   bool allowMultiSelect) {
  inventoryMythosDatas.clear();
  for (auto& data : FilterSortingUtils::FilterSortMythosData(mythosItems, config))
    inventoryMythosDatas.push_back(RowOf(std::move(data), allowMultiSelect));
  return inventoryMythosDatas;
}

// Pads up to a total, not by a number: 7 rows and a count of 20 gain 13, while 25 rows stay as
// they are. The signed cast keeps a negative count from turning into a huge unsigned one.
void InventoryDataStore::AddEmpty(Rows& rows, int32_t count) {
  while (static_cast<int64_t>(rows.size()) < count) rows.emplace_back();
}

void InventoryDataStore::RemoveGearFromData(const std::string& instanceId) {
  auto found = std::find_if(gearItems.begin(), gearItems.end(),
                            [&](const auto& gear) { return gear && gear->instanceId == instanceId; });
  if (found != gearItems.end()) gearItems.erase(found);
}

// Replaces records in place, so the list keeps its order. A gear not in the list is passed over,
// not added.
void InventoryDataStore::UpdateGearData(const FilterSortingUtils::GearList& gears) {
  for (const auto& newer : gears) {
    if (!newer) continue;
    auto found = std::find_if(gearItems.begin(), gearItems.end(),
                              [&](const auto& gear) { return gear && gear->instanceId == newer->instanceId; });
    if (found != gearItems.end()) *found = newer;
  }
}

void InventoryDataStore::RemoveFromGear(const engine::OrderedMap<std::string, UpgradeGearExpSource>& sourceDict) {
  for (const auto& [sourceId, source] : sourceDict) {
    const bool item = source.sourceType == PC::ItemType::Item;
    if (!item && source.sourceType != PC::ItemType::Gear) {
      DebugUtils::Log("Upgrade source of another type: " + sourceId, "InventoryDataStore");
      continue;
    }
    // The exp item's row is built with an empty instance id, so items are found by item id and
    // gears by instance id. The search is repeated for each source because an erase invalidates
    // iterators.
    auto found = std::find_if(inventoryGearDatas.begin(), inventoryGearDatas.end(), [&](const auto& row) {
      return item ? row.sortedGearMythosData.itemId == sourceId : row.sortedGearMythosData.instanceId == sourceId;
    });
    if (found == inventoryGearDatas.end()) {
      DebugUtils::Log("No gear row for upgrade source " + sourceId, "InventoryDataStore");
      continue;
    }
    // Part of a stack may remain: 10 held and 4 used leaves a row of 6 with its selection cleared,
    // while using all 10 takes the row away. A matching gear row is always removed.
    if (item && found->sortedGearMythosData.amount - source.amount >= 1) {
      found->selectedAmount = 0;
      found->inPreview = false;
      found->inMultiSelect = false;
      found->sortedGearMythosData.amount -= source.amount;
    } else {
      inventoryGearDatas.erase(found);
    }
  }
}

DEFINE_DESCRIPTION(InventoryDataStore)
