/*
 * Adds soul-point damage to the basic attack, switches the owner's attacks to full bar breaks, and
 * charges HP when the owner's own bar breaks. The second passive serves both attack paths: it is
 * asked for flat damage, and it changes each attack before activation.
 */
#include "battle/characters/char_149/char_149.h"

#include <algorithm>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/skills/actions/QvFurtherActions.h"

float char_149_basicAttack::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  auto* second = dynamic_cast<char_149_passive2*>(owner()->GetPassiveSkill(SkillType::Passive2));
  dmgData.originDamage = kit::TermDamage(*this, target, dmgData);
  // Flat damage is added on top, so originDamage stays without it; a missing passive adds 0.
  dmgData.finalReceiveDamage = dmgData.originDamage + (second ? second->GetExtraDamage() : 0);
  return static_cast<float>(owner()->GetFinalDamage(target, dmgData));
}

void char_149_passive2::ReadValues() {
  m_ExtraDmgPerSoul = Value(0);
  m_MaxExtraDmg = Value(1);
}

float char_149_passive2::GetExtraDamage() {
  if (IsThisSkillDisable()) return 0;
  // At 0.05 per point and a cap of 5, 10 soul points add 0.5 and 100 reach the cap.
  return std::min(m_MaxExtraDmg, m_ExtraDmgPerSoul * static_cast<float>(owner()->SoulValue()));
}

void char_149_passive2::OnSkillPreActivate(QvActiveSkill* skill) {
  auto* attack = dynamic_cast<QvAttackSkill*>(skill);
  if (!attack || !IsOwner(attack->owner())) return;
  const bool on = !IsThisSkillDisable();
  // Written in both cases, so a disabled passive also takes back an override left by an earlier
  // cast.
  attack->isTenacityBreakOverride = on;
  if (on) attack->breakType = QvAttackSkill::BreakTenacityType::BrokenAll;
  // The queued cast breaks with the override; a template's own break action keeps its type.
  attack->BreakTenacitySetup();
}

void char_149_CorePassive::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase*, const ForceColorList&) {
  // The cost follows maximum HP, not current HP: 0.35 of 1000 takes 350.
  if (IsOwner(kit::BarHolder(tenacity)) && !IsThisSkillDisable())
    owner()->HPChange(-(owner()->GetHpMax() * m_HpLoseOnTenBreak));
}

DEFINE_DESCRIPTION(char_149_basicAttack)
DEFINE_DESCRIPTION(char_149_rage)
DEFINE_DESCRIPTION(char_149_soulSkill)
DEFINE_DESCRIPTION(char_149_passive1)
DEFINE_DESCRIPTION(char_149_passive4)
DEFINE_DESCRIPTION(char_149_passive2)
DEFINE_DESCRIPTION(char_149_passive3)
DEFINE_DESCRIPTION(char_149_CorePassive)
