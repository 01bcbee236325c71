// Active skills that deal no damage, and the heal skill: at the cast one heal record per target from the
// value terms, healed at once; the caster's animation shows the numbers.
#pragma once

#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvHealData.h"

class QvNonAttackSkill : public QvActiveSkill {
 public:
  DESCRIBE(QvNonAttackSkill, QvActiveSkill)
};

class QvHealSkill : public QvNonAttackSkill {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void TextDisplay(int dmgCount) override;

  // The current cast's records, in cast order (a unit listed twice is healed twice).
  std::vector<std::pair<engine::Ref<CharacterUnitBase>, QvHealDataPtr>> healDict;

  DESCRIBE(QvHealSkill, QvNonAttackSkill)
};
