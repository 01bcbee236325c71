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

}  // namespace
}  // namespace kit_test
