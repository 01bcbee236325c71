/*
 * Sends both of the kit's triggered heals through one extra action. The core passive aims it at
 * the ally with the least HP after a basic attack, and passive 2 at an ally whose HP fell under a
 * limit. The extra action asks the core passive for its numbers on each cast, so disabling that
 * passive stops both heals. Passive 4 turns the owner's Thunderblight stacks into penalties.
 */
#include "battle/characters/char_077/char_077.h"

#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

void char_077_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  // Cleared before the heals, so the stacks that passive 4 counts against them are already gone.
  owner()->RemoveAllStatus(StatusEnum::Thunderblight);
  for (const auto& target : UnitList(*targets)) kit::Heal(owner(), target.Get(), atkToHealRatio * owner()->GetAttack());
}

void char_077_extraAction::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  auto* core = owner()->GetPassiveSkill<char_077_CorePassive>();
  // Without a working core passive the cast ends here, with the base activation done but nobody
  // healed.
  if (!core || core->IsThisSkillDisable()) return;
  atkToHealRatio = core->GetAtkToHealRatio();
  removeDebuffChance = core->GetRemoveDebuffChance();
  removeDebuffCount = core->GetRemoveDebuffCount();
  for (const auto& entry : UnitList(*targets)) {
    CharacterUnitBase* target = entry.Get();
    if (!target) continue;
    kit::Heal(owner(), target, atkToHealRatio * owner()->GetAttack());
    // One roll per target decides the whole strip, not one per debuff: at a chance of 0.33, a roll
    // of 0.2 removes removeDebuffCount debuffs and 0.5 removes none.
    if (engine::Random::Global().Range(0.0f, 1.0f) >= removeDebuffChance) continue;
    for (int i = 0; i < removeDebuffCount; ++i) target->RemoveRandomStatus(StatusType::Debuff);
  }
}

void char_077_passive2::ReadValues() {
  hpCheck = Value(0);
  maxTriggerPerTeammate = Count(1);
}

// A true answer also spends one use for that unit, so ask only when the heal will follow. An
// unknown id starts at 0; with a maximum of 1, the first call passes and the second fails.
bool char_077_passive2::IsCheckCountVaild(const std::string& targetBattleId) {
  if (IsThisSkillDisable()) return false;
  int& count = unitAndTrigger[targetBattleId];
  if (count >= maxTriggerPerTeammate) return false;
  ++count;
  return true;
}

void char_077_passive2::OnDamageAfter(QvDamageData& damageData) {
  CharacterUnitBase* target = damageData.target.Get();
  if (IsThisSkillDisable() || !target || target->IsSelfTeam() != owner()->IsSelfTeam()) return;
  // The HP test stands first so that a healthy ally spends no use. The limit is strict: at 0.5, 49
  // of 100 HP triggers and 50 does not.
  if (target->hp() / target->GetHpMax() < hpCheck && IsCheckCountVaild(target->characterBattleId))
    owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, NewUnitList({target}), false, true, false);
}

void char_077_passive4::ReadValues() {
  thunderBlightCheck = Count(0);
  debuffHealAmount = Value(1);
  takeMoreDamage = Value(2);
}

// The last Thunderblight entry that is a debuff and not removed sets the count, and reaching the
// limit exactly is enough.
bool char_077_passive4::ShouldDebuff() {
  if (IsThisSkillDisable()) return false;
  int last = 0;
  for (QvStatusBase* status : owner()->GetStatuses(StatusEnum::Thunderblight)) {
    if (status->statusType == StatusType::Debuff && !status->IsRemoved()) last = status->stackCount;
  }
  return last >= thunderBlightCheck;
}

// With takeMoreDamage at 0.2, a hit of 100 becomes 120.
void char_077_passive4::ReceiveDamageModify(QvDamageData& dmgData) {
  if (IsOwner(dmgData.target.Get()) && ShouldDebuff() && !IsThisSkillDisable())
    dmgData.finalReceiveDamage *= 1 + takeMoreDamage;
}

float char_077_passive4::GetModifyValue(ModifierKind kind) {
  if (IsThisSkillDisable() || kind != ModifierKind::HealTargetValMultiple) return 0;
  return ShouldDebuff() ? -debuffHealAmount : 0;
}

void char_077_CorePassive::ReadValues() {
  atkToHealRatio = Value(0);
  removeDebuffChance = Value(1);
  removeDebuffCount = Count(2);
}

void char_077_CorePassive::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  // The basic attack test also keeps the extra action's own end from starting another heal.
  if (IsThisSkillDisable() || !skill || !IsOwner(skill->owner()) || skill->skillType != SkillType::BasicAttack) return;
  CharacterUnitBase* weakest = nullptr;
  // Compares HP itself, not its share of the maximum: 200 of 200 is picked over 300 of 1000. On
  // equal HP the earlier ally stays.
  for (const auto& ally : kit::LivingAllies(owner(), false)) {
    if (!weakest || ally->hp() < weakest->hp()) weakest = ally.Get();
  }
  if (weakest) owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, NewUnitList({weakest}), false, true, false);
}

DEFINE_DESCRIPTION(char_077_basicAttack)
DEFINE_DESCRIPTION(char_077_soulSkill)
DEFINE_DESCRIPTION(char_077_extraAction)
DEFINE_DESCRIPTION(char_077_passive2)
DEFINE_DESCRIPTION(char_077_passive3)
DEFINE_DESCRIPTION(char_077_passive4)
DEFINE_DESCRIPTION(char_077_CorePassive)
