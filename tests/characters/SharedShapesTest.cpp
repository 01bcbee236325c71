// What several kits lean on together: the unit's list of target overrides, which more than one skill of a
// unit may fill, and an attack's break action set up again for a queued cast.
#include "KitBattle.h"
#include "battle/characters/char_015/char_015.h"
#include "battle/characters/char_078/char_078.h"
#include "battle/characters/char_149/char_149.h"
#include "battle/engine/events/CharacterEvent.h"
#include "platform/scene/Node.h"

namespace kit_test {
namespace {

using BreakType = QvBreakTenacityAddition::BreakTenacityType;

// These tests build a battle around one unit, then call its skills' hooks and target events
// directly instead of playing turns. One follows the target overrides kept on the unit, from
// registration through a cast to removal. The others read an attack's break type after setup or a
// pre-activation call, and count the break components under its node to show that repeated setup
// adds none.
class SharedShapesTest : public KitBesideAllyBattle {
 protected:
  static size_t BreakActions(QvSkill* skill) {
    return skill->GetNode()->GetComponentsInChildren<QvBreakTenacityAddition>(true).size();
  }
};

TEST_F(SharedShapesTest, EveryTargetOverrideIsAskedAndOneThatChoseKeepsItsTargets) {
  Build(78, {SkillType::BasicAttack, SkillType::SoulSkill},
        {{SkillType::SoulSkill, {.all = {1, 1, 200}, .byLevel = {}}}});
  auto* soul = Script<char_078_soulSkill>(hero, SkillType::SoulSkill);
  CharacterUnitBase* richest = Unit(director->enemyTeam.Get(), 1);
  // The raised rage singles out slot 1, so the later check can tell the soul skill's choice from
  // an arbitrary target.
  richest->setRageValue(500);
  // A second skill of the same unit that chooses targets only for other casts, as a mythos does.
  engine::Node* other = hero->GetNode()->AddChild("OtherOverride");
  int asked = 0;
  // The entry is keyed by the node, so destroying that node later is enough to silence it.
  // Returning false declines to choose.
  hero->OverrideTargetAction.Add(other, [&asked](CharacterActiveSkillEvent*) {
    ++asked;
    return false;
  });
  // Each call starts from a fresh event and list, so no targets carry over between casts; the
  // result is copied out before the event goes.
  auto cast = [&] {
    auto event = engine::New<CharacterActiveSkillEvent>(hero, soul, NewUnitList(), false, false);
    event->ActiveSkillTargetHandle();
    return *event->targets;
  };
  UnitList targets = cast();
  EXPECT_EQ(asked, 1) << "both overrides are asked";
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].Get(), richest) << "the soul skill's own choice stands after the other's no";

  other->DestroyNow();
  cast();
  // Still 1 after two casts: a leftover entry would have made it 2.
  EXPECT_EQ(asked, 1) << "an override whose skill is gone is not asked";
  soul->OnCharacterDeathBefore(hero, foe);
  // The other entry went with its node, so an empty list here depends on the soul skill removing
  // its own.
  EXPECT_FALSE(hero->OverrideTargetAction.Any()) << "the soul skill's override leaves before its owner dies";
}

TEST_F(SharedShapesTest, AQueuedCastBreaksWithTheOverrideOfTheMoment) {
  Build(149, {SkillType::BasicAttack, SkillType::Passive2},
        {{SkillType::Passive2, {.all = {0.1f, 0.5f}, .byLevel = {}}}});
  auto* attack = dynamic_cast<QvAttackSkill*>(hero->GetActiveSkill(SkillType::BasicAttack));
  auto* passive = Script<char_149_passive2>(hero, SkillType::Passive2);
  ASSERT_TRUE(attack && passive);
  ASSERT_TRUE(attack->GetBreakTenacity());
  EXPECT_EQ(attack->GetBreakTenacity()->breakTenacityType, BreakType::Broken) << "a plain attack breaks one point";

  passive->OnSkillPreActivate(attack);
  EXPECT_EQ(attack->GetBreakTenacity()->breakTenacityType, BreakType::BrokenAll);
  EXPECT_EQ(BreakActions(attack), 1u) << "set up again, the default break action is the same one";

  hero->skillDisable = PC::FlagOfSkillType(SkillType::Passive2);
  // Only the disable flag changed since the last call, so the break type must be decided anew each
  // time, going from BrokenAll back to Broken.
  passive->OnSkillPreActivate(attack);
  EXPECT_EQ(attack->GetBreakTenacity()->breakTenacityType, BreakType::Broken) << "a disabled passive lifts it";
  EXPECT_EQ(BreakActions(attack), 1u);
}

TEST_F(SharedShapesTest, FifteensRageBreaksEveryWeakPointFromItsFirstCast) {
  Build(15, {SkillType::BasicAttack, SkillType::Rage}, {{SkillType::Rage, {.all = {1}, .byLevel = {}}}});
  auto* rage = Script<char_015_rage>(hero, SkillType::Rage);
  ASSERT_TRUE(rage && rage->GetBreakTenacity());
  // No pre-activation call comes first, so setup alone must give this type.
  EXPECT_EQ(rage->GetBreakTenacity()->breakTenacityType, BreakType::BrokenAll);
  EXPECT_EQ(BreakActions(rage), 1u);
}

}  // namespace
}  // namespace kit_test
