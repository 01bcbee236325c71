// Kits of the later roster by the numbers their rules give: 039's TitanChaos strikes and its soul skill's
// notes, 100071's opening bars, 106's counter-attack, 120's Thunderblight bonus, and the damage breakdown that 020's,
// 021's, 078's and 149's own damage steps write on a hit.
#include "KitBattle.h"
#include "battle/characters/char_039/char_039.h"
#include "battle/characters/char_100071/char_100071.h"
#include "battle/characters/char_106/char_106.h"
#include "battle/characters/char_120/char_120.h"
#include "platform/base/Log.h"

namespace kit_test {
namespace {

class LaterKitsTest : public KitBesideAllyBattle {
 protected:
  // The hits of the hero's basic attack from record `from` on.
  std::vector<QvDamageDataPtr> BasicHits(size_t from = 0) {
    std::vector<QvDamageDataPtr> hits;
    for (size_t i = from; i < director->battleRecord.size(); ++i) {
      const auto& record = director->battleRecord[i];
      if (record->skill && record->skill->skillType == SkillType::BasicAttack && record->atkSrc.Get() == hero)
        hits.push_back(record);
    }
    return hits;
  }
};

// Each TitanChaos stack adds a strike to the rage and one stack is spent per cast; without TitanChaos the
// rage strikes its template's count again. The soul skill notes whether the break bar was whole.
TEST_F(LaterKitsTest, ThirtyNinesRageStrikesOnceMorePerTitanChaosStack) {
  Build(39, {SkillType::Rage, SkillType::SoulSkill, SkillType::Passive2});
  auto* rage = dynamic_cast<char_039_Rage*>(hero->GetActiveSkill(SkillType::Rage));
  ASSERT_NE(rage, nullptr);
  const int plain = rage->oriHitCount;
  QvStatusBase* chaos = GiveStatus(hero, StatusEnum::TitanChaos, 3, StatusType::Buff, 99);
  rage->OnSkillPreActivate(rage);
  EXPECT_EQ(rage->targetAmount, plain + 3);
  EXPECT_EQ(chaos->stackCount, 2) << "one stack spent";
  rage->OnSkillPreActivate(hero->GetActiveSkill(SkillType::SoulSkill));
  EXPECT_EQ(rage->targetAmount, plain + 3) << "another skill leaves it alone";
  chaos->RemoveStatus();
  rage->OnSkillPreActivate(rage);
  EXPECT_EQ(rage->targetAmount, plain);

  auto* second = Script<char_039_Passive2>(hero, SkillType::Passive2);
  ASSERT_NE(second, nullptr);
  const bool verbose = engine::Log::Verbose();
  engine::Log::SetVerbose(true);
  engine::LogCapture log;
  UnitList targets = {engine::Ref<CharacterUnitBase>(foe)};
  second->OnSkillActive(hero->GetActiveSkill(SkillType::SoulSkill), targets);
  engine::Log::SetVerbose(verbose);
  EXPECT_TRUE(log.Contains("char_039_Passive2 : Tenacity is not broken, add status to all targets"));
}

// The first round bars the rage once (the basic-attack bar is an inactive action); later rounds add nothing,
// even after the bar is gone.
TEST_F(LaterKitsTest, OneHundredSeventyOnesBarsComeOnceAtTheFirstRound) {
  Build(100071, {SkillType::SoulSkill, SkillType::CorePassive},
        {{SkillType::CorePassive, {.all = {99}, .byLevel = {}}}});
  auto* core = Script<char_100071_CorePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  ASSERT_TRUE(StepUntil([&] { return core->m_IsCasted; }, 10));
  EXPECT_EQ(kit::StackSum(hero, StatusEnum::DeactivateRage), 1);
  hero->RemoveAllStatus(StatusEnum::DeactivateRage);
  core->OnStartRoundAfterOrderList();
  EXPECT_FALSE(kit::Holds(hero, StatusEnum::DeactivateRage)) << "once a battle";
}

// Damaging hits are counted (a hit of 0 is not); the fifteenth arms the counter, cast at the round's end,
// from which on every hit is halved.
TEST_F(LaterKitsTest, OneOhSixsFifteenthDamagingHitArmsTheCounterForTheRoundsEndAndHalvesWhatFollows) {
  Build(106, {SkillType::BasicAttack, SkillType::CorePassive, SkillType::ExtraAction1},
        {{SkillType::CorePassive, {.all = {15, 2.6f, 0.5f}, .byLevel = {}}}});
  auto* core = Script<char_106_CorePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  for (int i = 0; i < 14; ++i) Hit(foe, hero, 10);
  Hit(foe, hero, 0);
  EXPECT_EQ(core->m_CurHitCount, 14);
  EXPECT_FALSE(core->m_ShouldAtk);
  float before = hero->hp();
  Hit(foe, hero, 100);
  EXPECT_TRUE(core->m_ShouldAtk);
  EXPECT_FALSE(core->m_Atked) << "not at once";
  EXPECT_FLOAT_EQ(before - hero->hp(), 100) << "full damage before the counter";
  const size_t from = director->battleRecord.size();
  core->OnEndRound();
  EXPECT_TRUE(core->m_Atked);
  before = hero->hp();
  Hit(foe, hero, 100);
  EXPECT_FLOAT_EQ(before - hero->hp(), 50) << "halved while the counter is still queued";
  ASSERT_TRUE(StepUntil(
      [&] {
        return std::any_of(director->battleRecord.begin() + static_cast<long>(from), director->battleRecord.end(),
                           [&](const auto& r) { return r->skill && r->skill->skillType == SkillType::ExtraAction1; });
      },
      20))
      << "the counter-attack is cast";
  core->OnEndRound();
  EXPECT_EQ(core->m_CurHitCount, 15) << "counting stops after the counter";
}

// A target's first Thunderblight status multiplies the hit by 1 + bonus x its stacks; a second one adds nothing.
TEST_F(LaterKitsTest, OneTwentysHitsGrowByTheFirstThunderblightOnTheirTarget) {
  Build(120, {SkillType::BasicAttack, SkillType::CorePassive});
  auto* core = Script<char_120_corePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  core->thunderBonusDmg = 0.1f;
  ASSERT_TRUE(StepUntil([&] { return !BasicHits().empty(); }, 30));
  const float plain = BasicHits().front()->finalReceiveDamage;
  for (CharacterUnitBase* dummy : {foe, Unit(director->enemyTeam.Get(), 1)}) {
    GiveStatus(dummy, StatusEnum::Thunderblight, 3, StatusType::Debuff, 99);
    GiveStatus(dummy, StatusEnum::Thunderblight, 2, StatusType::Debuff, 99);
  }
  const size_t from = director->battleRecord.size();
  ASSERT_TRUE(StepUntil([&] { return !BasicHits(from).empty(); }, 30));
  EXPECT_NEAR(BasicHits(from).front()->finalReceiveDamage, plain * 1.3f, plain * 1e-3f);
}

// Their own damage steps write the framework's line for each value term on the hit, as every attack does.
TEST_F(LaterKitsTest, OneFortyNinesBasicAttackWritesEachTermsBreakdownOnTheHit) {
  Build(149, {SkillType::BasicAttack, SkillType::Passive2});
  ASSERT_TRUE(StepUntil([&] { return !BasicHits().empty(); }, 30));
  EXPECT_NE(BasicHits().front()->modifyContentText.find("BaseOn"), std::string::npos);
}

TEST_F(LaterKitsTest, SeventyEightsBasicAttackWritesEachTermsBreakdownOnTheHit) {
  Build(78, {SkillType::BasicAttack, SkillType::CorePassive});
  ASSERT_TRUE(StepUntil([&] { return !BasicHits().empty(); }, 30));
  EXPECT_NE(BasicHits().front()->modifyContentText.find("BaseOn"), std::string::npos);
}

TEST_F(LaterKitsTest, TwentyAndTwentyOnesBasicAttacksWriteEachTermsBreakdownOnTheHit) {
  for (int number : {20, 21}) {
    SCOPED_TRACE(number);
    Build(number, {SkillType::BasicAttack, SkillType::CorePassive});
    ASSERT_TRUE(StepUntil([&] { return !BasicHits().empty(); }, 30));
    EXPECT_NE(BasicHits().front()->modifyContentText.find("BaseOn"), std::string::npos);
    engine::World::Main().Clear();
  }
}

}  // namespace
}  // namespace kit_test
