/*
 * Each cast runs the framework's attack, then queues ChangeActive, which flips the owner's effect
 * groups and plays the matching transformation.
 */
#include "battle/characters/char_055/char_055.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"

using VfxGroup = BattleViewEnum::VfxGroup;

namespace {
// The queue holds after a switch: shorter on the way back to the default form.
constexpr float kHoldBack = 4, kHoldForward = 6;
}  // namespace

void char_055_basicAttack::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // Chosen from the form being left: B is on its way back and holds 4, any other group holds 6.
  const float hold = owner()->reactVFXGroup == VfxGroup::B ? kHoldBack : kHoldForward;
  // The action runs after this call, so it keeps a Ref and tests it instead of trusting a raw
  // this.
  engine::Ref<char_055_basicAttack> self(this);
  kit::QueueAction(
      battleManagerOrNull(),
      [self] {
        if (char_055_basicAttack* skill = self.Get()) skill->ChangeActive();
      },
      hold);
}

void char_055_basicAttack::ChangeActive() {
  CharacterUnitBase* unit = owner();
  if (!unit) return;
  const bool wasB = unit->reactVFXGroup == VfxGroup::B;
  unit->reactVFXGroup = wasB ? VfxGroup::Default : VfxGroup::B;
  unit->vfxGroup = unit->vfxGroup == VfxGroup::B ? VfxGroup::Default : VfxGroup::B;
  unit->PlaySkillAnimation(wasB ? "transformB" : "transform");
}

DEFINE_DESCRIPTION(char_055_basicAttack)
DEFINE_DESCRIPTION(char_069_rage)
