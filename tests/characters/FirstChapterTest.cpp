// The first chapter as a new player meets it: the shipped new player's first team, at the player level
// that the first clears before each stage give, fights every battle stage of chapter 1 on auto against the
// stage's own enemies with their kits, and wins each one.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KitBattle.h"
#include "core/player/PlayerData.h"
#include "platform/reflect/Describe.h"
#include "rules/general/EnumText.h"

namespace kit_test {
namespace {

using PlayerData = Ulmar::Korvex::PlayfabPlayer::PlayerData;

std::string ReadPacked(const std::filesystem::path& relative) {
  std::ifstream file(engine::Assets::DefaultFolder() / relative);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every packed table, under its kind.
Ulmar::Korvex::StaticData::TitleDataTexts PackedTables() {
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  const engine::EnumInfo* kinds = engine::reflect::OpsOf<PC::TitleDataType>().enumeration;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::DefaultFolder() / "tables")) {
    if (entry.path().extension() != ".json") continue;
    const auto kind = kinds->Parse(entry.path().stem().string());
    if (kind)
      tables.insert_or_assign(static_cast<PC::TitleDataType>(*kind), ReadPacked("tables" / entry.path().filename()));
  }
  return tables;
}

// The experience a first clear pays: the one-time reward without stars and the repeatable one.
int FirstClearExp(const DungeonStaticData& stage) {
  int exp = 0;
  for (const auto& reward : stage.dungeonReward) {
    const bool paid = reward.type == PC::DungeonRewardType::Repeatable || reward.star == 0;
    if (!paid) continue;
    for (const auto& item : reward.reward) {
      if (item.itemType == PC::ItemType::Exp && (!item.probability || *item.probability >= 1)) exp += item.amount;
    }
  }
  return exp;
}

class FirstChapterTest : public KitBattle {
 protected:
  struct Outcome {
    bool won = false;
    int enemyHits = 0;
  };
  // One stage fought by the player's first team; none when the battle did not end.
  std::optional<Outcome> Fight(const std::shared_ptr<DungeonStaticData>& stage, int seed) {
    MakeKitBattle(seed);
    auto setup = director->BattleSceneSetup(player->teams.at("0"), stage, false);
    for (int i = 0; i < 30 && !setup.IsDone(); ++i) Step();
    if (!setup.IsDone() || setup.IsFailed()) return std::nullopt;
    director->InitNewGame();
    if (!RunToEnd(1800)) return std::nullopt;
    Outcome outcome{.won = director->outcome->dungeonResult == PC::DungeonResult::win};
    for (const auto& hit : director->battleRecord) outcome.enemyHits += hit->atkSrc && !hit->atkSrc->IsSelfTeam();
    engine::World::Main().Clear();
    BattleAssets::Reset();
    return outcome;
  }
};

TEST_F(FirstChapterTest, TheStartingTeamWinsEveryBattleStageOnAuto) {
  pool->SetTitleData(PackedTables());
  PlayerData start = engine::FromJson<PlayerData>(ReadPacked("players/new.json"));
  player->SetPlayerData(start);
  ASSERT_TRUE(player->teams.contains("0")) << "the new player has a first team";
  int exp = 0;
  int fought = 0;
  for (const auto& [id, stage] : pool->StaticDungeons()) {
    if (!stage || stage->dungeonType != PC::DungeonType::MainQuest || stage->chapter != "1") continue;
    if (!stage->enemy.empty()) {
      for (int seed : {1, 2, 3}) {
        player->exp = exp;
        const auto outcome = Fight(stage, seed);
        ASSERT_TRUE(outcome) << id << " (seed " << seed << ") ends";
        EXPECT_TRUE(outcome->won) << id << " (seed " << seed << ") is won at player level " << player->Lv();
        EXPECT_GT(outcome->enemyHits, 0) << id << ": the enemies fight back";
      }
      ++fought;
    }
    exp += FirstClearExp(*stage);
  }
  EXPECT_GE(fought, 5) << "the chapter's battle stages were found";
}

}  // namespace
}  // namespace kit_test
