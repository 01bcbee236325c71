/*
 * Builds a kit around shield statuses and the skill events that grant, spend or count them. The
 * core passive counts rounds and hands a status action and an amount to the extra action, whose
 * hit event puts the shield on the owner. Passive 4 gathers damage records while a cast runs and
 * turns them into shields when it ends. PrepareActions copies numbers into the status actions, so
 * ReadValues has to come before it.
 */
#include "battle/characters/char_063/char_063.h"

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/statuses/QvStatusBase.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

void char_063_rage::ReadValues() {
  KitAttack::ReadValues();
  shieldToDamageRatio = Value(1);
}

// Sums the owner's shields from its buffs and adds their share on top of the term damage. With
// term damage 100, shields of 200 and 100 and a ratio of 0.1, the final value is 100 + 300 * 0.1 =
// 130, while originDamage stays at 100.
float char_063_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  const float origin = kit::TermDamage(*this, target, dmgData);
  float shield = 0;
  for (QvShieldStatus* held : owner()->GetQvStatusListWithType<QvShieldStatus>(StatusType::Buff))
    shield += held->shieldValue;
  dmgData.originDamage = origin;
  dmgData.finalReceiveDamage = origin + shield * shieldToDamageRatio;
  return static_cast<float>(owner()->GetFinalDamage(target, dmgData));
}

void char_063_soulSkill::ReadValues() {
  KitAttack::ReadValues();
  rageGainReducePercentage = Value(1);
  rageGainReduceDuration = Count(2);
}

void char_063_soulSkill::PrepareActions() {
  addRageGainReduceStatusBaseAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  addRageGainReduceStatusBaseAction->freeSetting = true;
  addRageGainReduceStatusBaseAction->statusValueSetting = {rageGainReducePercentage};
  addRageGainReduceStatusBaseAction->statusTurn = rageGainReduceDuration;
}

// Answers only a cast of this skill's type by its own owner, and takes the targets from that cast.
void char_063_soulSkill::OnPlayHitVFX(CharacterUnitBase*, QvActiveSkill* skill) {
  if (skill && skill->skillType == skillType && IsOwner(skill->owner())) BasicAttackSwap(*skill->targetList);
}

void char_063_soulSkill::BasicAttackSwap(const UnitList& target) {
  if (!IsThisSkillDisable()) kit::ApplyStatus(addRageGainReduceStatusBaseAction.Get(), target);
}

// Has to run before the cast, which reads the action and amount stored here. Both are stored ahead
// of the null check, so a null action replaces the earlier one and SkillActive then skips its
// setup.
void char_063_extraAction1::SetUpGetShieldExtraAction(int statusTurnDuration, QvAddStatusAction* action, float value) {
  addShieldStatusBaseAction = action;
  shieldValue = value;
  if (!action) return;
  action->statusTurn = statusTurnDuration;
  action->statusStack = 1;
  action->battleTag = BattleTag::SoulSkill;
  action->castTime = AdditionCastTime::AfterCast;
  action->addedstatus = StatusEnum::Shield;
  action->statusReduceTiming = BattleViewEnum::StatusReduceTiming::RoundEnd;
  action->OverrideStatus = true;
  StatusOverrideData fresh;
  fresh.isPermanent = false;
  fresh.isPlural = true;
  fresh.isStack = false;
  action->overrideData = fresh;
  action->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
}

void char_063_extraAction1::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The amount goes onto the action before the base cast, so it is in place when the hit event
  // applies the shield.
  if (QvAddStatusAction* action = addShieldStatusBaseAction.Get()) {
    action->freeSetting = true;
    action->statusValueSetting = {shieldValue};
  }
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void char_063_extraAction1::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  if (!IsOwner(caster) || !skill || skill->SkillID() != SkillID()) return;
  kit::ApplyStatus(addShieldStatusBaseAction.Get(), owner());
}

// Value left and no turns remaining mean the shield ran out of time; one beaten down to 0 or ended
// early pays nothing. With a ratio of 0.3, a shield with 200 left asks for a heal of 60.
void char_063_passive2::OnShieldBreak(QvShieldStatus* shieldStatus) {
  if (IsThisSkillDisable() || !shieldStatus || !IsOwner(shieldStatus->Holder())) return;
  if (shieldStatus->shieldValue == 0 || shieldStatus->RemainTurns() > 0) return;
  kit::Heal(owner(), owner(), shieldStatus->shieldValue * shieldToHeaRatio);
}

void char_063_passive4::ReadValues() {
  gainShieldChance = Value(0);
  dmgToShieldRatio = Value(1);
  shieldDuration = Count(2);
}

void char_063_passive4::PrepareActions() {
  addShieldStatusBaseAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  addShieldStatusBaseAction->statusTurn = shieldDuration;
}

// Records the shield instead of giving it at once: 80 damage at a ratio of 0.5 stores 40. Each hit
// rolls by itself, so a unit hit twice can have two records. Hits on the owner are stored too and
// dropped in OnSkillEnd.
void char_063_passive4::OnDamageAfter(QvDamageData& damageData) {
  CharacterUnitBase* target = damageData.target.Get();
  if (IsThisSkillDisable() || !target || target->team() != owner()->team() ||
      damageData.hitType == BattleViewEnum::HitType::Evade || damageData.finalReceiveDamage <= 0)
    return;
  if (kit::ChanceRoll(gainShieldChance))
    shieldGainOnSkillEnd.push_back({damageData.finalReceiveDamage * dmgToShieldRatio, target});
}

void char_063_passive4::OnSkillEnd(QvActiveSkill*, UnitList&) {
  if (!IsThisSkillDisable()) {
    // Loops over a copy, so records added while shields are being applied cannot upset the
    // iteration. A unit may have fallen since its hit, hence the HP check.
    for (const auto& record : std::vector<ShieldGainTargetData>(shieldGainOnSkillEnd)) {
      CharacterUnitBase* unit = record.characterUnitBase.Get();
      if (unit && unit->hp() > 0 && !IsOwner(unit)) GainShield(record.shieldAmount, unit);
    }
  }
  // Cleared even when the passive is disabled, so a later cast never pays out old records.
  shieldGainOnSkillEnd.clear();
}

// One action serves every target, so the amount is rewritten right before each use.
void char_063_passive4::GainShield(float shieldValue, CharacterUnitBase* gainShieldTarget) {
  addShieldStatusBaseAction->freeSetting = true;
  addShieldStatusBaseAction->statusValueSetting = {shieldValue};
  kit::ApplyStatus(addShieldStatusBaseAction.Get(), gainShieldTarget);
}

void char_063_CorePassive::ReadValues() {
  m_TriggerRoundGap = Count(0);
  maxHpToShieldRatio = Value(1);
  statusTurnDuration = Count(2);
}

void char_063_CorePassive::PrepareActions() {
  addShieldStatusBaseAction->statusTurn = statusTurnDuration;
  addShieldStatusBaseAction->freeSetting = true;
  // Only a starting value: the extra action's SkillActive writes the real amount.
  addShieldStatusBaseAction->statusValueSetting = {0};
}

void char_063_CorePassive::OnStartRoundAfterOrderList() {
  if (isCasted) return;
  GainShieldAction();
  isCasted = true;
}

// Counts up before comparing: with a gap of 3, two calls return and the third casts and starts
// over. A gap of 1 or less casts on each call.
void char_063_CorePassive::OnStartRound() {
  if (++m_RoundPassed < m_TriggerRoundGap) return;
  m_RoundPassed = 0;
  GainShieldAction();
}

void char_063_CorePassive::GainShieldAction() {
  auto* cast = dynamic_cast<char_063_extraAction1*>(owner()->GetActiveSkill(SkillType::ExtraAction1));
  if (!cast) return;
  // Setup precedes the cast, which reads the amount. It follows the maximum HP of this moment:
  // 1000 at a ratio of 0.3 gives 300.
  cast->SetUpGetShieldExtraAction(statusTurnDuration, addShieldStatusBaseAction.Get(),
                                  maxHpToShieldRatio * owner()->GetHpMax());
  kit::CastExtra(owner(), SkillType::ExtraAction1, {owner()});
}

// Ignores whose skill it is, so the owner's look is refreshed from its armor at each of these
// events.
void char_063_CorePassive::OnSkillPreActivate(QvActiveSkill*) {
  owner()->vfxGroup = owner()->armor() > 0 ? BattleViewEnum::VfxGroup::B : BattleViewEnum::VfxGroup::Default;
}

DEFINE_DESCRIPTION(char_063_basicAttack)
DEFINE_DESCRIPTION(char_063_rage)
DEFINE_DESCRIPTION(char_063_soulSkill)
DEFINE_DESCRIPTION(char_063_extraAction1)
DEFINE_DESCRIPTION(char_063_passive2)
DEFINE_DESCRIPTION(char_063_passive4)
DEFINE_DESCRIPTION(char_063_CorePassive)
