// The shipped balance, fought on the real engine with the real kits on auto: the new commander's team
// clears the first chapter, and the last chapter is out of its reach until it grows.
#include "../characters/KitBattle.h"
#include "battle/skills/passives/QvBossPassive4.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "core/player/PlayerData.h"
#include "packer/tables/Tables.h"
#include "platform/base/Log.h"

namespace kit_test {
namespace {

class ShippedBalance : public KitBattle {
 protected:
  static void SetUpTestSuite() {
    KitBattle::SetUpTestSuite();
    built = std::make_unique<packer::BuiltTables>(
        packer::BuildTables(std::filesystem::path(KORVEX_SOURCE_DIR) / "content"));
  }
  static void TearDownTestSuite() {
    built.reset();
    KitBattle::TearDownTestSuite();
  }

  void UsePlayer(const std::string& name) {
    auto data = engine::FromJson<Ulmar::Korvex::PlayfabPlayer::PlayerData>(built->players.at(name));
    player->SetPlayerData(data);
  }

  void SetUp() override {
    ASSERT_TRUE(built->problems.empty());
    Ulmar::Korvex::StaticData::TitleDataTexts texts;
    const engine::EnumInfo& kinds = DescribeEnum(static_cast<PC::TitleDataType*>(nullptr));
    for (const auto& entry : kinds.entries)
      texts.insert_or_assign(static_cast<PC::TitleDataType>(entry.value), built->tables.at(std::string(entry.name)));
    pool->SetTitleData(texts, 0);
    auto start = engine::FromJson<Ulmar::Korvex::PlayfabPlayer::PlayerData>(built->players.at("new"));
    player->SetPlayerData(start);
  }

  // Fights a stage with the commander's first team; the outcome, or none when the battle does not end.
  std::optional<BattleManager::GameStatus> Fight(const std::string& dungeonId,
                                                 std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team = nullptr) {
    const auto& stage = **pool->StaticDungeons().Find(dungeonId);
    MakeKitBattle(11);
    auto mine = std::make_shared<Data::BattleTeamData>(team ? team : player->Teams().at("0"), &stage);
    std::vector<std::shared_ptr<Data::BattleTeamData>> waves;
    for (const auto& formation : stage.enemy) waves.push_back(std::make_shared<Data::BattleTeamData>(formation));
    SetUpBattle(mine, waves);
    director->autoMode = true;
    director->InitNewGame();
    if (!RunToEnd(900)) return std::nullopt;
    const auto status = director->GetGameStatus();
    engine::World::Main().Clear();
    return status;
  }

  static inline std::unique_ptr<packer::BuiltTables> built;
};

TEST_F(ShippedBalance, TheNewTeamClearsChapterOneOnAuto) {
  for (const char* stage : {"M1101", "M1102", "M1104", "M1105", "M1106", "M1108"}) {
    EXPECT_EQ(Fight(stage), BattleManager::GameStatus::Victory) << stage;
  }
}

// The first battle is fought by the stage's own two: it cannot be lost.
TEST_F(ShippedBalance, TheFirstBattleIsWonByItsPresetPair) {
  const auto& stage = **pool->StaticDungeons().Find("TU00001");
  auto team = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
  team->teamId = "TutorialTeam";
  for (const auto& mate : stage.presetTeammate) team->formation.push_back({mate.character->characterId, mate.position});
  EXPECT_EQ(Fight("TU00001", team), BattleManager::GameStatus::Victory);
}

TEST_F(ShippedBalance, TheLastChapterNeedsAStrongerTeam) {
  EXPECT_EQ(Fight("M3108"), BattleManager::GameStatus::Defeat);
  // A grown team, the veteran's, takes it.
  UsePlayer("veteran");
  EXPECT_EQ(Fight("M3108"), BattleManager::GameStatus::Victory);
}

}  // namespace
}  // namespace kit_test
namespace kit_test {
namespace {

// The bosses the stages field, fought by the veteran: when a boss's wave starts it holds its break bar with
// its weak colours, its boss passive and that passive's crowd-control immunity. Chapter 2's Ryn had no bar
// (her row filed none); Gol had no boss passive, its Passive4 slot holding its own kit's colour bonus, so it
// carries it in its Passive5 slot; the Hollow Colossus had neither, and carries its passive there too.
TEST_F(ShippedBalance, EveryStagesBossComesWithItsBarAndItsImmunity) {
  struct Boss {
    const char* stage;
    const char* character;
    int wave;
    size_t colours;
  };
  for (const Boss& expected : {Boss{"M2204", "Char_39", 1, 3}, Boss{"M1108", "Char_36", 1, 2},
                               Boss{"M3108", "Char_36", 1, 2}, Boss{"M3108", "Char_999", 2, 5}}) {
    SCOPED_TRACE(std::string(expected.stage) + " " + expected.character);
    UsePlayer("veteran");
    const auto& stage = **pool->StaticDungeons().Find(expected.stage);
    MakeKitBattle(11);
    auto mine = std::make_shared<Data::BattleTeamData>(player->Teams().at("0"), &stage);
    std::vector<std::shared_ptr<Data::BattleTeamData>> waves;
    for (const auto& formation : stage.enemy) waves.push_back(std::make_shared<Data::BattleTeamData>(formation));
    SetUpBattle(mine, waves);
    director->InitNewGame();
    auto waveOn = [&] { return director->currentWaveIndex == expected.wave && !director->onMoveWave; };
    for (int i = 0; i < 60000 && !waveOn() && !director->outcome; ++i) Step();
    ASSERT_TRUE(waveOn());
    CharacterUnitBase* boss = nullptr;
    for (const auto& unit : director->GetAllCharacters(true)) {
      if (!unit->IsSelfTeam() && unit->CharacterID() == expected.character) boss = unit.Get();
    }
    ASSERT_NE(boss, nullptr);
    QvTenacityV2* bar = boss->GetTenacityV2 ? boss->GetTenacityV2() : nullptr;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->weakPointColors.size(), expected.colours);
    auto* passive = boss->GetPassiveSkill<QvBossPassive4>();
    ASSERT_NE(passive, nullptr);
    EXPECT_FLOAT_EQ(passive->extraDmgResist, 0.4f);
    EXPECT_FLOAT_EQ(passive->extraDmgTaken, 0.2f);
    EXPECT_EQ(passive->deactiveRageSoulDuration, 1);
    EXPECT_TRUE(boss->HasQvStatus<QvImmuneCrowControlStatus>(BattleViewEnum::StatusType::Buff));
    engine::World::Main().Clear();
    BattleAssets::Reset();
  }
}

}  // namespace
}  // namespace kit_test
