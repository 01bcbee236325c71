// The shipped balance, fought on the real engine with the real kits on auto: the new commander's team
// clears the first chapter, and the last chapter is out of its reach until it grows.
#include "../characters/KitBattle.h"
#include "battle/skills/passives/QvBossPassive4.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "core/player/PlayerData.h"
#include "packer/Tables.h"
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
    auto mine = std::make_shared<Data::BattleTeamData>(team ? team : player->teams.at("0"), &stage);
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

// Chapter 2's boss, fought by the veteran: when her wave starts she holds her break bar with its three weak
// colours (her row filed none, so the boss bar showed "0" and no cells all through her wave), her boss passive
// and its crowd-control immunity.
TEST_F(ShippedBalance, TheSecondChaptersBossComesWithHerBarAndHerImmunity) {
  UsePlayer("veteran");
  const auto& stage = **pool->StaticDungeons().Find("M2204");
  MakeKitBattle(11);
  auto mine = std::make_shared<Data::BattleTeamData>(player->teams.at("0"), &stage);
  std::vector<std::shared_ptr<Data::BattleTeamData>> waves;
  for (const auto& formation : stage.enemy) waves.push_back(std::make_shared<Data::BattleTeamData>(formation));
  SetUpBattle(mine, waves);
  director->InitNewGame();
  auto secondWaveOn = [this] { return director->currentWaveIndex == 1 && !director->onMoveWave; };
  for (int i = 0; i < 30000 && !secondWaveOn(); ++i) Step();
  ASSERT_TRUE(secondWaveOn());
  CharacterUnitBase* boss = nullptr;
  for (const auto& unit : director->GetAllCharacters(true)) {
    if (!unit->IsSelfTeam() && unit->CharacterID() == "Char_39") boss = unit.Get();
  }
  ASSERT_NE(boss, nullptr);
  QvTenacityV2* bar = boss->GetTenacityV2 ? boss->GetTenacityV2() : nullptr;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->weakPointColors.size(), 3u);
  EXPECT_NE(boss->GetPassiveSkill<QvBossPassive4>(), nullptr);
  EXPECT_TRUE(boss->HasQvStatus<QvImmuneCrowControlStatus>(BattleViewEnum::StatusType::Buff));
}

}  // namespace
}  // namespace kit_test
