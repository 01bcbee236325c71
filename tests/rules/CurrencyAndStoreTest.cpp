/*
 * Checks the rules for paying, for items that refresh over time and for store listings. The tests
 * built on RulesWorld set the player's holdings with Hold and read static records from its pool,
 * while the plain ones pass in all that the function needs. The refresh tests hand the same Record
 * from call to call, since each grant stamps it and the next answer depends on that stamp.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "RulesTestSupport.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/currency/RefreshItemUtils.h"
#include "rules/currency/StoreUtils.h"

using rules_test::Gmt8;
using rules_test::PC;
namespace Records = rules_test::Records;

namespace {

class CurrencyTest : public rules_test::RulesWorld {};

const std::string coin = PC::CurrencyId_CoinGold, paid = PC::CurrencyId_PaidCrystal, free = PC::CurrencyId_FreeCrystal;

TEST_F(CurrencyTest, Affordability) {
  // A price of 0 is affordable without a currency to pay it in; with a price of 1 the same empty
  // list fails below.
  EXPECT_TRUE(CurrencyUtils::CheckPriceAffordableV2({}, 0));
  Hold(paid, PC::ItemType::Currency, 100);
  const std::vector<std::string> coinThenCrystal = {coin, paid};
  EXPECT_FALSE(CurrencyUtils::CheckPriceAffordableV2(coinThenCrystal, 10));  // only the first is asked
  Hold(coin, PC::ItemType::Currency, 10);
  // Holding exactly the price is enough. At 11 the check fails although 100 paid crystals are at
  // hand, since the second id is not used as a fallback.
  EXPECT_TRUE(CurrencyUtils::CheckPriceAffordableV2(coinThenCrystal, 10));
  EXPECT_FALSE(CurrencyUtils::CheckPriceAffordableV2(coinThenCrystal, 11));
  EXPECT_FALSE(CurrencyUtils::CheckPriceAffordableV2({}, 1));

  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount(paid), 100);
  // A currency the player has no record of counts as 0 and is not an error.
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR09999"), 0);
  EXPECT_EQ(CurrencyUtils::GetPlayerTotalNumberOfCrystal(), 100);
  Hold(free, PC::ItemType::Currency, 5);
  EXPECT_EQ(CurrencyUtils::GetPlayerTotalNumberOfCrystal(), 105);

  EXPECT_FALSE(CurrencyUtils::CheckPaidByPremiumCurrency(nullptr));
  // One premium id anywhere in the list is enough, and the combined crystal counts as premium.
  const std::vector<std::string> combined = {coin, PC::CurrencyId_CombinedCrystal};
  EXPECT_TRUE(CurrencyUtils::CheckPaidByPremiumCurrency(&combined));
  const std::vector<std::string> coinOnly = {coin};
  EXPECT_FALSE(CurrencyUtils::CheckPaidByPremiumCurrency(&coinOnly));
  EXPECT_TRUE(CurrencyUtils::IsCurrencyId("CUR00001"));
  EXPECT_FALSE(CurrencyUtils::IsCurrencyId(" "));
  EXPECT_FALSE(CurrencyUtils::IsCurrencyId("I100001"));
}

TEST_F(CurrencyTest, CrystalSplitPaidFirst) {
  struct Case {
    // An empty optional means that the player has no record of the currency at all, which differs
    // from a record that holds 0.
    std::optional<int64_t> paid, free;
    int32_t cost;
    std::vector<std::pair<std::string, int64_t>> lines;
  };
  // Paid crystals go first and free ones cover the rest: 30 + 20 = 50. A currency that contributes
  // nothing gets no line, and when both together fall short, as with 10 + 10 against 50, the
  // answer is empty and not a partial split.
  const Case cases[] = {
      {30, 100, 50, {{paid, 30}, {free, 20}}}, {80, 0, 50, {{paid, 50}}},
      {std::nullopt, 100, 50, {{free, 50}}},   {10, 10, 50, {}},
      {std::nullopt, std::nullopt, 1, {}},     {40, std::nullopt, 50, {}},
  };
  for (const Case& c : cases) {
    // Without this, holdings from the row before would stay where a case leaves a currency unset.
    player->Currencies().clear();
    if (c.paid) Hold(paid, PC::ItemType::Currency, *c.paid);
    if (c.free) Hold(free, PC::ItemType::Currency, *c.free);
    std::vector<std::pair<std::string, int64_t>> lines;
    for (const auto& line : CurrencyUtils::CalculatePremiumCurrencyPurchase(c.cost)) {
      lines.emplace_back(line.currencyId, line.amount);
    }
    EXPECT_EQ(lines, c.lines) << c.cost;
  }
}

TEST_F(CurrencyTest, PurchaseCountsAndGifts) {
  Hold(coin, PC::ItemType::Currency, 1050);
  const std::vector<std::string> none;
  // An empty list of ids is counted in coin: 1050 / 100 makes 10 whole purchases.
  EXPECT_EQ(CurrencyUtils::MaxPurchaseAvailable(&none, 100, 3), 10);  // the limit is not applied
  // A price of 0 cannot be divided by, so here the limit itself is the answer.
  EXPECT_EQ(CurrencyUtils::MaxPurchaseAvailable(nullptr, 0, 3), 3);
  const std::vector<std::string> crystal = {paid};
  EXPECT_EQ(CurrencyUtils::MaxPurchaseAvailable(&crystal, 100, 3), 0);

  using Condition = PC::ShopItemGiftCondition;
  CurrencyUtils::StaticStoreItem item;
  item.gifts.push_back({"CUR00003", PC::ItemType::Currency, 25, Condition::FirstPurchase, ""});
  CurrencyUtils::StoreItemRecord bought{"S1_1", "I1", 0};
  // The result is a pointer and null means no gift. A first-purchase gift needs a count of 0 and
  // is gone once numOfBought is 1.
  EXPECT_EQ(CurrencyUtils::GetCurrencyGift(item, &bought)->amount, 25);
  bought.numOfBought = 1;
  EXPECT_EQ(CurrencyUtils::GetCurrencyGift(item, &bought), nullptr);
  // A missing record is not read as zero purchases, so the first-purchase gift is refused;
  // EveryPurchase below needs no count and is given without a record.
  EXPECT_EQ(CurrencyUtils::GetCurrencyGift(item, nullptr), nullptr);
  item.gifts[0].condition = Condition::EveryPurchaseExceptFirst;
  EXPECT_EQ(CurrencyUtils::GetCurrencyGift(item, &bought)->currencyId, "CUR00003");
  item.gifts[0].condition = Condition::EveryPurchase;
  EXPECT_NE(CurrencyUtils::GetCurrencyGift(item, nullptr), nullptr);
  // Gifts of other item types are passed over even when their condition holds.
  item.gifts[0].itemType = PC::ItemType::Item;
  EXPECT_EQ(CurrencyUtils::GetCurrencyGift(item, nullptr), nullptr);
  EXPECT_EQ(CurrencyUtils::GetCurrencyGift(CurrencyUtils::StaticStoreItem{}, nullptr), nullptr);
}

TEST(CurrencyUtils, AmountTextsAndSkillCaps) {
  // Below 10,000 and for negative amounts the number is written out with commas. Above that, four
  // significant digits are kept: 123.456789M becomes 123.5M. The unit is chosen before rounding,
  // which is why 999,999 reads 1000k and not 1M.
  const std::pair<int64_t, const char*> texts[] = {
      {9999, "9,999"},  {-12345, "-12,345"}, {10000, "10k"},  {12340, "12.34k"}, {99999, "100k"},
      {150000, "150k"}, {999999, "1000k"},   {1000000, "1M"}, {2500000, "2.5M"}, {123456789, "123.5M"}};
  for (auto [amount, text] : texts) EXPECT_EQ(CurrencyUtils::FormatNumber(amount), text) << amount;
  const int costs[] = {3, 5, 8, 12, 17, 23};
  for (int bought = 0; bought < 6; ++bought) EXPECT_EQ(CurrencyUtils::GetSkillExtraMaxLevelCost(bought), costs[bought]);
  // A negative count is treated as no purchase yet.
  EXPECT_EQ(CurrencyUtils::GetSkillExtraMaxLevelCost(-2), 3);
}

using Rule = RefreshItemUtils::Rule;
using Record = RefreshItemUtils::Record;

// With add set, each whole interval grants that much; without it the grant comes from refreshTo,
// which the caller fills in. The daily test replaces the interval type afterwards.
Rule MinuteRule(std::optional<int32_t> add, int32_t interval, std::optional<int32_t> maxValue = std::nullopt) {
  Rule rule;
  rule.itemId = "CUR80001";
  rule.initialValue = 160;
  rule.intervalType = PC::IntervalType::Minute;
  rule.refreshInterval = interval;
  rule.add = add;
  rule.maxValue = maxValue;
  return rule;
}

TEST(RefreshItemUtils, MinuteSteps) {
  const int64_t start = 1'800'000'000;
  // No stamp yet: the first call grants initialValue, 160, instead of add, and stamps the record.
  Record record;
  Rule rule = MinuteRule(1, 6);
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, start), 160);  // the first grant
  EXPECT_EQ(record.lastAutoRefreshDate, start);
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, start + 30), 0);
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, start + 5 * 60), 0);
  EXPECT_EQ(record.lastAutoRefreshDate, start);  // no stamp without a grant
  // 20 minutes hold three whole intervals of 6, and each adds 1.
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, start + 20 * 60), 3);
  EXPECT_EQ(record.lastAutoRefreshDate, start + 20 * 60);  // the two spare minutes are dropped

  Rule capped = MinuteRule(10, 1, 160);
  // Stamped by hand so that the first grant is already behind it. 100 intervals of 10 would give
  // 1000, which maxValue cuts to 160.
  Record fromEarlier{};
  fromEarlier.lastAutoRefreshDate = start;
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(capped, fromEarlier, start + 100 * 60), 160);

  Rule refill = MinuteRule(std::nullopt, 30);
  refill.refreshTo = 5;
  Record refillRecord{};
  refillRecord.lastAutoRefreshDate = start;
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(refill, refillRecord, start + 29 * 60), 0);
  // 90 minutes hold three intervals of 30, but a refill grants its 5 once and not 15.
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(refill, refillRecord, start + 90 * 60), 5);

  Rule expired = MinuteRule(1, 1);
  expired.expireDate = start - 1;
  Record untouched{};
  // The expiry is checked before the first grant, so a rule that ended a second ago gives nothing
  // and leaves no stamp.
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(expired, untouched, start), 0);
  EXPECT_FALSE(untouched.lastAutoRefreshDate);
  Rule strange = MinuteRule(1, 1);
  strange.intervalType = static_cast<PC::IntervalType>(7);
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(strange, untouched, start), 0);
}

TEST(RefreshItemUtils, DailyFromTheStartHourInGmt8) {
  Rule rule = MinuteRule(1, 1);
  rule.intervalType = PC::IntervalType::Day;
  // A daily rule without a start hour grants nothing, not even the initial 160.
  Record noHour{};
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, noHour, Gmt8(2027, 3, 6, 12)), 0);
  EXPECT_FALSE(noHour.lastAutoRefreshDate);

  rule.startAtTime = 5;
  Record record{};
  // The last grant was on the 5th at 10:00. At 06:00 on the 6th the start hour has passed but only
  // 20 hours have gone by; at 10:00 exactly 24 hours are enough.
  record.lastAutoRefreshDate = Gmt8(2027, 3, 5, 10);
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, Gmt8(2027, 3, 6, 4)), 0);  // before 05:00
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, Gmt8(2027, 3, 6, 6)), 0);  // under a day
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, Gmt8(2027, 3, 6, 10)), 1);
  EXPECT_EQ(RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, Gmt8(2027, 3, 6, 23)), 0);  // granted today
}

class StoreTest : public rules_test::RulesWorld {};

TEST_F(StoreTest, PackageIdsInScheduleOrderWithRepeats) {
  EXPECT_EQ(StoreUtils::GetAllIAPPackageIdsFromStoreStaticData(),
            (std::vector<std::string>{"crystal_300", "crystal_60", "crystal_300"}));
  // Another pool can be passed in, and an empty one gives an empty list.
  EXPECT_TRUE(StoreUtils::GetAllIAPPackageIdsFromStoreStaticData(rules_test::Pool()).empty());
}

TEST_F(StoreTest, ItemNames) {
  struct Client : rules_test::RecordingClient {
    std::string GetNameByItemType(const std::string& itemId, ItemType) override { return "name of " + itemId; }
    std::optional<std::string> GetProductTitle(const std::string& packageId) override {
      if (packageId == "crystal_300") return "300 Crystals (store)";
      // No value stands for a package that the platform store does not know.
      return std::nullopt;
    }
    std::string GetLocaleByTerm(std::string_view term) override {
      return term == "Shop/Starter" ? "Starter pack" : std::string();
    }
  };
  rules_test::InstalledClient<Client> client;
  const auto& normal = (*pool->StaticStores().Find("S00001"))->item;
  const auto& paidStore = (*pool->StaticStores().Find("S00002"))->item;
  // The three items take their names from three sources: the item itself, a translated term, and
  // the title of the store product.
  EXPECT_EQ(StoreUtils::GetStoreItemName(normal[0]), "name of I100001");
  EXPECT_EQ(StoreUtils::GetStoreItemName(normal[1]), "Starter pack");
  EXPECT_EQ(StoreUtils::GetStoreItemName(paidStore[0]), "300 Crystals (store)");
  // The references above point into the pool's own records, so the item is copied before its
  // package is changed.
  auto unknown = paidStore[0];
  unknown.packageId = "unknown_pack";
  // Without a product title the name falls back to that of the item sold.
  EXPECT_EQ(StoreUtils::GetStoreItemName(unknown), "name of CUR00002");
}

}  // namespace
