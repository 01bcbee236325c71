/*
 * Reads single records from JSON and checks the values that result, without going through a loaded
 * pool. Reading "{}" exposes the defaults of a record; fuller texts show how given fields, nested
 * records and enumerations are laid over them. Further checks cover writing a character back to
 * JSON, finding a stage's story by type and wave, and listing the voice clips of a character.
 * Balance numbers appear literally, so changing a default in a record means changing it here too.
 */
#include <gtest/gtest.h>

#include "core/static_data/CharacterAudioData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/reflect/Json.h"

namespace {

using namespace Ulmar::Korvex::StaticData;
using PC = Ulmar::Korvex::PlayfabConstants;

TEST(StaticRecords, CharacterDefaultsAndTheLevelLimitsTheTableCannotSet) {
  // With no field in the text, each value checked below is the record's own default.
  auto empty = engine::FromJson<CharacterStaticData>("{}");
  EXPECT_TRUE(empty.playable);
  EXPECT_EQ(empty.skillMaxLevelBase(), 25);
  EXPECT_EQ(empty.skillExtraMaxLevelLimit(), 7);
  EXPECT_EQ(empty.initialBreakThroughLevel, 1);
  EXPECT_EQ(empty.tenacityCount, 2);
  EXPECT_FLOAT_EQ(empty.initialStats.hp, 250);
  EXPECT_FLOAT_EQ(empty.initialStats.critChance, 0.05f);
  EXPECT_FLOAT_EQ(empty.initialStats.critDmg, 1.5f);
  EXPECT_EQ(empty.initialStats.maxSoulSkillValue, 5);
  EXPECT_FLOAT_EQ(empty.minorStats.hitChance, 1);

  // The text deliberately offers 30 and 9 for the two skill limits, which must stay at 25 and 7,
  // and a field the record does not know, which must be skipped without failing the read.
  auto character = engine::FromJson<CharacterStaticData>(R"({
    "characterId": "Char_12", "characterClass": 3, "forceColor": 2, "rarity": 5, "organization": 10,
    "skillMaxLevelBase": 30, "skillExtraMaxLevelLimit": 9, "initialStats": {"hp": 1200.5},
    "tenacityColors": [1, 2], "initialSkill": ["S12_1"],
    "skill": [{"skillId": "S12_1", "enchanceDescID": "D1",
               "lvUpRequirement": [{"toLv": 2, "skillVals": [1.5], "enchantment": [{"itemId": "CUR00001", "itemType": 9, "value": 100}]}]}],
    "breakThrough": [{"breakThroughLevel": 1, "enchantment": [{"itemId": "I912", "itemType": 8, "value": 10,
                      "breakThroughStates": [{"statsType": 1, "value": 0.05}]}], "skill": []}],
    "potentialSkill": [{"potentialType": 0, "maxSkillActivated": 2,
                        "potentialSkillDatas": [{"skillId": "PS_1", "slot": 1, "enchantment": []}]}],
    "somethingNew": {"ignored": true}})");
  EXPECT_EQ(character.UID(), "Char_12");
  EXPECT_EQ(character.skillMaxLevelBase(), 25);
  EXPECT_EQ(character.skillExtraMaxLevelLimit(), 7);
  // Enumerations are read from their numbers, so renumbering an enumerator changes the meaning of
  // existing tables.
  EXPECT_EQ(character.characterClass, PC::Duty::Healer);
  EXPECT_EQ(static_cast<int>(character.organization), 10);
  EXPECT_FLOAT_EQ(character.initialStats.hp, 1200.5f);
  EXPECT_FLOAT_EQ(character.initialStats.atk, 10);  // the rest of the nested record keeps its defaults
  ASSERT_EQ(character.skill.size(), 1u);
  EXPECT_EQ(character.skill[0].lvUpRequirement[0].enchantment[0].itemType, PC::ItemType::Currency);
  EXPECT_EQ(character.breakThrough[0].enchantment[0].breakThroughStates[0].statsType, PC::BreakThroughStatsType::hpP);
  EXPECT_EQ(character.potentialSkill[0].potentialSkillDatas[0].skillId, "PS_1");
  // Writing gives the fields under their names, enumerations as numbers, and never the record's own values.
  const std::string json = character.ToJson();
  EXPECT_NE(json.find(R"("characterClass":3)"), std::string::npos) << json;
  EXPECT_EQ(json.find("skillMaxLevelBase"), std::string::npos) << json;
  // Searching backwards from position 0 can match only at the start, so this tests that the text
  // begins with characterId.
  EXPECT_EQ(json.rfind(R"({"characterId":"Char_12")", 0), 0u) << json;
}

TEST(StaticRecords, StageDefaultsAndStoryLookup) {
  // The first enemy gives statsScaleFactor as an empty object and the second leaves it out. The
  // story list has two entries of the same type and one id, "wave", without numbered parts, to
  // probe the lookup below.
  auto stage = engine::FromJson<DungeonStaticData>(R"({
    "dungeonId": "D1", "dungeonType": 2, "dungeonSupGroupId": "M1_1",
    "enemy": [{"wave": 1, "bgId": "bg", "enemies": [{"enemyId": "Char_90", "position": 2, "battleRank": 20, "statsScaleFactor": {}},
                                          {"enemyId": "Char_91", "isOverride": true}]}],
    "dungeonStory": [
      {"storyId": "ST_1_before_a", "storyType": 0}, {"storyId": "ST_1_before_b", "storyType": 0},
      {"storyId": "ST_1_1_1", "storyType": 1}, {"storyId": "ST_1_2_1", "storyType": 1}, {"storyId": "wave", "storyType": 1}],
    "presetTeammate": [{"character": {"characterId": "Char_3", "skillData": [{"skillId": "S3_1"}]},
                        "equippedGear": [{"instanceId": "G1", "gearType": 2}], "position": 4}],
    "unlock": [{"condition": 2, "optional": true, "conditionValue": "10"}]})");
  EXPECT_EQ(stage.dungeonType, PC::DungeonType::MazeQuest);
  EXPECT_EQ(stage.dungeonSupGroupId, "M1_1");
  const auto& enemy = stage.enemy[0].enemies[0];
  EXPECT_EQ(enemy.skillBreakthroughLv, 1);
  EXPECT_EQ(enemy.battleRank, BattleRank::Boss);
  // An empty object is enough to create the nested record, and its factors start at 1, so
  // multiplying by them changes nothing.
  ASSERT_TRUE(enemy.statsScaleFactor);
  EXPECT_FLOAT_EQ(enemy.statsScaleFactor->hp, 1);
  EXPECT_FLOAT_EQ(enemy.statsScaleFactor->atk, 1);
  // The nested records of an enemy are absent unless the stage gives them.
  const auto& bare = stage.enemy[0].enemies[1];
  EXPECT_TRUE(bare.isOverride);
  EXPECT_FALSE(bare.overrideStats);
  EXPECT_FALSE(bare.overrideSkill);
  EXPECT_FALSE(bare.overrideAI);
  EXPECT_FALSE(bare.statsScaleFactor);
  EXPECT_FALSE(stage.unknownEnemey);
  ASSERT_TRUE(stage.presetTeammate[0].character);
  EXPECT_EQ(stage.presetTeammate[0].character->skillData[0].lv, 0);  // a skill read without lv has level 0
  EXPECT_EQ(stage.presetTeammate[0].equippedGear[0]->gearType, PC::GearType::coins);
  EXPECT_EQ(stage.unlock[0].condition, PC::DungeonUnlockCondition::playerLv);

  // One lookup by story type and wave, with the id it should find.
  struct Case {
    PC::StoryType type;
    int wave;
    const char* expected;  // null: no story
  };
  // Before a battle the wave is ignored and the first story in list order wins, so wave 7 still
  // gives ST_1_before_a. For battle waves the third part of the id must equal the wave: 2 finds
  // ST_1_2_1, while 3 and 0 find nothing, and the id "wave" is passed over. No story has the type
  // AfterBattle.
  for (const Case& c :
       {Case{PC::StoryType::BeforeBattle, 0, "ST_1_before_a"}, Case{PC::StoryType::BeforeBattle, 7, "ST_1_before_a"},
        Case{PC::StoryType::Battlewave, 1, "ST_1_1_1"}, Case{PC::StoryType::Battlewave, 2, "ST_1_2_1"},
        Case{PC::StoryType::Battlewave, 3, nullptr}, Case{PC::StoryType::Battlewave, 0, nullptr},
        Case{PC::StoryType::AfterBattle, 0, nullptr}}) {
    const auto* story = stage.TryGetDungeonStoryData(c.type, c.wave);
    if (!c.expected) {
      EXPECT_EQ(story, nullptr) << c.wave;
    } else {
      // Stops the test on null, because the next line dereferences the story.
      ASSERT_NE(story, nullptr) << c.wave;
      EXPECT_EQ(story->storyId, c.expected);
    }
  }
  // A stage without stories must answer null as well.
  EXPECT_EQ(DungeonStaticData().TryGetDungeonStoryData(PC::StoryType::BeforeBattle, 0), nullptr);
}

TEST(StaticRecords, TableDefaults) {
  auto rule = engine::FromJson<GachaStaticData::Rule>("{}");
  EXPECT_EQ(rule.tier0GuaranteeAmount, 40);
  EXPECT_EQ(rule.tier1GuaranteeAmount, 10);
  EXPECT_EQ(rule.lootBoxGuaranteeAmount, 90);
  EXPECT_EQ(rule.tier0Pieces, 60);
  EXPECT_EQ(rule.tier1Pieces, 30);
  EXPECT_EQ(rule.tier2Pieces, 20);
  EXPECT_EQ(rule.grantCoinCurrencyId, "CUR90000");
  EXPECT_EQ(rule.lootBoxId, "I300001");

  EXPECT_EQ(engine::FromJson<MythosConfigStaticData>("{}").lvLimitBreakCost.size(), 8u);
  // Entries from the text are appended to the eight built-in ones, not put in their place: 8 + 2 =
  // 10, with the built-in steps at indexes 0 to 7 and the caps 90 and 100 after them.
  auto config = engine::FromJson<MythosConfigStaticData>(
      R"({"mythosMaxLv": 90, "lvLimitBreakCost": [{"lvCap": 90, "coinCost": 1}, {"lvCap": 100}]})");
  ASSERT_EQ(config.lvLimitBreakCost.size(), 10u);
  EXPECT_EQ(config.lvLimitBreakCost[0].lvCap, 10);
  EXPECT_EQ(config.lvLimitBreakCost[7].dustCost, 32);
  EXPECT_EQ(config.lvLimitBreakCost[8].lvCap, 90);
  EXPECT_EQ(config.mythosMaxLv, 90);
  // Not given in the text, so it keeps its default beside the fields that were.
  EXPECT_EQ(config.maxBreakthrough, 4);

  EXPECT_EQ(engine::FromJson<RefreshItemStaticData>("{}").itemType, PC::ItemType::Currency);
  // A reward left out stays null, so callers must test for it before reading its amount.
  EXPECT_FALSE(
      engine::FromJson<DispatchMissionInfoStaticData::PreferCharacter>(R"({"characterId": "Char_1"})").bonusReward);
  const auto prefer = engine::FromJson<DispatchMissionInfoStaticData::PreferCharacter>(
      R"({"characterId": "Char_1", "bonusReward": {"itemId": "I100002", "amount": 5}})");
  ASSERT_TRUE(prefer.bonusReward);
  EXPECT_EQ(prefer.bonusReward->amount, 5);
  EXPECT_EQ(engine::FromJson<StoreStaticData>("{}").shopAutoRefreshType, PC::ShopAutoRefreshType::Daily);
  // Multipliers and upper bounds start at 1 rather than 0, so a table that omits them does not
  // wipe out the value.
  EXPECT_FLOAT_EQ(engine::FromJson<MythosStaticData::MythosStats>("{}").maxVal, 1);
  EXPECT_FLOAT_EQ(engine::FromJson<SkillStaticData::SkillModifier>("{}").multi, 1);
  auto upgrade = engine::FromJson<GearUpgradeExpReferenceStaticData>("{}");
  EXPECT_EQ(upgrade.costPerExp, 2);
  EXPECT_EQ(upgrade.currencyId, "CUR00001");
}

TEST(StaticRecords, VoiceLinesWithoutAClipAreNotOffered) {
  CharacterAudioData voices;
  EXPECT_TRUE(voices.ClipsOf(PC::CharacterVO::victory).empty());
  // The list has two slots but no clip in either; the result must be empty, not a list of nulls.
  voices.chitchat = {nullptr, nullptr};
  EXPECT_TRUE(voices.ClipsOf(PC::CharacterVO::chitchat).empty());
  std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::FromPcm({0, 0}, 1, 8000, "hello");
  // One filled and one empty slot: just the filled one is offered.
  voices.chitchat = {clip, nullptr};
  // This line is stored in a field of its own, yet it is asked for through the same call under
  // join.
  voices.joinKv = clip;
  EXPECT_EQ(voices.ClipsOf(PC::CharacterVO::chitchat).size(), 1u);
  // The very clip that was set is handed out, not a copy of its samples.
  EXPECT_EQ(voices.ClipsOf(PC::CharacterVO::join).front(), clip);
}

}  // namespace
