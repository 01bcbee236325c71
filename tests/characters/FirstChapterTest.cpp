// The first chapter as a new player meets it: the shipped new player's first team, at the player level
// that the first clears before each stage give, fights every battle stage of chapter 1 on auto against the
// stage's own enemies with their kits, and wins each one.
#include "ChapterBattle.h"

namespace kit_test {
namespace {

class FirstChapterTest : public ChapterBattle {};

TEST_F(FirstChapterTest, TheStartingTeamWinsEveryBattleStageOnAuto) {
  StartAsNewPlayer();
  int exp = 0;
  int fought = 0;
  for (const auto& [id, stage] : pool->StaticDungeons()) {
    if (!stage || stage->dungeonType != PC::DungeonType::MainQuest || stage->chapter != "1") continue;
    if (!stage->enemy.empty()) {
      for (int seed : {1, 2, 3}) {
        player->Exp() = exp;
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

// A stage with a guest opens its team with the guest alone, and the player adds the others (or not): such a
// stage of the chapter is won by its guest alone, on auto and by hand, at the level the earlier first clears give.
TEST_F(FirstChapterTest, AStageWithAGuestIsWonByTheGuestAlone) {
  StartAsNewPlayer();
  int exp = 0;
  int fought = 0;
  for (const auto& [id, stage] : pool->StaticDungeons()) {
    if (!stage || stage->dungeonType != PC::DungeonType::MainQuest || stage->chapter != "1") continue;
    if (!stage->enemy.empty() && !stage->presetTeammate.empty()) {
      auto guests = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
      guests->teamId = id + "_presetTeam";
      for (const auto& mate : stage->presetTeammate) {
        guests->formation.push_back({mate.character->characterId, mate.position});
      }
      for (bool autoMode : {true, false}) {
        for (int seed : {1, 2, 3, 4, 5, 6}) {
          player->Exp() = exp;
          const auto outcome = Fight(stage, seed, guests, autoMode);
          ASSERT_TRUE(outcome) << id << " (seed " << seed << ") ends";
          EXPECT_TRUE(outcome->won) << id << " (seed " << seed << (autoMode ? ", auto" : ", by hand")
                                    << ") is won at player level " << player->Lv();
        }
      }
      ++fought;
    }
    exp += FirstClearExp(*stage);
  }
  EXPECT_GE(fought, 1) << "the chapter has a stage with a guest";
}

}  // namespace
}  // namespace kit_test
