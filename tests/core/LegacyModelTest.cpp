/*
 * Builds the legacy data classes from short JSON texts and checks the rules they apply on top:
 * prices and sales limits, item and profile look-ups, card power levels and chapter unlocking. The
 * fixture freezes the wall clock, so discounts with start and end times give the same answer on
 * every run. Several classes reach global state, namely the GameDataManager singleton and the
 * StageRecords hook, which the tests fill before use and which must be emptied again so that no
 * test sees another's data.
 */
#include <gtest/gtest.h>

#include "legacy/model/CardData.h"
#include "legacy/model/ChapterData.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/model/ShopData.h"
#include "platform/reflect/Json.h"
#include "platform/time/Clock.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using namespace legacy;

// In seconds. It lies between the discount times used below, 1700000000 and 1900000000, so one
// discount is running and the other has yet to start.
constexpr int64_t kNow = 1800000000;

class LegacyModel : public ::testing::Test {
 protected:
  // The clock takes milliseconds, hence the factor of 1000.
  void SetUp() override { engine::WallClock::Freeze(kNow * 1000); }
  void TearDown() override {
    engine::WallClock::UseSystem();
    GameDataManager::instance().baseCardDataDict.clear();
    // The hook set by the chapter test captures a local by reference, and that local is gone once
    // the test body ends. Clearing the hook keeps later tests from calling into it.
    StageRecords::GetStageRecord = nullptr;
  }
  // Builds a T from JSON text. Extra arguments go before the node, as the constructors expect:
  // ProductData takes its shop first, then the node.
  template <class T, class... Extra>
  static T Make(const char* text, Extra... extra) {
    const engine::Json json = engine::Json::parse(text);
    return T(extra..., legacy::JsonNode{json});
  }
};

TEST_F(LegacyModel, ProductsPriceBySchedulesAndRecords) {
  struct Case {
    int64_t refresh, expire, expected;
  };
  // The earlier of refresh and expiry counts, and a refresh of 0 means there is none: 100 and 200
  // give 100, 0 and 200 give 200.
  for (const Case& c : {Case{100, 200, 100}, Case{0, 200, 200}, Case{300, 200, 200}}) {
    auto product = Make<ProductData>(
        ("{\"refreshTime\": " + std::to_string(c.refresh) + ", \"expire\": " + std::to_string(c.expire) + "}").c_str(),
        static_cast<ShopData*>(nullptr));
    EXPECT_EQ(product.expireTime(), c.expected);
  }

  auto product = Make<ProductData>(R"({"productID": "P1", "amount": 2,
      "price": [{"currency": 2, "id": 1, "price": 500}],
      "discount": [{"start": 1900000000, "price": [{"currency": 1, "id": 1, "price": 5}]},
                   {"start": 1700000000, "expire": 1900000000, "price": [{"currency": 1, "id": 2, "price": 50}]}]})",
                                   static_cast<ShopData*>(nullptr));
  // The first discount starts after kNow and is passed over. The second is running, so its 50
  // crystals replace the product's own price of 500 coins.
  EXPECT_EQ(product.GetPriceDict().begin()->first, CurrencyType::Crystal);
  EXPECT_EQ(product.GetPriceDict().begin()->second.at(2), 50);
  EXPECT_TRUE(product.IsSoldOut());  // limited, and no shop keeps its record
  PlayerProfile profile;
  profile.SetCrystal(49);
  profile.SetCoin(1000);
  EXPECT_FALSE(product.CurrencyEnough(&profile));  // the crystals count, not the coins
  profile.SetCrystal(50);
  EXPECT_TRUE(product.CurrencyEnough(&profile));
  // Without discounts the product's own price applies again, and 1000 coins cover 500.
  product.discounts.clear();
  EXPECT_TRUE(product.CurrencyEnough(&profile));
  EXPECT_FALSE(product.IsFree());

  // No price makes the product free, so the check passes without a profile; no amount means no
  // limit, so it cannot sell out.
  auto free =
      Make<ProductData>(R"({"productID": "P2", "packageID": "com.korvex.pack"})", static_cast<ShopData*>(nullptr));
  EXPECT_TRUE(free.IsFree());
  EXPECT_TRUE(free.CurrencyEnough(nullptr));
  EXPECT_FALSE(free.IsSoldOut());

  auto shop =
      Make<ShopData>(R"({"shopID": "SH1", "payRefreshLimit": 0, "refreshPriceBase": 50, "refreshPricePerCount": 25,
      "record": {"refreshCount": 2, "record": {"P1": {"count": 2}}},
      "product": [{"productID": "P1", "amount": 2}, {"productID": "P3", "amount": 2}, {"productID": "P4", "amount": 0}]})");
  // Base 50 plus 2 refreshes at 25 each.
  EXPECT_EQ(shop.GetRefreshPrice(), 100);
  EXPECT_FALSE(shop.HadRefresh());
  EXPECT_FALSE(shop.CanRefresh());
  ASSERT_EQ(shop.products.size(), 3u);
  // P1 has 2 of 2 sold, P3 has no record yet, and P4's amount of 0 means unlimited.
  EXPECT_TRUE(shop.products[0]->IsSoldOut());
  EXPECT_FALSE(shop.products[1]->IsSoldOut());
  EXPECT_FALSE(shop.products[2]->IsSoldOut());
  EXPECT_TRUE(shop.products[1]->CanPurchase());
  // The product looks up its count through the shop, so a new record changes its answer without
  // rebuilding it: 5 is past the limit of 2.
  shop.UpdateRecord("P3", legacy::JsonNode{engine::Json::parse(R"({"count": 5})")});
  EXPECT_TRUE(shop.products[1]->IsSoldOut());

  // One currency priced twice makes the record malformed, in the product's own prices and in a discount's;
  // the same currency id under two currency kinds is two prices.
  EXPECT_THROW(Make<ProductData>(R"({"productID": "P5", "price": [{"currency": 3, "id": 7, "price": 5},
      {"currency": 3, "id": 7, "price": 6}]})",
                                 static_cast<ShopData*>(nullptr)),
               std::invalid_argument);
  // A repeated currency is refused even when both prices are equal, and the exception passes out
  // through the shop's constructor.
  EXPECT_THROW(Make<ShopData>(R"({"shopID": "SH2", "product": [{"productID": "P6",
      "discount": [{"price": [{"currency": 1, "id": 1, "price": 5}, {"currency": 1, "id": 1, "price": 5}]}]}]})"),
               std::invalid_argument);
  const auto twoKinds = Make<ProductData>(R"({"productID": "P7", "price": [{"currency": 3, "id": 7, "price": 5},
      {"currency": 4, "id": 7, "price": 6}]})",
                                          static_cast<ShopData*>(nullptr));
  EXPECT_EQ(twoKinds.priceDict.size(), 2u);
}

TEST_F(LegacyModel, ItemsProfileAndLookups) {
  // Without an icon the item's id serves as the icon name; a numeric icon becomes text.
  EXPECT_EQ(Make<ItemData>(R"({"id": 12, "type": 4})").iconName(), "12");
  EXPECT_EQ(Make<ItemData>(R"({"id": 12, "icon": 7})").iconName(), "7");
  auto& data = GameDataManager::instance();
  EXPECT_EQ(data.GetItemIconName(PC::ItemType::Coin, 5), "ItemIcon_money");
  EXPECT_EQ(data.GetItemIconName(PC::ItemType::Item, 5), "");
  EXPECT_EQ(data.GetItemName(PC::ItemType::None, 7), "");
  EXPECT_EQ(GameDataManager::CurrencyTypeToItemType(CurrencyType::Crystal), PC::ItemType::Crystal);
  EXPECT_EQ(GameDataManager::CurrencyTypeToItemType(CurrencyType::IAP), PC::ItemType::Coin);
  EXPECT_EQ(GameDataManager::CurrencyTypeToItemType(CurrencyType::Material), PC::ItemType::Material);
  EXPECT_EQ(data.GetLevelMax(1), 0);
  data.levelMaxDict = {{0, 20}, {1, 30}, {2, 40}};
  // With no table the maximum is 0. With one, a level past the last key takes the last entry, so 4
  // gives the 40 stored for 2.
  EXPECT_EQ(data.GetLevelMax(1), 30);
  EXPECT_EQ(data.GetLevelMax(4), 40);
  // The singleton outlives the test and TearDown does not clear this table.
  data.levelMaxDict.clear();

  PlayerProfile profile;
  // Quantities are not held at zero, and an item never seen counts as 0.
  profile.UpdateItemQuantity(9, -2);
  EXPECT_EQ(profile.GetItemQuantity(9), -2);
  EXPECT_EQ(profile.GetItemQuantity(8), 0);
  // A reward of an item kind is counted in; crystals and coins come as totals with their replies.
  RewardData material, crystal;
  material.itemID = 9;
  material.itemType = PC::ItemType::Material;
  material.quantity = 5;
  crystal.itemID = 9;
  crystal.itemType = PC::ItemType::Crystal;
  crystal.quantity = 50;
  profile.AddReward(material);
  profile.AddReward(crystal);
  // -2 + 5 = 3. The crystal reward has the same item id, so counting it in as well would give 53.
  EXPECT_EQ(profile.GetItemQuantity(9), 3);
  EXPECT_EQ(profile.playerCrystal(), 0);
  EXPECT_EQ(profile.playerName(), "");
  EXPECT_FALSE(profile.playerDispatchMissionData);

  auto board = Make<PlayerProfile::PlayerDispatchMissionData>(R"({"nextRefreshTimestamp": 99, "noOfRefresh": 1,
      "mission": [{"characterIds": [3, 4], "missionData": {"id": 5, "level": 2, "type": 3, "rewards": [{}]}}]})");
  ASSERT_EQ(board.missions.size(), 1u);
  // The mission gives no timestamps, and -1 stands for a missing one.
  EXPECT_EQ(board.missions[0].startingTimestamp, -1);
  EXPECT_EQ(board.missions[0].finishingTimestamp, -1);
  EXPECT_EQ(board.missions[0].characterIds, (std::vector<int>{3, 4}));
  EXPECT_EQ(board.missions[0].missionData.type, PC::DispatchMissionType::Protection);
  // The empty reward object is dropped, not kept as a blank reward.
  EXPECT_TRUE(board.missions[0].missionData.rewardDatas.empty());

  auto config = Make<GameDataManager::DispatchMissionConfig>(R"({"timePerLevel": {"1": 2.5, "2": 4},
      "timeDecreaseRateByType": {"3": 0.1}, "crystalCostLimit": 200})");
  EXPECT_FLOAT_EQ(config.levelTimeDict().at(1), 2.5f);
  // JSON keys are text, so "3" is turned into a number and then into Duty::Healer.
  EXPECT_FLOAT_EQ(config.typeTimeDecreaseRateDict().at(PC::Duty::Healer), 0.1f);
  EXPECT_EQ(config.crystalCostLimit(), 200);

  auto mail = engine::FromJson<MailData>(R"({"id": 3, "title": "Hi", "rewards": [{"itemID": 1}], "isReceived": true})");
  EXPECT_EQ(mail.rewards.size(), 1u);
  EXPECT_EQ(mail.rewards[0].itemID, 1);
  EXPECT_EQ(&GameConfigData::instance(), &GameConfigData::instance());
  const engine::Color blue = GameConfigData::instance().colorDict.at(PC::ForceColor::Blue);
  EXPECT_FLOAT_EQ(blue.g, 0.5411765f);
  EXPECT_FLOAT_EQ(blue.b, 1);
}

TEST_F(LegacyModel, CardsMergeTheirSkillLevelsAndKeepTheirPowerInBounds) {
  auto base =
      std::make_shared<BaseCardData>(Make<BaseCardData>(R"({"id": 4, "lvMax": 3, "color": 2, "exhaust": 1, "cd": 2,
      "keyword": [2], "colorPattern": {"1": 2, "3": 1},
      "skill": [[{"a": 1, "b": 1}], [{"b": 2, "c": 3}, {"d": 4}]]})"));
  // Counts the outer entries of "skill", one for each skill level.
  EXPECT_EQ(base->skillLvMax, 2);
  EXPECT_EQ(base->hazardLevel, 1);
  EXPECT_EQ(base->colorPattern.at(PC::ForceColor::Red), 2);
  // Cards look up their base by id while being constructed, so it has to be registered first; the
  // unknown id 99 below throws.
  GameDataManager::instance().baseCardDataDict.insert_or_assign(4, base);

  GameCardData card(4, 1, nullptr, nullptr);
  // Skill levels merge by position: in the first entry b is overwritten by the second level, a is
  // kept and c is added, while {"d": 4} has no counterpart and is appended. Comparing parsed JSON
  // leaves spacing and key order out of it.
  EXPECT_EQ(engine::Json::parse(card.skillsJson), engine::Json::parse(R"([{"a": 1, "b": 2, "c": 3}, {"d": 4}])"));
  EXPECT_EQ(engine::Json::parse(base->skillsJson)[0][0]["b"], 1);  // the base card is untouched
  EXPECT_TRUE(card.isExhaust);
  EXPECT_FALSE(card.CanUse());  // unplayable, and cooling down
  EXPECT_EQ(card.Description(), "");
  card.powerLv = 1;
  // A second argument of 0 means the card's own lvMax is the cap, so 1 + 5 stops at 3. With 10 as
  // the cap the same upgrade reaches 6, beyond lvMax.
  card.Upgrade(5, 0);
  EXPECT_EQ(card.powerLv, 3);
  card.powerLv = 1;
  card.Upgrade(5, 10);
  EXPECT_EQ(card.powerLv, 6);
  // Going down stops at 0, and setting the level directly is capped by lvMax again, so 8 becomes
  // 3.
  card.Downgrade(9);
  EXPECT_EQ(card.powerLv, 0);
  card.SetCardPowerLevel(8);
  EXPECT_EQ(card.powerLv, 3);
  card.DecreaseRemainCD(5);
  EXPECT_EQ(card.remainCD, 0);
  // An empty list asks for nothing, so it is met even by a card lacking every keyword.
  EXPECT_TRUE(card.ContainKeyword(std::vector<Keyword>{}));

  CommonCardData common(4, 2, nullptr);
  EXPECT_TRUE(common.isExhaust);
  common.Upgrade(7, 0);
  EXPECT_EQ(common.powerLv, 3);
  EXPECT_EQ(common.Clone(), nullptr);
  EXPECT_THROW(GameCardData(99, 1, nullptr, nullptr), std::out_of_range);
}

TEST_F(LegacyModel, ChaptersUnlockByTheirStageRequirements) {
  EXPECT_TRUE(Make<ChapterData>(R"({"id": "C1"})").IsUnlock());
  auto chapter =
      Make<ChapterData>(R"({"id": "C2", "requirement": [{"type": "Stage", "id": "S1"}, {"type": ""}, {"id": "x"}],
      "reward": {"a": 1, "b": 2}, "rewardStageIDs": ["S1", "S2"]})");
  // Only the entry with a type survives; the empty type and the missing one are both dropped.
  ASSERT_EQ(chapter.requirements.size(), 1u);
  EXPECT_EQ(chapter.rewards.size(), 2u);
  EXPECT_TRUE(chapter.rewards[0].rewardData.empty());
  // Defaults for missing fields: -1 for the expiry and "-" for the last cleared stage.
  EXPECT_EQ(chapter.expire, -1);
  EXPECT_EQ(chapter.lastClearStage, "-");
  // No hook is set yet, so the stage counts as not won and the chapter stays locked.
  EXPECT_FALSE(chapter.IsUnlock());
  StageRecord won;
  won.winCount = 1;
  // Only S1 has a record, and its single win meets the one requirement that was kept.
  StageRecords::GetStageRecord = [&](std::string_view id) { return id == "S1" ? &won : nullptr; };
  EXPECT_TRUE(chapter.IsUnlock());

  auto record = Make<StageRecord>(R"({"win": 3, "count": 5, "achievement": [1, 0]})");
  EXPECT_EQ(record.winCount, 3);
  EXPECT_EQ(record.achievements, (std::vector<int>{1, 0}));
}

}  // namespace
