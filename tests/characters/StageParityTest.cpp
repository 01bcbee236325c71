// A stage played headless is the battle the game plays: from the same stored player, team, stage and seed,
// the chapters' test battles and the battle runner (`korvex-drive battles --stage`, which the journey
// `battle-same-headless` holds against the game itself) give the same hits, rounds and outcome. Every skill
// comes from its template, the potentials too: without the rage-gain potential no basic attack gives rage.
#include "ChapterBattle.h"
#include "battle/engine/director/BattleRunner.h"

namespace kit_test {
namespace {

class StageParityTest : public ChapterBattle {
 protected:
  // The fixture's battle of the stage, as hits, outcome and rounds.
  std::string FixtureDigest(const std::shared_ptr<DungeonStaticData>& stage, int seed) {
    std::string digest;
    RecordOnEnd = [&digest](const BattleManager& ended) { digest = BattleRunner::Digest(ended); };
    EXPECT_TRUE(Fight(stage, seed)) << stage->dungeonId << " ends";
    RecordOnEnd = nullptr;
    return digest;
  }
};

TEST_F(StageParityTest, TheChapterFixtureAndTheRunnerPlayTheSameBattleOfAStage) {
  StartAsNewPlayer();
  struct Case {
    std::string stage;
    int exp = 0, seed = 0;
    std::string fixture{};
    int rageHits = 0;
  };
  std::vector<Case> cases = {{"M3101", 35600, 1}, {"M3101", 35600, 2}, {"M1108", 4000, 1}};
  for (Case& one : cases) {
    player->Exp() = one.exp;
    one.fixture = FixtureDigest(*pool->StaticDungeons().Find(one.stage), one.seed);
    one.rageHits = castsOfRage;
  }
  // The runner clears the installed tables and player when a battle ends: it plays after the fixture.
  for (const Case& one : cases) {
    PlayerData stored = engine::FromJson<PlayerData>(ReadPacked("players/new.json"));
    stored.exp = one.exp;
    BattleRunner runner(0);
    const BattleRunner::Result headless = runner.PlayStage(engine::ToJson(stored), "0", one.stage, one.seed);
    ASSERT_TRUE(headless.ended) << one.stage;
    EXPECT_EQ(one.fixture, headless.digest) << one.stage << " (seed " << one.seed << ")";
    EXPECT_GT(one.rageHits, 0) << one.stage << ": the player's units cast their rage skills";
  }
}

}  // namespace
}  // namespace kit_test
