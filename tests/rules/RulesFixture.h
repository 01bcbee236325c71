// A small world for the rules tests: a static-data pool read from JSON tables as the game downloads them,
// and a player state, both installed as the running game's. Each test adds the records it needs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/reflect/Json.h"

namespace rules_test {

using PC = Ulmar::Korvex::PlayfabConstants;
using Pool = Ulmar::Korvex::StaticData::PlayfabStaticDataPool;
namespace Records = Ulmar::Korvex::PlayfabPlayer;

// Tables shared by the tests: a character per rarity, gear of rarity SR (levels 1..5, 100 experience a
// level, a sub stat every 2 levels), mythos with 50 levels and 10,000 experience for the top one, stages
// with their unlock conditions and a dungeon run, stores and a player level table of 51 levels.
inline const char* kCharacters = R"([
  {"characterId": "Char_1", "rarity": 4, "characterClass": 1, "initialBreakThroughLevel": 1,
   "initialStats": {"hp": 100, "atk": 20, "def": 7}, "initialSkill": ["Char_1_0", "Char_1_1"],
   "skinId": ["Skin_1a", "Skin_1b"], "breakThrough": [{}, {}, {}]},
  {"characterId": "Char_2", "rarity": 5, "characterClass": 2, "playable": true},
  {"characterId": "Char_3", "rarity": 3, "characterClass": 2, "playable": false}
])";
// Enum values stand here by name, while kCharacters gives its classes by number, so the tables
// exercise both spellings. The rows cover the modifiers Add, Multiple and None, and the None entry
// carries no value.
inline const char* kStatsReferences = R"([
  {"characterClass": "Attacker", "stats": [{"hpModifier": "Add", "hpModifyValue": 10,
                                            "attModifier": "Multiple", "attModifyValue": 50}]},
  {"characterClass": "Tank", "stats": [{"hpModifier": "None", "attModifier": "Add", "attModifyValue": 3}]}
])";
// Main stats 0, 2, 7 and 8 are in whole numbers and the rest in fractions. No value occurs twice
// among the three sub stats, so a rolled number tells which stat and which entry it came from:
// 0.02 is the second of stat 1, 5 the second of stat 8.
inline const char* kGearStats = R"({
  "mainStatsDetail": [{"rarity": 4, "maxLv": 5, "expPerLv": 100, "statsValue": [
    {"stats": 0, "val": 50, "gainPerLv": 10}, {"stats": 1, "val": 0.05, "gainPerLv": 0.01},
    {"stats": 2, "val": 10, "gainPerLv": 2}, {"stats": 3, "val": 0.04, "gainPerLv": 0.01},
    {"stats": 4, "val": 0.02, "gainPerLv": 0.005}, {"stats": 5, "val": 0.03, "gainPerLv": 0.01},
    {"stats": 6, "val": 0.06, "gainPerLv": 0.02}, {"stats": 7, "val": 3, "gainPerLv": 1},
    {"stats": 8, "val": 8, "gainPerLv": 2}, {"stats": 9, "val": 0.04, "gainPerLv": 0.01}]}],
  "subStatsDetail": [{"rarity": 4, "interval": 2, "subStatsValue": [
    {"stats": 1, "val": [0.01, 0.02, 0.03]}, {"stats": 7, "val": [1, 2, 3]}, {"stats": 8, "val": [4, 5, 6]}]}]
})";
// Rarity 4 is the one rarity with an entry, as in kGearStats; the rarity 5 gear G0202 has no row
// in either table.
inline const char* kGearUpgrade = R"({"gearExpProvided": [{"rarity": 4, "baseExp": 20, "conversionRate": 0.5}]})";
// The two sets differ in their thresholds: GS0101 has effects at 2 and at 4 pieces and comes in
// four gear types, while GS0202 has its effect at a single piece.
inline const char* kGears = R"([
  {"gearId": "G0101", "gearSetId": "GS0101", "rarity": [4], "gearType": [0, 1, 2, 3],
   "gearSetSkill": [{"effectId": "GS0101_2", "numOfPiece": 2}, {"effectId": "GS0101_4", "numOfPiece": 4}]},
  {"gearId": "G0202", "gearSetId": "GS0202", "rarity": [5], "gearType": [0],
   "gearSetSkill": [{"effectId": "GS0202_1", "numOfPiece": 1}]}
])";
// R and SR share the same 10000, so a test that must tell rarities apart by experience needs SSR
// with its 20000.
inline const char* kMythosConfig = R"({"mythosMaxLv": 50, "mythosRequiredExpR": 10000, "mythosRequiredExpSR": 10000,
  "mythosRequiredExpSSR": 20000})";
// Both constant stats name stat 2, so they differ by place in the list and by range, 1 to 2
// against 10 to 60; keyed by stat, one would hide the other. The parameter lists have unequal
// lengths, three and one.
inline const char* kMythoses = R"([
  {"mythosId": "M001", "rarity": 4, "color": 2,
   "constantStats": [{"stat": 2, "minVal": 1, "maxVal": 2}, {"stat": 2, "minVal": 10, "maxVal": 60}],
   "skillValue": [{"parm": [5, 6, 7]}, {"parm": [0.5]}]}
])";
inline const char* kInventories = R"([
  {"itemId": "I100001", "rarity": 3}, {"itemId": "I500001", "itemType": "Box", "rarity": 5}
])";
// MQ0102 has two plain conditions and MQ0103 two optional ones, so both ways of combining them can
// be tried. The stages of RUN1 are texts listed as 10, 1, 2: sorted as numbers they give 1, 2, 10,
// but sorted as text 1, 10, 2. DR09 belongs to another group and must stay out of that run. MZ01
// and MZ02 share a group and a stage number and differ in dungeonSupGroupId.
inline const char* kDungeons = R"([
  {"dungeonId": "MQ0101", "dungeonType": 0, "chapter": "1", "episode": "1", "stage": "1",
   "raidCurrencyId": "CUR80001", "raidCost": 10},
  {"dungeonId": "MQ0102", "dungeonType": 0, "chapter": "1", "episode": "1", "stage": "2",
   "unlock": [{"condition": 0, "conditionTarget": "MQ0101"}, {"condition": 2, "conditionTarget": "10"}]},
  {"dungeonId": "MQ0103", "dungeonType": 0, "stage": "3",
   "unlock": [{"condition": 0, "optional": true, "conditionTarget": "MQ0102"},
              {"condition": 1, "optional": true, "conditionTarget": "MQ0101", "conditionValue": "mercy"}]},
  {"dungeonId": "DR01", "dungeonType": 7, "dungeonGroupId": "RUN1", "stage": "10"},
  {"dungeonId": "DR02", "dungeonType": 7, "dungeonGroupId": "RUN1", "stage": "1"},
  {"dungeonId": "DR03", "dungeonType": 7, "dungeonGroupId": "RUN1", "stage": "2"},
  {"dungeonId": "DR09", "dungeonType": 7, "dungeonGroupId": "RUN2", "stage": "1"},
  {"dungeonId": "MZ01", "dungeonType": 2, "dungeonGroupId": "MG1", "dungeonSupGroupId": "SG1", "stage": "1"},
  {"dungeonId": "MZ02", "dungeonType": 2, "dungeonGroupId": "MG1", "dungeonSupGroupId": "SG2", "stage": "1",
   "unlock": [{"condition": 0, "conditionTarget": "MZ01"}]},
  {"dungeonId": "RQ01", "dungeonType": 3, "stage": "1"}
])";
// The one breakthrough sits at level 20, well below the maximum of 51. Its first requirement has
// the value 0 and its second 500, so a zero amount is covered too.
inline const char* kPlayerLevels = R"({"maxLv": 51, "lvBreakthroughRequirements": [
  {"lvCap": 20, "enchantments": [{"itemId": "I100022", "itemType": 8, "value": 0},
                                 {"itemId": "CUR00001", "itemType": 9, "value": 500}]}]})";
// S00001_1 has no packageId while the other two items have one, and S00001_2 alone overrides its
// name.
inline const char* kStores = R"([
  {"storeId": "S00001", "item": [{"storeItemId": "S00001_1", "itemId": "I100001", "itemType": 8, "amount": 10},
                                 {"storeItemId": "S00001_2", "itemId": "CUR00003", "itemType": 9, "amount": 60,
                                  "packageId": "crystal_60", "overrideNameLoc": "Shop/Starter"}]},
  {"storeId": "S00002", "item": [{"storeItemId": "S00002_1", "itemId": "CUR00002", "itemType": 9, "amount": 300,
                                  "packageId": "crystal_300"}]}
])";
// G1 names S00404, which kStores does not hold, so a lookup of its stores meets a missing one. It
// also lists S00002 before S00001, the reverse of kStores, and S00002 stands in both groups, so
// finding a group by store has two candidates.
inline const char* kSchedules = R"({"eventSchedule": [], "eventDungeonSchedule": [], "gachaSchedule": [],
  "bannerSchedule": [], "mazeSchedule": [], "loginBonusSchedule": [], "eventCatalogLimited": [],
  "dungeonRunSchedules": [], "shopSchedule": [{"groupId": "G1", "storeId": ["S00002", "S00404", "S00001"]},
                                                    {"groupId": "G2", "storeId": ["S00002"]}],
  "eventCatalogNormal": [{"eventCatalogId": "EC1"}]})";
// CUR00001 appears twice with different amounts, 100 among the materials and 999 as the cost, so a
// result shows which of the two a rule used.
inline const char* kForging = R"([{"forgingId": "F1", "itemId": "I100003", "itemType": 8, "amount": 2,
  "requiredMaterials": [{"itemId": "I100001", "itemType": 8, "amount": 5},
                        {"itemId": "CUR00001", "itemType": 9, "amount": 100}], "currencyId": "CUR00001", "cost": 999}])";
inline const char* kDispatchInfos = R"([{"dispatchMissionInfoId": "DMI900007", "dispatchMissionType": "Chase"},
  {"dispatchMissionInfoId": "DM0002", "dispatchMissionType": "Assistance"},
  {"dispatchMissionInfoId": "DM0003", "dispatchMissionType": "Protection"}])";
inline const char* kQuests = R"([{"questId": "Q00002", "questType": 1}])";

// GoogleTest builds a new fixture object for each test, so records added by one test do not reach
// the next. The installed game data is shared by the whole process, which is why the constructor
// and destructor work as a pair.
class RulesWorld : public ::testing::Test {
 protected:
  RulesWorld() : pool(std::make_shared<Pool>()), player(std::make_shared<PlayfabPlayer>()) {
    using T = PC::TitleDataType;
    // The tables are plain text to the compiler, so a slip in their JSON shows up when the tests
    // run, not when they are built.
    Ulmar::Korvex::StaticData::TitleDataTexts texts;
    texts.insert_or_assign(T::CharacterStatic, kCharacters);
    texts.insert_or_assign(T::StatsReferenceStatic, kStatsReferences);
    texts.insert_or_assign(T::GearStatsStatic, kGearStats);
    texts.insert_or_assign(T::GearUpgradeExpReferenceStatic, kGearUpgrade);
    texts.insert_or_assign(T::GearStatic, kGears);
    texts.insert_or_assign(T::MythosConfigStatic, kMythosConfig);
    texts.insert_or_assign(T::MythosStatic, kMythoses);
    texts.insert_or_assign(T::InventoryStatic, kInventories);
    // Dungeons of all the types in kDungeons (0, 2, 3 and 7) go in under this one key.
    texts.insert_or_assign(T::MainQuestDungeonStatic, kDungeons);
    texts.insert_or_assign(T::PlayerLvReferenceStatic, kPlayerLevels);
    texts.insert_or_assign(T::StoreStatic, kStores);
    texts.insert_or_assign(T::OpsScheduleStatic, kSchedules);
    texts.insert_or_assign(T::ForgingItemStatic, kForging);
    texts.insert_or_assign(T::DispatchMissionInfoStatic, kDispatchInfos);
    texts.insert_or_assign(T::QuestStatic, kQuests);
    pool->SetTitleData(texts, 0);
    // Installed after the tables are set, so that whatever reads through GameDataRoot finds a
    // filled pool.
    Ulmar::Korvex::GameDataRoot::Install(player, pool);
  }
  // Runs before the pool and player members are released, and leaves no installed data behind for
  // a following test.
  ~RulesWorld() override { Ulmar::Korvex::GameDataRoot::Clear(); }

  // A record of a player-record type read from its JSON text.
  template <class T>
  static std::shared_ptr<T> Make(std::string_view json) {
    auto record = std::make_shared<T>();
    engine::ReadJson(*record, json);
    return record;
  }
  // Writes the balance straight into the player's records, replacing an earlier one: holding 5 and
  // then 3 of I100001 leaves 3, not 8. The id is pasted into JSON unescaped, so it must not
  // contain quotes or backslashes.
  void Hold(const std::string& id, PC::ItemType type, int64_t amount) {
    if (type == PC::ItemType::Currency) {
      player->Currencies().insert_or_assign(
          id, Make<Records::Currency>(R"({"currencyId": ")" + id + R"(", "amount": )" + std::to_string(amount) + "}"));
    } else {
      player->Inventories().insert_or_assign(
          id, Make<Records::Inventory>(R"({"itemId": ")" + id + R"(", "amount": )" + std::to_string(amount) + "}"));
    }
  }
  // Records the dungeon as completed without looking at its unlock conditions. The choices are
  // pasted in as raw JSON, so they must be a whole array with its own quotes, such as ["mercy"];
  // the default is an empty one.
  void Complete(const std::string& dungeonId, std::string choices = "[]") {
    player->DungeonCompleteds().insert_or_assign(
        dungeonId, Make<Records::DungeonCompleted>(R"({"dungeonId": ")" + dungeonId + R"(", "chosenStoryLine": )" +
                                                   choices + "}"));
  }

  // These are the objects handed to GameDataRoot, so a test that changes them changes what the
  // rules read.
  std::shared_ptr<Pool> pool;
  std::shared_ptr<PlayfabPlayer> player;
};

}  // namespace rules_test
