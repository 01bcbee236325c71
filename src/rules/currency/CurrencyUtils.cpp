/*
 * Answers questions about the player's balances by finding currency records by id and doing
 * integer arithmetic on their amounts. Held is the shared lookup behind the balance, price and
 * split rules, and Line builds the small id-and-amount records that the crystal split and the gift
 * rule hand back. The player is only read, so taking a price or crediting a gift is left to the
 * caller.
 */
#include "rules/currency/CurrencyUtils.h"

#include <algorithm>
#include <cctype>

#include "core/player/PlayfabPlayer.h"
#include "platform/base/Format.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Currency = CurrencyUtils::Currency;

namespace {

// Gives null both for an id without an entry and for an entry that holds no record, so callers
// need a single test. The pointer is borrowed from the player's table and must not outlive the
// record.
const Currency* Held(const PlayfabPlayer& player, std::string_view currencyId) {
  const auto* record = player.Currencies().Find(std::string(currencyId));
  return record && *record ? record->get() : nullptr;
}

Currency Line(const std::string& currencyId, int64_t amount) {
  Currency line;
  line.currencyId = currencyId;
  line.amount = amount;
  return line;
}

}  // namespace

int64_t CurrencyUtils::GetCurrencyAmount(std::string_view currencyId, const PlayfabPlayer& player) {
  const Currency* held = Held(player, currencyId);
  return held ? held->amount : 0;
}

// The prefix test is case-sensitive and looks only at the start of the id. An empty id counts as
// blank, because all_of over nothing is true.
bool CurrencyUtils::IsCurrencyId(std::string_view itemId) {
  const bool blank = std::all_of(itemId.begin(), itemId.end(), [](unsigned char c) { return std::isspace(c); });
  return !blank && itemId.starts_with("CUR");
}

int64_t CurrencyUtils::GetPlayerTotalNumberOfCrystal(const PlayfabPlayer& player) {
  return GetCurrencyAmount(PC::CurrencyId_FreeCrystal, player) + GetCurrencyAmount(PC::CurrencyId_PaidCrystal, player);
}

bool CurrencyUtils::CheckPaidByPremiumCurrency(const std::vector<std::string>* paymentCurrency) {
  return paymentCurrency && CheckPaidByPremiumCurrency(std::span<const std::string>(*paymentCurrency));
}

// One crystal id anywhere in the list is enough, and an empty list gives false.
bool CurrencyUtils::CheckPaidByPremiumCurrency(std::span<const std::string> paymentCurrency) {
  return std::any_of(paymentCurrency.begin(), paymentCurrency.end(), [](const std::string& id) {
    return id == PC::CurrencyId_PaidCrystal || id == PC::CurrencyId_FreeCrystal || id == PC::CurrencyId_CombinedCrystal;
  });
}

bool CurrencyUtils::CheckPriceAffordableV2(std::span<const std::string> currencyIdToPaid, int32_t cost,
                                           const PlayfabPlayer& player) {
  // Asked before the list is looked at, so a free item that names no currency is still affordable.
  if (cost == 0) return true;
  if (currencyIdToPaid.empty()) return false;
  const Currency* held = Held(player, currencyIdToPaid.front());
  return held && held->amount >= cost;
}

std::vector<Currency> CurrencyUtils::CalculatePremiumCurrencyPurchase(int32_t cost, const PlayfabPlayer& player) {
  const Currency* paid = Held(player, PC::CurrencyId_PaidCrystal);
  const Currency* free = Held(player, PC::CurrencyId_FreeCrystal);
  if (!paid && !free) return {};
  // With 30 paid and 100 free, a cost of 50 gives two lines, 30 paid and 20 free; with 80 paid it
  // gives the single line of 50 paid.
  if (paid && free) {
    if (paid->amount + free->amount < cost) return {};
    if (paid->amount >= cost) return {Line(PC::CurrencyId_PaidCrystal, cost)};
    return {Line(PC::CurrencyId_PaidCrystal, paid->amount), Line(PC::CurrencyId_FreeCrystal, cost - paid->amount)};
  }
  // Exactly one of the two records exists here, so it must cover the whole cost alone.
  const Currency* only = paid ? paid : free;
  if (only->amount < cost) return {};
  return {Line(only->currencyId, cost)};
}

int32_t CurrencyUtils::MaxPurchaseAvailable(const std::vector<std::string>* currencyIds, int32_t cost,
                                            int32_t purchaseLimit, const PlayfabPlayer& player) {
  // Answering with the limit here also keeps the division below from dividing by zero. Otherwise
  // the division rounds down: 1050 held at a cost of 100 gives 10.
  if (cost == 0) return purchaseLimit;
  const std::string& currencyId = currencyIds && !currencyIds->empty() ? currencyIds->front() : PC::CurrencyId_CoinGold;
  const Currency* held = Held(player, currencyId);
  if (!held) return 0;
  return static_cast<int32_t>(held->amount / cost);
}

std::shared_ptr<Currency> CurrencyUtils::GetCurrencyGift(const StaticStoreItem& staticItem,
                                                         const StoreItemRecord* storeItem) {
  if (staticItem.gifts.empty()) return nullptr;
  const auto& gift = staticItem.gifts.front();
  if (gift.itemType != PC::ItemType::Currency) return nullptr;
  bool given = false;
  // numOfBought is read as the purchases made before this one, so ask before the new purchase is
  // counted. Without a storeItem only EveryPurchase gives anything.
  switch (gift.condition) {
    case PC::ShopItemGiftCondition::EveryPurchase:
      given = true;
      break;
    case PC::ShopItemGiftCondition::EveryPurchaseExceptFirst:
      given = storeItem && storeItem->numOfBought >= 1;
      break;
    case PC::ShopItemGiftCondition::FirstPurchase:
      given = storeItem && storeItem->numOfBought == 0;
      break;
    default:
      break;
  }
  if (!given) return nullptr;
  return std::make_shared<Currency>(Line(gift.itemId, gift.amount));
}

std::string CurrencyUtils::FormatNumber(int64_t num) {
  // The division is done in double to keep the fraction: 12,300 becomes 12.3k, where integer
  // division would leave 12. Negative amounts take the first branch and are written in full.
  const double value = static_cast<double>(num);
  if (num < 10'000) return engine::Format("{0:#,0}", num);
  if (num < 100'000) return engine::Format("{0:0.##k}", value / 1000);
  if (num < 1'000'000) return engine::Format("{0:0.#k}", value / 1000);
  if (num < 100'000'000) return engine::Format("{0:0.##M}", value / 1'000'000);
  return engine::Format("{0:0.#M}", value / 1'000'000);
}

int32_t CurrencyUtils::GetSkillExtraMaxLevelCost(int32_t curExtraLv) {
  // Adds up to 3 + n(n + 3) / 2 for n extra levels: for 2 it is 3 + 2 + 3 = 8.
  int32_t cost = 3;
  for (int32_t i = 1; i <= curExtraLv; ++i) cost += i + 1;
  return cost;
}
