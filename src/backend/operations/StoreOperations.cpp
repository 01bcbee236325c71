// The stores, refreshable currencies and reward lines.
#include "backend/PlayfabManager.h"
#include "platform/reflect/Json.h"
#include "rules/general/DebugUtils.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using ModifyType = PlayfabConstants::ModifyType;

namespace {

// The record that a gear or mythos reward line carries. A text that does not read ends the operation
// (the lines before it stay applied): the server has granted it, so going on would hide the loss.
template <class T>
std::shared_ptr<T> ReadLineRecord(const RewardItem& line, std::string_view kind) {
  // A new record per line, so two gear lines do not share one object.
  auto record = std::make_shared<T>();
  try {
    engine::ReadJson(*record, line.itemData);
  } catch (const std::exception& error) {
    // Rethrown with the kind and the item id so that the error names the line at fault, with the
    // reader's own message in brackets.
    throw std::runtime_error("the " + std::string(kind) + " " + line.itemId + " of a reward line does not read (" +
                             error.what() + ")");
  }
  return record;
}

// The static store item of a purchase: the first item of that id in the store of that id. The purchase cannot
// be applied without it, so a reply that names one the tables lack ends the operation.
const StaticData::StoreStaticData::Item& StaticStoreItem(const StaticData::PlayfabStaticDataPool& pool,
                                                         const std::string& storeId, const std::string& storeItemId) {
  // Find may give no entry, and an entry may hold a null pointer; either way the search falls
  // through to the throw.
  const auto* store = pool.StaticStores().Find(storeId);
  if (store && *store) {
    for (const auto& item : (*store)->item) {
      // Returns a reference into the pool, which is valid only as long as the pool keeps this
      // table.
      if (item.storeItemId == storeItemId) return item;
    }
  }
  throw std::runtime_error("the store item " + storeId + "/" + storeItemId + " is not in the store tables");
}

}  // namespace

// Applies reward lines in the order of the reply and does nothing for an absent list. The claim
// operations call it from inside Apply, so a throw here leaves their remaining steps undone.
void PlayfabManager::HandleRewardData(const std::optional<std::vector<RewardItem>>& lines) {
  if (!lines) return;
  auto& player = Player();
  for (const RewardItem& line : *lines) {
    switch (line.itemType) {
      case PlayfabConstants::ItemType::Exp:
        // LastExp has to be taken before the addition. With Exp 100, a line of 30 leaves LastExp
        // 100 and Exp 130; a further Exp line of 20 moves them to 130 and 150.
        player.LastExp() = player.Exp();
        player.Exp() += line.amount;
        break;
      case PlayfabConstants::ItemType::Gear:
        PlayerUtils::AddNewGear(ReadLineRecord<PlayfabPlayer::Gear>(line, "gear"), player);
        break;
      case PlayfabConstants::ItemType::Mythos:
        PlayerUtils::AddNewMythos(ReadLineRecord<PlayfabPlayer::Mythos>(line, "mythos"), player);
        break;
      default:
        PlayerUtils::ApplyRewardLine(line, 1, player, StaticDataPool());
        break;
    }
  }
}

// An absent list throws, so a free operation has to come with an empty one, unless the caller
// tests first as RemedyLoginBonus does. Null lines are skipped. Amounts are narrowed to int32_t
// and must fit it.
void PlayfabManager::SubtractCurrencies(const RecordList<PlayfabPlayer::Currency>& cost) {
  if (!cost) throw std::runtime_error("the reply has no cost list");
  for (const auto& line : *cost) {
    if (line)
      PlayerUtils::UpdatePlayerCurrencyData(line->currencyId, static_cast<int32_t>(line->amount), ModifyType::Subtract,
                                            0, Player());
  }
}

// Only fetches: there is no Apply step, so the player's data is not changed here and the caller
// works from the reply.
PlayfabManager::Reply<RefreshStoreResponse> PlayfabManager::RefreshShop(Failure failure, bool sync) {
  co_return co_await Call<RefreshStoreResponse>(APIRefreshStore, Params(), failure, sync);
}

// Applies currencies first and refresh records second. In each half the expired entries follow the
// new and updated ones, so expiry has the last word on an id listed twice.
PlayfabManager::Reply<UpdateRefreshItemResponse> PlayfabManager::UpdateRefreshItem(Failure failure, bool sync) {
  auto reply = co_await Call<UpdateRefreshItemResponse>(APIUpdateRefreshItem, Params(), failure, sync);
  if (!reply) co_return nullptr;
  auto& player = Player();
  bool applied = Apply(APIUpdateRefreshItem, failure, [&] {
    // Looping over the addresses treats both lists alike without copying the optionals. The
    // reply's amount is passed as it stands, with ModifyType::Update and not Add.
    for (auto* list : {&reply->newCurrencies, &reply->updatedCurrencies}) {
      for (const auto& currency : list->value_or(std::vector<std::shared_ptr<PlayfabPlayer::Currency>>{})) {
        PlayerUtils::UpdatePlayerCurrencyData(currency->currencyId, static_cast<int32_t>(currency->amount),
                                              ModifyType::Update, 0, player);
      }
    }
    for (const auto& currency :
         reply->expiredCurrencies.value_or(std::vector<std::shared_ptr<PlayfabPlayer::Currency>>{})) {
      PlayerUtils::UpdatePlayerCurrencyData(currency->currencyId, 0, ModifyType::Remove, 0, player);
    }
    for (auto* list : {&reply->newRefreshItemRecords, &reply->updatedRefreshItemRecords}) {
      for (const auto& record : list->value_or(std::vector<std::shared_ptr<PlayfabPlayer::RefreshItemRecord>>{})) {
        PlayerUtils::UpdateRefreshItemRecord(record, false, player);
      }
    }
    for (const auto& record :
         reply->expiredRefreshItemRecords.value_or(std::vector<std::shared_ptr<PlayfabPlayer::RefreshItemRecord>>{})) {
      PlayerUtils::UpdateRefreshItemRecord(record, true, player);
    }
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<BuyItemFromStoreResponse> PlayfabManager::BuyStoreItem(std::string storeId,
                                                                             std::string storeItemId,
                                                                             int32_t numOfPurchase, Failure failure,
                                                                             bool sync) {
  auto parameters = Params();
  parameters->Add("storeId", storeId).Add("storeItemId", storeItemId).Add("numOfPurchase", numOfPurchase);
  auto reply = co_await Call<BuyItemFromStoreResponse>(APIBuyStoreItem, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIBuyStoreItem, failure, [&] {
    // Called untested, so a reply without a cost list ends the purchase before any item is added.
    SubtractCurrencies(reply->cost);
    // The result is not used: the call is here for its throw, which stops an item unknown to the
    // tables before HandleBuyItemAndGifts runs. It checks the ids of the reply, while the lookup
    // further down uses the ids asked for.
    StaticStoreItem(StaticDataPool(), reply->storeId, reply->storeItemId);
    PlayerUtils::HandleBuyItemAndGifts(*reply, numOfPurchase, true, Player(), StaticDataPool());
    const auto& bought = StaticStoreItem(StaticDataPool(), storeId, storeItemId);
    // Counts units, not calls: a numOfPurchase of 3 adds 3.
    PlayerUtils::UpdatePlayerStoreItemStatusData(storeId, bought.storeItemId, numOfPurchase, ModifyType::Add, Player());
  });
  co_return applied ? reply : nullptr;
}

// A paid purchase is handled as one unit, and no currency is subtracted here.
PlayfabManager::Reply<BuyItemFromIAPResponse> PlayfabManager::BuyStoreItemIAP(std::string storeId,
                                                                              std::string storeItemId,
                                                                              PlayfabConstants::IAPPlatform platform,
                                                                              std::string payload, Failure failure,
                                                                              bool sync) {
  // The payload stays out of the log.
  const std::string platformName(
      DescribeEnum(static_cast<PlayfabConstants::IAPPlatform*>(nullptr)).NameOf(static_cast<int64_t>(platform)));
  DebugUtils::Log("Buy a paid store item, storeId : " + storeId + ", storeItemId : " + storeItemId +
                  ", platform : " + platformName);
  auto parameters = Params();
  parameters->Add("storeId", storeId).Add("storeItemId", storeItemId);
  parameters->AddRawJson("platform", engine::ToJson(platform));
  parameters->Add("payload", payload);
  auto reply = co_await Call<BuyItemFromIAPResponse>(APIBuyStoreItemIAP, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIBuyStoreItemIAP, failure, [&] {
    // When newRequest is false, the table check and the purchase count are both skipped, so such a
    // reply does not raise the count. HandleBuyItemAndGifts runs in both cases and is given the
    // flag.
    if (reply->newRequest) StaticStoreItem(StaticDataPool(), reply->storeId, reply->storeItemId);
    PlayerUtils::HandleBuyItemAndGifts(*reply, 1, reply->newRequest, Player(), StaticDataPool());
    if (reply->newRequest) {
      const auto& bought = StaticStoreItem(StaticDataPool(), storeId, storeItemId);
      PlayerUtils::UpdatePlayerStoreItemStatusData(storeId, bought.storeItemId, 1, ModifyType::Add, Player());
    }
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<ManualRefreshStoreItemResponse> PlayfabManager::ManualRefreshStoreItem(std::string storeId,
                                                                                             Failure failure,
                                                                                             bool sync) {
  auto parameters = Params();
  parameters->Add("storeId", storeId);
  auto reply = co_await Call<ManualRefreshStoreItemResponse>(APIManualRefreshStoreItem, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIManualRefreshStoreItem, failure, [&] {
    SubtractCurrencies(reply->cost);
    // Tests both the entry and the pointer in it, so UpdateStoreWhenManualRefresh is not run for a
    // store the player does not hold.
    const auto* held = Player().Stores().Find(storeId);
    if (!held || !*held) throw std::runtime_error("the player has no store " + storeId);
    // The refresh count is the reply's figure, not one added up here.
    PlayerUtils::UpdateStoreWhenManualRefresh(storeId, reply->numOfManualRefresh, Player());
  });
  co_return applied ? reply : nullptr;
}

}  // namespace Ulmar::Korvex
