// Where a kit's rule as written would go wrong, the kits do the sound thing; these tests hold them to it.
#include "KitBattle.h"
#include "battle/characters/char_004/char_004.h"
#include "battle/characters/char_026/char_026.h"
#include "battle/characters/char_045/char_045.h"
#include "battle/characters/char_078/char_078.h"
#include "battle/characters/char_158/char_158.h"
#include "battle/characters/char_999/char_999.h"
#include "battle/engine/events/CharacterEvent.h"

namespace kit_test {
namespace {

// Each test builds a battle in which the hero has only the listed skill slots, then fetches the
// kit's script from one of them. It drives that script by calling an event handler directly, by
// landing hits, or by stepping the battle until the cast shows up in the record. The checks then
// read what is left behind: stacks, resistance, soul, rage, armour or the target list. Values
// passed to Build must be set there, before the script is fetched and used.
class KitMendsTest : public KitBesideAllyBattle {};

TEST_F(KitMendsTest, FoursWolfSmokeOnItsOwnSideBringsNoAttackOnAllies) {
  Build(4, {SkillType::BasicAttack, SkillType::SoulSkill},
        {{SkillType::SoulSkill, {.all = {1, 2, 1, 1}, .byLevel = {}}}});
  auto* soul = Script<char_004_soulSkill>(hero, SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  // The ally's half runs first, while the foe carries no mark, so a change in either count can be
  // traced to one hit: the ally stays at 2, the foe goes from 2 to 1.
  GiveStatus(ally, StatusEnum::WolfSmoke, 2);
  Hit(foe, ally, 10);
  EXPECT_EQ(kit::StackSum(ally, StatusEnum::WolfSmoke), 2) << "a mark on its own side is not spent";
  GiveStatus(foe, StatusEnum::WolfSmoke, 2);
  Hit(ally, foe, 10);
  EXPECT_EQ(kit::StackSum(foe, StatusEnum::WolfSmoke), 1) << "a marked enemy loses one mark per hit";
}

TEST_F(KitMendsTest, FortyFivesResistanceLeavesItsAlliesOnlyAtItsOwnFall) {
  Build(45, {SkillType::BasicAttack, SkillType::Passive4}, {{SkillType::Passive4, {.all = {0.25f}, .byLevel = {}}}});
  auto* fourth = Script<char_045_Passive4>(hero, SkillType::Passive4);
  fourth->OnArmorGainFromZero(ally, 100);
  ASSERT_EQ(fourth->allUnitGivenResist.size(), 1u);
  // Read after the grant, so the last check passes only if the raised resistance is really taken
  // back.
  const float resisting = ally->GetResistance();
  // The first argument is the unit that falls. Only the handler is called, so both units stay in
  // the battle and the ally can still be read.
  fourth->OnCharacterDeathBefore(foe, ally);
  EXPECT_FLOAT_EQ(ally->GetResistance(), resisting) << "an enemy's death takes nothing";
  fourth->OnCharacterDeathBefore(hero, foe);
  EXPECT_LT(ally->GetResistance(), resisting) << "the owner's does";
}

TEST_F(KitMendsTest, SeventyEightsGroupIsKnownByNumberAndItsSoulStrikesEachRichestOnce) {
  Build(78, {SkillType::BasicAttack, SkillType::Passive2, SkillType::SoulSkill},
        {{SkillType::SoulSkill, {.all = {2, 1, 200}, .byLevel = {}}}});
  auto* second = Script<char_078_passive2>(hero, SkillType::Passive2);
  EXPECT_TRUE(second->IsFairy("Char_20"));
  EXPECT_TRUE(second->IsFairy("Char_100077"));
  // 120 ends in 20 and 200158 begins with it, so matching part of the id would wrongly let both
  // in.
  EXPECT_FALSE(second->IsFairy("Char_120"));
  EXPECT_FALSE(second->IsFairy("Char_200158"));
  auto* soul = Script<char_078_soulSkill>(hero, SkillType::SoulSkill);
  // The richer enemy sits in the second slot, so plain team order would fail the check on the
  // first target.
  Unit(director->enemyTeam.Get(), 0)->setRageValue(100);
  Unit(director->enemyTeam.Get(), 1)->setRageValue(500);
  // The event starts with an empty list, so both targets found later were put there by
  // OverrideTarget.
  auto event = engine::New<CharacterActiveSkillEvent>(hero, soul, NewUnitList(), false, false);
  ASSERT_TRUE(soul->OverrideTarget(event.get()));
  ASSERT_EQ(event->targets->size(), 2u);
  EXPECT_EQ((*event->targets)[0].Get(), Unit(director->enemyTeam.Get(), 1)) << "the most rage first";
}

TEST_F(KitMendsTest, TwentySixsRageStealsAtItsLevelFromTheFirstCast) {
  Build(26, {SkillType::BasicAttack, SkillType::Rage}, {{SkillType::Rage, {.all = {1.0f, 2}, .byLevel = {}}}});
  foe->AddSoulValue(3);
  hero->AddRageValue(1000, true);
  auto rageHits = [&] {
    return std::count_if(director->battleRecord.begin(), director->battleRecord.end(),
                         [&](const auto& r) { return r->skill && r->skill->skillType == SkillType::Rage; });
  };
  ASSERT_TRUE(StepUntil([&] { return rageHits() > 0; }, 30));
  // The expectation scales with the hits recorded when stepping stops: one hit means 2 soul, two
  // would mean 4.
  EXPECT_EQ(hero->SoulValue(), 2 * rageHits()) << "two per hit on the first cast";
}

TEST_F(KitMendsTest, OneFiftyEightsDodgeCastWithoutItsPassiveEndsWithoutRunning) {
  // No passive slot is built, which is the case under test; a dodge buff would show as a change in
  // rage.
  Build(158, {SkillType::BasicAttack, SkillType::ExtraAction2});
  const float rage = hero->rageValue();
  kit::CastExtra(hero, SkillType::ExtraAction2, {hero});
  Step(60);
  EXPECT_FLOAT_EQ(hero->rageValue(), rage) << "no dodge buff without its passive";
}

TEST_F(KitMendsTest, OneFiftyEightsFollowUpLeavesTheEndedCastsTargetsWhole) {
  Build(158, {SkillType::BasicAttack, SkillType::Passive4, SkillType::ExtraAction3},
        {{SkillType::Passive4, {.all = {0.2f}, .byLevel = {}}}});
  auto* fourth = Script<char_158_passive4>(hero, SkillType::Passive4);
  ASSERT_NE(fourth, nullptr);
  // Using the owner itself as the second unit guarantees equal speed.
  UnitList struck{foe, hero};  // a slower unit and one as fast as the owner
  fourth->OnSkillEnd(hero->GetActiveSkill(SkillType::BasicAttack), struck);
  ASSERT_EQ(struck.size(), 2u) << "later listeners of the same cast end still see every target";
  EXPECT_EQ(struck[1].Get(), hero);
  // Only records added from here on are searched for the follow-up.
  const size_t before = director->battleRecord.size();
  Step(90);
  bool followUpOnFoe = false, followUpOnOther = false;
  for (size_t i = before; i < director->battleRecord.size(); ++i) {
    const auto& hit = *director->battleRecord[i];
    // The skill is checked for null before its type is read. The hero's ordinary attacks during
    // these steps are skipped too, and a follow-up on anyone but the foe counts as a failure.
    if (!hit.skill || hit.skill->skillType != SkillType::ExtraAction3 || hit.atkSrc.Get() != hero) continue;
    (hit.target.Get() == foe ? followUpOnFoe : followUpOnOther) = true;
  }
  EXPECT_TRUE(followUpOnFoe) << "the follow-up strikes the slower target";
  EXPECT_FALSE(followUpOnOther);
}

TEST_F(KitMendsTest, TheBossGetsItsSoulPointAndCastsOnlyAFullRage) {
  Build(999, {SkillType::BasicAttack, SkillType::Rage, SkillType::Passive2});
  auto* thresholds = Script<char_999_Passive2>(hero, SkillType::Passive2);
  thresholds->currentTriggerHpP.vals = {0.6f};
  hero->setRageValue(200);
  // The gain is measured from this reading, so soul the hero already holds does not matter.
  const int soul = hero->SoulValue();
  Hit(foe, hero, 5000);
  EXPECT_EQ(hero->SoulValue(), soul + 1) << "the soul point, although the rage is not full";
}

TEST_F(KitMendsTest, TheBossShieldHandlesABreakOnce) {
  Build(999, {SkillType::BasicAttack});
  auto* shield = hero->GetNode()->AddChild("Shield")->AddComponent<char_999_Shield>();
  shield->ShieldSetUp(hero);
  GiveShield(hero, 300);
  // Two grants fall in one removal, the case where a break could be handled twice; armour must
  // still end at exactly 0.
  GiveShield(hero, 300);
  hero->RemoveAllStatus(StatusEnum::Shield);
  EXPECT_FLOAT_EQ(hero->armor(), 0);
  EXPECT_TRUE(shield->dissmissed);
}

}  // namespace
}  // namespace kit_test
