/*
 * Feeds JSON texts to the static data pool and checks what ends up in its tables and in the log.
 * The first test loads a full set of tables; the later ones use small texts to pin down duplicate
 * and missing keys, expiry, broken tables, repeated loads and reset. Tables with keys collect
 * records across loads, while single-record tables are replaced. The current time is passed in
 * with the data, so the outcome does not depend on the clock. Where log messages matter, a capture
 * is set up before the load that produces them.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/base/Log.h"

namespace {

using namespace Ulmar::Korvex::StaticData;
using Kind = Ulmar::Korvex::PlayfabConstants::TitleDataType;
using PC = Ulmar::Korvex::PlayfabConstants;

TEST(StaticDataPool, LoadsEveryTableFromItsText) {
  engine::LogCapture log;
  PlayfabStaticDataPool pool;
  pool.SetTitleData(core_test::AllTableTexts(), core_test::kNow);
  // Should an error turn up, the first captured message is printed, which usually tells which
  // table broke.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Records().empty() ? "" : log.Records()[0].text);

  struct Case {
    const char* table;
    size_t size;
    size_t expected;
  };
  // The sizes are read while this array is built, so it has to come after SetTitleData; built
  // earlier, it would hold the counts of an empty pool.
  const Case cases[] = {
      {"BundleItemStatic", pool.StaticBundleItems().size(), 1},
      {"CharacterStatic", pool.StaticCharacters().size(), 2},
      {"DispatchMissionInfoStatic", pool.StaticDispatchMissionInfos().size(), 1},
      {"EventStatic", pool.StaticEvents().size(), 2},
      {"GachaStatic", pool.StaticGachas().size(), 1},
      {"GearStatic", pool.StaticGears().size(), 1},
      {"InventoryStatic", pool.StaticInventories().size(), 2},
      {"MainQuestDungeonStatic", pool.StaticDungeons().size(), 1},
      {"SkillStatic", pool.StaticSkills().size(), 1},
      {"StatsReferenceStatic", pool.StaticStatsReferences().size(), 1},
      {"StoreStatic", pool.StaticStores().size(), 2},  // the expired store is left out
      {"MythosStatic", pool.StaticMythoses().size(), 1},
      {"MythosSkillStatic", pool.StaticMythosSkills().size(), 1},
      {"GearSetSkillStatic", pool.StaticGearSetSkill().size(), 1},
      {"RefreshItemStatic", pool.StaticRefreshItems().size(), 1},
      {"ForgingItemStatic", pool.StaticForgingItems().size(), 1},
      {"ForgingGearStatic", pool.StaticForgingGears().size(), 1},
      {"QuestStatic", pool.StaticQuest().size(), 2},
      {"QuestTaskStatic", pool.StaticQuestTask().size(), 1},
      {"LoginBonusStatic", pool.StaticLoginBonus().size(), 1},
      {"MailStatic", pool.StaticMails().size(), 1},
      {"eventSchedule", pool.StaticEventSchedules().size(), 1},
      {"eventDungeonSchedule", pool.StaticEventDungeonSchedules().size(), 1},
      {"gachaSchedule", pool.StaticGachaSchedules().size(), 1},
      {"bannerSchedule", pool.StaticBannerSchedules().size(), 1},
      {"mazeSchedule", pool.StaticMazeSchedules().size(), 1},
      {"loginBonusSchedule", pool.StaticLoginBonusSchedules().size(), 1},
      {"eventCatalogLimited", pool.StaticEventCatalogLimits().size(), 1},
      {"eventCatalogNormal", pool.StaticEventCatalogNormals().size(), 1},
      {"dungeonRunSchedules", pool.StaticDungeonRunSchedules().size(), 1},
      {"shopSchedule", pool.StaticShopSchedules().size(), 1},
  };
  // The loop goes on after a mismatch, and the table name in the message tells the rows apart.
  for (const Case& c : cases) EXPECT_EQ(c.size, c.expected) << c.table;

  // Keys, order and a value from deep inside each kind of table.
  EXPECT_EQ(pool.StaticCharacters().begin()->first, "Char_12");
  EXPECT_FLOAT_EQ(pool.StaticCharacters().at("Char_12")->initialStats.hp, 1250.5f);
  EXPECT_FALSE(pool.StaticCharacters().at("Char_90")->playable);
  EXPECT_EQ(pool.StaticDungeons().at("MQ_1_1_1")->dungeonReward[0].reward[0].probability, 0.5f);
  // An assertion that stops the test on failure, unlike the expectations around it.
  ASSERT_TRUE(pool.StaticDungeons().at("MQ_1_1_1")->unknownEnemey);
  EXPECT_EQ(pool.StaticSkills().at("S012_1")->additionalSkills[0].targetSelection,
            BattleViewEnum::TargetSelection::Single);
  EXPECT_EQ(pool.StaticStatsReferences().at("Attacker")->stats[0].hpModifier, "Multiple");
  EXPECT_EQ(pool.StaticStores().at("S00001")->item[0].gifts[0].condition, PC::ShopItemGiftCondition::FirstPurchase);
  EXPECT_TRUE(pool.StaticStores().contains("S00091"));
  EXPECT_EQ(pool.StaticGachas().at("GP0001")->rule.tier0GuaranteeAmount, 80);
  EXPECT_EQ(pool.StaticGachas().at("GP0001")->rule.lootBoxGuaranteeAmount, 90);
  EXPECT_EQ(pool.StaticLoginBonus().at("LB001")->reward.size(), 2u);
  EXPECT_EQ(pool.StaticMythosSkills().at("SN001")->val[1][1], 0.25f);
  EXPECT_EQ(pool.StaticRefreshItems().at("CUR80001")->itemType, PC::ItemType::Currency);
  EXPECT_EQ(pool.StaticQuest().at("Q00002")->startOfWeek, 1);
  // The field is optional: a quest that leaves it out has no value at all, which callers can tell
  // apart from a day numbered 0.
  EXPECT_FALSE(pool.StaticQuest().at("Q00001")->startOfWeek.has_value());
  EXPECT_EQ(pool.StaticMazeSchedules().at("MZ_1").weekday, (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(pool.StaticLoginBonusSchedules().at("LB001").intervalType, PC::IntervalType::Day);
  EXPECT_FALSE(pool.StaticDungeonRunSchedules().at("DR01").endDate.has_value());
  EXPECT_EQ(pool.StaticShopSchedules().at("General1").storeId.size(), 2u);
  EXPECT_EQ(pool.StaticDispatchMissions()->manualRefreshLimit, 3);
  EXPECT_EQ(pool.StaticGearStats()->subStatsDetail[0].subStatsValue[0].val[2], 14);
  EXPECT_EQ(pool.StaticGearUpgradeExpReferences()->costPerExp, 3);
  EXPECT_EQ(pool.StaticGearUpgradeExpReferences()->currencyId, "CUR00001");
  EXPECT_FLOAT_EQ(pool.ClassPotential()->statsExchangeDatas[0].inc, 0.1f);
  EXPECT_EQ(pool.StaticMythosConfig()->lvLimitBreakCost.size(), 8u);
  EXPECT_EQ(pool.StaticPlayerLvReferences()->maxLv, 100);
  EXPECT_TRUE(pool.StaticMythosUpgradeExpReferences()->mythosExpProvided.empty());
}

TEST(StaticDataPool, FirstRecordOfAKeyWinsAndAnEmptyKeyIsLoggedAndKept) {
  engine::LogCapture log;
  PlayfabStaticDataPool pool;
  // Three records give two keys: the first E1 is stored, the second E1 is dropped, and the record
  // with the empty key is stored under the empty string after one error is logged.
  pool.SetTitleData({{Kind::EventStatic, R"([{"eventId": "E1"}, {"eventId": "E1", "extra": 1}, {"eventId": ""}])"}},
                    core_test::kNow);
  ASSERT_EQ(pool.StaticEvents().size(), 2u);
  EXPECT_TRUE(pool.StaticEvents().contains(""));
  ASSERT_EQ(log.Records().size(), 1u);  // the duplicate is dropped without a word
  // The whole text is compared, colour markup and type name included, so a change to the message
  // format breaks this test.
  EXPECT_EQ(log.Records()[0].text, "<color=red>Error</color> Ulmar.Korvex.StaticData.EventStaticData UID is Null");
}

TEST(StaticDataPool, StoresExpiringBeforeNowAreLeftOut) {
  PlayfabStaticDataPool pool;
  // With now at 100, an expiry of 99 is in the past and drops the store, while 100 itself still
  // counts as running. A store without an expiry date does not expire.
  pool.SetTitleData(
      {{Kind::StoreStatic, R"([{"storeId": "past", "expireDate": 99}, {"storeId": "now", "expireDate": 100},
                                             {"storeId": "always"}])"}},
      100);
  EXPECT_FALSE(pool.StaticStores().contains("past"));
  EXPECT_TRUE(pool.StaticStores().contains("now"));
  EXPECT_TRUE(pool.StaticStores().contains("always"));
}

TEST(StaticDataPool, AnExpiredStoreWithoutItsKeyIsSkippedAndTheRestLoad) {
  engine::LogCapture log;
  PlayfabStaticDataPool pool;
  // Expiry is checked before the key. The first record is expired, so its missing key goes
  // unnoticed; "after" is stored; the third expires exactly at now, is still running and lacks its
  // key, which ends the load before "lost" is reached.
  pool.SetTitleData(
      {{Kind::StoreStatic, R"([{"expireDate": 99}, {"storeId": "after"}, {"expireDate": 100}, {"storeId": "lost"}])"}},
      100);
  EXPECT_TRUE(pool.StaticStores().contains("after"));
  // A store still running without its key ends the table there.
  EXPECT_FALSE(pool.StaticStores().contains("lost"));
  // Just one error: the expired record without a key is skipped silently.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(StaticDataPool, ABadTableIsReportedByNameAndTheOthersStillLoad) {
  engine::LogCapture log;
  PlayfabStaticDataPool pool;
  // E0 is loaded beforehand to show that a later failing load of the same table leaves earlier
  // records in place.
  pool.SetTitleData({{Kind::EventStatic, R"([{"eventId": "E0"}])"}}, core_test::kNow);
  // The faults differ on purpose: text that is not JSON, a record without its key, a word where a
  // number belongs, a list where a number belongs, and an object where a list belongs.
  // InventoryStatic is well formed and must load despite them.
  pool.SetTitleData({{Kind::CharacterStatic, "{not json"},
                     {Kind::EventStatic, R"([{"eventId": "E1"}, {"eventId": "E2"}, {"noKey": 1}, {"eventId": "E3"}])"},
                     {Kind::GachaStatic, R"([{"poolId": "G1", "price": "cheap"}])"},
                     {Kind::PlayerLvReferenceStatic, R"({"maxLv": [1]})"},
                     {Kind::MailStatic, R"({"mailTemplateId": "M1"})"},
                     {static_cast<Kind>(28), "[]"},
                     {static_cast<Kind>(-1), "[]"},
                     {Kind::InventoryStatic, R"([{"itemId": "I1"}])"}},
                    core_test::kNow);
  EXPECT_TRUE(pool.StaticCharacters().empty());
  // The record without its key ends the table there; what came before stays.
  EXPECT_EQ(pool.StaticEvents().size(), 3u);
  // The three events are E0 from the first load plus E1 and E2; E3 stands after the record without
  // a key and is not reached.
  EXPECT_FALSE(pool.StaticEvents().contains("E3"));
  EXPECT_TRUE(pool.StaticGachas().empty());              // a list that does not read adds nothing
  EXPECT_EQ(pool.StaticPlayerLvReferences()->maxLv, 0);  // a failed single table keeps its record
  EXPECT_TRUE(pool.StaticMails().empty());
  EXPECT_EQ(pool.StaticInventories().size(), 1u);
  // Five errors for the five broken tables. The kinds 28 and -1 are passed in as well, but they
  // add no error of their own.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 5);
  for (const char* name : {"CharacterStatic", "EventStatic", "GachaStatic", "PlayerLvReferenceStatic", "MailStatic"}) {
    EXPECT_TRUE(log.Contains(name)) << name;
  }
  // The path reads as the field "price" of the first list element, which lets a table's editor
  // find the faulty entry.
  EXPECT_TRUE(log.Contains("$[0].price")) << "the message names the place of the fault";
}

TEST(StaticDataPool, AScheduleThatFailsPartWayKeepsWhatItAdded) {
  engine::LogCapture log;
  PlayfabStaticDataPool pool;
  // One text fills several schedule tables in turn. The second gacha record has no poolId, so G1
  // stays, G3 is not read, and the banner list that follows is not loaded although it is well
  // formed.
  pool.SetTitleData({{Kind::OpsScheduleStatic, R"({"eventSchedule": [{"eventId": "E1"}], "eventDungeonSchedule": [],
      "gachaSchedule": [{"poolId": "G1"}, {"startDate": 5}, {"poolId": "G3"}], "bannerSchedule": [{"bannerId": "B1"}],
      "mazeSchedule": [], "loginBonusSchedule": [], "eventCatalogLimited": [], "eventCatalogNormal": [],
      "dungeonRunSchedules": [], "shopSchedule": []})"}},
                    core_test::kNow);
  EXPECT_EQ(pool.StaticEventSchedules().size(), 1u);
  EXPECT_EQ(pool.StaticGachaSchedules().size(), 1u);
  EXPECT_TRUE(pool.StaticBannerSchedules().empty());
  EXPECT_TRUE(log.Contains("OpsScheduleStatic"));
}

TEST(StaticDataPool, ASecondLoadKeepsKeyedRecordsButReplacesSingleTablesUntilReset) {
  PlayfabStaticDataPool pool;
  pool.SetTitleData({{Kind::EventStatic, R"([{"eventId": "E1"}])"},
                     {Kind::MythosConfigStatic, R"({"mythosMaxLv": 90, "lvLimitBreakCost": [{"lvCap": 90}]})"}},
                    core_test::kNow);
  // Holds on to the record from the first load, so the comparison below shows that the same object
  // is still in the table and not an equal copy.
  auto first = pool.StaticEvents().at("E1");
  pool.SetTitleData({{Kind::EventStatic, R"([{"eventId": "E1"}, {"eventId": "E2"}])"},
                     {Kind::MythosConfigStatic, R"({"mythosMaxLv": 70})"}},
                    core_test::kNow);
  EXPECT_EQ(pool.StaticEvents().at("E1"), first);
  EXPECT_EQ(pool.StaticEvents().size(), 2u);
  EXPECT_EQ(pool.StaticMythosConfig()->mythosMaxLv, 70);
  // The first load appended one entry to the eight defaults, making nine. Eight here means the
  // second load started from a new record; keeping the old one would leave nine.
  EXPECT_EQ(pool.StaticMythosConfig()->lvLimitBreakCost.size(), 8u);  // a fresh record, not a merge

  // This dictionary is not part of the loaded tables, and its entry must survive ResetData.
  pool.TitleDataKeyDict()["EventStatic"] = "events";
  pool.ResetData();
  EXPECT_TRUE(pool.StaticEvents().empty());
  // The level cap is back at its default of 80, neither the 90 nor the 70 that were loaded.
  EXPECT_EQ(pool.StaticMythosConfig()->mythosMaxLv, 80);
  EXPECT_EQ(pool.TitleDataKeyDict().size(), 1u);
}

TEST(StaticDataPool, TheBackendsTitleDataIsNeverLoaded) {
  PlayfabStaticDataPool pool;
  const TitleDataReply reply{{"CharacterStatic", R"([{"characterId": "Char_1"}])"}};
  // The reply is keyed by table name and its text is well formed, yet this overload adds no
  // character from it.
  pool.SetTitleData(reply);
  EXPECT_TRUE(pool.StaticCharacters().empty());
  // The reply has no StoreStatic entry, so the target dictionary stays as it was.
  pool.SetToStaticDictData(pool.StaticStores(), reply, "StoreStatic");
  EXPECT_TRUE(pool.StaticStores().empty());
  // With a matching entry the same call does load, into the dictionary passed as its first
  // argument.
  pool.SetToStaticDictData(pool.StaticStores(), TitleDataReply{{"StoreStatic", R"([{"storeId": "S1"}])"}},
                           "StoreStatic");
  EXPECT_TRUE(pool.StaticStores().contains("S1"));
  // The same keyed-list load as the tables': a record without its key ends the load there.
  engine::LogCapture log;
  // S2 is stored, the second record lacks storeId and stops the load, so S3 is not read. A missing
  // key is not turned into an empty one, in contrast to a key given as an empty string, which the
  // event table keeps.
  pool.SetToStaticDictData(
      pool.StaticStores(),
      TitleDataReply{{"StoreStatic", R"([{"storeId": "S2"}, {"storeType": "Normal"}, {"storeId": "S3"}])"}},
      "StoreStatic");
  EXPECT_TRUE(pool.StaticStores().contains("S2"));
  EXPECT_FALSE(pool.StaticStores().contains("S3"));
  EXPECT_FALSE(pool.StaticStores().contains(""));
  EXPECT_TRUE(log.Contains("StoreStatic"));
}

}  // namespace
