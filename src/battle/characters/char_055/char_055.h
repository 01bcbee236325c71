// Character 055 switches between two forms after every basic attack: a transformation and the other
// variant of its animations and effects. Character 069's rage is the framework's attack.
#pragma once

#include "battle/characters/common/Kit.h"

class char_055_basicAttack : public KitAttack {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  // The queued form switch.
  void ChangeActive();

  DESCRIBE(char_055_basicAttack, KitAttack)
};

class char_069_rage : public QvAttackSkill {
  DESCRIBE(char_069_rage, QvAttackSkill)
};
