// The rules of the player's currencies: how much is held, whether a price can be paid and how many times,
// how a crystal price splits between paid and free crystal, the currency gift of a store item, the short
// text of an amount and the chip cost of raising a skill's extra level. Nothing here changes the state.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/ShopStaticData.h"
#include "rules/general/GameState.h"

class CurrencyUtils {
 public:
  using Currency = Ulmar::Korvex::PlayfabPlayer::Currency;
  using StoreItemRecord = Ulmar::Korvex::PlayfabPlayer::Store::StoreItem;
  using StaticStoreItem = Ulmar::Korvex::StaticData::StoreStaticData::Item;

  // Crystal costs of resetting one skill and all of a character's skills.
  static constexpr int32_t SingleSkillResetCost = 50;
  static constexpr int32_t AllSkillResetCost = 250;

  static int64_t GetCurrencyAmount(std::string_view currencyId,
                                   const PlayfabPlayer& player = GameState::CurrentPlayer());
  static bool IsCurrencyId(std::string_view itemId);
  static int64_t GetPlayerTotalNumberOfCrystal(const PlayfabPlayer& player = GameState::CurrentPlayer());
  // Whether the price is in crystal; false for no list.
  static bool CheckPaidByPremiumCurrency(const std::vector<std::string>* paymentCurrency);
  static bool CheckPaidByPremiumCurrency(std::span<const std::string> paymentCurrency);
  // Only the first currency of the list is asked; a cost of 0 is always affordable.
  static bool CheckPriceAffordableV2(std::span<const std::string> currencyIdToPaid, int32_t cost,
                                     const PlayfabPlayer& player = GameState::CurrentPlayer());
  // The crystals a price takes, paid crystal first; empty when the price cannot be paid.
  static std::vector<Currency> CalculatePremiumCurrencyPurchase(
      int32_t cost, const PlayfabPlayer& player = GameState::CurrentPlayer());
  // How many times the price can be paid with the first currency (coin when none is named).
  static int32_t MaxPurchaseAvailable(const std::vector<std::string>* currencyIds, int32_t cost, int32_t purchaseLimit,
                                      const PlayfabPlayer& player = GameState::CurrentPlayer());
  // The currency that the item's first gift gives with this purchase, or null.
  static std::shared_ptr<Currency> GetCurrencyGift(const StaticStoreItem& staticItem, const StoreItemRecord* storeItem);
  // 9,999; 12.34k; 150k; 2.5M; 123.5M.
  static std::string FormatNumber(int64_t num);
  // 3, 5, 8, 12, 17 ... for 0, 1, 2, 3, 4 extra levels already bought.
  static int32_t GetSkillExtraMaxLevelCost(int32_t curExtraLv);
};
