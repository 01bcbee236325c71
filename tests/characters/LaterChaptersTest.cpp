// Chapters 2 and 3 as the game leads a player through them: the first team at each stage's recommended
// level, in a full set of maze gear raised on the way and with skills trained from the resource dungeons,
// wins every battle stage on auto; the same team as chapter 1 left it (its first-clear level, its
// training gear, untrained skills) does not get through chapter 3's last stage.
#include "ChapterBattle.h"
#include "rules/player/PlayerUtils.h"

namespace kit_test {
namespace {

using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;

// What a player has grown by the time it reaches a chapter.
struct Growth {
  PC::Rarity gearRarity = PC::Rarity::R;
  int gearLevel = 1;
  int skillLevel = 1;
};

class LaterChaptersTest : public ChapterBattle {
 protected:
  void SetLevel(int level) {
    const int maxLv = pool->StaticPlayerLvReferences()->maxLv;
    player->Exp() = PlayerUtils::LevelStartExp(level, maxLv) + 1;
    ASSERT_EQ(player->Lv(), level);
  }

  // Every fighter of the first team in four pieces of the starting set, and its skills at one level.
  void Grow(const Growth& growth) {
    auto& team = *player->Teams().at("0");
    team.equippedGearList.clear();
    const std::pair<PC::GearType, PC::GearStatsType> pieces[] = {{PC::GearType::sword, PC::GearStatsType::atkP},
                                                                 {PC::GearType::chalice, PC::GearStatsType::hpP},
                                                                 {PC::GearType::coins, PC::GearStatsType::defP},
                                                                 {PC::GearType::wand, PC::GearStatsType::atkP}};
    for (const auto& member : team.formation) {
      for (const auto& [type, main] : pieces) {
        auto gear = std::make_shared<Gear>();
        gear->instanceId = "grown-" + std::to_string(member.position) + "-" + EnumText(type);
        gear->gearId = "G0001";
        gear->gearSetId = "GS0001";
        gear->gearType = type;
        gear->rarity = growth.gearRarity;
        gear->lv = growth.gearLevel;
        gear->mainStats = main;
        player->Gears().insert_or_assign(gear->instanceId, gear);
        team.equippedGearList.push_back({member.position, gear->instanceId, type});
      }
      auto& character = *player->Characters().at(member.characterId);
      character.skillData.clear();
      for (const auto& skill : (*pool->StaticCharacters().Find(member.characterId))->skill)
        character.skillData.emplace_back(skill.skillId, growth.skillLevel);
    }
  }
};

TEST_F(LaterChaptersTest, AGrownTeamWinsEveryBattleStageOfChaptersTwoAndThree) {
  StartAsNewPlayer();
  const std::map<std::string, Growth> grown = {{"2", {PC::Rarity::SR, 10, 3}}, {"3", {PC::Rarity::SSR, 15, 5}}};
  for (const auto& [chapter, growth] : grown) {
    Grow(growth);
    const auto stages = BattleStages(chapter);
    EXPECT_GE(stages.size(), 6u) << "chapter " << chapter;
    // With its rage skills a grown team may clear a short stage before an enemy acts; not more than one.
    int quiet = 0;
    for (const auto& stage : stages) {
      int enemyHits = 0;
      for (int seed : {1, 2, 3}) {
        SetLevel(stage->recommendedLv);
        const auto outcome = Fight(stage, seed);
        ASSERT_TRUE(outcome) << stage->dungeonId << " (seed " << seed << ") ends";
        EXPECT_TRUE(outcome->won) << stage->dungeonId << " (seed " << seed << ") at level " << player->Lv();
        enemyHits += outcome->enemyHits;
        if (stage == stages.back()) {
          EXPECT_GT(outcome->enemyHits, 0) << stage->dungeonId << ": the finale's enemies fight back";
          EXPECT_LT(outcome->hpLeft, 0.95f) << stage->dungeonId << ": the finale costs HP";
        }
      }
      quiet += enemyHits == 0;
    }
    EXPECT_LE(quiet, 1) << "chapter " << chapter << ": the enemies fight back";
  }
}

// The dungeon run opens beside chapter 3: a team grown as for it takes each floor at the floor's level.
TEST_F(LaterChaptersTest, AGrownTeamTakesEveryFloorOfTheDungeonRun) {
  StartAsNewPlayer();
  Grow({PC::Rarity::SSR, 15, 5});
  int floors = 0, quiet = 0;
  for (const auto& [id, stage] : pool->StaticDungeons()) {
    if (!stage || stage->dungeonType != PC::DungeonType::DungeonRun) continue;
    ++floors;
    int enemyHits = 0;
    for (int seed : {1, 2, 3}) {
      SetLevel(stage->recommendedLv);
      const auto outcome = Fight(stage, seed);
      ASSERT_TRUE(outcome) << id << " (seed " << seed << ") ends";
      EXPECT_TRUE(outcome->won) << id << " (seed " << seed << ") at level " << player->Lv();
      enemyHits += outcome->enemyHits;
    }
    quiet += enemyHits == 0;
  }
  EXPECT_GE(floors, 5);
  EXPECT_LE(quiet, 1) << "the enemies fight back on every floor but one";
}

TEST_F(LaterChaptersTest, AnUngrownTeamDoesNotGetThroughChapterThree) {
  StartAsNewPlayer();
  int exp = 0;
  std::string lastLost;
  std::shared_ptr<DungeonStaticData> finale;
  for (const auto& [id, stage] : pool->StaticDungeons()) {
    if (!stage || stage->dungeonType != PC::DungeonType::MainQuest) continue;
    if (stage->chapter == "3" && !stage->enemy.empty()) {
      player->Exp() = exp;
      const auto outcome = Fight(stage, 1);
      ASSERT_TRUE(outcome) << id << " ends";
      if (!outcome->won) lastLost = id;
      finale = stage;
    }
    exp += FirstClearExp(*stage);
  }
  ASSERT_TRUE(finale);
  EXPECT_EQ(lastLost, finale->dungeonId) << "the first clears alone do not carry a team through chapter 3's finale";
}

}  // namespace
}  // namespace kit_test
