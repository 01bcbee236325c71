/*
 * Checks that records written back to JSON keep the keys and values they were read from. A
 * recursive comparison walks the given tree and looks up each part in the written one, so the
 * written side may hold more than the given side but not less. One test fills a static data pool
 * with the text of the tables and compares a record from each listed table; the other does the
 * same for a player message. Both parse the written text again before comparing, so key order and
 * number formatting play no part.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "core/player/PlayerData.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonTree.h"

namespace {

using namespace Ulmar::Korvex::StaticData;
using Kind = Ulmar::Korvex::PlayfabConstants::TitleDataType;

// Every key of `given` comes back under the same name with the same value (numbers compared as numbers).
void ExpectWrittenAsRead(const engine::Json& given, const engine::Json& written, const std::string& path) {
  if (given.is_object()) {
    // An ASSERT returns only from the current call, so a mismatch ends the comparison of this
    // branch while the callers go on with its siblings.
    ASSERT_TRUE(written.is_object()) << path;
    // Walks the given keys only: defaults and nulls that the writer adds are not reported as
    // differences.
    for (const auto& [key, value] : given.items()) {
      // Checked before the lookup on the next line, which needs the key to exist.
      ASSERT_TRUE(written.contains(key)) << path << "." << key;
      // The path grows on the way down, so a failure names its place, for example
      // "$.character[0].exp".
      ExpectWrittenAsRead(value, written[key], path + "." + key);
    }
  } else if (given.is_array()) {
    ASSERT_TRUE(written.is_array()) << path;
    // The written list may be longer but never shorter. This also keeps the unsigned subtraction
    // below from wrapping around.
    ASSERT_GE(written.size(), given.size()) << path;
    // The built-in rows of a list come first; the table's follow them.
    const size_t offset = written.size() - given.size();
    for (size_t i = 0; i < given.size(); ++i) {
      // With 5 rows written and 3 given the offset is 2, so given row 0 is compared with written
      // row 2.
      ExpectWrittenAsRead(given[i], written[offset + i], path + "[" + std::to_string(i) + "]");
    }
  } else if (given.is_number()) {
    ASSERT_TRUE(written.is_number()) << path;
    // Whole and fractional spellings of a number have to match, such as 1 and 1.0, and values that
    // passed through a float field come back rounded. Comparing as float accepts both.
    EXPECT_FLOAT_EQ(given.get<float>(), written.get<float>()) << path;
  } else {
    // Strings, booleans and nulls must match exactly.
    EXPECT_EQ(given, written) << path;
  }
}

TEST(RecordRoundTrip, EveryTableWritesWhatItReadUnderTheSameKeys) {
  PlayfabStaticDataPool pool;
  // The writers below capture the pool by reference and run only in the loop at the end, so the
  // pool must be filled by then and outlive them.
  pool.SetTitleData(core_test::AllTableTexts(), core_test::kNow);
  // The JSON text of the first record of each table.
  const std::vector<std::pair<Kind, std::function<std::string()>>> written = {
      {Kind::BundleItemStatic, [&] { return pool.StaticBundleItems().begin()->second->ToJson(); }},
      {Kind::CharacterStatic, [&] { return pool.StaticCharacters().begin()->second->ToJson(); }},
      {Kind::DispatchMissionStatic, [&] { return pool.StaticDispatchMissions()->ToJson(); }},
      {Kind::DispatchMissionInfoStatic, [&] { return pool.StaticDispatchMissionInfos().begin()->second->ToJson(); }},
      {Kind::EventStatic, [&] { return pool.StaticEvents().begin()->second->ToJson(); }},
      {Kind::GachaStatic, [&] { return pool.StaticGachas().begin()->second->ToJson(); }},
      {Kind::GearStatic, [&] { return pool.StaticGears().begin()->second->ToJson(); }},
      {Kind::GearStatsStatic, [&] { return pool.StaticGearStats()->ToJson(); }},
      {Kind::GearUpgradeExpReferenceStatic, [&] { return pool.StaticGearUpgradeExpReferences()->ToJson(); }},
      {Kind::InventoryStatic, [&] { return pool.StaticInventories().begin()->second->ToJson(); }},
      {Kind::MainQuestDungeonStatic, [&] { return pool.StaticDungeons().begin()->second->ToJson(); }},
      {Kind::PlayerLvReferenceStatic, [&] { return pool.StaticPlayerLvReferences()->ToJson(); }},
      {Kind::SkillStatic, [&] { return pool.StaticSkills().begin()->second->ToJson(); }},
      {Kind::StatsReferenceStatic, [&] { return pool.StaticStatsReferences().begin()->second->ToJson(); }},
      {Kind::StoreStatic, [&] { return pool.StaticStores().begin()->second->ToJson(); }},
      {Kind::ClassPotentialStatic, [&] { return pool.ClassPotential()->ToJson(); }},
      {Kind::MythosStatic, [&] { return pool.StaticMythoses().begin()->second->ToJson(); }},
      {Kind::MythosSkillStatic, [&] { return pool.StaticMythosSkills().begin()->second->ToJson(); }},
      {Kind::GearSetSkillStatic, [&] { return pool.StaticGearSetSkill().begin()->second->ToJson(); }},
      {Kind::RefreshItemStatic, [&] { return pool.StaticRefreshItems().begin()->second->ToJson(); }},
      {Kind::ForgingItemStatic, [&] { return pool.StaticForgingItems().begin()->second->ToJson(); }},
      {Kind::ForgingGearStatic, [&] { return pool.StaticForgingGears().begin()->second->ToJson(); }},
      {Kind::QuestStatic, [&] { return pool.StaticQuest().begin()->second->ToJson(); }},
      {Kind::QuestTaskStatic, [&] { return pool.StaticQuestTask().begin()->second->ToJson(); }},
      {Kind::LoginBonusStatic, [&] { return pool.StaticLoginBonus().begin()->second->ToJson(); }},
      {Kind::MythosConfigStatic, [&] { return pool.StaticMythosConfig()->ToJson(); }},
      {Kind::MailStatic, [&] { return pool.StaticMails().begin()->second->ToJson(); }},
  };
  // Supplies the given side of the comparison; at() makes a table without a text fail the test
  // instead of being passed over.
  const auto texts = core_test::AllTableTexts();
  for (const auto& [kind, write] : written) {
    // The null pointer only selects the description by its type. The resulting name starts the
    // path in failure messages.
    const std::string name(DescribeEnum(static_cast<Kind*>(nullptr)).NameOf(static_cast<int64_t>(kind)));
    engine::Json given = engine::Json::parse(texts.at(kind));
    // Tables that are lists are compared by their first row, which relies on the pool keeping
    // table order so that begin() is that same row. Tables made of a single object are compared
    // whole.
    if (given.is_array()) given = given[0];
    ExpectWrittenAsRead(given, engine::Json::parse(write()), name);
  }
}

TEST(RecordRoundTrip, APlayerMessageWritesWhatItRead) {
  // The currency amount 12345678901 does not fit in 32 bits, so a narrower field would come back
  // with a clearly different number. The fractions 0.5 and 10.5 are exact in binary and survive a
  // float unchanged.
  const char* text = R"({"playerId": "P1", "playerName": "Ayla", "exp": 120, "loginDay": 2,
      "thirdPartyAuthInfo": {"customId": "c1"},
      "character": [{"characterId": "Char_1", "exp": 5, "skillData": [{"skillId": "S", "lv": 2}], "classPotential": {"unlockList": [1], "disableIndex": []}}],
      "gear": [{"instanceId": "G1", "gearId": "GE1", "gearType": 3, "subStats": [{"stats": 2, "valLv": 1}]}],
      "team": [{"teamId": "T1", "formation": [{"characterId": "Char_1", "position": 2}], "equippedGearList": [{"pos": 2, "gearInstanceId": "G1", "gearType": 3}]}],
      "currency": [{"currencyId": "CUR00001", "amount": 12345678901}],
      "mail": [{"mailId": "M1", "overridedRewardItems": [{"itemId": "I1", "itemType": 8, "amount": 1, "probability": 0.5}], "expireDate": 99}],
      "store": [{"storeId": "S1", "storeItem": [{"storeItemId": "S1_1", "numOfBought": 1}], "lastAutoRefreshDate": 7}],
      "dispatchMission": {"currentDispatchMissions": [{"dispatchMissionInfoId": "DMI1", "characterId": ["Char_1"]}], "numOfManualRefresh": 2},
      "questAchievement": {"dailyQuestRecords": [{"taskId": "T", "achievementType": 3001, "currentAmount": 2, "completeData": 5}],
                           "accumulatedRecords": [{"achievementType": 1001, "accumulatedAmount": 3}], "dailyQuestLastRefreshDate": 11},
      "mythos": [{"instanceId": "MY1", "mythosId": "MYS", "exp": 10.5, "equipmentBy": "Char_1"}],
      "dungeonRunHistories": [{"dungeonGroupId": "DR", "dungeonRunStages": [{"dungeonId": "R1", "dungeonCompleted": {"dungeonId": "R1"}}]}],
      "tutorial": {"tutiorialCompleted": ["T1"]}, "isRenamed": true})";
  auto message = engine::FromJson<Ulmar::Korvex::PlayfabPlayer::PlayerData>(text);
  // This covers only the keys present in the text; the ones that were absent need the separate
  // checks below.
  ExpectWrittenAsRead(engine::Json::parse(text), engine::Json::parse(message.ToJson()), "$");
  // What was absent is written as null, the lists the message lacked among them.
  const engine::Json written = engine::Json::parse(message.ToJson());
  EXPECT_TRUE(written["buff"].is_null());
  EXPECT_TRUE(written["playerJournal"].is_null());
}

}  // namespace
