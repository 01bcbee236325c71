#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "app/sound/SoundManager.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/skills/statuses/QvControlStatuses.h"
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

// Counts the skill ends announced on the bus.
struct EndLog : engine::Object, ISkillEnd {
  void OnSkillEnd(QvActiveSkill* skill, UnitList&) override { ends.push_back(skill); }
  std::vector<QvActiveSkill*> ends;
};

class CastFlowTest : public BattleWorld {
 protected:
  // One unit with a basic attack and a soul skill of cost 2 on each side, set up without a battle routine.
  void TwoUnits() {
    MakeBattle();
    const std::vector<SkillSpec> kit = {{SkillType::BasicAttack},
                                        {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill, 1, 2}};
    Character(1, 5000, 50, 0, 100, kit);
    Character(2, 5000, 50, 0, 90);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
    mine = Unit(director->playerTeam.Get(), 0);
    theirs = Unit(director->enemyTeam.Get(), 0);
  }
  SharedUnitList Aim(CharacterUnitBase* unit) {
    auto list = NewUnitList();
    list->emplace_back(unit);
    return list;
  }
  int Reserved(QvActiveSkill* skill) const {
    return static_cast<int>(std::count_if(mine->preActiveSoulSkills.begin(), mine->preActiveSoulSkills.end(),
                                          [skill](const auto& armed) { return armed.Is(skill); }));
  }
  CharacterUnitBase* mine = nullptr;
  CharacterUnitBase* theirs = nullptr;
};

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

// Two casts of one soul skill waiting together reserve its cost twice. The first cast pays and gives up one
// reservation, so the second keeps its own; a forced end after paying gives up nothing more, and only a cast
// force-ended before it paid (no living target) gives up its reservation.
TEST_F(CastFlowTest, ASoulCastGivesUpOneReservationAndOnlyAnUnpaidForcedEndAnother) {
  TwoUnits();
  QvActiveSkill* soul = mine->GetActiveSkill(SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  mine->AddSoulValue(4);
  mine->preActiveSoulSkills.emplace_back(soul);
  mine->preActiveSoulSkills.emplace_back(soul);
  EXPECT_FALSE(mine->GetCanCastSoulSkill());  // 4 points, both held for the two waiting casts

  soul->SkillActive(Aim(theirs), false, false);
  EXPECT_EQ(mine->SoulValue(), 2);
  EXPECT_EQ(Reserved(soul), 1);
  EXPECT_FALSE(mine->GetCanCastSoulSkill());  // the 2 left belong to the cast still waiting
  soul->ForceEnd();                           // as a cast without an animation ends, after paying
  EXPECT_EQ(Reserved(soul), 1);

  theirs->HPChange(-1e6f);
  soul->SkillActive(Aim(theirs), false, false);  // nobody left to hit: ended before the cost
  EXPECT_EQ(mine->SoulValue(), 2);
  EXPECT_EQ(Reserved(soul), 0);
}

// A unit that may not act has its cast refused: the skip's end steps and skill-end event come at once,
// inside the refusal, and the unit gains rage and soul again a frame later.
TEST_F(CastFlowTest, ARefusedCastEndsItsSkipAtOnceAndGainsComeBackAFrameLater) {
  TwoUnits();
  auto log = engine::New<EndLog>();
  director->gameEvent->RegisterEvent(static_cast<ISkillEnd*>(log.get()));
  auto stun = engine::New<QvStunStatus>();
  stun->StatusSetup({});
  director->PinForBattle(stun.get());
  stun->SetHolder(mine, 2);
  QvActiveSkill* basic = mine->GetActiveSkill(SkillType::BasicAttack);
  EXPECT_FALSE(mine->TryCastBasicAction());
  ASSERT_EQ(log->ends.size(), 1u);
  EXPECT_EQ(log->ends.front(), basic);
  EXPECT_FALSE(mine->canGainSoul);
  EXPECT_FALSE(mine->canGainRage);
  Step();
  EXPECT_TRUE(mine->canGainSoul);
  EXPECT_TRUE(mine->canGainRage);
  EXPECT_FALSE(director->charEventManager->HadEvent(false));
}

// A forced end gives every unit its own colour back over 0.3 s, whoever the last highlight had lit.
TEST_F(CastFlowTest, AForcedEndLightsEveryUnitAgain) {
  TwoUnits();
  auto* group = scene->AddRoot("Units")->AddComponent<BattleCharsGroup>();
  group->Setup(director->playerTeam.Get(), director->enemyTeam.Get());
  group->RenewBattleCharGroup();
  director->battleCharsGroup = group;
  UnitList lit{engine::Ref<CharacterUnitBase>(mine)};
  director->RenewActiveCharacter(&lit, true, 0.1f);
  Step(6);
  ASSERT_EQ(theirs->curColor.r, theirs->dimColor.r);
  mine->GetActiveSkill(SkillType::BasicAttack)->ForceEnd();
  Step(3);
  EXPECT_NE(theirs->curColor.r, theirs->oriColor.r);  // on its way back
  Step(8);
  EXPECT_EQ(theirs->curColor.r, theirs->oriColor.r);
  EXPECT_EQ(mine->curColor.r, mine->oriColor.r);
}

}  // namespace
}  // namespace battle_test
