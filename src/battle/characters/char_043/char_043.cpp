/*
 * Builds Chili on the owner and spends it in the soul skill, while the rage lays Fireblight, which
 * the damage and healing passives draw on. Chili is gained in two steps: CorePassive rolls its
 * chance on an event and casts ExtraAction1, and char_043_extraAction calls back into
 * GainChiliOrRage, which does not roll again. Passive4 gathers healing over damage events and pays
 * it out when a skill ends.
 */
#include "battle/characters/char_043/char_043.h"

#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace {
int ChiliStacks(const CharacterUnitBase* unit) {
  int stacks = 0;
  for (const auto& status : unit->statusList) {
    if (status->status == StatusEnum::Chili && status->statusType == StatusType::Buff && !status->IsRemoved())
      stacks += status->stackCount;
  }
  return stacks;
}
bool IsBasicOrRage(const QvSkill* skill) {
  return skill && (skill->skillType == Ulmar::Korvex::PlayfabConstants::SkillType::BasicAttack ||
                   skill->skillType == Ulmar::Korvex::PlayfabConstants::SkillType::Rage);
}
}  // namespace

void char_043_rage::ReadValues() {
  KitAttack::ReadValues();
  fireBlightChance = Value(1);
  fireBlightStack = Count(2);
}

void char_043_rage::PrepareActions() {
  addFireBlightStatusAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  addFireBlightStatusAction->statusStack = fireBlightStack;
}

// Rolls separately for every entry in the target list, so a unit listed twice gets two chances.
// The loop runs over a copy, which keeps it valid if the skill's list changes meanwhile.
void char_043_rage::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  if (!IsOwner(caster) || !skill || skill->skillType != skillType) return;
  for (const auto& unit : UnitList(*skill->targetList)) {
    if (kit::ChanceRoll(fireBlightChance)) kit::ApplyStatus(addFireBlightStatusAction.Get(), unit.Get());
  }
}

void char_043_soulSkill::ReadValues() {
  damageBuffPer = Value(0);
  chiliUsedCheck = Count(1);
}

void char_043_soulSkill::PrepareActions() {
  addDamageStatusAction->freeSetting = true;
  addDamageStatusAction->statusValueSetting = {damageBuffPer};
  addDamageStatusAction->statusTurn = 1;
}

void char_043_soulSkill::OnSkillPreActivate(QvActiveSkill*) {
  owner()->vfxGroup =
      ChiliStacks(owner()) >= chiliUsedCheck ? BattleViewEnum::VfxGroup::B : BattleViewEnum::VfxGroup::Default;
}

// With chiliUsedCheck 3, 2 stacks give the owner alone a 2-stack buff, while 3 give the living
// allies 3 stacks. The Chili is spent in either case, and it is counted before the removal because
// the buff depends on it.
void char_043_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  const int stacks = ChiliStacks(owner());
  if (stacks < 1) return;
  addDamageStatusAction->statusStack = stacks;
  const UnitList receivers = stacks < chiliUsedCheck ? UnitList{owner()} : kit::LivingAllies(owner(), false);
  kit::ApplyStatus(addDamageStatusAction.Get(), receivers);
  owner()->RemoveAllStatus(StatusEnum::Chili);
}

void char_043_Passive2::ReadValues() {
  m_ExtraDmg = Value(0);
  m_FireBlighStackSection = Count(1);
  m_ExtraDmgPerSection = Value(2);
}

// The per-section bonus is spread evenly over the stacks, not granted in whole steps. With
// m_ExtraDmg 0.2, a section of 5 and 0.1 per section, 7 stacks give 1.2 + 0.02 * 7 = 1.34, so 100
// damage becomes 134. A section of 0 would divide by zero, so the whole bonus is skipped then.
void char_043_Passive2::DamageDataModify(QvDamageData& dmgData) {
  QvSkill* skill = dmgData.skill.Get();
  CharacterUnitBase* target = dmgData.target.Get();
  if (!dynamic_cast<QvAttackSkill*>(skill) || IsThisSkillDisable() || !kit::Holds(target, StatusEnum::Fireblight) ||
      !IsBasicOrRage(skill) || m_FireBlighStackSection == 0)
    return;
  const float stacks = static_cast<float>(kit::StackSum(target, StatusEnum::Fireblight));
  dmgData.finalReceiveDamage *=
      (1 + m_ExtraDmg) + (m_ExtraDmgPerSection / static_cast<float>(m_FireBlighStackSection)) * stacks;
}

void char_043_Passive4::ReadValues() {
  damageToHealPercentage = Value(0);
  extraHealPerFireBlightStack = Value(1);
}

// Adds up over hits: 200 damage at 0.1, with 0.05 extra per stack and 4 stacks, adds 200 * 0.1 *
// 1.2 = 24. The latest attacker is remembered, and OnSkillEnd heals that unit with the whole sum.
void char_043_Passive4::OnDamageAfter(QvDamageData& dmgData) {
  CharacterUnitBase* attacker = dmgData.atkSrc.Get();
  if (IsThisSkillDisable() || !attacker || attacker->team() != owner()->team()) return;
  const int stacks = kit::StackSum(dmgData.target.Get(), StatusEnum::Fireblight);
  if (stacks <= 0) return;
  totalHealAmount += dmgData.finalReceiveDamage * damageToHealPercentage *
                     (1 + extraHealPerFireBlightStack * static_cast<float>(stacks));
  teammateThatAttack = attacker;
}

void char_043_Passive4::OnSkillEnd(QvActiveSkill*, UnitList&) {
  if (IsThisSkillDisable()) return;
  if (CharacterUnitBase* ally = teammateThatAttack.Get(); ally && totalHealAmount > 0)
    kit::Heal(owner(), ally, totalHealAmount);
  totalHealAmount = 0;
  teammateThatAttack = nullptr;
}

void char_043_CorePassive::ReadValues() {
  gainChiliChance = Value(0);
  stackGain = Count(1);
  m_MaxStackCount = Count(2);
  rageGainOnOverflow = Value(3);
}

void char_043_CorePassive::PrepareActions() {
  addChiliStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

bool char_043_CorePassive::ShouldGainChiliOrRage() {
  return !IsThisSkillDisable() && kit::ChanceRoll(gainChiliChance);
}

// A cast of type ExtraAction1 is neither basic attack nor rage, so it does not set off another
// roll here.
void char_043_CorePassive::OnSkillPreActivate(QvActiveSkill* skill) {
  if (IsThisSkillDisable() || !skill || !IsOwner(skill->owner()) || !IsBasicOrRage(skill)) return;
  if (ShouldGainChiliOrRage()) kit::CastExtra(owner(), SkillType::ExtraAction1);
}

void char_043_CorePassive::OnDamageAfter(QvDamageData& damageData) {
  if (IsThisSkillDisable() || !IsOwner(damageData.target.Get()) || damageData.finalReceiveDamage <= 0) return;
  if (ShouldGainChiliOrRage()) kit::CastExtra(owner(), SkillType::ExtraAction1);
}

// Rage replaces Chili once the limit is already reached. With a limit of 5 and a gain of 2, an
// owner at 4 still takes the status path and gets no rage.
void char_043_CorePassive::GainChiliOrRage() {
  if (IsThisSkillDisable()) return;
  if (ChiliStacks(owner()) >= m_MaxStackCount) {
    owner()->AddRageValue(rageGainOnOverflow, true);
    return;
  }
  addChiliStatusAction->OverrideStatus = true;
  addChiliStatusAction->statusStack = stackGain;
  kit::SetMaxStack(addChiliStatusAction.Get(), m_MaxStackCount);
  kit::ApplyStatus(addChiliStatusAction.Get(), owner());
}

void char_043_extraAction::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  if (auto* core = owner()->GetPassiveSkill<char_043_CorePassive>()) core->GainChiliOrRage();
}

DEFINE_DESCRIPTION(char_043_basicAttack)
DEFINE_DESCRIPTION(char_043_rage)
DEFINE_DESCRIPTION(char_043_soulSkill)
DEFINE_DESCRIPTION(char_043_Passive2)
DEFINE_DESCRIPTION(char_043_passive3)
DEFINE_DESCRIPTION(char_043_Passive4)
DEFINE_DESCRIPTION(char_043_CorePassive)
DEFINE_DESCRIPTION(char_043_extraAction)
