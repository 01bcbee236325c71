/*
 * Reacts to damage and cast events to drain rage, slow its gain and silence. The core passive
 * collects critically hit survivors in allCritTarget while a cast deals damage, then hands that
 * list to the extra action when the cast ends. The extra action asks the core passive how much
 * rage to take at its hit effect. The handlers for the owner's attacks check the caster and the
 * skill slot, because the events also report other units' skills.
 */
#include "battle/characters/char_127/char_127.h"

using HitType = BattleViewEnum::HitType;

void char_127_soulSkill::ReadValues() {
  KitAttack::ReadValues();
  gainRageReduce = Value(1);
  statusTurn = Count(2);
}

void char_127_soulSkill::OnDamageAfter(QvDamageData& damageData) {
  QvSkill* skill = damageData.skill.Get();
  // Evaded hits and damage from the owner's other skills leave the rage gain alone.
  if (damageData.hitType == HitType::Evade || !skill || !IsOwner(skill->owner()) ||
      skill->skillType != SkillType::SoulSkill)
    return;
  QvAddStatusAction* action = addRageGainReuduceStatusAction.Get();
  action->statusTurn = statusTurn;
  action->freeSetting = true;
  action->statusValueSetting = {gainRageReduce};
  action->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  kit::ApplyStatus(action, damageData.target.Get());
}

void char_127_passive2::OnDamageAfter(QvDamageData& damageData) {
  // A hit reduced to 0 damage pays nothing; three damaging hits pay three times.
  if (!IsThisSkillDisable() && IsOwner(damageData.target.Get()) && damageData.finalReceiveDamage > 0)
    owner()->AddRageValue(rageGain, true);
}

void char_127_passive4::ReadValues() {
  silenceChance = Value(0);
  silenceDuration = Count(1);
}

void char_127_passive4::PrepareActions() {
  addSilenceAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  addSilenceAction->statusTurn = silenceDuration;
}

void char_127_passive4::OnSkillActive(QvActiveSkill* skill, UnitList& target) {
  if (IsThisSkillDisable() || !skill || !IsOwner(skill->owner())) return;
  if (skill->skillType != SkillType::BasicAttack && skill->skillType != SkillType::Rage) return;
  // One roll covers the whole target list, so either all targets get the status or none do.
  if (kit::ChanceRoll(silenceChance)) kit::ApplyStatus(addSilenceAction.Get(), target);
}

void char_127_corePassive::OnDamageAfter(QvDamageData& damageData) {
  if (IsThisSkillDisable()) return;
  QvSkill* skill = damageData.skill.Get();
  CharacterUnitBase* target = damageData.target.Get();
  if (!skill || !IsOwner(skill->owner()) || damageData.hitType != HitType::Critical || !target || target->hp() <= 0)
    return;
  // Critical hits of the extra action do not mark, so it cannot set off another one.
  if (skill->skillType == SkillType::BasicAttack || skill->skillType == SkillType::Rage)
    allCritTarget.emplace_back(target);
}

void char_127_corePassive::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (skill && IsOwner(skill->owner()) && HasTag(skill->battleTag, BattleTag::Damaging) && !allCritTarget.empty())
    kit::CastExtra(owner(), SkillType::ExtraAction1, allCritTarget);
  // Cleared after the cast above has been given the list, and also when no extra action follows,
  // so marks never carry over into a later cast.
  allCritTarget.clear();
}

void char_127_extraAction1::OnPlayHitVFX(CharacterUnitBase*, QvActiveSkill* skill) {
  if (!skill || !IsOwner(skill->owner()) || skill->skillType != skillType) return;
  auto* core = dynamic_cast<char_127_corePassive*>(owner()->GetPassiveSkill(SkillType::CorePassive));
  if (!core) return;
  // Loops over a copy, so a change to the skill's target list during the drain cannot disturb the
  // loop. With a reduction of 400, a unit at 1000 rage is set to 600.
  for (const auto& unit : UnitList(*skill->targetList)) {
    if (CharacterUnitBase* drained = unit.Get())
      drained->setRageValue(drained->rageValue() - core->GetRageReduceValue());
  }
}

DEFINE_DESCRIPTION(char_127_basicAttack)
DEFINE_DESCRIPTION(char_127_rage)
DEFINE_DESCRIPTION(char_127_soulSkill)
DEFINE_DESCRIPTION(char_127_passive2)
DEFINE_DESCRIPTION(char_127_passive3)
DEFINE_DESCRIPTION(char_127_passive4)
DEFINE_DESCRIPTION(char_127_corePassive)
DEFINE_DESCRIPTION(char_127_extraAction1)
