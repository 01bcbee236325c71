/*
 * Moves soul points and rage between the owner and the units it trades hits with, and runs a timed
 * damage bonus. The rage skill and the core passive act on damage events, while the soul skill
 * keeps a round counter that its damage modifier checks on each hit.
 */
#include "battle/characters/char_026/char_026.h"

#include "battle/engine/units/CharacterUnitBase.h"

void char_026_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The level's numbers hold from the first cast on: damage and theft are read before the hits.
  kit::SetDamageShare(this, Value(0));
  soulStealAmount = Count(1);
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void char_026_rage::OnDamageAfter(QvDamageData& damageData) {
  QvSkill* skill = damageData.skill.Get();
  CharacterUnitBase* target = damageData.target.Get();
  if (!skill || !target || !IsOwner(damageData.atkSrc.Get()) || skill->skillType != skillType) return;
  // The owner gains the full amount whatever the target held. Three hits at an amount of 1 bring
  // it 3 points.
  target->AddSoulValue(-soulStealAmount);
  owner()->AddSoulValue(soulStealAmount);
}

void char_026_soulSkill::ReadValues() {
  buffDuration = Count(0);
  extraDmgPerSoulCost = Value(1);
}

void char_026_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // A new cast restarts the counter rather than adding to it. With 2, the bonus lasts through two
  // round ends; below 1 it is off.
  curDurationLeft = buffDuration;
}

void char_026_soulSkill::DamageDataModify(QvDamageData& dmgData) {
  if (IsThisSkillDisable() || curDurationLeft < 1 || !IsOwner(dmgData.atkSrc.Get())) return;
  QvSkill* skill = dmgData.skill.Get();
  if (!skill || (skill->skillType != SkillType::BasicAttack && skill->skillType != SkillType::Rage)) return;
  // At 0.05 per point and a cost of 4, a hit of 100 becomes 120.
  dmgData.finalReceiveDamage *= 1 + extraDmgPerSoulCost * static_cast<float>(cost);
}

void char_026_CorePassive::OnDamageAfter(QvDamageData& damageData) {
  // While disabled, the passive keeps the attacker it already remembered.
  if (!IsThisSkillDisable() && IsOwner(damageData.target.Get())) previousUnitThatHitThis = damageData.atkSrc;
}

void char_026_CorePassive::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  if (!IsOwner(charUnit)) return;
  // Leaves the bus even when the passive is disabled; only the rage below depends on that.
  Unregister();
  if (CharacterUnitBase* last = previousUnitThatHitThis.Get(); last && !IsThisSkillDisable())
    last->AddRageValue(giveRage, true);
}

DEFINE_DESCRIPTION(char_026_basicAttack)
DEFINE_DESCRIPTION(char_026_rage)
DEFINE_DESCRIPTION(char_026_soulSkill)
DEFINE_DESCRIPTION(char_026_passive3)
DEFINE_DESCRIPTION(char_026_CorePassive)
