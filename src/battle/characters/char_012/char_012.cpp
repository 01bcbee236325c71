/*
 * Computes the raw damage of two skills, writes it to the record as both original and final
 * damage, and lets GetFinalDamage settle the result.
 */
#include "battle/characters/char_012/char_012.h"

#include "battle/engine/units/CharacterUnitBase.h"

namespace {
float Deal(CharacterUnitBase* attacker, CharacterUnitBase* target, QvDamageData& record, float damage) {
  record.originDamage = damage;
  record.finalReceiveDamage = damage;
  return static_cast<float>(attacker->GetFinalDamage(target, record));
}
}  // namespace

float char_012_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool) {
  return Deal(owner(), target, record, kit::TermDamage(*this, target, false));
}

float char_012_soulSkill::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool) {
  // With 1000 maximum HP, 500 left is above 15%, so the raw damage is 200; 100 left is below it,
  // so all 100 are taken.
  const float damage = target->curHpPercentage() > decideValue ? kCurrentHpShare * target->hp() : target->hp();
  return Deal(owner(), target, record, damage);
}

DEFINE_DESCRIPTION(char_012_rage)
DEFINE_DESCRIPTION(char_012_soulSkill)
