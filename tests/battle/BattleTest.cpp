#include <gtest/gtest.h>

#include "../PackedContent.h"
#include "BattleFixture.h"
#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "battle/engine/director/BattleResourceManager.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/units/CharacterEquippedGearHandle.h"
#include "core/character/CharacterData.h"
#include "core/static_data/GearStaticData.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

namespace battle_test {
namespace {

class BattleTest : public BattleWorld {};

TEST_F(BattleTest, AOneOnOneBattleEndsInVictoryAfterThreeHits) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 250, 10, 0, 90);
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(director->outcome->dungeonResult, PC::DungeonResult::win);
  EXPECT_EQ(director->roundCount, 3);
  EXPECT_EQ(Digest(), "0>0:100;0>0:10;0>0:100;0>0:10;0>0:100;");
  EXPECT_TRUE(director->isPlayerTakeDmg);
  EXPECT_EQ(director->enemyDeadCount, 1);
}

TEST_F(BattleTest, UnitsActSlotBySlotFasterFirstAndThePlayerWinsTies) {
  MakeBattle();
  Character(1, 10000, 1, 0, 100);
  Character(2, 10000, 1, 0, 100);
  Character(3, 10000, 1, 0, 500);
  Character(4, 10000, 1, 0, 10);
  SetUpBattle(Side({{Enemy(1), 0}, {Enemy(4), 1}}), {Side({{Enemy(2), 0}, {Enemy(3), 3}})});
  std::vector<int> order;
  director->InitNewGame();
  Step(200);
  ASSERT_GE(director->roundCount, 1);
  // Rebuild the first round's order: slot 0's pair (equal speed, the player's first), then slot 1, then 3.
  director->RenewOrderList(false);
  std::vector<std::string> ids;
  for (const auto& unit : director->charTurnOrderList)
    ids.push_back(unit->CharacterID() + (unit->IsSelfTeam() ? "+" : "-"));
  EXPECT_EQ(ids, (std::vector<std::string>{"Char_1+", "Char_2-", "Char_4+", "Char_3-"}));
  director->RenewOrderList(true);  // an update before anyone acted: on equal speed the enemy comes first
  ids.clear();
  for (const auto& unit : director->charTurnOrderList)
    ids.push_back(unit->CharacterID() + (unit->IsSelfTeam() ? "+" : "-"));
  EXPECT_EQ(ids, (std::vector<std::string>{"Char_2-", "Char_1+", "Char_4+", "Char_3-"}));
}

// An enemy side from a stage's wave: the override record names the fielded character only together with its
// flag, a flag without a record keeps the enemy's own id, and the stage's records are attached, not copied.
TEST_F(BattleTest, AnEnemyWaveTakesTheStageOverrideAndScaleRecordsOnlyWhereTheyAre) {
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  tables.insert_or_assign(PC::TitleDataType::CharacterStatic,
                          R"([{"characterId": "Char_1"}, {"characterId": "Char_2"}])");
  pool->SetTitleData(tables);
  const auto wave = engine::FromJson<DungeonStaticData::EnemyFormation>(R"({"enemies": [
    {"enemyId": "Char_1", "position": 0, "isOverride": true, "statsScaleFactor": {"hp": 2},
     "overrideStats": {"characterId": "Char_2", "overrideHp": 500, "overrideAtk": 40}},
    {"enemyId": "Char_1", "position": 1, "isOverride": true},
    {"enemyId": "Char_1", "position": 2, "overrideStats": {"characterId": "Char_2"}}]})");
  EXPECT_FALSE(wave.enemies[1].overrideStats);
  EXPECT_FALSE(wave.enemies[1].statsScaleFactor);

  Data::BattleTeamData side(wave);
  ASSERT_EQ(side.characters.size(), 3u);
  std::vector<std::shared_ptr<Data::EnemyData>> models;
  for (const auto& model : side.characters) models.push_back(std::dynamic_pointer_cast<Data::EnemyData>(model));
  EXPECT_EQ(models[0]->staticID(), "Char_2");
  EXPECT_EQ(models[0]->overrideState, wave.enemies[0].overrideStats);
  EXPECT_EQ(models[0]->statsScaleFactor, wave.enemies[0].statsScaleFactor);
  EXPECT_FLOAT_EQ(models[0]->hp(), 1000);    // 500 x the stage's hp factor 2
  EXPECT_FLOAT_EQ(models[0]->attack(), 40);  // the attack factor was not given: 1
  EXPECT_EQ(models[1]->staticID(), "Char_1");
  EXPECT_EQ(models[1]->overrideState, nullptr);
  EXPECT_EQ(models[2]->staticID(), "Char_1");
  EXPECT_EQ(models[2]->overrideState, nullptr);
  for (int i : {1, 2}) {
    ASSERT_NE(models[i]->statsScaleFactor, nullptr);
    EXPECT_FLOAT_EQ(models[i]->GetScaleFactor(BattleViewEnum::CharacterFullStats::HP), 1);
    EXPECT_FLOAT_EQ(models[i]->GetScaleFactor(BattleViewEnum::CharacterFullStats::Attack), 1);
  }
  // The factors by the battle's stat kinds (Attack 0, HP 2): every other stat has 1.
  using Stat = BattleViewEnum::CharacterFullStats;
  wave.enemies[0].statsScaleFactor->atk = 3;
  for (auto [stat, factor] :
       {std::pair{Stat::Attack, 3.0f}, std::pair{Stat::Defend, 1.0f}, std::pair{Stat::HP, 2.0f},
        std::pair{Stat::Speed, 1.0f}, std::pair{Stat::CritDmg, 1.0f}, std::pair{Stat::CritChance, 1.0f}})
    EXPECT_FLOAT_EQ(models[0]->GetScaleFactor(stat), factor) << EnumText(stat);
}

// An enemy wave's models: a skill break level sets every skill (-1 keeps the level 1 of a model without a player
// record, other values are held to 1..999), only the Boss rank makes a boss wave, two entries of one enemy stand
// at their own slots, and an enemy without a static record is left out.
TEST_F(BattleTest, AnEnemyWavesModelsTakeTheirSkillLevelsRanksAndSlots) {
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  tables.insert_or_assign(PC::TitleDataType::CharacterStatic,
                          R"([{"characterId": "Char_1", "initialSkill": ["char_001_BasicAttack", "char_001_Rage"]}])");
  pool->SetTitleData(tables);
  auto entry = [](int position, int skillLevel, BattleRank rank, std::string id = "Char_1") {
    DungeonStaticData::Enemy enemy;
    enemy.enemyId = std::move(id);
    enemy.position = position;
    enemy.skillBreakthroughLv = skillLevel;
    enemy.battleRank = rank;
    return enemy;
  };
  DungeonStaticData::EnemyFormation formation;
  formation.enemies = {entry(0, -1, BattleRank::MiniBoss), entry(3, 0, BattleRank::Minion),
                       entry(4, 1500, BattleRank::MiniBoss), entry(5, 2, BattleRank::Boss, "Char_9")};
  const Data::BattleWaveData minions(formation);
  EXPECT_FALSE(minions.bossWave);  // a mini-boss is no boss, and the unknown boss was left out
  ASSERT_EQ(minions.team->characters.size(), 3u);
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {3, 1}, {4, 999}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& model = minions.team->characters[i];
    EXPECT_EQ(minions.team->PositionOf(model.get()), expected[i].first);
    for (const auto& skill : model->GetAllSkill()) EXPECT_EQ(skill.lv, expected[i].second) << skill.skillId;
    EXPECT_EQ(model->GetAllSkill().size(), 2u);
  }
  EXPECT_NE(minions.team->characters[0], minions.team->characters[1]);

  formation.enemies.push_back(entry(1, -1, BattleRank::Boss));
  EXPECT_TRUE(Data::BattleWaveData(formation).bossWave);
}

// The player's side: a stage's preset teammate stands in for the player's own record of that character (the first
// preset of an id), other entries take the player's record; a preset without its record fails the side.
TEST_F(BattleTest, APlayerSideTakesAStagesPresetTeammateOverThePlayersOwnRecord) {
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  tables.insert_or_assign(PC::TitleDataType::CharacterStatic,
                          R"([{"characterId": "Char_1"}, {"characterId": "Char_2"}])");
  pool->SetTitleData(tables);
  for (const char* id : {"Char_1", "Char_2"}) {
    auto own = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character>();
    own->characterId = id;
    player->Characters().insert_or_assign(id, own);
  }
  DungeonStaticData stage;
  for (int copy = 0; copy < 2; ++copy) {
    DungeonStaticData::PresetTeammate preset;
    preset.character = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character>();
    preset.character->characterId = "Char_2";
    stage.presetTeammate.push_back(preset);
  }
  auto team = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
  team->formation = {{"Char_1", 4}, {"Char_2", 0}};
  const Data::BattleTeamData side(team, &stage);
  EXPECT_EQ(side.team, team);
  ASSERT_EQ(side.characters.size(), 2u);
  EXPECT_EQ(side.characters[0]->playerCharData, player->Characters().at("Char_1"));
  EXPECT_EQ(side.characters[1]->playerCharData, stage.presetTeammate[0].character);
  EXPECT_EQ(side.PositionOf(side.characters[0].get()), 4);
  EXPECT_EQ(side.PositionOf(side.characters[1].get()), 0);

  stage.presetTeammate.emplace_back();
  EXPECT_THROW(Data::BattleTeamData(team, &stage), std::invalid_argument);
  EXPECT_THROW(Data::BattleTeamData(nullptr, nullptr), std::invalid_argument);
}

// The gear-set skill templates of a test: the first tier of set "GS000001" is a passive, its second tier a template
// without one, set "GS000002" has none.
std::vector<std::string>& GearSkillRequests() {
  static std::vector<std::string> requests;
  return requests;
}
engine::Task<engine::Node*> GearSkillTemplate(engine::Node* parent, BattleAssets::SkillRequest request) {
  GearSkillRequests().push_back(request.name);
  if (request.name.starts_with("GS000002")) co_return nullptr;
  engine::Node* made = parent->AddChild(request.name);
  if (request.name == "GS000001_skill1") made->AddComponent<QvPassiveSkill>();
  co_return made;
}

// A unit's gear: each stat summed from the main stats and the first sub-stat of its type, the percentages over the
// model's base values, two pieces of one type both counted, the pieces per set, and one set skill per piece of a
// set at the set's piece count, loaded one after the other; a template without a passive writes no error line.
TEST_F(BattleTest, AUnitsGearSumsItsStatsAndLoadsOneSetSkillPerPieceAtTheSetsCount) {
  MakeBattle();
  Character(1, 1000, 100, 50, 100);
  Character(2, 1000, 10, 0, 90);
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
  auto model = std::make_shared<Data::CharacterData>(statics.at("Char_1"), nullptr);

  using Stat = PC::GearStatsType;
  auto table = std::make_shared<Ulmar::Korvex::StaticData::GearStatsStaticData>();
  table->mainStatsDetail.resize(1);
  table->mainStatsDetail[0].statsValue.resize(10);
  table->subStatsDetail.resize(1);
  table->subStatsDetail[0].subStatsValue.resize(10);
  auto main = [&](Stat stat, float value) {
    table->mainStatsDetail[0].statsValue[static_cast<size_t>(stat)].val = value;
  };
  auto sub = [&](Stat stat, std::vector<float> values) {
    table->subStatsDetail[0].subStatsValue[static_cast<size_t>(stat)].val = std::move(values);
  };
  main(Stat::atkP, 0.2f);
  main(Stat::atk, 30);
  main(Stat::hp, 100);
  sub(Stat::atk, {5, 10});
  sub(Stat::atkP, {0.05f, 0.1f});
  sub(Stat::spd, {4});
  pool->StaticGearStats() = table;
  auto gear = [&](const char* id, const char* set, PC::GearType type, Stat mainStat,
                  std::vector<Ulmar::Korvex::PlayfabPlayer::Gear::SubStats> subs) {
    auto made = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
    made->instanceId = id;
    made->gearSetId = set;
    made->gearType = type;
    made->rarity = PC::Rarity::N;  // the first row of the table
    made->mainStats = mainStat;
    made->subStats = std::move(subs);
    player->Gears().insert_or_assign(id, made);
  };
  gear("g1", "GS000001", PC::GearType::sword, Stat::atkP, {{Stat::atk, 1}, {Stat::atkP, 0}, {Stat::atkP, 1}});
  gear("g2", "GS000001", PC::GearType::sword, Stat::atk, {{Stat::spd, 0}});
  gear("g3", "GS000002", PC::GearType::coins, Stat::hp, {});

  CharacterEquippedGearHandle& handle = unit->equippedGear;
  handle.SetUpCharacterEquippedGear(model, unit, nullptr);
  EXPECT_EQ(handle.ownerData, nullptr);  // no ids: nothing

  BattleAssets::LoadSkill() = &GearSkillTemplate;
  GearSkillRequests().clear();
  const bool verbose = engine::Log::Verbose();
  engine::Log::SetVerbose(true);  // so that a line at the engine's debug level would be seen
  engine::LogCapture log;
  const std::vector<std::string> ids = {"g1", "g2", "g3"};
  handle.SetUpCharacterEquippedGear(model, unit, &ids);
  Step(3);
  EXPECT_EQ(handle.ownerData, model);
  EXPECT_EQ(handle.equippedGearList.size(), 3u);
  EXPECT_FLOAT_EQ(handle.GearStatsHandle(Stat::atkP), 0.25f);  // main 0.2 and the first atkP sub-stat only
  EXPECT_FLOAT_EQ(handle.GearStatsHandle(Stat::atk), 40);
  EXPECT_FLOAT_EQ(handle.gearAtk, model->attack() * 0.25f + 40);
  EXPECT_FLOAT_EQ(handle.gearHp, 100);
  EXPECT_FLOAT_EQ(handle.gearSpd, 4);
  EXPECT_FLOAT_EQ(handle.gearResistance, 0);
  EXPECT_EQ(handle.GearExistWithType(PC::GearType::sword), player->Gears().at("g1"));
  EXPECT_EQ(handle.GetEquippedGearCount("GS000001"), 2);
  ASSERT_EQ(handle.gearEquippedDict.size(), 2u);
  EXPECT_EQ(handle.gearEquippedDict.begin()->first, "GS000001");
  EXPECT_EQ(handle.gearEquippedDict.begin()->second, 2);
  EXPECT_EQ(GearSkillRequests(), (std::vector<std::string>{"GS000001_skill1", "GS000001_skill2", "GS000002_skill1"}));
  ASSERT_EQ(handle.activeGearSkill.size(), 1u);
  EXPECT_EQ(handle.activeGearSkill[0]->skillLevel(), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(log.Contains("same gear Type"));  // a debug line of the game's log, which writes nothing
  engine::Log::SetVerbose(verbose);
}

class DeterminismTest : public BattleWorld {
 public:
  std::string Play(int seed) {
    MakeBattle(seed);
    Character(1, 3000, 100, 50, 100);
    Character(2, 3000, 100, 50, 95);
    Character(3, 2000, 120, 20, 110);
    auto crit = [](std::shared_ptr<Data::EnemyData> model) {
      model->overrideState->overrideCritRateP = 0.5f;
      model->overrideState->overrideReceivesChance = 0.2f;
      return model;
    };
    SetUpBattle(Side({{crit(Enemy(1)), 0}, {crit(Enemy(3)), 4}}), {Side({{crit(Enemy(2)), 0}, {crit(Enemy(3)), 2}})});
    director->InitNewGame();
    EXPECT_TRUE(RunToEnd());
    std::string digest = Digest();
    engine::World::Main().Clear();
    return digest;
  }
};

TEST_F(DeterminismTest, TheSameSeedRepeatsHitForHit) {
  const std::string first = Play(42);
  const std::string second = Play(42);
  const std::string other = Play(43);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST_F(BattleTest, ACastThatFailsStillEndsAndTheBattleGoesOn) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 150, 10, 0, 90);
  int failures = 0;
  onSkillMade = [&](TestStrike* skill) {
    if (skill->owner() == nullptr) {
      skill->onCast = [&failures, skill] {
        if (failures < 2 && skill->owner() && skill->owner()->IsSelfTeam()) {
          ++failures;
          throw std::runtime_error("a broken cast");
        }
      };
    }
  };
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(director->outcome->dungeonResult, PC::DungeonResult::win);
}

TEST_F(BattleTest, ClearingAWaveBringsTheNextWithHpRageAndSoulKept) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 100, 10, 0, 90);
  Character(3, 200, 10, 0, 90);
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}}), Side({{Enemy(3), 0}})});
  director->InitNewGame();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(director->currentWaveIndex, 1);
  EXPECT_EQ(director->outcome->dungeonResult, PC::DungeonResult::win);
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  EXPECT_FLOAT_EQ(mine->hp(), 1000 - 10);  // the first wave fell before it could hit
  EXPECT_EQ(mine->SoulValue(), 3);         // one point per basic attack, kept across waves
  EXPECT_EQ(director->roundCount, 3);      // rounds count on across waves
}

TEST_F(BattleTest, ADefeatIsReportedWhenThePlayerSideFalls) {
  MakeBattle();
  Character(1, 50, 1, 0, 100);
  Character(2, 1000, 100, 0, 90);
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(director->outcome->dungeonResult, PC::DungeonResult::lose);
}

// The speed a battle ends at is the speed the next one starts at.
TEST_F(BattleTest, TheBattleEndRemembersWhetherItRanAtDoubleSpeed) {
  MakeBattle();
  auto* game = scene->AddRoot("Game")->AddComponent<MainGameManager>();
  Character(1, 1000, 100, 0, 100);
  Character(2, 250, 10, 0, 90);
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  director->SetTimeScale(director->battleAccTimeScale);
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(game->auto2xSpd());
  director->SetTimeScale(1);
  director->SaveTimeScale();
  EXPECT_FALSE(game->auto2xSpd());
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

class StoryTest : public BattleWorld {
 protected:
  // A stage of one wave whose stories are the given ids, one of each listed type.
  void StageWithStories(std::vector<std::pair<PC::StoryType, std::string>> stories) {
    auto stage = std::make_shared<DungeonStaticData>();
    stage->dungeonId = "MQ0101";
    for (auto& [type, id] : stories) {
      DungeonStaticData::DungeonStory story;
      story.storyId = id;
      story.storyType = type;
      stage->dungeonStory.push_back(story);
    }
    director->CurrentDungeonStaticData = stage;
  }
  // Stories "play" until the test closes them: each asked story is noted with the call that closes it.
  void HoldStories() {
    BattleManager::Stories() = [this](const std::string& chapter, const std::string& id, auto, auto dismissed) {
      asked.push_back(chapter + ":" + id);
      closers.push_back(std::move(dismissed));
      return true;
    };
  }
  void CloseStory() {
    ASSERT_FALSE(closers.empty());
    auto close = std::move(closers.front());
    closers.erase(closers.begin());
    close();
  }
  void TearDown() override { BattleManager::Stories() = nullptr; }
  std::vector<std::string> asked;
  std::vector<std::function<void()>> closers;
};

// The battle waits on each story: it starts when the before-battle story is closed, and the outcome is
// reported only once the after-battle story of the win is closed.
TEST_F(StoryTest, StoriesPlayBeforeTheBattleAndAfterAWin) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 100, 10, 0, 90);
  StageWithStories(
      {{PC::StoryType::BeforeBattle, "Story_1_1_8_before_0"}, {PC::StoryType::AfterBattle, "Story_1_1_8_after_0"}});
  HoldStories();
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  Step(90);
  EXPECT_FALSE(director->gameStarted);
  EXPECT_EQ(asked, (std::vector<std::string>{"Chapter1:Story_1_1_8_before_0"}));
  CloseStory();
  EXPECT_FALSE(RunToEnd(120));  // the win waits for its story
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "Chapter1:Story_1_1_8_after_0");
  CloseStory();
  ASSERT_TRUE(director->outcome);
  EXPECT_EQ(director->outcome->dungeonResult, PC::DungeonResult::win);
}

TEST_F(StoryTest, ALossPlaysNoAfterBattleStoryAndACompletedStagePlaysNone) {
  struct Case {
    bool completed, force, win;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {false, false, false, {"Tutor:Tutor_0_1_before_0"}},
      {true, false, true, {}},
      {true, true, true, {"Tutor:Tutor_0_1_before_0", "Tutor:Tutor_0_1_after_0"}},
  };
  for (const Case& c : cases) {
    engine::World::Main().Clear();
    MakeBattle();
    Character(1, c.win ? 1000 : 50, c.win ? 100 : 1, 0, 100);
    Character(2, c.win ? 100 : 1000, c.win ? 10 : 100, 0, 90);
    StageWithStories(
        {{PC::StoryType::BeforeBattle, "Tutor_0_1_before_0"}, {PC::StoryType::AfterBattle, "Tutor_0_1_after_0"}});
    director->isCompletedDungeon = c.completed;
    director->forcePlayStory = c.force;
    asked.clear();
    closers.clear();
    BattleManager::Stories() = [this](const std::string& chapter, const std::string& id, auto, auto dismissed) {
      asked.push_back(chapter + ":" + id);
      dismissed();
      return true;
    };
    SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
    director->InitNewGame();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(asked, c.expected) << c.completed << c.force << c.win;
  }
}

TEST_F(StoryTest, AWaveStoryPlaysBeforeItsWaveFights) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 100, 10, 0, 90);
  Character(3, 100, 10, 0, 90);
  StageWithStories({{PC::StoryType::Battlewave, "Story_2_1_4_wave_2_0"}});
  HoldStories();
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}}), Side({{Enemy(3), 0}})});
  director->InitNewGame();
  for (int i = 0; i < 3000 && asked.empty(); ++i) Step();
  ASSERT_EQ(asked, (std::vector<std::string>{"Chapter2:Story_2_1_4_wave_2_0"}));
  EXPECT_EQ(director->currentWaveIndex, 1);
  const int rounds = director->roundCount;
  Step(300);
  EXPECT_EQ(director->roundCount, rounds);  // the second wave waits for its story
  CloseStory();
  ASSERT_TRUE(RunToEnd());
  EXPECT_GT(director->roundCount, rounds);
}

// A story whose id names no chapter script is logged and skipped: the battle starts and reports as if it
// had played, and no story is asked for.
TEST_F(StoryTest, AStoryOfNoChapterIsSkippedAndTheBattleStillReports) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 100, 10, 0, 90);
  StageWithStories({{PC::StoryType::BeforeBattle, "S_99_1"}, {PC::StoryType::AfterBattle, "S_99_2"}});
  HoldStories();
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(asked.empty());
}

// A played story takes the player's stored choices of the stage as the battle's list, and a new choice then
// joins that stored list too; without stored choices a new choice stays the battle's own.
TEST_F(StoryTest, AStoryTakesTheStoredChoicesAndOnlyThenAddsNewOnesToTheRecord) {
  struct Case {
    std::vector<std::string> stored;
    std::vector<std::string> battle, record;
  };
  const std::vector<Case> cases = {
      {{"mercy"}, {"mercy", "spare"}, {"mercy", "spare"}},
      {{}, {"spare"}, {}},
  };
  for (const Case& c : cases) {
    engine::World::Main().Clear();
    MakeBattle();
    StageWithStories({{PC::StoryType::BeforeBattle, "Story_1_1_8_before_0"}});
    auto record = std::make_shared<Ulmar::Korvex::PlayfabPlayer::DungeonCompleted>();
    record->dungeonId = "MQ0101";
    record->chosenStoryLine = c.stored;
    player->DungeonCompleteds().insert_or_assign("MQ0101", record);
    director->forcePlayStory = true;
    std::function<void(const std::string&)> choose;
    BattleManager::Stories() = [&choose](const std::string&, const std::string&, auto onChoice, auto) {
      choose = std::move(onChoice);
      return true;
    };
    auto playing = director->DungeonStoryInit(director->CurrentDungeonStaticData->dungeonStory.front(), [] {});
    ASSERT_TRUE(choose);
    choose("Story_1_1_8_spare");
    EXPECT_EQ(director->chosenStoryLines, c.battle) << c.stored.size();
    EXPECT_EQ(record->chosenStoryLine, c.record) << c.stored.size();
  }
}

TEST_F(StoryTest, AChoiceAddsItsLastPartOnce) {
  MakeBattle();
  director->OnStorySelectionSelected("S_1_mercy");
  director->OnStorySelectionSelected("mercy");
  EXPECT_EQ(director->chosenStoryLines, (std::vector<std::string>{"mercy"}));
}

// A battle's rolls follow its own seed; when it ends, the rolls outside it follow the source that was in place
// before it (here a fixed sequence, in a journey the driver's), not the standard one from the clock.
// The whole field is the player's six slots then the enemy's six, as they stand, empty ones as null entries;
// the living list holds only living units, the player's first.
TEST_F(BattleTest, AllCharactersListTheTwelveSlotsAndTheLivingOnlyTheLiving) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 250, 10, 0, 90);
  Character(3, 250, 10, 0, 80);
  Place(director->playerTeam.Get(), Side({{Enemy(1), 2}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}, {Enemy(3), 4}}));
  auto slots = [this](bool survive) {
    std::string text;
    for (const auto& unit : director->GetAllCharacters(survive))
      text += unit ? unit->CharacterID().substr(5) + (unit->IsSelfTeam() ? "+" : "-") : std::string(".");
    return text;
  };
  EXPECT_EQ(slots(false), "..1+...2-...3-.");
  EXPECT_EQ(slots(true), "1+2-3-");
  Unit(director->enemyTeam.Get(), 0)->SetCurrentHP(0, false);
  EXPECT_EQ(slots(false), "..1+...2-...3-.");  // a fallen unit still stands in its slot
  EXPECT_EQ(slots(true), "1+3-");
}

// The battle's music takes over the music channel when the main routine starts (a story before the battle may
// have played its own).
TEST_F(BattleTest, TheBattleMusicPlaysFromTheStartOfTheMainRoutine) {
  std::string error;
  ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  MakeBattle();
  auto* sounds = director->node().AddChild("Sound")->AddComponent<SoundManager>();
  sounds->PlayBGM("BGM_Lobby", false);
  Character(1, 1000, 100, 0, 100);
  Character(2, 250, 10, 0, 90);
  director->bgm = "BGM_Battle";
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  EXPECT_EQ(sounds->CurrentBGMName(), "BGM_Lobby");
  director->InitNewGame();
  Step();
  EXPECT_EQ(sounds->CurrentBGMName(), "BGM_Battle");
}

// The black strips fade out at the start of every round after the first, when the battle shows them.
TEST_F(BattleTest, TheStripsFadeOutFromTheSecondRoundOnlyWhenShown) {
  for (const bool shown : {true, false}) {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 250, 10, 0, 90);
    auto* strip = director->node().AddChild("Strips")->AddComponent<engine::Animator>();
    strip->SetController(engine::AnimatorController::Parse(
        R"({"layers": [{"states": [{"name": "StripIdle"}, {"name": "StripFadeout"}]}]})"));
    director->topBottomStrip = strip;
    director->showTopBottomStrip = shown;
    SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
    director->InitNewGame();
    std::vector<std::string> atRounds;
    int round = 0;
    for (int i = 0; i < 6000 && !director->outcome; ++i) {
      Step();
      if (director->roundCount != round) {
        round = director->roundCount;
        Step(3);
        atRounds.push_back(strip->CurrentState().name);
      }
    }
    ASSERT_EQ(atRounds.size(), 3u) << shown;
    EXPECT_EQ(atRounds[0], "StripIdle") << shown;
    EXPECT_EQ(atRounds[2], shown ? "StripFadeout" : "StripIdle") << shown;
    engine::World::Main().Clear();
  }
}

TEST_F(BattleTest, ABattleThatEndsGivesBackTheSeedSourceThatWasBeforeIt) {
  uint64_t next = 500;
  const engine::SeedSource previous = engine::SetShuffleSeedSource([&next] { return next++; });
  MakeBattle();
  const uint64_t inBattle = engine::NextShuffleSeed();
  EXPECT_NE(inBattle, 500u);
  engine::World::Main().Clear();
  EXPECT_EQ(engine::NextShuffleSeed(), 500u);
  EXPECT_EQ(engine::NextShuffleSeed(), 501u);
  // A second battle from the same seed draws the same rolls, and gives the fixed sequence back again.
  MakeBattle();
  EXPECT_EQ(engine::NextShuffleSeed(), inBattle);
  engine::World::Main().Clear();
  EXPECT_EQ(engine::NextShuffleSeed(), 502u);
  // A battle begun before the last one ended (a restart): both over, the sequence from before both is back.
  MakeBattle();
  MakeBattle();
  EXPECT_EQ(engine::NextShuffleSeed(), inBattle);
  engine::World::Main().Clear();
  EXPECT_EQ(engine::NextShuffleSeed(), 503u);
  engine::SetShuffleSeedSource(previous);
}

TEST_F(BattleTest, AUnitWhoseSetUpFailsLeavesItsSlotEmpty) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  auto record = statics.at("Char_1");
  Ulmar::Korvex::StaticData::CharacterStaticData::Skill broken;
  broken.skillId = "char_001_NoSuchSlot";
  record->skill.push_back(broken);
  engine::LogCapture capture;
  Place(director->playerTeam.Get(), Side({{Enemy(1), 2}}));
  EXPECT_EQ(director->playerTeam->UnitAt(2), nullptr);
  EXPECT_TRUE(director->playerTeam->IsAnnihilation());
  ASSERT_FALSE(capture.Records().empty());
  EXPECT_NE(capture.Records().back().text.find("unit set-up failed"), std::string::npos);
}

// A side makes an owned character's unit from its character template and every other model's from its enemy
// template, on either side, each under its slot's anchor at the anchor's own point.
TEST_F(BattleTest, ASideMakesOwnedCharactersFromItsCharacterTemplateAndTheRestFromItsEnemyTemplate) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 1000, 100, 0, 90);
  auto owned = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character>();
  owned->characterId = "Char_1";
  auto hero = [&] { return std::make_shared<Data::CharacterData>(statics.at("Char_1"), owned); };
  std::vector<std::string> asked;
  BattleAssets::UnitMaker fixture = BattleAssets::Unit();
  BattleAssets::Unit() = [&asked, fixture](engine::Node* parent, const std::string& unitTemplate) {
    asked.push_back(unitTemplate);
    return fixture(parent, unitTemplate);
  };
  TeamController* mine = director->playerTeam.Get();
  TeamController* theirs = director->enemyTeam.Get();
  mine->charUnitPrefab = "mine/CharacterUnit";
  mine->enemyUnitPrefab = "mine/EnemyUnit";
  theirs->charUnitPrefab = "theirs/CharacterUnit";
  theirs->enemyUnitPrefab = "theirs/EnemyUnit";
  Place(mine, Side({{hero(), 0}, {Enemy(2), 4}}));
  Place(theirs, Side({{Enemy(2), 1}, {hero(), 3}}));
  EXPECT_EQ(asked, (std::vector<std::string>{"mine/CharacterUnit", "mine/EnemyUnit", "theirs/EnemyUnit",
                                             "theirs/CharacterUnit"}));
  const struct {
    TeamController* side;
    int slot;
    bool owned;
  } expected[] = {{mine, 0, true}, {mine, 4, false}, {theirs, 1, false}, {theirs, 3, true}};
  for (const auto& want : expected) {
    CharacterUnitBase* unit = want.side->UnitAt(want.slot);
    ASSERT_NE(unit, nullptr) << want.slot;
    EXPECT_EQ(dynamic_cast<EnemyUnit*>(unit) == nullptr, want.owned) << want.slot;
    EXPECT_EQ(unit->node().Parent(), want.side->grids[static_cast<size_t>(want.slot)].Get()) << want.slot;
    EXPECT_EQ(unit->node().localPosition, engine::Vector3(0, 0, 0)) << want.slot;
  }
}

// A template whose object carries no unit is a failed unit: logged, its object gone and its slot empty.
TEST_F(BattleTest, ATemplateWithoutAUnitLeavesTheSlotEmptyAndNoObjectBehind) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  BattleAssets::Unit() = [](engine::Node* parent, const std::string&) { return parent->AddChild("Bare(Clone)"); };
  engine::LogCapture capture;
  Place(director->playerTeam.Get(), Side({{Enemy(1), 2}}));
  Step();
  EXPECT_EQ(director->playerTeam->UnitAt(2), nullptr);
  EXPECT_EQ(director->playerTeam->grids[2]->Find("Bare(Clone)"), nullptr);
  ASSERT_FALSE(capture.Records().empty());
  EXPECT_NE(capture.Records().back().text.find("has no unit"), std::string::npos);
}

TEST_F(BattleTest, KillingTheLastBossFellsItsMinions) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 100, 1, 0, 90);
  Character(3, 100, 1, 0, 90);
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  Place(director->enemyTeam.Get(),
        Side({{Enemy(2, 0, BattleRank::Boss), 0}, {Enemy(3, 1, BattleRank::Boss), 1}, {Enemy(3, 2), 2}}));
  auto* first = Unit(director->enemyTeam.Get(), 0);
  auto* second = Unit(director->enemyTeam.Get(), 1);
  auto* minion = Unit(director->enemyTeam.Get(), 2);
  first->ForceDead();
  for (int i = 0; i < 60; ++i) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  EXPECT_FALSE(minion->IsDead());  // another boss still stands
  second->ForceDead();
  int frames = 0;
  for (; frames < 60 && !minion->IsDead(); ++frames) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  EXPECT_TRUE(director->enemyTeam->IsAnnihilation());
  // The step that felled them still holds the queue for its second, while they fade.
  Step(static_cast<int>(0.9 / kFrame));
  EXPECT_NE(director->charEventManager->CurrentEvent(), nullptr);
  Step(static_cast<int>(0.2 / kFrame));
  EXPECT_EQ(director->charEventManager->CurrentEvent(), nullptr);
}

// Each colour's counter shows the change at once ("+5" for +2 and +3 within one animation), then the value
// when its animation reaches its end state; a counter without an animator shows the value at once.
TEST(BattleResources, CountersShowTheSummedChangeThenTheValue) {
  using Color = PC::ForceColor;
  std::string error;
  ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  engine::Scene* scene = engine::World::Main().NewScene("Counters");
  auto* resources = scene->AddRoot("R")->AddComponent<BattleResourceManager>();
  // The battle screen's counter, with its animation; and one built bare, without an animator.
  auto counterTemplate = engine::Template::Find("battle/ResourceCounter");
  ASSERT_TRUE(counterTemplate);
  auto counter = [scene, &counterTemplate](const std::string& name, bool animated) {
    if (animated) return counterTemplate->Instantiate(scene->AddRoot(name))->GetComponent<BattleResource>();
    engine::Node* node = scene->AddRoot(name);
    auto* shown = node->AddComponent<BattleResource>();
    shown->resourceText = node->AddChild("Value")->AddComponent<engine::ui::Label>();
    shown->modifyText = node->AddChild("Change")->AddComponent<engine::ui::Label>();
    shown->IconBg = node->AddChild("Icon")->AddComponent<engine::ui::Image>();
    return shown;
  };
  BattleResource* red = counter("Red", true);
  BattleResource* blue = counter("Blue", false);
  resources->resourceObj = {red, blue};
  resources->Setup();
  EXPECT_EQ(red->resourceText->text, "0");
  EXPECT_EQ(red->IconBg->color.a, 0.5f);

  ASSERT_TRUE(resources->AddResource(Color::Red, 2));
  engine::World::Main().Step(0.1);
  ASSERT_TRUE(resources->AddResource(Color::Red, 3));
  EXPECT_EQ(red->modifyText->text, "+5");
  EXPECT_EQ(red->resourceText->text, "0");
  for (int frame = 0; frame < 120 && red->totalValue != 5; ++frame) engine::World::Main().Step(1.0 / 60);
  EXPECT_EQ(red->resourceText->text, "5");
  EXPECT_EQ(red->totalValue, 5);

  ASSERT_TRUE(resources->AddResource(Color::Blue, 4));
  EXPECT_EQ(blue->resourceText->text, "4");
  EXPECT_FALSE(resources->AddResource({{Color::Red, -1}, {Color::Blue, -5}}));
  EXPECT_EQ(blue->resourceText->text, "4");
  ASSERT_TRUE(resources->AddResource({{Color::Red, -1}, {Color::Blue, -1}}));
  EXPECT_EQ(blue->modifyText->text, "-1");
  EXPECT_EQ(blue->resourceText->text, "3");
  engine::World::Main().Clear();
}

TEST(BattleResources, CountersAndTheOldDamageFormula) {
  engine::Scene* scene = engine::World::Main().NewScene("Resources");
  auto* resources = scene->AddRoot("R")->AddComponent<BattleResourceManager>();
  resources->Setup();
  using Color = PC::ForceColor;
  EXPECT_TRUE(resources->AddResource(Color::Red, 98));
  EXPECT_TRUE(resources->AddResource(Color::Red, 5));
  EXPECT_EQ(resources->GetResourceValue(Color::Red), 99);
  resources->AddResource(Color::Blue, 2);
  EXPECT_FALSE(resources->AddResource(Color::Blue, -3));
  EXPECT_FALSE(resources->AddResource({{Color::Red, 1}, {Color::Blue, -3}}));
  EXPECT_EQ(resources->GetResourceValue(Color::Red), 99);
  EXPECT_EQ(resources->GetResourceValue(Color::None), 0);
  // A colour without a counter: one colour alone is refused, in a change of several it is the caller's error.
  EXPECT_FALSE(resources->AddResource(Color::None, 1));
  EXPECT_THROW(resources->AddResource({{Color::Red, -1}, {Color::Count, 1}}), std::out_of_range);
  EXPECT_EQ(resources->GetResourceValue(Color::Red), 99);
  engine::World::Main().Clear();

  EXPECT_FLOAT_EQ(GameCalculation::GetDamage(100, 1), 104);
  EXPECT_FLOAT_EQ(GameCalculation::GetDamage(100, 3), 227);
  EXPECT_FLOAT_EQ(GameCalculation::GetDamage(250, 5), 556);
  EXPECT_FLOAT_EQ(GameCalculation::GetMaxSP(5), 1600);
  EXPECT_FLOAT_EQ(GameCalculation::GetDamage(0, 1), 0);
  EXPECT_FLOAT_EQ(GameCalculation::GetLevelUpCostSP(4), 800);
  EXPECT_FLOAT_EQ(GameCalculation::GetSPGainByEnemyKilled(2), 1.5f);
  EXPECT_THROW(GameCalculation::GetLevelUpCostSP(5), std::out_of_range);
  EXPECT_THROW(GameCalculation::GetMaxSP(0), std::out_of_range);
}

}  // namespace
}  // namespace battle_test
