/*
 * Implements the skills of a character built around Fireblight: the rage attack applies it, the
 * soul skill turns enough stacks into Vulnerable, and two passives gain rage or damage from it.
 * The core passive instead builds up damage resistance from hits taken. ReadValues loads each
 * skill's numbers by index, and the attacks hand them to their status actions in PrepareActions,
 * so the numbers must be read first.
 */
#include "battle/characters/char_001/char_001.h"

#include <algorithm>

#include "battle/characters/char_020/char_020.h"
#include "battle/engine/units/CharacterUnitBase.h"

using StatusEnum = BattleViewEnum::StatusEnum;

void char_001_rage::ReadValues() {
  KitAttack::ReadValues();
  fireBlightChance = Value(1);
  fireBlightStack = Count(2);
  fireBlightTurn = Count(3);
}

void char_001_rage::PrepareActions() {
  kit::SetStatusNumbers(addFireBlightAction.Get(), fireBlightTurn, fireBlightStack);
  addFireBlightAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
}

void char_001_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(targets, delay, triggerVfx);
  // The loop walks a copy, so changes to the shared list while statuses are applied do not disturb
  // it. Each target gets its own roll.
  for (const auto& target : UnitList(*targets)) {
    if (kit::ChanceRoll(fireBlightChance)) kit::ApplyStatus(addFireBlightAction.Get(), target.Get());
  }
}

void char_001_soulSkill::ReadValues() {
  KitAttack::ReadValues();
  fireBlightCheck = Count(1);
  vulnerableStack = Count(2);
  vulnerableMaxStack = Count(3);
  vulnerableTurn = Count(4);
}

void char_001_soulSkill::PrepareActions() {
  kit::SetStatusNumbers(addVulnerableAction.Get(), vulnerableTurn, vulnerableStack);
  kit::SetMaxStack(addVulnerableAction.Get(), vulnerableMaxStack);
  addVulnerableAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
}

void char_001_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(targets, delay, triggerVfx);
  for (const auto& target : UnitList(*targets)) {
    // Checked after the attack, so stacks it added or removed count. With a check of 3, a target
    // holding 2 is left alone and one holding 3 gets the status.
    if (kit::StackSum(target.Get(), StatusEnum::Fireblight) >= fireBlightCheck)
      kit::ApplyStatus(addVulnerableAction.Get(), target.Get());
  }
}

void char_001_CorePassive::ReadValues() {
  m_DmgResistPerHit = Value(0);
  m_MaxDmgResist = Value(1);
}

void char_001_CorePassive::OnDamageAfter(QvDamageData& damageData) {
  if (IsThisSkillDisable() || !IsOwner(damageData.target.Get()) || damageData.finalReceiveDamage <= 0) return;
  const bool critical = damageData.hitType == BattleViewEnum::HitType::Critical;
  // The sum is not capped here. At 0.02 per hit, a normal and a critical hit add 0.06 together.
  m_CurDmgResist += critical ? 2 * m_DmgResistPerHit : m_DmgResistPerHit;
}

void char_001_CorePassive::ReceiveDamageModify(QvDamageData& dmgData) {
  if (!IsOwner(dmgData.target.Get())) return;
  // The cap applies on use: with a sum of 0.34 and a maximum of 0.3, 100 damage becomes 70.
  dmgData.finalReceiveDamage *= 1 - std::min(m_CurDmgResist, m_MaxDmgResist);
}

void char_001_passive1::ReadValues() {
  modifierValue = Value(0);
  // With a value of 0.1 and 1000 maximum HP, the amount is 100.
  kit::RaiseCurrentHp(owner(), modifierValue * owner()->GetHpMax());
}

bool char_001_passive1::IsThisSkillDisable() {
  return KitPassive::IsThisSkillDisable() || kit::IceblightSwitchOn(owner());
}

void char_001_passive2::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (!skill || skill->skillType != SkillType::BasicAttack || !IsOwner(skill->owner())) return;
  int burning = 0;
  for (const auto& enemy : kit::LivingOpponents(owner(), true)) {
    // Counts enemies, not stacks: three holders at 50 each give 150 rage, however many stacks they
    // carry.
    if (kit::Holds(enemy.Get(), StatusEnum::Fireblight)) ++burning;
  }
  owner()->AddRageValue(m_RageGainPerFireBlight * static_cast<float>(burning), true);
}

void char_001_passive3::ReadValues() {
  modifierValue = Value(0);
  kit::RaiseCurrentHp(owner(), modifierValue * owner()->GetHpMax());
}

void char_001_passive4::ReadValues() {
  m_ExtraDmgPerFireBligh = Value(0);
  m_MaxExtraDmg = Value(1);
}

void char_001_passive4::OnDamageBefore(QvDamageData& hit) {
  if (IsThisSkillDisable() || !IsOwner(hit.atkSrc.Get())) return;
  const int stacks = kit::StackSum(hit.target.Get(), StatusEnum::Fireblight);
  // Here stacks count, up to the maximum: 4 stacks at 0.05 with a maximum of 0.15 turn 100 damage
  // into 115.
  hit.finalReceiveDamage *= 1 + std::min(m_ExtraDmgPerFireBligh * static_cast<float>(stacks), m_MaxExtraDmg);
}

DEFINE_DESCRIPTION(char_001_basicAttack)
DEFINE_DESCRIPTION(char_001_rage)
DEFINE_DESCRIPTION(char_001_soulSkill)
DEFINE_DESCRIPTION(char_001_CorePassive)
DEFINE_DESCRIPTION(char_001_passive1)
DEFINE_DESCRIPTION(char_001_passive2)
DEFINE_DESCRIPTION(char_001_passive3)
DEFINE_DESCRIPTION(char_001_passive4)
