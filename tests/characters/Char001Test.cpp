/*
 * Tests the kit of character 001 at two depths. The first fixture places both sides without
 * starting the game, then makes hits, statuses and skill-end calls by hand, so a damage factor or
 * a rage gain can be read off a single call. The second starts the director and steps the battle
 * until the casts have landed. Both build in the same order, first the battle, then the character
 * rows, then the setup, and look up units only afterwards. Skill values come in per test, either
 * one list for all levels or lists keyed by level.
 */
#include "KitBattle.h"
#include "battle/characters/char_001/char_001.h"
#include "battle/characters/char_020/char_020.h"

namespace kit_test {
namespace {

class Char001Test : public KitBattle {
 protected:
  // Character 001 on the player's side at slot 0 against two dummies at slots 0 and 1.
  void Build(std::map<SkillType, KitValues> values = {}, int level = 1) {
    MakeKitBattle();
    KitCharacter(
        1, 10000, 100, 0, 100,
        {SkillType::BasicAttack, SkillType::CorePassive, SkillType::Passive1, SkillType::Passive2, SkillType::Passive4},
        values);
    Character(90, 100000, 10, 0, 10);
    auto mine = Enemy(1);
    SkillLevels(*mine, level);
    SetUpBattle(Side({{mine, 0}}), {Side({{Enemy(90), 0}, {Enemy(90), 1}, {Enemy(90), 2}})});
    // This fixture never calls InitNewGame, and in the tests that do, the enemy units turn up only
    // some steps later. Placing the wave directly gives the tests enemy units at once.
    Place(director->enemyTeam.Get(), Side({{Enemy(90), 0}, {Enemy(90), 1}, {Enemy(90), 2}}));
    hero = Unit(director->playerTeam.Get(), 0);
    dummy = Unit(director->enemyTeam.Get(), 0);
  }
  CharacterUnitBase* hero = nullptr;
  CharacterUnitBase* dummy = nullptr;
};

TEST_F(Char001Test, TheCorePassiveHardensWithEachHitOfTheRoundUpToItsCap) {
  Build({{SkillType::CorePassive, {.all = {0.03f, 0.42f}, .byLevel = {}}}});
  auto* core = Script<char_001_CorePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  EXPECT_FLOAT_EQ(Hit(dummy, hero, 1000)->finalReceiveDamage, 1000);  // its own share comes after it lands
  // The first hit stored 0.03, so this one lands at 1000 * (1 - 0.03) = 970 and only then adds its
  // own 2 * 0.03.
  EXPECT_FLOAT_EQ(Hit(dummy, hero, 1000, true)->finalReceiveDamage, 970);
  EXPECT_NEAR(core->m_CurDmgResist, 0.09f, 1e-6);  // a critical hit counts twice
  // Twelve normal hits add 12 * 0.03 = 0.36 to the 0.09 already there, which makes 0.45 and passes
  // the cap of 0.42.
  for (int i = 0; i < 12; ++i) Hit(dummy, hero, 10);
  EXPECT_NEAR(core->m_CurDmgResist, 0.45f, 1e-6);  // the counter runs on past the cap
  // The cap bites where the resistance is applied, not where it is stored: 1000 * (1 - 0.42) =
  // 580, while the raw 0.45 would give 550.
  EXPECT_NEAR(Hit(dummy, hero, 1000)->finalReceiveDamage, 580, 1);
  // No round is running here, so the reset at the round's end is called directly.
  core->OnEndRound();
  EXPECT_FLOAT_EQ(Hit(dummy, hero, 1000)->finalReceiveDamage, 1000);
}

TEST_F(Char001Test, AHitAbsorbedToNothingAddsNoHardening) {
  Build({{SkillType::CorePassive, {.all = {0.03f, 0.42f}, .byLevel = {}}}});
  auto* core = Script<char_001_CorePassive>(hero, SkillType::CorePassive);
  // The hit does reach the hero, but with a damage of 0, so counting hits rather than damage would
  // leave 0.03 here.
  Hit(dummy, hero, 0);
  EXPECT_FLOAT_EQ(core->m_CurDmgResist, 0);
}

TEST_F(Char001Test, PassiveOneRaisesEveryStatByItsLevelsShareAndOffUnderIceblight) {
  for (int level : {1, 7}) {
    // Level 7 reads the list under 6.
    Build({{SkillType::Passive1, {.all = {}, .byLevel = {{1, {0.08f}}, {6, {0.2f}}, {7, {0.5f}}}}}}, level);
    // The 0.5 under 7 is a decoy: a lookup by the plain level would give an attack of 150 instead
    // of 120.
    const float share = level == 1 ? 1.08f : 1.2f;
    EXPECT_FLOAT_EQ(hero->GetAttack(), 100 * share) << level;
    EXPECT_FLOAT_EQ(hero->GetHpMax(), 10000 * share) << level;
    EXPECT_FLOAT_EQ(hero->hp(), hero->GetHpMax()) << "a full bar stays full";
    // Each pass builds a whole new battle, so the old one is cleared first. The hero and dummy
    // pointers must not be used again until the next Build has set them.
    engine::World::Main().Clear();
  }
}

TEST_F(Char001Test, ValuesMissingFromTheTablesAreZero) {
  Build();
  auto* fourth = Script<char_001_passive4>(hero, SkillType::Passive4);
  EXPECT_EQ(fourth->m_ExtraDmgPerFireBligh, 0);
  EXPECT_EQ(fourth->m_MaxExtraDmg, 0);
  // Passive one has no values either, so its share is 0 and the attack keeps its base of 100.
  EXPECT_EQ(hero->GetAttack(), 100);
}

TEST_F(Char001Test, PassiveFourAddsOnePercentPerFireblightStackUpToItsCap) {
  Build({{SkillType::Passive4, {.all = {0.01f, 0.25f}, .byLevel = {}}}});
  GiveStatus(dummy, StatusEnum::Fireblight, 4);
  GiveStatus(dummy, StatusEnum::Fireblight, 3);
  // The two statuses are summed: 4 + 3 = 7 stacks at 0.01 each, so 1000 * 1.07 = 1070.
  EXPECT_FLOAT_EQ(Hit(hero, dummy, 1000)->finalReceiveDamage, 1070);
  GiveStatus(dummy, StatusEnum::Fireblight, 23);
  // 7 + 23 = 30 stacks would add 0.30, but the cap holds it at 0.25.
  EXPECT_FLOAT_EQ(Hit(hero, dummy, 1000)->finalReceiveDamage, 1250);
  EXPECT_FLOAT_EQ(Hit(dummy, hero, 1000)->finalReceiveDamage, 1000) << "only the owner's hits";
}

TEST_F(Char001Test, PassiveTwoGivesRageForEachBurningEnemyAfterABasicAttack) {
  Build({{SkillType::Passive2, {.all = {60}, .byLevel = {}}}});
  // Slot 0 stays unlit and the other two carry different stacks, so the result tells enemies from
  // stacks: 2 enemies * 60 = 120, whereas 6 stacks would give 360.
  GiveStatus(Unit(director->enemyTeam.Get(), 1), StatusEnum::Fireblight, 5);
  GiveStatus(Unit(director->enemyTeam.Get(), 2), StatusEnum::Fireblight, 1);
  auto* second = Script<char_001_passive2>(hero, SkillType::Passive2);
  UnitList none;
  const float before = hero->rageValue();
  // The target list is empty on purpose: the gain has to come from the burning enemies on the
  // field, not from the targets the skill struck.
  second->OnSkillEnd(hero->GetActiveSkill(SkillType::BasicAttack), none);
  EXPECT_FLOAT_EQ(hero->rageValue() - before, 120);
  second->OnSkillEnd(dummy->GetActiveSkill(SkillType::BasicAttack), none);
  EXPECT_FLOAT_EQ(hero->rageValue() - before, 120) << "another unit's attack gives nothing";
}

TEST_F(Char001Test, PassiveTwoWithNoBurningEnemyStillOffersAFullBarItsCast) {
  Build({{SkillType::Passive2, {.all = {60}, .byLevel = {}}}});
  auto* second = Script<char_001_passive2>(hero, SkillType::Passive2);
  hero->setRageValue(1000);
  UnitList none;
  // Counted before the call and compared with greater-than, so events that the setup may have
  // queued already don't matter.
  const int queued = director->charEventManager->EventCount(false);
  second->OnSkillEnd(hero->GetActiveSkill(SkillType::BasicAttack), none);
  EXPECT_FLOAT_EQ(hero->rageValue(), 1000);
  EXPECT_GT(director->charEventManager->EventCount(false), queued) << "no rage, but the full bar casts";
}

// The rage of a unit at the end of its first basic attack, after every kit listener has had it.
class FirstBasicAttackEnd : public engine::Component, public ISkillEnd {
 public:
  // Takes the first reading only. Once the optional is filled, later basic attacks leave it alone,
  // and a reading of 0 still counts as taken, which a plain float could not show.
  void OnSkillEnd(QvActiveSkill* skill, UnitList&) override {
    if (!rage && skill->skillType == SkillType::BasicAttack && skill->owner() == unit) rage = unit->rageValue();
  }
  CharacterUnitBase* unit = nullptr;
  std::optional<float> rage;
};

TEST_F(Char001Test, InABattleEachBurningEnemyAddsRageAtTheEndOfTheBasicAttack) {
  // Two battles that differ only in the passive's gain. Rage from other sources is in both
  // readings and cancels out in the subtraction, leaving 2 burning enemies * 60 = 120.
  std::map<float, float> rageByGain;
  for (float gain : {0.0f, 60.0f}) {
    MakeKitBattle();
    KitCharacter(1, 10000, 100, 0, 100, {SkillType::BasicAttack, SkillType::Passive2},
                 {{SkillType::Passive2, {.all = {gain}, .byLevel = {}}}});
    Character(90, 100000, 10, 0, 10);
    SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(90), 0}, {Enemy(90), 1}, {Enemy(90), 2}})});
    auto* probe = scene->AddRoot("Probe")->AddComponent<FirstBasicAttackEnd>();
    probe->unit = Unit(director->playerTeam.Get(), 0);
    // Registered after the setup so that it stands behind the kit's own listeners; ahead of
    // passive two it would read the rage before the gain.
    director->gameEvent->RegisterEvent(probe);
    director->InitNewGame();
    // The statuses below need living units to sit on, so the battle is stepped until the last slot
    // of the wave is filled.
    for (int i = 0; i < 300 && !Unit(director->enemyTeam.Get(), 2); ++i) Step();
    GiveStatus(Unit(director->enemyTeam.Get(), 1), StatusEnum::Fireblight, 1, StatusType::Debuff, 99);
    GiveStatus(Unit(director->enemyTeam.Get(), 2), StatusEnum::Fireblight, 4, StatusType::Debuff, 99);
    for (int i = 0; i < 600 && !probe->rage; ++i) Step();
    ASSERT_TRUE(probe->rage.has_value());
    // The value is copied out before the world is cleared, since the probe lives on a node of that
    // scene.
    rageByGain[gain] = *probe->rage;
    engine::World::Main().Clear();
  }
  EXPECT_FLOAT_EQ(rageByGain[60] - rageByGain[0], 120);
}

}  // namespace
}  // namespace kit_test

namespace kit_test {
namespace {

class Char001CastTest : public KitBattle {
 protected:
  // 001 with a full soul and rage against three dummies; its casts run on their templates.
  void Build(std::map<SkillType, KitValues> values) {
    MakeKitBattle();
    KitCharacter(1, 10000, 100, 0, 100, {SkillType::BasicAttack, SkillType::Rage, SkillType::SoulSkill}, values);
    Character(90, 100000, 1, 0, 10);
    SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(90), 0}, {Enemy(90), 1}, {Enemy(90), 2}})});
    hero = Unit(director->playerTeam.Get(), 0);
  }
  UnitList Enemies() { return kit::LivingOpponents(hero, true); }
  CharacterUnitBase* hero = nullptr;
};

TEST_F(Char001CastTest, TheRageStrikesAtItsLevelsShareAndSetsEachTargetAlight) {
  Build({{SkillType::Rage, {.all = {}, .byLevel = {{1, {1.5f, 1, 2, 3}}}}}});
  director->InitNewGame();
  ASSERT_TRUE(StepUntil([&] { return Unit(director->enemyTeam.Get(), 2) != nullptr; }));
  // Only the rage is supplied; the cast itself has to come from the battle as it is stepped.
  hero->AddRageValue(1000, true);
  auto rageHits = [&] {
    std::vector<QvDamageDataPtr> hits;
    for (const auto& record : director->battleRecord) {
      if (record->skill && record->skill->skillType == SkillType::Rage) hits.push_back(record);
    }
    return hits;
  };
  // The first hit alone is not enough to stop on: the skill must also have finished, so that the
  // other targets and the statuses are dealt with before the checks.
  ASSERT_TRUE(StepUntil([&] { return !rageHits().empty() && hero->curActiveSkill.Get() == nullptr; }));
  for (const auto& record : rageHits()) {
    EXPECT_FLOAT_EQ(record->originDamage, 150) << "value 0 is the share of attack";
    CharacterUnitBase* target = record->target.Get();
    // The third and fourth values of the list, 2 and 3, show up as the stacks and the remaining
    // turns.
    EXPECT_EQ(kit::StackSum(target, StatusEnum::Fireblight), 2);
    ASSERT_FALSE(target->GetStatuses(StatusEnum::Fireblight).empty());
    EXPECT_EQ(target->GetStatuses(StatusEnum::Fireblight).front()->RemainTurns(), 3);
  }
}

TEST_F(Char001CastTest, TheSoulSkillMarksOnlyTargetsBurningWithEnoughStacks) {
  Build({{SkillType::SoulSkill, {.all = {2.0f, 3, 1, 3, 3}, .byLevel = {}}}});
  director->InitNewGame();
  ASSERT_TRUE(StepUntil([&] { return Unit(director->enemyTeam.Get(), 2) != nullptr; }));
  // One enemy at the needed 3 stacks, one at 2 and one with none cover both sides of the
  // threshold.
  GiveStatus(Unit(director->enemyTeam.Get(), 0), StatusEnum::Fireblight, 3, StatusType::Debuff, 99);
  GiveStatus(Unit(director->enemyTeam.Get(), 1), StatusEnum::Fireblight, 2, StatusType::Debuff, 99);
  auto* soul = hero->GetActiveSkill(SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  // Adds the skill's own cost, so the test holds whatever that cost is.
  hero->AddSoulValue(soul->cost);
  ASSERT_TRUE(StepUntil([&] { return kit::Holds(Unit(director->enemyTeam.Get(), 0), StatusEnum::Vulnerable); }));
  EXPECT_FALSE(kit::Holds(Unit(director->enemyTeam.Get(), 1), StatusEnum::Vulnerable)) << "one stack short";
  EXPECT_FALSE(kit::Holds(Unit(director->enemyTeam.Get(), 2), StatusEnum::Vulnerable));
}

}  // namespace
}  // namespace kit_test
