// The first-generation item table, from the current tables: every upgrade item and material that a player
// can hold, under its number ("I100001" is 100001), with the experience an upgrade item gives a character and
// the coins that costs, by rarity.
#include <cctype>

#include "server/firstgen/LegacyRoutes.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

using PC = PlayfabConstants;

struct Growth {
  int exp = 0;
  int coinCost = 0;
};

// Each step gives two experience points per coin: an SR item gives 2000 for 1000. Rarities not
// named fall to the lowest step.
Growth GrowthOf(PC::Rarity rarity) {
  switch (rarity) {
    case PC::Rarity::N:
      return {100, 50};
    case PC::Rarity::R:
      return {500, 250};
    case PC::Rarity::SR:
      return {2000, 1000};
    case PC::Rarity::SSR:
      return {8000, 4000};
    default:
      return {50, 25};
  }
}

// Zero stands for "no number", so callers skip such records: "I100001" gives 100001, while "I",
// "X5" and "I12a" give 0.
int NumberOf(const std::string& itemId) {
  if (itemId.size() < 2 || itemId[0] != 'I') return 0;
  for (size_t i = 1; i < itemId.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(itemId[i]))) return 0;
  }
  // At most nine digits pass, and 999999999 fits an int, so stoi cannot overflow.
  return itemId.size() > 10 ? 0 : std::stoi(itemId.substr(1));
}

RouteAnswer GetItemData(RouteCall& call) {
  Json list = Json::array();
  for (const auto& [id, record] : call.pool.StaticInventories()) {
    if (!record) continue;
    const int number = NumberOf(record->itemId);
    PC::ItemType type = PC::ItemType::None;
    if (record->itemType == "UpgradeItem") type = PC::ItemType::UpgradeItem;
    if (record->itemType == "Material") type = PC::ItemType::Material;
    // Records of other item types, and ids without a usable number, stay out of the list.
    if (number == 0 || type == PC::ItemType::None) continue;
    Json item = {{"id", number},
                 {"type", static_cast<int>(type)},
                 {"icon", record->itemId},
                 {"rarity", static_cast<int>(record->rarity)}};
    // Materials carry neither key; only upgrade items can be fed to a character.
    if (type == PC::ItemType::UpgradeItem) {
      const Growth growth = GrowthOf(record->rarity);
      item["exp"] = growth.exp;
      item["coinCost"] = growth.coinCost;
    }
    list.push_back(std::move(item));
  }
  for (const Json& item : BoostingItemTable()) list.push_back(item);
  return {200, {{"itemDataList", list}}};
}

LEGACY_ROUTE("GetItemData", GetItemData)

}  // namespace

// Scans the inventory for the number and uses the same rarity table as the item list, so the price
// charged for growth equals the one shown. A material's number gives zeros, which the experience
// route refuses.
UpgradeItemGrowth GrowthOfUpgradeItem(const StaticData::PlayfabStaticDataPool& pool, int number) {
  if (number <= 0) return {};
  for (const auto& [id, record] : pool.StaticInventories()) {
    if (!record || record->itemType != "UpgradeItem" || NumberOf(record->itemId) != number) continue;
    const Growth growth = GrowthOf(record->rarity);
    return {growth.exp, growth.coinCost};
  }
  return {};
}

}  // namespace Ulmar::Korvex::Server::FirstGeneration
