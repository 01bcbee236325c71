#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "app/start/MainGameManager.h"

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

TEST_F(StoryTest, AChoiceAddsItsLastPartOnce) {
  MakeBattle();
  director->OnStorySelectionSelected("S_1_mercy");
  director->OnStorySelectionSelected("mercy");
  EXPECT_EQ(director->chosenStoryLines, (std::vector<std::string>{"mercy"}));
}

}  // namespace
}  // namespace battle_test
