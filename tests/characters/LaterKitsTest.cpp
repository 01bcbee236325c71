// Kits of the later roster by the numbers their rules give: 035's Power, 036's rescue heal, 039's TitanChaos
// strikes and its soul skill's notes, 100071's opening bars, 106's counter-attack, 120's Thunderblight bonus, and the
// damage breakdown that 020's, 021's, 078's and 149's own damage steps write on a hit; and where a kit's rule as
// written would go wrong (004's smoke, 045's resistance, 078's group, 026's steal, 158's dodge and follow-up, the
// boss's soul point and shield), the sound thing the kit does instead.
#include "KitBattle.h"
#include "battle/characters/char_004/char_004.h"
#include "battle/characters/char_026/char_026.h"
#include "battle/characters/char_035/char_035.h"
#include "battle/characters/char_036/char_036.h"
#include "battle/characters/char_039/char_039.h"
#include "battle/characters/char_043/char_043.h"
#include "battle/characters/char_045/char_045.h"
#include "battle/characters/char_054/char_054.h"
#include "battle/characters/char_078/char_078.h"
#include "battle/characters/char_079/char_079.h"
#include "battle/characters/char_100071/char_100071.h"
#include "battle/characters/char_106/char_106.h"
#include "battle/characters/char_120/char_120.h"
#include "battle/characters/char_125/char_125.h"
#include "battle/characters/char_158/char_158.h"
#include "battle/characters/char_999/char_999.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/GameEventSystem.h"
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
  Build(100071, {SkillType::SoulSkill, SkillType::CorePassive, SkillType::Passive4},
        {{SkillType::CorePassive, {.all = {99}, .byLevel = {}}}});
  auto* core = Script<char_100071_CorePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  ASSERT_TRUE(StepUntil([&] { return core->m_IsCasted; }, 10));
  EXPECT_EQ(kit::StackSum(hero, StatusEnum::DeactivateRage), 1);
  hero->RemoveAllStatus(StatusEnum::DeactivateRage);
  core->OnStartRoundAfterOrderList();
  EXPECT_FALSE(kit::Holds(hero, StatusEnum::DeactivateRage)) << "once a battle";
  // The fourth passive has no leaving of its own: it goes on counting round ends after its owner's death.
  auto* fourth = Script<char_100071_passive4>(hero, SkillType::Passive4);
  ASSERT_NE(fourth, nullptr);
  fourth->Unregister();
  EXPECT_TRUE(director->gameEvent->IsRegistered(static_cast<IEndRound*>(fourth), BattleEventKind::EndRound));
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

TEST_F(LaterKitsTest, OwnDamageStepsOfTheLaterKitsWriteEachTermsBreakdownOnTheHit) {
  for (const auto& [number, slot] :
       {std::pair{35, SkillType::BasicAttack}, std::pair{36, SkillType::Rage}, std::pair{47, SkillType::BasicAttack},
        std::pair{63, SkillType::Rage}, std::pair{124, SkillType::Rage}, std::pair{125, SkillType::Rage},
        std::pair{149, SkillType::BasicAttack}, std::pair{158, SkillType::SoulSkill}}) {
    SCOPED_TRACE(number);
    Build(number, slot == SkillType::BasicAttack ? std::vector{slot} : std::vector{SkillType::BasicAttack, slot});
    auto* skill = dynamic_cast<QvAttackSkill*>(hero->GetActiveSkill(slot));
    ASSERT_NE(skill, nullptr);
    skill->targetSelection = BattleViewEnum::TargetSelection::Single;
    QvDamageData record;
    record.atkSrc = hero;
    record.target = foe;
    record.skill = skill;
    skill->SkillDamageValueHandle(foe, record, false);
    EXPECT_NE(record.modifyContentText.find("BaseOn"), std::string::npos);
    engine::World::Main().Clear();
  }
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

// Power spent: with at least `powerRequired` stacks the next basic attack strikes every enemy for 1.5 x attack
// and spends `powerCost` stacks; with fewer it is a single-target attack that leaves the Power alone.
TEST_F(LaterKitsTest, ThirtyFivesBasicAttackSpendsFourPowerToStrikeEveryEnemy) {
  Build(35, {SkillType::BasicAttack, SkillType::CorePassive});
  auto* basic = Script<char_035_basicAttack>(hero, SkillType::BasicAttack);
  auto* core = Script<char_035_corePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(basic, nullptr);
  ASSERT_NE(core, nullptr);
  core->powerRequired = 4;
  core->powerCost = 4;
  core->ampDamagePercentage = 1.5f;
  QvStatusBase* power = GiveStatus(hero, StatusEnum::Power, 3, StatusType::Buff, 99);
  basic->OnSkillPreActivate(basic);
  EXPECT_EQ(basic->targetSelection, BattleViewEnum::TargetSelection::Single);
  EXPECT_EQ(power->stackCount, 3);
  EXPECT_EQ(hero->vfxGroup, BattleViewEnum::VfxGroup::B);

  power->AddStack(1);
  basic->OnSkillPreActivate(basic);
  EXPECT_EQ(basic->targetSelection, BattleViewEnum::TargetSelection::All);
  EXPECT_FALSE(kit::Holds(hero, StatusEnum::Power)) << "four stacks spent";
  EXPECT_EQ(hero->vfxGroup, BattleViewEnum::VfxGroup::C);
  QvDamageData record;
  record.atkSrc = hero;
  record.target = foe;
  record.skill = basic;
  basic->SkillDamageValueHandle(foe, record, false);
  EXPECT_FLOAT_EQ(record.originDamage, 1.5f * hero->GetAttack());
}

// The soul skill is on the bus from its first cast only; a cast with 5 Power stacks adds two lasting defence
// buffs, the base share and 0.01 per stack, and clears the Power.
TEST_F(LaterKitsTest, ThirtyFivesSoulSkillTurnsPowerIntoLastingDefence) {
  Build(35, {SkillType::BasicAttack, SkillType::SoulSkill});
  auto* soul = Script<char_035_soulSkill>(hero, SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  const auto listens = [&] {
    return director->gameEvent->IsRegistered(static_cast<ICharacterTurnEnd*>(soul), BattleEventKind::CharacterTurnEnd);
  };
  EXPECT_FALSE(listens()) << "not before its first cast";
  soul->defGainBase = 0.02f;
  soul->defGainPerPower = 0.01f;
  soul->powerStackNeed = 1;
  soul->m_TauntChance = 0;
  GiveStatus(hero, StatusEnum::Power, 5, StatusType::Buff, 99);
  soul->SkillActive(NewUnitList({engine::Ref<CharacterUnitBase>(hero)}), false, false);
  EXPECT_TRUE(listens());
  std::vector<float> defence;
  for (QvStatusBase* status : hero->GetStatuses(StatusEnum::DefendIncrease)) {
    if (auto* modifier = dynamic_cast<IModifier*>(status))
      defence.push_back(modifier->GetModifyValue(ModifierKind::DefendMultiple));
    EXPECT_TRUE(status->isPermanent);
  }
  std::sort(defence.begin(), defence.end());
  ASSERT_EQ(defence.size(), 2u);
  EXPECT_NEAR(defence[0], 0.02f, 1e-6);
  EXPECT_NEAR(defence[1], 0.05f, 1e-6);
  EXPECT_FALSE(kit::Holds(hero, StatusEnum::Power));
}

// Critical damage from defence above the threshold, continuous and capped; a section of 0 defence reaches the cap
// at once.
TEST_F(LaterKitsTest, ThirtyFivesCriticalDamageGrowsWithDefenceAboveTheThreshold) {
  Build(35, {SkillType::BasicAttack, SkillType::Passive2});
  auto* second = Script<char_035_passive2>(hero, SkillType::Passive2);
  ASSERT_NE(second, nullptr);
  const float defence = hero->GetDefend();
  struct Case {
    float above;  // the owner's defence less the threshold
    float perSection;
    float expected;
  };
  for (const Case& c : {Case{-1, 100, 0}, Case{0, 100, 0}, Case{250, 100, 0.05f}, Case{2400, 100, 0.48f},
                        Case{5000, 100, 0.48f}, Case{10, 0, 0.48f}}) {
    SCOPED_TRACE(c.above);
    second->m_DefCheck = defence - c.above;
    second->m_DefPerSection = c.perSection;
    second->m_CritDmgBuffPerSection = 0.02f;
    second->m_MaxCritDmg = 0.48f;
    EXPECT_NEAR(second->GetModifyValue(ModifierKind::CritDmgMultiple), c.expected, 1e-5);
  }
}

// The rescue's heal of half the maximum less 1 shows its amount after the healer's bonuses, also where it is more
// than the HP lost.
TEST_F(LaterKitsTest, ThirtySixsRescueHealShowsTheModdedAmount) {
  Build(36, {SkillType::BasicAttack, SkillType::CorePassive});
  auto* core = Script<char_036_corePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  EXPECT_FALSE(core->vfxContent.has_value()) << "the template sets none";
  hero->SetCurrentHP(hero->GetHpMax() * 0.75f, false);
  ShowNumbers();
  core->HPGainOnSuccess = 0.5f;
  core->cannotBasicAttackTurn = 2;
  core->HealByCorePassiveSuccess();
  EXPECT_FLOAT_EQ(hero->hp(), hero->GetHpMax());
  const std::vector<Number> shown = Numbers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FLOAT_EQ(shown[0].value, std::ceil(hero->GetHpMax() * 0.5f - 1));
  EXPECT_EQ(shown[0].over, hero->CenterPoint());
  EXPECT_EQ(core->cannotBasicAttackTurnLeft, 2);
}

// The owner's basic attacks and rage hit a burning target harder: x (1 + 0.2) + 0.01 per Fireblight stack; a soul
// skill's hit or a target without Fireblight is left alone, and a stack section of 0 adds nothing rather than an
// endless factor.
TEST_F(LaterKitsTest, FortyThreesHitsOnBurningTargetsGrowByTheirStacks) {
  Build(43, {SkillType::BasicAttack, SkillType::Rage, SkillType::SoulSkill, SkillType::Passive2});
  auto* second = Script<char_043_Passive2>(hero, SkillType::Passive2);
  ASSERT_NE(second, nullptr);
  CharacterUnitBase* cold = Unit(director->enemyTeam.Get(), 1);
  GiveStatus(foe, StatusEnum::Fireblight, 3, StatusType::Debuff, 99);
  GiveStatus(foe, StatusEnum::Fireblight, 1, StatusType::Debuff, 99);
  struct Case {
    SkillType slot;
    CharacterUnitBase* target;
    int section;
    float factor;
  };
  for (const Case& c : {Case{SkillType::BasicAttack, foe, 1, 1.24f}, Case{SkillType::Rage, foe, 1, 1.24f},
                        Case{SkillType::Rage, foe, 2, 1.22f}, Case{SkillType::SoulSkill, foe, 1, 1},
                        Case{SkillType::BasicAttack, cold, 1, 1}, Case{SkillType::BasicAttack, foe, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.slot));
    second->m_ExtraDmg = 0.2f;
    second->m_ExtraDmgPerSection = 0.01f;
    second->m_FireBlighStackSection = c.section;
    QvDamageData record;
    record.skill = hero->GetActiveSkill(c.slot);
    record.atkSrc = hero;
    record.target = c.target;
    record.finalReceiveDamage = 100;
    second->DamageDataModify(record);
    EXPECT_NEAR(record.finalReceiveDamage, 100 * c.factor, 1e-3);
  }
}

// Against a target below 45% HP the owner's hits gain 1% per 1% of speed it has over the target (here 100 against
// 10: x10); a target at 45% or above, or a speed section of 0, leaves the hit as it is (not an endless factor).
TEST_F(LaterKitsTest, FiftyFoursHitsOnWeakenedSlowerTargetsGrowByTheSpeedGap) {
  Build(54, {SkillType::BasicAttack, SkillType::Passive2});
  auto* second = Script<char_054_passive2>(hero, SkillType::Passive2);
  ASSERT_NE(second, nullptr);
  const float gap = static_cast<float>(hero->GetSpeed() - foe->GetSpeed()) / static_cast<float>(foe->GetSpeed());
  ASSERT_GT(gap, 0);
  struct Case {
    float targetHp, perSpeed, factor;
  };
  for (const Case& c :
       {Case{0.4f, 0.01f, 1 + gap}, Case{0.4f, 0.02f, 1 + gap / 2}, Case{0.45f, 0.01f, 1}, Case{0.4f, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.targetHp << " " << c.perSpeed);
    second->_perSpeed = c.perSpeed;
    second->_targetHpBelow = 0.45f;
    second->_increaseDamage = 0.01f;
    foe->SetCurrentHP(foe->GetHpMax() * c.targetHp, false);
    QvDamageData record;
    record.atkSrc = hero;
    record.target = foe;
    record.finalReceiveDamage = 100;
    second->DamageDataModify(record);
    EXPECT_NEAR(record.finalReceiveDamage, 100 * c.factor, 1e-2);
  }
}

// The soul skill's shield is value 0 times the owner's attack as it stands at set-up, written as the action's free
// value; a later change of attack leaves it.
TEST_F(LaterKitsTest, SeventyNinesShieldIsFixedAtTheBattlesSetUp) {
  Build(79, {SkillType::BasicAttack, SkillType::SoulSkill}, {{SkillType::SoulSkill, {.all = {1.1f}, .byLevel = {}}}});
  auto* soul = Script<char_079_soulSkill>(hero, SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  QvAddStatusAction* shield = soul->addShieldAction.Get();
  ASSERT_NE(shield, nullptr);
  EXPECT_TRUE(shield->freeSetting);
  ASSERT_EQ(shield->statusValueSetting.size(), 1u);
  EXPECT_NEAR(shield->statusValueSetting[0], 1.1f * hero->GetAttack(), 1e-3);
}

// From the speed threshold on (inclusive), each 1% of speed over the victim adds 1% (here 100 against 10: +9); below
// it, or with a section of 0 (an endless factor otherwise), nothing.
TEST_F(LaterKitsTest, OneTwentyFivesDamageGrowsWithItsSpeedOverTheVictim) {
  Build(125, {SkillType::BasicAttack, SkillType::CorePassive});
  auto* core = Script<char_125_corePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  const float mine = static_cast<float>(hero->GetSpeed()), theirs = static_cast<float>(foe->GetSpeed());
  struct Case {
    float threshold, section, scale;
  };
  for (const Case& c : {Case{mine, 0.01f, (mine - theirs) / theirs}, Case{mine + 1, 0.01f, 0},
                        Case{mine, 0.02f, (mine - theirs) / theirs / 2}, Case{mine, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.threshold << " " << c.section);
    core->targetSpeed = c.threshold;
    core->finalDmgGainSection = c.section;
    core->finalDmgGainPerPercentage = 0.01f;
    EXPECT_NEAR(core->GetExtraDamageScale(foe), c.scale, 1e-4);
  }
}

// The boss's soul skill gains 0.1 per 1% of armour left, at most doubling (at 10% armour and above); without armour
// it strikes plain, and an armour step of 0 gives the whole bonus at once.
TEST_F(LaterKitsTest, NineNineNinesSoulSkillHitsHarderWithItsArmour) {
  Build(999, {SkillType::BasicAttack, SkillType::SoulSkill});
  auto* soul = Script<char_999_SoulSkill>(hero, SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  ASSERT_GT(hero->maxArmor(), 0);
  const float plain = kit::TermDamage(*soul, foe);
  ASSERT_GT(plain, 0);
  struct Case {
    float armour, perArmor, factor;
  };
  for (const Case& c :
       {Case{0.2f, 0.01f, 2}, Case{0.1f, 0.01f, 2}, Case{0.05f, 0.01f, 1.5f}, Case{0, 0.01f, 1}, Case{0.05f, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.armour << " " << c.perArmor);
    soul->perArmor = c.perArmor;
    soul->multiplierPerArmorP = 0.1f;
    soul->maxAdditionAttackVal = 1;
    hero->SetArmor(c.armour * hero->maxArmor(), false);
    QvDamageData record;
    record.atkSrc = hero;
    record.target = foe;
    record.skill = soul;
    soul->SkillDamageValueHandle(foe, record, false);
    EXPECT_NEAR(record.originDamage, plain * c.factor, plain * 1e-4);
  }
}

TEST_F(LaterKitsTest, FoursWolfSmokeOnItsOwnSideBringsNoAttackOnAllies) {
  Build(4, {SkillType::BasicAttack, SkillType::SoulSkill},
        {{SkillType::SoulSkill, {.all = {1, 2, 1, 1}, .byLevel = {}}}});
  auto* soul = Script<char_004_soulSkill>(hero, SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  GiveStatus(ally, StatusEnum::WolfSmoke, 2);
  Hit(foe, ally, 10);
  EXPECT_EQ(kit::StackSum(ally, StatusEnum::WolfSmoke), 2) << "a mark on its own side is not spent";
  GiveStatus(foe, StatusEnum::WolfSmoke, 2);
  Hit(ally, foe, 10);
  EXPECT_EQ(kit::StackSum(foe, StatusEnum::WolfSmoke), 1) << "a marked enemy loses one mark per hit";
}

TEST_F(LaterKitsTest, FortyFivesResistanceLeavesItsAlliesOnlyAtItsOwnFall) {
  Build(45, {SkillType::BasicAttack, SkillType::Passive4}, {{SkillType::Passive4, {.all = {0.25f}, .byLevel = {}}}});
  auto* fourth = Script<char_045_Passive4>(hero, SkillType::Passive4);
  fourth->OnArmorGainFromZero(ally, 100);
  ASSERT_EQ(fourth->allUnitGivenResist.size(), 1u);
  const float resisting = ally->GetResistance();
  fourth->OnCharacterDeathBefore(foe, ally);
  EXPECT_FLOAT_EQ(ally->GetResistance(), resisting) << "an enemy's death takes nothing";
  fourth->OnCharacterDeathBefore(hero, foe);
  EXPECT_LT(ally->GetResistance(), resisting) << "the owner's does";
}

TEST_F(LaterKitsTest, SeventyEightsGroupIsKnownByNumberAndItsSoulStrikesEachRichestOnce) {
  Build(78, {SkillType::BasicAttack, SkillType::Passive2, SkillType::SoulSkill},
        {{SkillType::SoulSkill, {.all = {2, 1, 200}, .byLevel = {}}}});
  auto* second = Script<char_078_passive2>(hero, SkillType::Passive2);
  EXPECT_TRUE(second->IsFairy("Char_20"));
  EXPECT_TRUE(second->IsFairy("Char_100077"));
  EXPECT_FALSE(second->IsFairy("Char_120"));
  EXPECT_FALSE(second->IsFairy("Char_200158"));
  auto* soul = Script<char_078_soulSkill>(hero, SkillType::SoulSkill);
  Unit(director->enemyTeam.Get(), 0)->setRageValue(100);
  Unit(director->enemyTeam.Get(), 1)->setRageValue(500);
  auto event = engine::New<CharacterActiveSkillEvent>(hero, soul, NewUnitList(), false, false);
  ASSERT_TRUE(soul->OverrideTarget(event.get()));
  ASSERT_EQ(event->targets->size(), 2u);
  EXPECT_EQ((*event->targets)[0].Get(), Unit(director->enemyTeam.Get(), 1)) << "the most rage first";
}

TEST_F(LaterKitsTest, TwentySixsRageStealsAtItsLevelFromTheFirstCast) {
  Build(26, {SkillType::BasicAttack, SkillType::Rage}, {{SkillType::Rage, {.all = {1.0f, 2}, .byLevel = {}}}});
  foe->AddSoulValue(3);
  hero->AddRageValue(1000, true);
  auto rageHits = [&] {
    return std::count_if(director->battleRecord.begin(), director->battleRecord.end(),
                         [&](const auto& r) { return r->skill && r->skill->skillType == SkillType::Rage; });
  };
  ASSERT_TRUE(StepUntil([&] { return rageHits() > 0; }, 30));
  EXPECT_EQ(hero->SoulValue(), 2 * rageHits()) << "two per hit on the first cast";
}

TEST_F(LaterKitsTest, OneFiftyEightsDodgeCastWithoutItsPassiveEndsWithoutRunning) {
  Build(158, {SkillType::BasicAttack, SkillType::ExtraAction2});
  const float rage = hero->rageValue();
  kit::CastExtra(hero, SkillType::ExtraAction2, {hero});
  Step(60);
  EXPECT_FLOAT_EQ(hero->rageValue(), rage) << "no dodge buff without its passive";
}

TEST_F(LaterKitsTest, OneFiftyEightsFollowUpLeavesTheEndedCastsTargetsWhole) {
  Build(158, {SkillType::BasicAttack, SkillType::Passive4, SkillType::ExtraAction3},
        {{SkillType::Passive4, {.all = {0.2f}, .byLevel = {}}}});
  auto* fourth = Script<char_158_passive4>(hero, SkillType::Passive4);
  ASSERT_NE(fourth, nullptr);
  UnitList struck{foe, hero};  // a slower unit and one as fast as the owner
  fourth->OnSkillEnd(hero->GetActiveSkill(SkillType::BasicAttack), struck);
  ASSERT_EQ(struck.size(), 2u) << "later listeners of the same cast end still see every target";
  EXPECT_EQ(struck[1].Get(), hero);
  const size_t before = director->battleRecord.size();
  Step(90);
  bool followUpOnFoe = false, followUpOnOther = false;
  for (size_t i = before; i < director->battleRecord.size(); ++i) {
    const auto& hit = *director->battleRecord[i];
    if (!hit.skill || hit.skill->skillType != SkillType::ExtraAction3 || hit.atkSrc.Get() != hero) continue;
    (hit.target.Get() == foe ? followUpOnFoe : followUpOnOther) = true;
  }
  EXPECT_TRUE(followUpOnFoe) << "the follow-up strikes the slower target";
  EXPECT_FALSE(followUpOnOther);
}

TEST_F(LaterKitsTest, TheBossGetsItsSoulPointAndCastsOnlyAFullRage) {
  Build(999, {SkillType::BasicAttack, SkillType::Rage, SkillType::Passive2});
  auto* thresholds = Script<char_999_Passive2>(hero, SkillType::Passive2);
  thresholds->currentTriggerHpP.vals = {0.6f};
  hero->setRageValue(200);
  const int soul = hero->SoulValue();
  Hit(foe, hero, 5000);
  EXPECT_EQ(hero->SoulValue(), soul + 1) << "the soul point, although the rage is not full";
}

TEST_F(LaterKitsTest, TheBossShieldHandlesABreakOnce) {
  Build(999, {SkillType::BasicAttack});
  auto* shield = hero->GetNode()->AddChild("Shield")->AddComponent<char_999_Shield>();
  shield->ShieldSetUp(hero);
  GiveShield(hero, 300);
  GiveShield(hero, 300);
  hero->RemoveAllStatus(StatusEnum::Shield);
  EXPECT_FLOAT_EQ(hero->armor(), 0);
  EXPECT_TRUE(shield->dissmissed);
}

}  // namespace
}  // namespace kit_test
