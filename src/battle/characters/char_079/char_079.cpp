/*
 * Links the basic attack to the second passive, which owns both the shield test and the faint
 * roll. The attack looks that passive up on its owner at every cast and stays a plain attack when
 * there is none. The effect group is picked before the cast, the faint roll made after the base
 * attack has run.
 */
#include "battle/characters/char_079/char_079.h"

#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvStatusBase.h"

using StatusType = BattleViewEnum::StatusType;

void char_079_basicAttack::OnSkillPreActivate(QvActiveSkill*) {
  auto* second = owner()->GetPassiveSkill<char_079_passive2>();
  if (!second) return;
  // Written on both outcomes, so a cast after the shield has gone returns to Default.
  owner()->vfxGroup = second->ShouldAmpBasicAttack() ? BattleViewEnum::VfxGroup::B : BattleViewEnum::VfxGroup::Default;
}

void char_079_basicAttack::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(targets, delay, triggerVfx);
  auto* second = owner()->GetPassiveSkill<char_079_passive2>();
  // The shield is tested anew after the attack, so one lost meanwhile gives no roll.
  if (second && second->ShouldAmpBasicAttack()) second->FaintTargetHandler(*targets);
}

void char_079_soulSkill::ReadValues() {
  atkToArmorRatio = Value(0);
  addShieldAction->freeSetting = true;
  // A ratio of 1.1 and 1000 attack store 1100; later attack changes need another ReadValues.
  addShieldAction->statusValueSetting = {atkToArmorRatio * owner()->GetAttack()};
}

void char_079_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  kit::ResetBar(owner());
}

void char_079_passive2::PrepareActions() {
  addFaintAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

bool char_079_passive2::ShouldAmpBasicAttack() {
  return !IsThisSkillDisable() && owner()->HasQvStatus<QvShieldStatus>(StatusType::Buff);
}

void char_079_passive2::FaintTargetHandler(const UnitList& victim) {
  if (IsThisSkillDisable()) return;
  // One roll decides for the whole victim list.
  if (kit::ChanceRoll(faintChance)) kit::ApplyStatus(addFaintAction.Get(), victim);
}

void char_079_passive4::ReceiveDamageModify(QvDamageData& dmgData) {
  if (!IsOwner(dmgData.target.Get()) || IsThisSkillDisable()) return;
  // At 0.2, 100 damage becomes 120.
  if (kit::Holds(owner(), BattleViewEnum::StatusEnum::TenacityExhaust)) dmgData.finalReceiveDamage *= 1 + modifierValue;
}

DEFINE_DESCRIPTION(char_079_basicAttack)
DEFINE_DESCRIPTION(char_079_soulSkill)
DEFINE_DESCRIPTION(char_079_passive2)
DEFINE_DESCRIPTION(char_079_passive3)
DEFINE_DESCRIPTION(char_079_passive4)
DEFINE_DESCRIPTION(char_079_CorePassive)
