/*
 * Walks shop schedules to their stores to collect purchase package ids, and picks a store item's
 * display name from a chain of fallbacks.
 */
#include "rules/currency/StoreUtils.h"

#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "rules/general/RulesClient.h"

std::vector<std::string> StoreUtils::GetAllIAPPackageIdsFromStoreStaticData(const GameState::Pool& pool) {
  std::vector<std::string> packageIds;
  for (const auto& [groupId, schedule] : pool.StaticShopSchedules()) {
    for (const std::string& storeId : schedule.storeId) {
      const auto* store = pool.StaticStores().Find(storeId);
      // A schedule may name a store that has no record; it is passed over and the rest are still
      // read.
      if (!store || !*store) continue;
      for (const StoreItem& item : (*store)->item) {
        if (!item.packageId.empty()) packageIds.push_back(item.packageId);
      }
    }
  }
  return packageIds;
}

std::string StoreUtils::GetStoreItemName(const StoreItem& item) {
  RulesClient& client = RulesClient::Current();
  if (!item.overrideNameLoc.empty()) return client.GetLocaleByTerm(item.overrideNameLoc);
  if (!item.packageId.empty()) {
    // The product must have a title before its IAP term is tried; the title itself serves when
    // that term has no text.
    if (auto title = client.GetProductTitle(item.packageId)) {
      std::string name = client.GetLocaleByTerm(engine::Format("IAP/{0}", item.packageId));
      return name.empty() ? *title : name;
    }
  }
  return client.GetNameByItemType(item.itemId, item.itemType);
}
