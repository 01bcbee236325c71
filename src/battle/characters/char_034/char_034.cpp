/*
 * Turns Thunderblight stacks into damage, protection and rage. The soul skill lays the stacks, and
 * the other parts read them afresh from the unit concerned whenever they act, so no tally is kept
 * here. The rage and passive 4 scale damage records passing through them, while the core passive
 * builds a record of its own when a skill ends.
 */
#include "battle/characters/char_034/char_034.h"

#include <algorithm>

#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;

void char_034_basicAttack::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The level's share holds from the first attack on: it is set before the hits are made.
  kit::SetDamageShare(this, Value(0));
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void char_034_rage::ReadValues() {
  KitAttack::ReadValues();
  m_ExtraDmgPerThunder = Value(1);
  m_MaxExtraDmg = Value(2);
}

void char_034_rage::DamageDataModify(QvDamageData& dmgData) {
  QvSkill* skill = dmgData.skill.Get();
  CharacterUnitBase* target = dmgData.target.Get();
  // The modifier checks the record's attacker and skill type because the bonus belongs to the
  // owner's rage alone, not to its other attacks.
  if (!IsOwner(dmgData.atkSrc.Get()) || !skill || skill->skillType != skillType ||
      !kit::Holds(target, StatusEnum::Thunderblight))
    return;
  // At 0.05 per stack, 4 stacks give a factor of 1.2; with a cap of 0.5, anything from 10 stacks
  // up gives 1.5. The floor at zero keeps the bonus from turning into a reduction.
  const float extra = std::max(0.0f, kit::StackSum(target, StatusEnum::Thunderblight) * m_ExtraDmgPerThunder);
  dmgData.finalReceiveDamage *= 1 + std::min(extra, m_MaxExtraDmg);
}

void char_034_soulSkill::ReadValues() {
  KitAttack::ReadValues();
  m_ThunderChance = Value(1);
  m_MinThunderStack = Count(2);
  m_MaxThunderStack = Count(3);
  m_ThunderBlightDuration = Count(4);
}

void char_034_soulSkill::PrepareActions() {
  m_AddThunderBlightAction->statusTurn = m_ThunderBlightDuration;
}

void char_034_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(targets, delay, triggerVfx);
  for (const auto& target : UnitList(*targets)) {
    // Each target gets its own chance roll and its own stack count. The count is written to the
    // shared action before it is set up and applied, so that order must stay.
    if (!kit::ChanceRoll(m_ThunderChance)) continue;
    m_AddThunderBlightAction->statusStack = engine::Random::Global().Range(m_MinThunderStack, m_MaxThunderStack + 1);
    m_AddThunderBlightAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
    kit::ApplyStatus(m_AddThunderBlightAction.Get(), target.Get());
  }
}

void char_034_passive2::OnDamageAfter(QvDamageData& damageData) {
  QvSkill* skill = damageData.skill.Get();
  if (IsThisSkillDisable() || !IsOwner(damageData.atkSrc.Get()) || !skill) return;
  if (!kit::Holds(damageData.target.Get(), StatusEnum::Thunderblight)) return;
  // A type is recorded only once a blighted target was hit, so striking a clean enemy first does
  // not use up the grant. A basic attack hitting three blighted enemies gives rage once; the end
  // of any skill empties the list.
  if (std::find(m_UsedSkillTypes.begin(), m_UsedSkillTypes.end(), skill->skillType) != m_UsedSkillTypes.end()) return;
  m_UsedSkillTypes.push_back(skill->skillType);
  owner()->AddRageValue(rageGainAmount, true);
}

void char_034_passive4::ReadValues() {
  m_DmgResistPerStack = Value(0);
  m_MaxDmgResist = Value(1);
}

void char_034_passive4::ReceiveDamageModify(QvDamageData& dmgData) {
  CharacterUnitBase* attacker = dmgData.atkSrc.Get();
  if (!IsOwner(dmgData.target.Get()) || IsThisSkillDisable() || !kit::Holds(attacker, StatusEnum::Thunderblight))
    return;
  // The stacks are the attacker's, not the owner's. At 0.05 each, 3 stacks leave 0.85 of the
  // damage, and a cap of 0.25 leaves 0.75 from 5 stacks on.
  const float resist = std::max(0.0f, kit::StackSum(attacker, StatusEnum::Thunderblight) * m_DmgResistPerStack);
  dmgData.finalReceiveDamage *= 1 - std::min(resist, m_MaxDmgResist);
}

void char_034_CorePassive::ReadValues() {
  m_ThunderStackCheck = Count(0);
  m_Dmg = Value(1);
}

void char_034_CorePassive::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (IsThisSkillDisable() || !skill || !IsOwner(skill->owner())) return;
  if (skill->skillType != SkillType::SoulSkill && skill->skillType != SkillType::BasicAttack) return;
  // All living opponents are checked, whether or not the skill struck them; a stack sum equal to
  // the threshold is enough.
  for (const auto& enemy : kit::LivingOpponents(owner(), false)) {
    if (kit::StackSum(enemy.Get(), StatusEnum::Thunderblight) >= m_ThunderStackCheck) ExtraDmgTarget(enemy.Get());
  }
}

void char_034_CorePassive::ExtraDmgTarget(CharacterUnitBase* victim) {
  auto record = std::make_shared<QvDamageData>();
  record->target = victim;
  record->atkSrc = owner();
  record->skill = this;
  record->hitType = BattleViewEnum::HitType::Normal;
  // Both amounts start from the same figure: 1000 attack at a share of 0.4 gives 400. The death
  // check comes last, after the damage has been dealt.
  record->originDamage = record->finalReceiveDamage = owner()->GetAttack() * m_Dmg;
  victim->ReceiveDamage(record, true);
  victim->PlayHurtAnimation();
  victim->CheckDead(owner());
}

DEFINE_DESCRIPTION(char_034_basicAttack)
DEFINE_DESCRIPTION(char_034_rage)
DEFINE_DESCRIPTION(char_034_soulSkill)
DEFINE_DESCRIPTION(char_034_passive2)
DEFINE_DESCRIPTION(char_034_passive3)
DEFINE_DESCRIPTION(char_034_passive4)
DEFINE_DESCRIPTION(char_034_CorePassive)
