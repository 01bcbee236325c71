/*
 * Takes the core passive through three stages: OnDamageAfter counts hits and sets m_ShouldAtk,
 * OnEndRound spends that on one counter-attack and sets m_Atked, and ReceiveDamageModify cuts
 * damage once m_Atked is set. The soul skills each work through a status action.
 */
#include "battle/characters/char_106/char_106.h"

void char_106_soulSkill::ReadValues() {
  extraDamage = Value(0);
  // Index 0 is written next, so an empty list first gets a slot; further entries stay untouched.
  if (addStatusAction->statusValueSetting.empty()) addStatusAction->statusValueSetting.push_back(0);
  addStatusAction->statusValueSetting[0] = extraDamage;
  addStatusAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
}

void char_106_CorePassive::ReadValues() {
  m_DmgCount = Count(0);
  m_Dmg = Value(1);
  m_DmgResist = Value(2);
}

void char_106_CorePassive::OnDamageAfter(QvDamageData& damageData) {
  if (IsThisSkillDisable() || m_Atked || !IsOwner(damageData.target.Get()) || damageData.finalReceiveDamage <= 0)
    return;
  // With a threshold of 15, the fifteenth damaging hit arms the counter, which waits for the round
  // end.
  if (++m_CurHitCount >= m_DmgCount) m_ShouldAtk = true;
}

void char_106_CorePassive::OnEndRound() {
  if (m_Atked || !m_ShouldAtk || IsThisSkillDisable()) return;
  // Set before the cast, so whatever the strike triggers already finds the counter spent.
  m_Atked = true;
  if (auto* counter = dynamic_cast<char_106_extraAction1*>(owner()->GetActiveSkill(SkillType::ExtraAction1)))
    counter->SetDmg(m_Dmg);
  kit::CastExtra(owner(), SkillType::ExtraAction1);
}

void char_106_CorePassive::ReceiveDamageModify(QvDamageData& dmgData) {
  if (IsOwner(dmgData.target.Get()) && !IsThisSkillDisable() && m_Atked) dmgData.finalReceiveDamage *= 1 - m_DmgResist;
}

void char_100106_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  // Still reads the list, hence no std::move in the base call above.
  kit::ApplyStatus(addStatusAction.Get(), *targets);
}

DEFINE_DESCRIPTION(char_106_basicAttack)
DEFINE_DESCRIPTION(char_106_rage)
DEFINE_DESCRIPTION(char_106_soulSkill)
DEFINE_DESCRIPTION(char_106_passive2)
DEFINE_DESCRIPTION(char_106_extraAction1)
DEFINE_DESCRIPTION(char_106_CorePassive)
DEFINE_DESCRIPTION(char_100106_basicAttack)
DEFINE_DESCRIPTION(char_100106_rage)
DEFINE_DESCRIPTION(char_100106_CorePassive)
DEFINE_DESCRIPTION(char_100106_passive2)
DEFINE_DESCRIPTION(char_100106_passive4)
DEFINE_DESCRIPTION(char_100106_soulSkill)
