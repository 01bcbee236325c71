/*
 * Checks the lookup indexes that a scene component builds from the static tables and the player's
 * records. The fixture installs both in GameDataRoot, creates the component, and steps the world
 * once so that it subscribes; raising the initialisation event then makes it build everything.
 * Potential skill templates come from a replaceable loader, here a static function that serves
 * them from memory and counts requests. The later tests skip the event and fill the indexes by
 * hand, so they depend only on the methods they call.
 */
#include <gtest/gtest.h>

#include "core/indexes/QvGameDataManager.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

using namespace Ulmar::Korvex;
using Kind = PlayfabConstants::TitleDataType;
using PC = PlayfabConstants;

// Stages in table order, with "done" completed by the player (who owns Char_7 and two gears).
constexpr const char* kStages = R"([
  {"dungeonId": "A", "dungeonType": 0, "chapter": "1", "episode": "1", "stage": "1", "entryPoint": false,
   "unlock": [{"condition": 0, "conditionTarget": "never"}]},
  {"dungeonId": "B", "dungeonType": 0, "chapter": "1", "episode": "1", "stage": "2", "entryPoint": true,
   "dungeonReward": [{"type": 1, "reward": [{"itemId": "I1", "itemType": 8, "probability": 0.25}, {"itemId": "I1", "itemType": 8},
                                            {"itemId": "CUR1", "itemType": 9}, {"itemId": "G", "itemType": 11}]},
                     {"type": 0, "reward": [{"itemId": "I2", "itemType": 8}]}]},
  {"dungeonId": "A2", "dungeonType": 0, "chapter": "1", "episode": "1", "stage": "1"},
  {"dungeonId": "C", "dungeonType": 0, "chapter": "1", "episode": "2", "stage": "1", "entryPoint": true,
   "unlock": [{"condition": 0, "conditionTarget": "done"}]},
  {"dungeonId": "M1", "dungeonType": 2, "dungeonGroupId": "MZ", "dungeonSupGroupId": "MZ_1", "stage": "1", "entryPoint": true},
  {"dungeonId": "M2", "dungeonType": 2, "dungeonGroupId": "MZ", "dungeonSupGroupId": "MZ_1", "stage": "1",
   "dungeonReward": [{"type": 1, "reward": [{"itemId": "I1", "itemType": 8, "probability": 0.5}]}]},
  {"dungeonId": "S1", "dungeonType": 1, "dungeonGroupId": "Char_7", "stage": "1", "entryPoint": true,
   "unlock": [{"condition": 0, "conditionTarget": "never"}]},
  {"dungeonId": "S2", "dungeonType": 1, "dungeonGroupId": "Char_8", "stage": "1", "entryPoint": false},
  {"dungeonId": "R1", "dungeonType": 7, "dungeonGroupId": "DR01", "stage": "1"},
  {"dungeonId": "R2", "dungeonType": 7, "dungeonGroupId": "DR01", "stage": "2"},
  {"dungeonId": "done", "dungeonType": 3}])";

// Char_7 and Char_8 share PS_A, which shows whether it is loaded once or twice. PS_MISSING has no
// template at all, and PS_BARE has one without the expected component. Char_9 is not among the
// player's characters, so it tells indexes over the table apart from indexes over owned
// characters.
constexpr const char* kCharacters = R"([
  {"characterId": "Char_7", "organization": 3,
   "potentialSkill": [{"potentialType": 0, "potentialSkillDatas": [{"skillId": "PS_A", "slot": 1}, {"skillId": "PS_MISSING", "slot": 2}]}]},
  {"characterId": "Char_8", "organization": 10,
   "potentialSkill": [{"potentialType": 0, "potentialSkillDatas": [{"skillId": "PS_A", "slot": 1}, {"skillId": "PS_BARE", "slot": 2}]}]},
  {"characterId": "Char_9", "organization": 3}])";

class RuntimeIndexes : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = std::make_shared<StaticData::PlayfabStaticDataPool>();
    // The last argument is the current time. DR02 ended at 5, long before 1800000000, and so is
    // closed, while DR01 has no end and is open.
    pool->SetTitleData(
        {{Kind::MainQuestDungeonStatic, kStages},
         {Kind::CharacterStatic, kCharacters},
         {Kind::OpsScheduleStatic,
          R"({"dungeonRunSchedules": [{"dungeonGroupId": "DR01"}, {"dungeonGroupId": "DR02", "endDate": 5}],
                            "eventSchedule": [], "eventDungeonSchedule": [], "gachaSchedule": [], "bannerSchedule": [],
                            "mazeSchedule": [], "loginBonusSchedule": [], "eventCatalogLimited": [],
                            "eventCatalogNormal": [], "shopSchedule": []})"},
         {Kind::PlayerLvReferenceStatic, R"({"maxLv": 100})"}},
        1800000000);
    player = std::make_shared<::PlayfabPlayer>();
    // Char_404 has no static record, and T1 appears twice, so that the handling of unknown
    // characters and of repeated tasks shows up in the indexes.
    auto message = engine::FromJson<Ulmar::Korvex::PlayfabPlayer::PlayerData>(R"({
      "character": [{"characterId": "Char_7"}, {"characterId": "Char_404"}, {"characterId": "Char_8", "classPotential": {"unlockList": [1]}}],
      "gear": [{"instanceId": "G1", "gearId": "GE1", "gearType": 2}, {"instanceId": "G2", "gearId": "GE1", "gearType": 2}],
      "dungeonCompleted": [{"dungeonId": "done"}],
      "questAchievement": {"dailyQuestRecords": [{"taskId": "T1", "currentAmount": 1}, {"taskId": "T1", "currentAmount": 2}],
                           "accumulatedRecords": [{"achievementType": 1001, "accumulatedAmount": 4}],
                           "periodQuestRecords": [{"taskId": "P1"}]}})");
    player->SetPlayerData(message);
    // Has to come before the event is raised, since the component is given neither the player nor
    // the pool and finds both through GameDataRoot.
    GameDataRoot::Install(player, pool);
    scene = engine::World::Main().NewScene("RuntimeIndexesTest");
    indexes = scene->AddRoot("Managers")->AddComponent<QvGameDataManager>();
    templates.emplace("PS_A",
                      std::make_shared<engine::Template>("PS_A", R"({"PS_A": {"components": {"QvPSCommonStatsExchange":
        {"exChangePairs": [{"statsToChange": 0, "statsToChangeVal": -0.1, "statsBecome": 1, "statsBecomeVal": 0.15}]}}}})"));
    templates.emplace("PS_BARE", std::make_shared<engine::Template>("PS_BARE", R"({"PS_BARE": {}})"));
    // The loader must be in place before the event, as the build requests the templates.
    QvGameDataManager::SetPotentialSkillLoader(&Load);
    engine::World::Main().Step(0.02);  // its Start subscribes it to the game's initialisation
  }
  void TearDown() override {
    // The loader is static and would otherwise outlast this test.
    QvGameDataManager::SetPotentialSkillLoader(nullptr);
    templates.clear();
    // The component goes before its scene, and GameDataRoot is cleared last, so the player and
    // pool are still installed while the component is torn down.
    indexes->node().Destroy();
    engine::World::Main().UnloadScene(scene);
    engine::Lifetime::EndFrame();
    GameDataRoot::Clear();
  }

  // Static because the loader is set without an object, which is why the two maps it uses are
  // static as well. The id is taken by value, so the coroutine owns its copy. Requests are counted
  // before the lookup, so an id without a template counts too, and its result is null.
  static engine::Task<std::shared_ptr<const engine::Template>> Load(std::string skillId) {
    ++loads[skillId];
    const auto* found = templates.Find(skillId);
    co_return found ? *found : nullptr;
  }

  // Keeps iteration order, so comparing the result with a list checks the order of the entries as
  // well as their presence.
  std::vector<std::string> Keys(const auto& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
  }

  static inline engine::OrderedMap<std::string, std::shared_ptr<const engine::Template>> templates;
  // Not cleared by TearDown; a test that checks counts clears it first.
  static inline engine::OrderedMap<std::string, int> loads;
  std::shared_ptr<StaticData::PlayfabStaticDataPool> pool;
  std::shared_ptr<::PlayfabPlayer> player;
  // The engine owns the scene and the component. These raw pointers are valid only until TearDown
  // destroys them.
  engine::Scene* scene = nullptr;
  QvGameDataManager* indexes = nullptr;
};

TEST_F(RuntimeIndexes, BuildEveryIndexOnGameInitialisation) {
  engine::LogCapture log;
  loads.clear();
  // Load never waits on anything, so the whole build is finished when this returns and the checks
  // need no further Step.
  GameDataRoot::onGameInitializeCompleted.Raise();

  // The story tree in table order; the first record of a stage key wins, and a chapter whose first record
  // is not an entry point starts locked.
  ASSERT_EQ(Keys(indexes->mainQuestDict), std::vector<std::string>{"1"});
  auto chapter = indexes->mainQuestDict.at("1");
  // Has to be read before CheckMainStoryChapterUnlocked is called below, because that call changes
  // the flag.
  EXPECT_FALSE(chapter->unlocked);
  EXPECT_EQ(Keys(chapter->episodeDict), (std::vector<std::string>{"1", "2"}));
  auto episode = chapter->episodeDict.at("1");
  EXPECT_EQ(Keys(episode->stageDict), (std::vector<std::string>{"1", "2"}));
  // A2 has the same chapter, episode and stage as A but comes later in the table, so it is not
  // kept.
  EXPECT_EQ(episode->stageDict.at("1")->dungeonDict->dungeonId, "A");
  // A is no entry point, and its condition names a stage the player has not completed. B in the
  // next check is an entry point without conditions.
  EXPECT_FALSE(episode->stageDict.at("1")->unlocked);
  EXPECT_TRUE(episode->stageDict.at("2")->unlocked);
  // C requires "done", which the player's message lists as completed.
  EXPECT_TRUE(chapter->episodeDict.at("2")->unlocked);
  // The check also stores what it finds: the chapter was locked above, and both it and episode 1,
  // which holds the open stage B, are marked unlocked afterwards.
  EXPECT_TRUE(indexes->CheckMainStoryChapterUnlocked("1"));
  EXPECT_TRUE(chapter->unlocked);
  EXPECT_TRUE(episode->unlocked);

  // Maze stages of one key are all kept; a side quest of an owned character opens whatever its stages say.
  const auto& maze = indexes->mazeDict.at("MZ")->mazeSubGroupDict.at("MZ_1")->stageDict.at("1");
  ASSERT_EQ(maze.size(), 2u);
  EXPECT_EQ(maze[1]->dungeonData->dungeonId, "M2");
  EXPECT_TRUE(indexes->characterSideQuestDict.at("Char_7")->unlocked);
  // S1 still waits for a stage that was never completed, so the quest can be open while its stage
  // is locked.
  EXPECT_FALSE(indexes->characterSideQuestDict.at("Char_7")->stageDict.at("1")->unlocked);
  // The player has Char_8 as well, yet this quest stays locked; its stage S2 is not an entry
  // point.
  EXPECT_FALSE(indexes->characterSideQuestDict.at("Char_8")->unlocked);

  // Drops: repeatable item and currency lines only, the first line per item and stage giving the rate.
  EXPECT_EQ(Keys(indexes->itemDropLocationDict), (std::vector<std::string>{"I1", "CUR1"}));
  const auto& i1 = indexes->itemDropLocationDict.at("I1").dropRateDict;
  EXPECT_EQ(Keys(i1), (std::vector<std::string>{"B", "M2"}));
  // B lists I1 twice, first with 0.25 and then without a rate. Had the second line won, the value
  // would be 1.
  EXPECT_FLOAT_EQ(i1.at("B"), 0.25f);
  // A line that gives no probability counts as a certain drop.
  EXPECT_FLOAT_EQ(indexes->itemDropLocationDict.at("CUR1").dropRateDict.at("B"), 1.0f);

  // Built from the table and not from ownership: Char_9 is listed although the player does not
  // have it.
  EXPECT_EQ(indexes->organizationCharacterDict.at(PC::Organization::Korvex),
            (std::vector<std::string>{"Char_7", "Char_9"}));
  // The index leads from gear id to gear type to instance ids, so two copies of GE1 with type 2
  // (coins) share one list.
  EXPECT_EQ(indexes->organizationCharacterDict.at(PC::Organization::Enemy), std::vector<std::string>{"Char_8"});
  EXPECT_EQ(indexes->gearInstanceInTypeDict.at("GE1").typeDict.at(PC::GearType::coins),
            (std::vector<std::string>{"G1", "G2"}));

  // Quest records are the player's own objects; a later record of a task replaces the earlier.
  EXPECT_EQ(indexes->dailyQuestDict.at("T1"), player->QuestAchievement()->dailyQuestRecords[1]);
  EXPECT_EQ(indexes->accumulatedRecordDict.at(PC::AchievementType::LoginAccumulate)->accumulatedAmount, 4);

  // The open dungeon run gets a fresh history; the closed one none.
  ASSERT_TRUE(player->DungeonRunHistories().contains("DR01"));
  EXPECT_FALSE(player->DungeonRunHistories().contains("DR02"));

  // Each stats exchange loads once; a missing template is left out (its error goes to the game's log
  // front, which drops errors), one without the component stays without a definition.
  EXPECT_EQ(loads.at("PS_A"), 1);
  EXPECT_EQ(Keys(indexes->mindPotentialStatsExchangeDict), (std::vector<std::string>{"PS_A", "PS_BARE"}));
  // The key exists but its value is null, so finding an id here is not enough; a reader must also
  // test the definition.
  EXPECT_FALSE(indexes->mindPotentialStatsExchangeDict.at("PS_BARE"));
  ASSERT_TRUE(indexes->mindPotentialStatsExchangeDict.at("PS_A"));
  EXPECT_FLOAT_EQ(indexes->mindPotentialStatsExchangeDict.at("PS_A")->exChangePairs[0].statsBecomeVal, 0.15f);
  EXPECT_FALSE(log.Contains("Failed to load potential skill"));
  ASSERT_TRUE(indexes->mindPotentialStatsExchangeObjRoot);
  EXPECT_EQ(indexes->mindPotentialStatsExchangeObjRoot->Name(), "MindPotentialStatsExchangeObjRoot");

  // Models for the characters with a static record, with the exchanges already in place.
  EXPECT_EQ(Keys(indexes->GameCharacterData()), (std::vector<std::string>{"Char_7", "Char_8"}));
  // Char_8 has 1 in its unlockList, and its slot 1 is PS_A, whose pair turns into stat 1 (attack)
  // with 0.15. The value can only be there if the templates were loaded before the models were
  // built.
  EXPECT_FLOAT_EQ(indexes->gameCharData.at("Char_8")->potentialAdditionDict.at(PC::CharacterFullStats::attack), 0.15f);

  // A second initialisation starts from empty indexes rather than repeating entries.
  GameDataRoot::onGameInitializeCompleted.Raise();
  EXPECT_EQ(indexes->organizationCharacterDict.at(PC::Organization::Korvex).size(), 2u);
  EXPECT_EQ(indexes->gearInstanceInTypeDict.at("GE1").typeDict.at(PC::GearType::coins).size(), 2u);
  EXPECT_EQ(indexes->gameCharData.size(), 2u);
}

TEST_F(RuntimeIndexes, GearIndexFollowsGearsGainedAndRemoved) {
  Ulmar::Korvex::PlayfabPlayer::Gear gear;
  gear.instanceId = "G9";
  gear.gearId = "GE2";
  gear.gearType = PC::GearType::wand;
  indexes->AddNewGearToDict(gear);
  // Adding does not look for duplicates, so the same instance is now listed twice.
  indexes->AddNewGearToDict(gear);
  // A reference into the index: it stays usable below only because removal leaves an emptied list
  // in place and does not erase its entry.
  auto& ids = indexes->gearInstanceInTypeDict.at("GE2").typeDict.at(PC::GearType::wand);
  EXPECT_EQ(ids.size(), 2u);
  indexes->RemoveGearFromDict(gear);
  indexes->RemoveGearFromDict(gear);
  // One removal more than there were additions must have no effect.
  indexes->RemoveGearFromDict(gear);
  EXPECT_TRUE(ids.empty());
  gear.gearId = "unknown";
  // Nothing is checked afterwards; the call only has to return normally for a gear id the index
  // does not hold.
  indexes->RemoveGearFromDict(gear);
}

TEST_F(RuntimeIndexes, LatestEpisodeIsTheEndOfTheLeadingUnlockedRun) {
  auto chapter = std::make_shared<QvGameDataManager::MainQuestChapter>();
  indexes->mainQuestDict.insert_or_assign("X", chapter);
  // Refills the one chapter that the index shares through its pointer, so each call to
  // GetLatestEpisode sees the new flags without another insert.
  const auto episodes = [&](std::initializer_list<std::pair<const char*, bool>> flags) {
    chapter->episodeDict.clear();
    for (auto [key, unlocked] : flags) {
      auto episode = std::make_shared<QvGameDataManager::MainQuestEpisode>();
      episode->unlocked = unlocked;
      chapter->episodeDict.emplace(key, episode);
    }
    return indexes->GetLatestEpisode("X");
  };
  // The locked A at the front does not prevent B from being chosen, but the locked C ends the run,
  // so the unlocked D is not reached.
  EXPECT_EQ(episodes({{"A", false}, {"B", true}, {"C", false}, {"D", true}}), "B");
  EXPECT_EQ(episodes({{"A", true}, {"B", false}}), "A");
  // With nothing unlocked the first episode is still the answer; only a chapter without episodes
  // or an unknown chapter gives no value.
  EXPECT_EQ(episodes({{"A", false}}), "A");
  EXPECT_FALSE(episodes({}).has_value());
  EXPECT_FALSE(indexes->GetLatestEpisode("none").has_value());
  // The chapter exists here but the episode does not, which gives no value either.
  EXPECT_FALSE(indexes->GetLatestStage("X", "none").has_value());
}

}  // namespace
