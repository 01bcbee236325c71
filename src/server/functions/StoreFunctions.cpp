// The stores and the self-refilling currencies: refreshes, purchases with game currency or through the
// platform's store, and manual refreshes.
#include "core/player/PlayfabPlayer.h"
#include "platform/services/Purchases.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GeneralUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

using StaticStore = StaticData::StoreStaticData;
using StoreRecord = PlayfabPlayer::Store;
// A purchase's count is bounded by the item's purchase limit and by what the player can pay, not by a number
// of its own: the recruitment screen buys every ticket a pull lacks at once (1,600 for a ten-pull from none).
constexpr int32_t kMaximumPurchase = std::numeric_limits<int32_t>::max();

const StaticStore& StaticStoreOf(Call& call, const std::string& storeId) {
  const auto* store = call.pool.StaticStores().Find(storeId);
  if (!store || !*store) Call::Refuse(PC::ErrorCode::StoreNotFound, "Error_StoreNotFound");
  return **store;
}

// Returns a reference into the store's table entry, so it lives as long as that entry. Refuse must
// not return, as nothing follows it here.
const StaticStore::Item& StaticItemOf(const StaticStore& store, const std::string& storeItemId) {
  for (const auto& item : store.item) {
    if (item.storeItemId == storeItemId) return item;
  }
  Call::Refuse(PC::ErrorCode::StoreItemNotFound, "Error_StoreItemNotFound");
}

// Opens a store with nothing bought. The refresh date is the present, so the period that is
// already running does not count as a new one at the next refresh.
std::shared_ptr<StoreRecord> NewStoreRecord(const StaticStore& store, int64_t now) {
  auto record = std::make_shared<StoreRecord>();
  record->storeId = store.storeId;
  record->storeType = store.storeType;
  record->lastAutoRefreshDate = now;
  record->numOfManualRefresh = 0;
  for (const auto& item : store.item) record->storeItem.push_back({item.storeItemId, item.itemId, 0});
  return record;
}

// Gives a held store a record of every item its table now lists (a new item of an updated table); true when
// one was missing.
bool AddMissingItems(StoreRecord& record, const StaticStore& store) {
  // Only adds. An item the table has dropped keeps its record and count, but the purchases look
  // the item up in the table first and so no longer find it.
  bool added = false;
  for (const auto& item : store.item) {
    const bool held = std::any_of(record.storeItem.begin(), record.storeItem.end(),
                                  [&](const auto& entry) { return entry.storeItemId == item.storeItemId; });
    if (held) continue;
    record.storeItem.push_back({item.storeItemId, item.itemId, 0});
    added = true;
  }
  return added;
}

// Turns a store's settings into the start of its current period. Only the first listed hour
// counts, with 0 when none is given. The day is a weekday for weekly stores and a day of the month
// otherwise, 1 by default.
int64_t PeriodStart(const StaticStore& store, int64_t now) {
  const int hour = store.autoRefreshWhen.empty() ? 0 : store.autoRefreshWhen.front();
  const int day = store.shopAutoRefreshType == PC::ShopAutoRefreshType::Weekly
                      ? store.autoRefreshStartOfWeek.value_or(1)
                      : store.autoRefreshDaysInMonth.value_or(1);
  // Qualified on purpose: the plain name would find the two-argument function here first and hide
  // the one in Server.
  return Server::PeriodStart(store.shopAutoRefreshType, hour, day, now);
}

// A bound that is not set does not limit. A store that starts at 100 and ends at 200 is open at
// 100 and closed at 200; an expiry date closes it in the same way.
bool IsOpen(const StaticStore& store, int64_t now) {
  if (store.startTime && *store.startTime > now) return false;
  if (store.endTime && *store.endTime <= now) return false;
  if (store.expireDate && *store.expireDate <= now) return false;
  return true;
}

Json RefreshStore(Call& call) {
  Json noChange = Json::array(), refreshed = Json::array(), fresh = Json::array(), expired = Json::array();
  auto& held = ListOf(call.player.store);
  for (const auto& [id, store] : call.pool.StaticStores()) {
    auto record = FindRecord(call.player.store, id);
    // A closed store loses its record along with its counts, so if it opens again it starts as a
    // new one with nothing bought.
    if (!IsOpen(*store, call.now)) {
      if (record) {
        expired.push_back(ToJsonValue(*record));
        RemoveRecord(call.player.store, id);
      }
      continue;
    }
    if (!record) {
      record = NewStoreRecord(*store, call.now);
      held.push_back(record);
      fresh.push_back(ToJsonValue(*record));
      continue;
    }
    // Runs before the period test, so that new items are in the record whichever list it ends up
    // in.
    const bool completed = AddMissingItems(*record, *store);
    // With a period that began at 1000, a record refreshed at 900 is renewed. Its date then
    // becomes the present, which lies past 1000, so later calls leave it alone until another
    // period begins.
    if (store->willAutoRefresh && record->lastAutoRefreshDate.value_or(0) < PeriodStart(*store, call.now)) {
      for (auto& item : record->storeItem) item.numOfBought = 0;
      // The count is also the index into the manual refresh prices, so a new period starts again
      // from the first price.
      record->numOfManualRefresh = 0;
      record->lastAutoRefreshDate = call.now;
      refreshed.push_back(ToJsonValue(*record));
    } else if (completed) {
      // The client replaces a refreshed record whole, so it learns of the new items with the old counts.
      refreshed.push_back(ToJsonValue(*record));
    } else {
      noChange.push_back(ToJsonValue(*record));
    }
  }
  // Stores that the tables no longer hold.
  std::vector<std::string> gone;
  // The loop above visits only stores in the table, so records of other stores have to be looked
  // for from the player's side. They are gathered first, since removing them here would disturb
  // the walk.
  for (const auto& record : held) {
    if (record && !call.pool.StaticStores().Find(record->storeId)) gone.push_back(record->storeId);
  }
  for (const auto& id : gone) {
    expired.push_back(ToJsonValue(*FindRecord(call.player.store, id)));
    RemoveRecord(call.player.store, id);
  }
  return Json{
      {"noChangeStore", noChange}, {"refreshedStore", refreshed}, {"newStore", fresh}, {"expiredStore", expired}};
}

// Pays a price in the item's currencies: crystals paid before free ones, otherwise the first currency.
Json Pay(Call& call, const std::vector<std::string>& currencies, int64_t total) {
  Json cost = Json::array();
  // A free purchase ends here with an empty cost list, before the currencies are looked at, so a
  // free item needs no currency.
  if (total <= 0) return cost;
  // The premium calculation takes a 32-bit amount. A price of 3,000 bought 1,000,000 times comes
  // to 3,000,000,000, above 2,147,483,647, and is refused here before the cast could change it.
  if (total > std::numeric_limits<int32_t>::max())
    Call::Refuse(PC::ErrorCode::CurrencyNotEnough, "Error_CurrencyNotEnough");
  if (currencies.empty()) Call::Refuse(PC::ErrorCode::CurrencyNotEnough, "Error_CurrencyNotEnough");
  if (CurrencyUtils::CheckPaidByPremiumCurrency(std::span<const std::string>(currencies))) {
    ::PlayfabPlayer view = PlayerView(call.player);
    auto lines = CurrencyUtils::CalculatePremiumCurrencyPurchase(static_cast<int32_t>(total), view);
    // No lines means that the player's holdings do not cover the price. Otherwise there may be
    // several lines, each spent and reported under its own currency.
    if (lines.empty()) Call::Refuse(PC::ErrorCode::CurrencyNotEnough, "Error_CurrencyNotEnough");
    for (const auto& line : lines) {
      SpendCurrency(call, line.currencyId, line.amount);
      cost.push_back(Json{{"currencyId", line.currencyId}, {"amount", line.amount}, {"expireDate", 0}});
    }
    return cost;
  }
  // Outside the premium case only the first currency is charged; others in the list are not tried
  // as a substitute.
  SpendCurrency(call, currencies.front(), total);
  cost.push_back(Json{{"currencyId", currencies.front()}, {"amount", total}, {"expireDate", 0}});
  return cost;
}

// Whether a gift comes with a purchase made when `boughtBefore` had been bought: every time, all but the
// first time, or the first time only.
bool GiftDue(PC::ShopItemGiftCondition condition, int32_t boughtBefore) {
  switch (condition) {
    case PC::ShopItemGiftCondition::EveryPurchase:
      return true;
    case PC::ShopItemGiftCondition::EveryPurchaseExceptFirst:
      return boughtBefore >= 1;
    case PC::ShopItemGiftCondition::FirstPurchase:
      return boughtBefore == 0;
  }
  // Reached only by a value outside the three conditions, which brings no gift.
  return false;
}

// Grants a store item and its due gifts `count` times over, as the client applies the reply (every line of
// the reply times the count). A gift is judged by the batch's first purchase.
Json Grant(Call& call, const StaticStore::Item& item, int32_t count, int32_t boughtBefore) {
  Json gifts = Json::array();
  // Decides how the item itself is handed over. Plain items, currencies and characters are granted
  // but not added to `gifts`, since the purchase replies name them in their own fields. A type
  // without a case is refused.
  switch (item.itemType) {
    case PC::ItemType::Item:
    case PC::ItemType::Currency:
    case PC::ItemType::Character:
      GrantLine(call, item.itemId, item.itemType, item.amount, count);
      break;
    case PC::ItemType::Bundle: {
      // A bundle grants nothing itself: its contents travel as gifts.
      const auto* bundle = call.pool.StaticBundleItems().Find(item.itemId);
      if (!bundle || !*bundle) Call::Refuse(PC::ErrorCode::ItemDataNotFound, "Error_ItemDataNotFound");
      // The grant takes the count, while the reply keeps the amount for one purchase: a line of 10
      // bought 3 times grants 30 and is reported as 10, which the client multiplies.
      for (const auto& line : (*bundle)->item) {
        GrantLine(call, line.itemId, line.itemType, line.amount, count);
        gifts.push_back(Json{{"itemId", line.itemId},
                             {"itemType", static_cast<int32_t>(line.itemType)},
                             {"amount", line.amount},
                             {"condition", 0},
                             {"extraData", ""}});
      }
      break;
    }
    case PC::ItemType::Exp:
      break;
    default:
      Call::Refuse(PC::ErrorCode::ItemTypeNotSupport, "Error_ItemTypeNotSupport");
  }
  for (const auto& gift : item.gifts) {
    // On a first purchase of 5 at once, a first-purchase gift is granted 5 times and an
    // all-but-first gift not at all, because both are judged with 0 bought before.
    if (!GiftDue(gift.condition, boughtBefore)) continue;
    GrantLine(call, gift.itemId, gift.itemType, gift.amount, count);
    gifts.push_back(ToJsonValue(gift));
  }
  return gifts;
}

// Returns a reference into the player's own record, so raising its count changes the player. It
// holds only while no item is added to that store's list. The record is made by RefreshStore, so a
// store that was never refreshed for the player is refused.
PlayfabPlayer::Store::StoreItem& HeldItem(Call& call, const std::string& storeId, const std::string& storeItemId) {
  auto record = FindRecord(call.player.store, storeId);
  if (!record) Call::Refuse(PC::ErrorCode::StoreNotFound, "Error_StoreNotFound");
  for (auto& item : record->storeItem) {
    if (item.storeItemId == storeItemId) return item;
  }
  Call::Refuse(PC::ErrorCode::StoreItemNotFound, "Error_StoreItemNotFound");
}

// Buys with game currency. All checks come before the payment, and the grant and the new count
// follow it, so a purchase turned down by a check leaves the player's holdings and counts as they
// were.
Json BuyStoreItem(Call& call) {
  const std::string storeId = call.Text("storeId");
  const std::string storeItemId = call.Text("storeItemId");
  const int32_t count = call.Int("numOfPurchase", 1, kMaximumPurchase);
  const StaticStore& store = StaticStoreOf(call, storeId);
  if (!IsOpen(store, call.now)) Call::Refuse(PC::ErrorCode::StoreNotFound, "Error_StoreNotFound");
  const StaticStore::Item& item = StaticItemOf(store, storeItemId);
  // An item with a package id is sold through the platform's store and must go through
  // BuyStoreItemIAP.
  if (!item.packageId.empty()) Call::Refuse(PC::ErrorCode::InvalidIAP, "Error_InvalidIAP");
  if (item.expireDate && *item.expireDate <= call.now)
    Call::Refuse(PC::ErrorCode::StoreItemNotFound, "Error_StoreItemNotFound");
  if (count > 1 && item.disableBulkPurchase)
    Call::Refuse(PC::ErrorCode::StoreItemPurchaseLimit, "Error_StoreItemPurchaseLimit");
  auto& held = HeldItem(call, storeId, storeItemId);
  // Counted wide: a count near the largest one would otherwise wrap the sum below the limit.
  const int64_t boughtAfter = static_cast<int64_t>(held.numOfBought) + count;
  // With a limit of 5 and 3 bought, two more pass and three are refused. Without a limit the
  // largest 32-bit number takes its place, which also keeps the stored count from overflowing when
  // it is raised below.
  if (boughtAfter > item.purchaseLimit.value_or(std::numeric_limits<int32_t>::max())) {
    Call::Refuse(PC::ErrorCode::StoreItemPurchaseLimit, "Error_StoreItemPurchaseLimit");
  }
  // The price is widened before it is multiplied, so the product does not wrap and Pay can test
  // its true size.
  Json cost = Pay(call, item.currencyId, static_cast<int64_t>(item.cost) * count);
  // The count is passed before it is raised, because GiftDue needs what had been bought before
  // this purchase.
  Json gifts = Grant(call, item, count, held.numOfBought);
  held.numOfBought += count;
  return Json{{"storeId", storeId},
              {"storeItemId", storeItemId},
              {"cost", cost},
              {"itemId", item.itemId},
              {"itemType", static_cast<int32_t>(item.itemType)},
              {"amount", item.amount},
              {"extraData", item.extraData},
              {"gifts", gifts}};
}

// A purchase token from the platform's store pays once: a repeated one answers "not new" and grants nothing.
Json BuyStoreItemIAP(Call& call) {
  const std::string storeId = call.Text("storeId");
  const std::string storeItemId = call.Text("storeItemId");
  const std::string platform = call.Text("platform");
  const std::string payload = call.Text("payload");
  if (platform != "GooglePlay") Call::Refuse(PC::ErrorCode::InvalidIAPPlatform, "Error_InvalidIAPPlatform");
  const StaticStore& store = StaticStoreOf(call, storeId);
  const StaticStore::Item& item = StaticItemOf(store, storeItemId);
  // The mirror of the test in BuyStoreItem: only items with a package id can be bought this way.
  if (item.packageId.empty() || payload.empty()) Call::Refuse(PC::ErrorCode::InvalidIAP, "Error_InvalidIAP");
  // Verified before the token is marked as used, so a payload that fails is not used up.
  if (!engine::LocalPurchaseService::VerifyPurchaseToken(call.home(), payload, item.packageId)) {
    Call::Refuse(PC::ErrorCode::InvalidIAP, "Error_InvalidIAP");
  }
  // Built before the token is used, so that a new and a repeated purchase answer with the same
  // fields and differ only in `gifts` and `newRequest`. The cost is empty because no game currency
  // is spent.
  Json reply{{"storeId", storeId},
             {"storeItemId", storeItemId},
             {"cost", Json::array()},
             {"itemId", item.itemId},
             {"itemType", static_cast<int32_t>(item.itemType)},
             {"amount", item.amount},
             {"extraData", item.extraData},
             {"storePackageId", item.packageId}};
  // Kept under "*" and not under the account's id, as the quest bonus is, so a token used by one
  // account counts as used for the others too.
  if (!call.database.UseToken("*", "purchase", payload)) {
    reply["gifts"] = Json::array();
    reply["newRequest"] = false;
    return reply;
  }
  auto& held = HeldItem(call, storeId, storeItemId);
  // One token stands for one purchase, so the count is fixed at 1. The gifts are judged by the
  // count before it is raised.
  reply["gifts"] = Grant(call, item, 1, held.numOfBought);
  held.numOfBought += 1;
  reply["newRequest"] = true;
  return reply;
}

Json ManualRefreshStoreItem(Call& call) {
  const std::string storeId = call.Text("storeId");
  const StaticStore& store = StaticStoreOf(call, storeId);
  if (!store.canManualRefresh)
    Call::Refuse(PC::ErrorCode::StoreNotAbleToManualRefresh, "Error_StoreNotAbleToManualRefresh");
  auto record = FindRecord(call.player.store, storeId);
  if (!record) Call::Refuse(PC::ErrorCode::StoreNotFound, "Error_StoreNotFound");
  // The number of refreshes made is also the index of the next price.
  const int32_t done = record->numOfManualRefresh.value_or(0);
  // The second test applies even without a limit and keeps the index in range: with prices 50 and
  // 100, the first refresh costs 50, the second 100 and a third is refused.
  if ((store.manualRefreshLimit && done >= *store.manualRefreshLimit) ||
      done >= static_cast<int32_t>(store.costForManualRefresh.size())) {
    Call::Refuse(PC::ErrorCode::StoreNotAbleToManualRefresh, "Error_StoreNotAbleToManualRefresh");
  }
  // The currency list may be shorter than the price list. The currency then stays empty, and Pay
  // accepts that only for a price of 0.
  std::vector<std::string> currency;
  if (done < static_cast<int32_t>(store.currencyIdForManualRefresh.size())) {
    currency.push_back(store.currencyIdForManualRefresh[done]);
  }
  Json cost = Pay(call, currency, store.costForManualRefresh[done]);
  // Clears the purchase counts but leaves the automatic refresh date alone, so the store's regular
  // renewal still comes at its time.
  for (auto& item : record->storeItem) item.numOfBought = 0;
  record->numOfManualRefresh = done + 1;
  return Json{{"numOfManualRefresh", done + 1}, {"cost", cost}};
}

// Brings the self-refilling currencies up to date: it drops those whose rule has expired, makes
// missing records and adds the refills due. Records and currencies are reported in separate lists,
// as a record can be sent without any change in its amount.
Json UpdateRefreshItem(Call& call) {
  Json newCurrencies = Json::array(), updatedCurrencies = Json::array(), expiredCurrencies = Json::array();
  Json newRecords = Json::array(), updatedRecords = Json::array(), expiredRecords = Json::array();
  auto& records = ListOf(call.player.refreshItemRecords);
  for (const auto& [id, rule] : call.pool.StaticRefreshItems()) {
    auto record = FindRecord(call.player.refreshItemRecords, id);
    if (rule->expireDate && *rule->expireDate <= call.now) {
      // The currency goes together with its record, and each is written to the reply before it is
      // removed. An expired rule for which the player has no record changes nothing.
      if (record) {
        expiredRecords.push_back(ToJsonValue(*record));
        RemoveRecord(call.player.refreshItemRecords, id);
        if (auto held = FindRecord(call.player.currency, id)) {
          expiredCurrencies.push_back(ToJsonValue(*held));
          RemoveRecord(call.player.currency, id);
        }
      }
      continue;
    }
    // Noted before the record is made, since afterwards a new one could not be told from an old
    // one when the reply list is chosen.
    const bool isNew = !record;
    if (isNew) {
      record = std::make_shared<PlayfabPlayer::RefreshItemRecord>();
      record->itemId = id;
      record->itemType = rule->itemType;
      records.push_back(record);
    }
    // Noted before any refill, because AddCurrency below may give the player this currency for the
    // first time, and that belongs among the new ones.
    const bool hadCurrency = FindRecord(call.player.currency, id) != nullptr;
    const int64_t before = CurrencyAmount(call.player, id);
    const int32_t gained = CountRefills(*rule, *record, call.now);
    // Refills stop at the cap; what is above it stays (bought or granted).
    const int64_t cap = rule->maxValue.value_or(std::numeric_limits<int32_t>::max());
    // With a cap of 120, 115 and a refill of 10 give 120, while a balance of 150 stays at 150. The
    // sum is taken in 64 bits, so it cannot overflow.
    const int64_t after = before >= cap ? before : std::min<int64_t>(before + gained, cap);
    // Skipped when nothing changes, so a refill of zero does not touch the player's currencies.
    if (after != before) AddCurrency(call.player, id, after - before);
    auto currency = FindRecord(call.player.currency, id);
    if (!hadCurrency && currency) {
      newCurrencies.push_back(ToJsonValue(*currency));
    } else if (currency && after != before) {
      updatedCurrencies.push_back(ToJsonValue(*currency));
    }
    (isNew ? newRecords : updatedRecords).push_back(ToJsonValue(*record));
  }
  return Json{{"newCurrencies", newCurrencies},
              {"updatedCurrencies", updatedCurrencies},
              {"expiredCurrencies", expiredCurrencies},
              {"newRefreshItemRecords", newRecords},
              {"updatedRefreshItemRecords", updatedRecords},
              {"expiredRefreshItemRecords", expiredRecords}};
}

// The names under which the handlers of stores and refills are offered. The handlers are local to
// this namespace, so a new one has to be entered here.
const FunctionRegistration registered[] = {
    {"RefreshStore", RefreshStore},           {"BuyStoreItem", BuyStoreItem},
    {"BuyStoreItemIAP", BuyStoreItemIAP},     {"ManualRefreshStoreItem", ManualRefreshStoreItem},
    {"UpdateRefreshItem", UpdateRefreshItem},
};

}  // namespace

}  // namespace Ulmar::Korvex::Server
