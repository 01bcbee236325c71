// Character 012: a rage skill that counts only its additive value terms, and a soul skill that takes a
// share of the target's current HP, or all of it when the target is low.
#pragma once

#include "battle/characters/common/Kit.h"

class char_012_rage : public QvAttackSkill {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool isPreview) override;
  DESCRIBE(char_012_rage, QvAttackSkill)
};

class char_012_soulSkill : public QvAttackSkill {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool isPreview) override;

  // Above this share of HP the skill takes only part of the current HP.
  float decideValue = 0.15f;
  // The part it takes then.
  static constexpr float kCurrentHpShare = 0.4f;

  DESCRIBE(char_012_soulSkill, QvAttackSkill, decideValue)
};
