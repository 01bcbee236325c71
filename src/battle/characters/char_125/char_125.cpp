/*
 * Turns the owner's speed lead into extra damage and broken enemy bars into rage and Charge. The
 * shared attack class asks the core passive for a bonus per target and multiplies the normal
 * damage by it. Two passives listen to the same bar-break event: one pays rage at once, the other
 * stacks Charge as a status on the owner. When the stack is full, that passive sets the damage
 * share of the extra action, casts it, then clears the Charge.
 */
#include "battle/characters/char_125/char_125.h"

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/skills/statuses/QvControlStatuses.h"

using StatusEnum = BattleViewEnum::StatusEnum;

float KitSpeedAttack::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  // Looked up at the first damage and kept. While no core passive is found, each call searches
  // again and the factor stays 1.
  if (!ampBasicAttackSkill)
    ampBasicAttackSkill = dynamic_cast<char_125_corePassive*>(owner()->GetPassiveSkill(SkillType::CorePassive));
  const float factor = ampBasicAttackSkill ? 1 + ampBasicAttackSkill->GetExtraDamageScale(target) : 1;
  // originDamage stays without the speed bonus; the scaled figure goes into finalReceiveDamage and
  // must be there before GetFinalDamage is given dmgData.
  dmgData.originDamage = kit::TermDamage(*this, target, dmgData);
  dmgData.finalReceiveDamage = dmgData.originDamage * factor;
  return static_cast<float>(owner()->GetFinalDamage(target, dmgData));
}

void char_125_corePassive::ReadValues() {
  targetSpeed = Value(0);
  finalDmgGainSection = Value(1);
  finalDmgGainPerPercentage = Value(2);
}

bool char_125_corePassive::ShouldBuff() {
  // Reaching the threshold is enough: with targetSpeed 180, a speed of exactly 180 qualifies.
  return !IsThisSkillDisable() && targetSpeed <= static_cast<float>(owner()->GetSpeed());
}

float char_125_corePassive::GetExtraDamageScale(CharacterUnitBase* victim) {
  // A section of 0 would make the factor endless.
  if (!ShouldBuff() || !victim || finalDmgGainSection == 0) return 0;
  const float mine = static_cast<float>(owner()->GetSpeed()), theirs = static_cast<float>(victim->GetSpeed());
  // The lead is relative to the target's speed. At speed 200 against 160 the lead is 0.25; with a
  // section of 0.01 that is 25 sections, and 0.01 for each returns 0.25, so the attack's factor is
  // 1.25.
  return finalDmgGainPerPercentage * ((mine - theirs) / theirs / finalDmgGainSection);
}

void char_125_corePassive::OnSkillEnd(QvActiveSkill*, UnitList&) {
  owner()->vfxGroup = targetSpeed <= static_cast<float>(owner()->GetSpeed()) ? BattleViewEnum::VfxGroup::B
                                                                             : BattleViewEnum::VfxGroup::Default;
}

void char_125_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // Counted before the base cast, so GetModifyValue already includes this cast: the third one at
  // 0.05 gives 0.15.
  ++castCount;
  if (BattleManager* director = battleManagerOrNull()) director->AddCharacterOrder(owner());
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void char_125_passive2::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase*, const ForceColorList&) {
  CharacterUnitBase* holder = kit::BarHolder(tenacity);
  // The sides of the bar's holder and the owner are compared, not who broke the bar, so an ally's
  // break pays too.
  if (!IsThisSkillDisable() && holder && holder->IsSelfTeam() != owner()->IsSelfTeam() && owner()->canGainRage)
    owner()->AddRageValue(rageGain, true);
}

void char_125_passive4::ReadValues() {
  chargeStackGainPerTenBreak = Count(0);
  maxChargeStacks = Count(1);
  extraAtkDmg = Value(2);
}

void char_125_passive4::PrepareActions() {
  addChargeAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  addChargeAction->statusStack = chargeStackGainPerTenBreak;
  kit::SetMaxStack(addChargeAction.Get(), maxChargeStacks);
}

void char_125_passive4::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase*, const ForceColorList&) {
  CharacterUnitBase* holder = kit::BarHolder(tenacity);
  if (IsThisSkillDisable() || !holder || holder->IsSelfTeam() == owner()->IsSelfTeam()) return;
  // Stack first, then read the count, so the break that fills the last stack also releases the
  // strike: 7 stacks plus 1 meets a maximum of 8.
  kit::ApplyStatus(addChargeAction.Get(), owner());
  auto* charge = owner()->GetQvStatusWithType<QvChargeStatus>(BattleViewEnum::StatusType::Buff);
  if (!charge || charge->stackCount < maxChargeStacks) return;
  if (!extraSkill) extraSkill = dynamic_cast<char_125_extraAction1*>(owner()->GetActiveSkill(SkillType::ExtraAction1));
  // The share has to be in place before the cast below uses the strike.
  if (char_125_extraAction1* strike = extraSkill.Get()) strike->SetDamageScale(GetExtraAttackDmgScale());
  kit::CastExtra(owner(), SkillType::ExtraAction1);
  owner()->RemoveAllStatus(StatusEnum::Charge);
}

DEFINE_DESCRIPTION(KitSpeedAttack)
DEFINE_DESCRIPTION(char_125_basicAttack)
DEFINE_DESCRIPTION(char_125_rage)
DEFINE_DESCRIPTION(char_125_corePassive)
DEFINE_DESCRIPTION(char_125_soulSkill)
DEFINE_DESCRIPTION(char_125_passive2)
DEFINE_DESCRIPTION(char_125_passive3)
DEFINE_DESCRIPTION(char_125_passive4)
DEFINE_DESCRIPTION(char_125_extraAction1)
