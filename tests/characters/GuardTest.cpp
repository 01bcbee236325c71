// Kits that keep their owner or its side standing: 004's Gut, 028's block and counter, the boss 999's
// damage transfer, thresholds and shield; and 016's curses that burst when it dies.
#include "KitBattle.h"
#include "battle/characters/char_004/char_004.h"
#include "battle/characters/char_016/char_016.h"
#include "battle/characters/char_028/char_028.h"
#include "battle/characters/char_999/char_999.h"

namespace kit_test {
namespace {

class GuardTest : public KitBesideAllyBattle {};

TEST_F(GuardTest, FourSurvivesOneKillingBlowAtOneHpAndIsHealed) {
  Build(4, {SkillType::BasicAttack, SkillType::Passive4}, {{SkillType::Passive4, {.all = {2, 0.25f}, .byLevel = {}}}});
  ASSERT_TRUE(StepUntil([&] { return kit::Holds(hero, StatusEnum::Gut); }, 20)) << "Gut at the first round start";
  // Far more than the hero's maximum HP, so only Gut can keep it standing.
  Hit(foe, hero, 1e6);
  EXPECT_FALSE(hero->IsDead());
  // The heal is not part of the hit itself; it arrives while the battle is stepped.
  ASSERT_TRUE(StepUntil([&] { return hero->hp() > 1; }, 10));
  EXPECT_NEAR(hero->hp(), 1 + 2500, 1) << "a quarter of its maximum HP back";
  Hit(foe, hero, 1e6);
  EXPECT_TRUE(hero->IsHpZero()) << "only once";
}

TEST_F(GuardTest, SixteensCursesBurstForTrueDamageWhenItDies) {
  Build(16, {SkillType::BasicAttack, SkillType::CorePassive},
        {{SkillType::CorePassive, {.all = {1, 0.05f}, .byLevel = {}}}});
  QvStatusBase* curse = GiveStatus(foe, StatusEnum::FireCurse, 3, StatusType::Debuff, 99);
  // The burst takes only curses whose caster is the dying unit, so this link decides which of the
  // two cursed enemies is hurt.
  curse->SetCaster(hero);
  GiveStatus(Unit(director->enemyTeam.Get(), 1), StatusEnum::FireCurse, 3, StatusType::Debuff, 99);  // no caster
  const float before = foe->hp();
  Hit(foe, hero, 1e6);
  ASSERT_TRUE(hero->DeathHandled());
  // 5% of the foe's 100000 maximum HP for each of 3 stacks, 15000 in all. Nothing is stepped
  // between the two readings, so the difference is the burst alone.
  EXPECT_FLOAT_EQ(before - foe->hp(), 100000 * 0.05f * 3);
  EXPECT_FALSE(kit::Holds(foe, StatusEnum::FireCurse));
  EXPECT_TRUE(kit::Holds(Unit(director->enemyTeam.Get(), 1), StatusEnum::FireCurse)) << "another's curse stays";
}

TEST_F(GuardTest, ABurstThatEmptiesAUnitKillsItThoughItsCurserIsDead) {
  Build(16, {SkillType::BasicAttack, SkillType::CorePassive},
        {{SkillType::CorePassive, {.all = {1, 0.5f}, .byLevel = {}}}});
  // With 1000 HP left, a burst of 100000 * 0.5 * 3 = 150000 is sure to empty the foe.
  foe->SetCurrentHP(1000, false);
  GiveStatus(foe, StatusEnum::FireCurse, 3, StatusType::Debuff, 99)->SetCaster(hero);
  Hit(foe, hero, 1e6);
  // Reaching zero HP is not enough: the foe's death must have been handled too, although the unit
  // that cast the curse fell first.
  EXPECT_TRUE(foe->DeathHandled());
}

TEST_F(GuardTest, TwentyEightCountersAnEnemyAttackWhileItBlocks) {
  Build(28, {SkillType::BasicAttack, SkillType::CorePassive, SkillType::ExtraAction1},
        {{SkillType::CorePassive, {.all = {0.5f, 1}, .byLevel = {}}}});
  GiveShield(hero, 5000);
  ASSERT_TRUE(StepUntil([&] { return kit::Holds(hero, StatusEnum::Block); }, 20)) << "Block at a round start";
  // Marks where the record stands now, so that only hits made from here on are searched.
  const size_t before = director->battleRecord.size();
  ASSERT_TRUE(StepUntil(
      [&] {
        // The range is rebuilt from the index on every step, because the record grows during the
        // battle and a kept iterator could become invalid.
        return std::any_of(director->battleRecord.begin() + static_cast<long>(before), director->battleRecord.end(),
                           [&](const auto& r) {
                             return r->skill && r->skill->skillType == SkillType::ExtraAction1 && r->atkSrc == hero;
                           });
      },
      60))
      << "an enemy attack on the blocking owner brings the counter";
  EXPECT_FALSE(kit::Holds(hero, StatusEnum::Block)) << "the counter spends the block";
}

TEST_F(GuardTest, TheBossTakesOverItsAlliesDamageWhileArmouredAndSuffersItAfterTheAttack) {
  Build(999, {SkillType::BasicAttack, SkillType::CorePassive});
  auto* core = Script<char_999_CorePassive>(hero, SkillType::CorePassive);
  // No values were passed to Build, so the transfer share is written straight into the script.
  core->singleTransferDmgP = {0.5f, 0.5f};
  GiveShield(hero, 5000);
  // The record is filled in by hand to send a basic attack's damage through the ally's
  // ReceiveDamage without playing the attack.
  auto record = std::make_shared<QvDamageData>();
  record->atkSrc = foe;
  record->target = ally;
  record->skill = foe->GetActiveSkill(SkillType::BasicAttack);
  record->hitType = BattleViewEnum::HitType::Normal;
  record->originDamage = record->finalReceiveDamage = 1000;
  ally->ReceiveDamage(record, false);
  EXPECT_FLOAT_EQ(record->finalReceiveDamage, 500);
  EXPECT_FLOAT_EQ(core->totalTransferredDmg, 500);
  // The boss only collects the 500 while the attack lasts and pays at its end: 5000 - 500 = 4500
  // armour, and the total returns to 0 for the next attack.
  core->OnAttackEnd(nullptr);
  EXPECT_FLOAT_EQ(hero->armor(), 4500) << "the armour takes the transfer first";
  EXPECT_FLOAT_EQ(core->totalTransferredDmg, 0);
}

TEST_F(GuardTest, EachBossThresholdGivesASoulPointOnce) {
  Build(999, {SkillType::BasicAttack, SkillType::Passive2});
  auto* thresholds = Script<char_999_Passive2>(hero, SkillType::Passive2);
  thresholds->currentTriggerHpP.vals = {0.6f, 0.4f};
  // Starts at 70% of 10000, above both thresholds, so that each one is crossed by a hit.
  hero->SetCurrentHP(7000, false);
  const int soul = hero->SoulValue();
  Hit(foe, hero, 2000);  // to 50%
  EXPECT_EQ(hero->SoulValue(), soul + 1);
  Hit(foe, hero, 500);  // 45%: 0.6 is spent
  EXPECT_EQ(hero->SoulValue(), soul + 1);
  // Falls from 45% to 35% and crosses 0.4, the one threshold still unspent.
  Hit(foe, hero, 1000);  // 35%
  EXPECT_EQ(hero->SoulValue(), soul + 2);
}

}  // namespace
}  // namespace kit_test
