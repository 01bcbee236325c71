/*
 * Turns damage taken into damage dealt: hits on the owner build stacks, and those stacks scale the
 * owner's own hits until the next round starts.
 */
#include "battle/characters/char_015/char_015.h"

#include <algorithm>

#include "battle/engine/units/CharacterUnitBase.h"

void char_015_rage::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  KitAttack::SkillSetup(owner, std::move(skillID), skillLevel);
  // Its default break action breaks every weak point.
  isTenacityBreakOverride = true;
  breakType = BreakTenacityType::BrokenAll;
  // Runs last, so that it finds the two break fields already set.
  BreakTenacitySetup();
}

void char_015_SoulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
  kit::RefillBar(owner());
}

void char_015_CorePassive::ReadValues() {
  m_DmgBuffPerStack = Value(0);
  m_MaxStack = Count(1);
}

void char_015_CorePassive::OnDamageAfter(QvDamageData& damageData) {
  if (IsThisSkillDisable() || !IsOwner(damageData.target.Get()) || damageData.finalReceiveDamage <= 0) return;
  // The stack is in place before the extra cast is requested. At the maximum the count stays put,
  // but the cast still follows.
  m_CurStack = std::min(m_MaxStack, m_CurStack + 1);
  kit::CastExtra(owner(), SkillType::ExtraAction1);
}

void char_015_CorePassive::OnDamageBeforeDefend(QvDamageData& dmgData) {
  if (IsThisSkillDisable() || !IsOwner(dmgData.atkSrc.Get())) return;
  // Three stacks at 0.1 turn a hit of 500 into 650.
  dmgData.finalReceiveDamage *= 1 + m_DmgBuffPerStack * static_cast<float>(m_CurStack);
}

DEFINE_DESCRIPTION(char_015_basicAttack)
DEFINE_DESCRIPTION(char_015_rage)
DEFINE_DESCRIPTION(char_015_SoulSkill)
DEFINE_DESCRIPTION(char_015_extraAction)
DEFINE_DESCRIPTION(char_015_passive3)
DEFINE_DESCRIPTION(char_015_CorePassive)
