#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "app/sound/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace battle_test {
namespace {

// Counts the casts announced on the bus, by the caster's side and the skill's role.
struct CastLog : engine::Object, ISkillActive {
  void OnSkillActive(QvActiveSkill* skill, UnitList&) override {
    casts.push_back((skill->owner()->IsSelfTeam() ? "+" : "-") + EnumText(skill->skillClass));
  }
  std::vector<std::string> casts;
};

class CastFlowTest : public BattleWorld {};

TEST_F(CastFlowTest, OnAutoFullRageCastsTheRageSkillAndSoulPointsBuyTheSoulSkill) {
  MakeBattle();
  const std::vector<SkillSpec> kit = {{SkillType::BasicAttack},
                                      {SkillType::Rage, BattleViewEnum::SkillType::Rage, 2},
                                      {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill, 3, 2}};
  Character(1, 5000, 50, 0, 100, kit);
  Character(2, 5000, 50, 0, 90, kit);
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  auto log = engine::New<CastLog>();
  director->gameEvent->RegisterEvent(static_cast<ISkillActive*>(log.get()));
  director->InitNewGame();
  ASSERT_TRUE(RunToEnd(3000));
  auto count = [&](const std::string& cast) { return std::count(log->casts.begin(), log->casts.end(), cast); };
  EXPECT_GT(count("+Rage"), 0);
  EXPECT_GT(count("-Rage"), 0);
  EXPECT_GT(count("+SoulSkill"), 0);  // the player's units on auto
  EXPECT_GT(count("-SoulSkill"), 0);  // enemies always try
  EXPECT_TRUE(director->skillWaitingToExecuteList.empty());
  EXPECT_TRUE(director->soulSkillWaitingToExecuteList.empty());
}

// A skill marked for it speaks the caster's soul-skill line as its cast starts; one not marked stays silent.
TEST_F(CastFlowTest, AMarkedSkillPlaysItsCastersSoulSkillLine) {
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked);
    MakeBattle();
    onSkillMade = [marked](TestStrike* skill) { skill->soulSkillVO = marked; };
    Character(1, 5000, 50, 0, 100);
    Character(2, 5000, 50, 0, 90);
    SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
    auto* sounds = scene->AddRoot("Sound")->AddComponent<SoundManager>();
    auto line = engine::AudioClip::FromPcm(std::vector<int16_t>(44100 * 4), 1, 44100);
    Unit(director->playerTeam.Get(), 0)->VOs[Ulmar::Korvex::PlayfabConstants::CharacterVO::soulSkill] = line;
    director->InitNewGame();
    bool spoke = false;
    for (int i = 0; i < 600 && !spoke && director->battleRecord.empty(); ++i) {
      Step();
      for (const auto& track : sounds->voSourceList) spoke = spoke || (track && track->Clip() == line.get());
    }
    EXPECT_EQ(spoke, marked);
    engine::World::Main().Clear();
  }
}

TEST_F(CastFlowTest, APauseHoldsThePumpBetweenEvents) {
  MakeBattle();
  Character(1, 5000, 50, 0, 100);
  Character(2, 5000, 50, 0, 90);
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  Step(150);
  director->PauseGame(false);
  Step(60);  // the running event may finish; no new one starts
  const size_t hits = director->battleRecord.size();
  Step(120);
  EXPECT_EQ(director->battleRecord.size(), hits);
  director->ResumeGame(false);
  Step(120);
  EXPECT_GT(director->battleRecord.size(), hits);
  director->PauseGame(true);
  EXPECT_FLOAT_EQ(engine::World::Main().TimeScale(), 0);
  director->ResumeGame(true);
  EXPECT_FLOAT_EQ(engine::World::Main().TimeScale(), 1);
}

}  // namespace
}  // namespace battle_test
