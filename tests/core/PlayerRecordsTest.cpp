/*
 * Reads player records from JSON text and checks what they hold and what their lookups answer.
 * Most of the tests need nothing but the parsed record, since character and team lookups search
 * the record's own lists. The gear test is different: the stat values come from a static table
 * that the gear reaches through GameDataRoot, so a pool has to be installed before the calls and
 * is cleared afterwards.
 */
#include <gtest/gtest.h>

#include "core/player/GameDataRoot.h"
#include "core/player/PlayerData.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/reflect/Json.h"

namespace {

using namespace Ulmar::Korvex::PlayfabPlayer;
using Ulmar::Korvex::GameDataRoot;
using PC = Ulmar::Korvex::PlayfabConstants;

// A list or value that was not sent must stay distinguishable from one sent empty or as zero,
// because merging a message into a player treats the two differently. Here "gear" is sent as an
// empty list and "team" is not sent.
TEST(PlayerRecords, ReadAMessageTellingAbsentListsFromEmptyOnes) {
  // The unknown key at the end has to be skipped without failing the read.
  auto message = engine::FromJson<PlayerData>(R"({
    "playerId": "P1", "playerName": "", "exp": 0, "gear": [],
    "character": [{"characterId": "Char_12", "breakThroughLevel": 3, "skillData": [{"skillId": "S1", "lv": 4}],
                   "gearEquipped": [{"gearInstanceId": "G7", "gearType": 2}], "mythosEquiped": "M1"}],
    "mythos": [{"instanceId": "M1", "mythosId": "MY1", "exp": 1250.5, "equipmentBy": "Char_12"}],
    "gachaHistory": [{"poolId": "GP1", "drawn": 11, "results": [[{"itemId": "Char_3", "itemType": 12, "tier": 0}]]}],
    "questAchievement": {"dailyQuestRecords": [{"taskId": "T1", "achievementType": 2003, "currentAmount": 2}],
                         "accumulatedRecords": [{"achievementType": 1001, "accumulatedAmount": 30}]},
    "dispatchMission": {"currentDispatchMissions": [{"dispatchMissionInfoId": "DMI1", "characterId": ["Char_1"], "enterDate": 17}]},
    "store": [{"storeId": "S00001", "storeItem": [{"storeItemId": "S00001_1", "numOfBought": 2}], "numOfManualRefresh": 1}],
    "loginDay": 5, "isRenamed": true, "unknownKey": [1, 2]})");
  EXPECT_EQ(message.ID(), "P1");
  EXPECT_EQ(message.exp, 0);
  ASSERT_TRUE(message.gear.has_value());
  EXPECT_TRUE(message.gear->empty());
  EXPECT_FALSE(message.team.has_value());
  EXPECT_FALSE(message.tutorial);
  EXPECT_FALSE(message.lastLoginTimestamp.has_value());
  ASSERT_EQ(message.character->size(), 1u);
  const auto& character = *message.character->front();
  EXPECT_EQ(character.ID(), "Char_12");
  EXPECT_FALSE(character.classPotential);  // absent until given
  EXPECT_EQ(message.mythos->front()->exp, 1250.5f);
  // Enumerations travel as their numbers: 12 reads as Character, and 2003 below reads as GachaSSR.
  EXPECT_EQ(message.gachaHistory->front()->results[0][0].itemType, PC::ItemType::Character);
  EXPECT_EQ(message.questAchievement->dailyQuestRecords[0]->achievementType, PC::AchievementType::GachaSSR);
  EXPECT_FALSE(message.questAchievement->dailyQuestLastRefreshDate.has_value());
  EXPECT_EQ(message.dispatchMission->currentDispatchMissions[0].enterDate, 17);
  EXPECT_EQ(message.store->front()->numOfManualRefresh, 1);
  EXPECT_FALSE(message.store->front()->lastAutoRefreshDate.has_value());
  EXPECT_EQ(message.isRenamed, true);

  // Written back, every field appears under its key, absent values as null.
  const std::string json = message.store->front()->ToJson();
  // The exact text pins the key order too. Plain strings that were absent, such as storeType, come
  // back as "" and not as null; only the optional values become null.
  EXPECT_EQ(
      json,
      R"({"storeId":"S00001","storeType":"","storeItem":[{"storeItemId":"S00001_1","itemId":"","numOfBought":2}],)"
      R"("startTime":null,"endTime":null,"expireDate":null,"lastAutoRefreshDate":null,)"
      R"("lastManualRefreshDate":null,"numOfManualRefresh":1})");
}

TEST(PlayerRecords, CharacterLookups) {
  auto character = engine::FromJson<Character>(R"({"characterId": "Char_123",
      "skillData": [{"skillId": "A", "lv": 7}, {"skillId": "B", "lv": 0}, {"skillId": "A", "lv": 2}],
      "gearEquipped": [{"gearInstanceId": "G1", "gearType": 1}, {"gearInstanceId": "G2", "gearType": 1}]})");
  // Skill A is stored with 7 and 2, yet the answer is 5, the upper limit. A stored 0 and a skill
  // that is not listed both give the lower limit of 1.
  EXPECT_EQ(character.GetSkillLevel("A"), 5);
  EXPECT_EQ(character.GetSkillLevel("B"), 1);
  EXPECT_EQ(character.GetSkillLevel("missing"), 1);
  // The main id is the part between the first underscore and the next one or the end, so
  // "Char_5_skin" gives "5". An id with no underscore is returned whole.
  EXPECT_EQ(character.GetCharacerMainId(), "123");
  character.characterId = "Char_5_skin";
  EXPECT_EQ(character.GetCharacerMainId(), "5");
  character.characterId = "Enemy";
  EXPECT_EQ(character.GetCharacerMainId(), "Enemy");
  Character::GearEquipped* entry = nullptr;
  ASSERT_TRUE(character.TryGetGaerEquipped(1, entry));
  // Both entries have gear type 1; the earlier one in the list wins.
  EXPECT_EQ(entry->gearInstanceId, "G1");
  EXPECT_FALSE(character.TryGetGaerEquipped(3, entry));
  // A miss also resets the out pointer, so the entry found by the earlier call does not linger in
  // it.
  EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(Character::SkillData("X", 3).lv, 3);
}

TEST(PlayerRecords, TeamLookups) {
  auto team = engine::FromJson<Team>(R"({"teamId": "T1",
      "formation": [{"characterId": "Char_1", "position": 0}, {"characterId": "Char_2", "position": 4}],
      "equippedGearList": [{"pos": 4, "gearInstanceId": "G1", "gearType": 0}, {"pos": 4, "gearInstanceId": "G2", "gearType": 3},
                           {"pos": 5, "gearInstanceId": "G3", "gearType": 0}]})");
  // Ids come back in list order, and one position may hold several gears.
  EXPECT_EQ(team.GetEquippedGearIDs(4), (std::vector<std::string>{"G1", "G2"}));
  EXPECT_TRUE(team.GetEquippedGearIDs(1).empty());
  ASSERT_NE(team.GetFormation(4), nullptr);
  EXPECT_EQ(team.GetFormation(4)->characterId, "Char_2");
  EXPECT_EQ(team.GetFormation("Char_1")->position, 0);
  EXPECT_EQ(team.GetFormation(2), nullptr);
  // Position and type must both match: position 4 holds types 0 and 3 (wand), so asking for coins
  // there finds nothing.
  EXPECT_EQ(team.GetGear(4, PC::GearType::wand)->gearInstanceId, "G2");
  EXPECT_EQ(team.GetGear(4, PC::GearType::coins), nullptr);
  // This joins two lists: G2 lies at position 4, and the formation places Char_2 at position 4.
  EXPECT_EQ(team.GetCharacterIdOfGearEquipped("G2"), "Char_2");
  EXPECT_FALSE(team.GetCharacterIdOfGearEquipped("G3").has_value());  // nobody stands at position 5
  EXPECT_FALSE(team.GetCharacterIdOfGearEquipped("G9").has_value());
  // A team that was never filled must answer with an empty list too.
  EXPECT_TRUE(Team().GetEquippedGearIDs(0).empty());
}

TEST(PlayerRecords, GearStatValuesReadTheStatTableByPosition) {
  auto pool = std::make_shared<Ulmar::Korvex::StaticData::PlayfabStaticDataPool>();
  pool->StaticGearStats() = std::make_shared<Ulmar::Korvex::StaticData::GearStatsStaticData>(
      engine::FromJson<Ulmar::Korvex::StaticData::GearStatsStaticData>(R"({
        "mainStatsDetail": [{"rarity": 1, "statsValue": [{"stats": 0, "val": 100, "gainPerLv": 10}]},
                            {"rarity": 3, "statsValue": [{"stats": 0, "val": 1, "gainPerLv": 1}, {"stats": 1, "val": 0.5, "gainPerLv": 0.25}]}],
        "subStatsDetail": [{"rarity": 1, "subStatsValue": [{"stats": 0, "val": [1, 2, 3]}, {"stats": 1, "val": [0.1]}]}]})"));
  // The gear methods below take no pool argument, so the table has to be reachable through
  // GameDataRoot before they are called.
  GameDataRoot::Install(std::make_shared<PlayfabPlayer>(), pool);
  auto gear = engine::FromJson<Gear>(R"({"instanceId": "G1", "gearId": "GE01", "gearType": 2, "lv": 1, "rarity": 1,
      "mainStats": 0, "subStats": [{"stats": 0, "valLv": 2}, {"stats": 1, "valLv": 5}, {"stats": 1, "valLv": 0}]})");
  EXPECT_EQ(gear.TypeID(), "GE01_2");
  EXPECT_FLOAT_EQ(gear.GetGearMainStatsVal(), 100);
  gear.lv = 10;
  // Level 1 gives the base value, and each further level adds the gain: 100 + 10 * (10 - 1) = 190.
  EXPECT_FLOAT_EQ(gear.GetGearMainStatsVal(), 190);
  auto subs = gear.GetGearSubStatsVal();
  ASSERT_TRUE(subs.has_value());
  ASSERT_EQ(subs->size(), 2u);  // the value level beyond the list is left out
  // The value level is a zero-based index into the list: level 2 of [1, 2, 3] is 3, and level 0 of
  // [0.1] is 0.1. Level 5 has no entry there.
  EXPECT_FLOAT_EQ((*subs)[0].second, 3);
  EXPECT_FLOAT_EQ((*subs)[1].second, 0.1f);
  gear.rarity = PC::Rarity::N;
  // Rarity 2 picks the second row although that row is labelled 3, so the row is found by rarity
  // minus one and its label is not consulted.
  gear.rarity = static_cast<PC::Rarity>(2);
  gear.mainStats = PC::GearStatsType::hpP;
  EXPECT_FLOAT_EQ(gear.GetGearMainStatsVal(), 0.5f + 0.25f * 9);
  gear.rarity = PC::Rarity::C;
  // With no row for the rarity, the main value is -1 while the sub values are an empty optional,
  // so callers have to test each in its own way.
  EXPECT_FLOAT_EQ(gear.GetGearMainStatsVal(), -1);
  EXPECT_FALSE(gear.GetGearSubStatsVal().has_value());
  // The installed pool is global and would otherwise still be there for tests that run later in
  // the process.
  GameDataRoot::Clear();
}

}  // namespace
