/*
 * Turns the speed ratio between owner and target into damage, and low target HP into a follow-up
 * strike. Both damage skills ask the core passive for the bonus through `SpeedBonus`, and the rage
 * also measures the raw gap to decide on defence. `char_021_passive2` stores share and target in
 * `char_021_extraAction1` and then requests the cast; the strike's target override reads that
 * stored unit when the cast's event arrives.
 */
#include "battle/characters/char_021/char_021.h"

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvSkillTargetHandle.h"

namespace {
// How much faster the attacker is than the target, as a share (0.1: ten per cent faster).
float SpeedGap(CharacterUnitBase* attacker, CharacterUnitBase* target) {
  // A target with speed 0 counts as no gap, which avoids dividing by zero. Speeds of 120 against
  // 100 give 0.2; a slower attacker gives a negative gap.
  const int theirs = target->GetSpeed();
  if (theirs == 0) return 0;
  return static_cast<float>(attacker->GetSpeed()) / static_cast<float>(theirs) - 1;
}
}  // namespace

void char_021_corePassive::ReadValues() {
  _perSpeed = Value(0);
  _targetHpBelow = Value(1);
  _increaseDamage = Value(2);
}

float char_021_corePassive::GetDamageIncreasePercentage(CharacterUnitBase* target) {
  // The HP limit is exclusive: a target exactly at `_targetHpBelow` gives no bonus. A zero
  // `_perSpeed` is caught here because it divides below.
  if (!target || target->curHpPercentage() >= _targetHpBelow || _perSpeed == 0) return 0;
  const float gap = SpeedGap(owner(), target);
  // Grows in proportion, without whole steps or a cap. A gap of 0.2 with 0.01 per step and 0.01
  // damage per step gives 0.2, so 100 damage becomes 120.
  return gap <= 0 ? 0 : gap / _perSpeed * _increaseDamage;
}

float char_021_basicAttack::SpeedBonus(CharacterUnitBase* target) {
  auto* core = dynamic_cast<char_021_corePassive*>(owner()->GetPassiveSkill(SkillType::CorePassive));
  return core ? core->GetDamageIncreasePercentage(target) : 0;
}

float char_021_basicAttack::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool) {
  dmgCtx.originDamage = kit::TermDamage(*this, target, dmgCtx);
  dmgCtx.finalReceiveDamage = dmgCtx.originDamage * (1 + SpeedBonus(target));
  return static_cast<float>(owner()->GetFinalDamage(target, dmgCtx));
}

void char_021_rage::ReadValues() {
  // The base reads its own values first; this class adds just the speed threshold.
  KitAttack::ReadValues();
  _speedPercentage = Value(1);
}

float char_021_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool) {
  dmgCtx.originDamage = kit::TermDamage(*this, target, dmgCtx);
  dmgCtx.finalReceiveDamage = dmgCtx.originDamage * (1 + SpeedBonus(target));
  // Must be set before `GetFinalDamage` receives the data. It uses the raw gap, so target HP and
  // the core passive play no part: at a threshold of 0.08, speed 110 against 100 ignores defence
  // and 105 does not.
  dmgCtx.isIgnoreDef = SpeedGap(owner(), target) >= _speedPercentage;
  return static_cast<float>(owner()->GetFinalDamage(target, dmgCtx));
}

void char_021_extraAction1::PrepareActions() {
  // The lambda holds a plain `this`, so the handler is valid only while this skill lives.
  owner()->OverrideTargetAction.Add(
      this, [this](CharacterActiveSkillEvent* skillEvent) { return OverrideTarget(skillEvent); });
}

bool char_021_extraAction1::OverrideTarget(CharacterActiveSkillEvent* skillEvent) {
  // Returning false leaves the targets of other skills as they are.
  if (!skillEvent || !skillEvent->activeSkill() || skillEvent->activeSkill()->skillType != skillType) return false;
  targetList->clear();
  CharacterUnitBase* chosen = m_Target.Get();
  // The stored target can fall between the request and the cast, so it is checked again here
  // before the fallback picks the opponent with the least current HP.
  if (chosen && !chosen->IsDead() && chosen->hp() > 0) {
    targetList->emplace_back(chosen);
  } else {
    targetSelection = BattleViewEnum::TargetSelection::ByScript;
    QvSkillTargetHandle::TargetHandle(*targetList, BattleViewEnum::TargetSelection::Single,
                                      BattleViewEnum::TargetSelectionCondition::LeastCurHP, this,
                                      kit::OpposingSide(owner()), false);
  }
  skillEvent->targets = targetList;
  return true;
}

void char_021_passive2::ReadValues() {
  m_HpCheck = Value(0);
  m_Atk = Value(1);
}

void char_021_passive2::OnDamageAfter(QvDamageData& damageData) {
  QvSkill* skill = damageData.skill.Get();
  CharacterUnitBase* target = damageData.target.Get();
  // A target exactly at the limit qualifies. Accepting only basic attacks also keeps the follow-up
  // strike from setting off another one.
  if (!skill || skill->skillType != SkillType::BasicAttack || !IsOwner(damageData.atkSrc.Get()) || !target ||
      target->curHpPercentage() > m_HpCheck)
    return;
  auto* strike = dynamic_cast<char_021_extraAction1*>(owner()->GetActiveSkill(SkillType::ExtraAction1));
  if (!strike) return;
  // Share and target are stored before the cast is requested, since the strike works from them.
  // There is one slot, so a later qualifying hit replaces the target.
  strike->SetAtk(m_Atk);
  strike->SetTarget(target);
  kit::CastExtra(owner(), SkillType::ExtraAction1);
}

void char_021_passive4::OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase* atkUnit) {
  // The dead unit is not examined; what counts is that the death is credited to the owner.
  if (!IsThisSkillDisable() && IsOwner(atkUnit)) owner()->AddRageValue(m_RageGain, true);
}

void char_021_soulSkill::ReadValues() {
  _speedIncreasePercentage = Value(0);
  m_RemoveDebuffStackCount = Count(1);
}

void char_021_soulSkill::PrepareActions() {
  m_AddSpeedBuff->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  m_AddSpeedBuff->freeSetting = true;
  // Copies the percentage, so `ReadValues` must have run before, and a later change to the field
  // does not reach the buff by itself.
  m_AddSpeedBuff->statusValueSetting = {_speedIncreasePercentage};
}

void char_021_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  if (auto* debuffs = owner()->GetStatuses(BattleViewEnum::StatusType::Debuff)) {
    // Walks a copy, because reducing a status to nothing may take it out of the live list. The
    // stacks are shed before the base activation and the buff comes last.
    for (const auto& status : CharacterUnitBase::StatusList(*debuffs)) {
      if (status->isDispelled && m_RemoveDebuffStackCount > 0) status->ReduceStack(m_RemoveDebuffStackCount);
    }
  }
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  kit::ApplyStatus(m_AddSpeedBuff.Get(), owner());
}

DEFINE_DESCRIPTION(char_021_corePassive)
DEFINE_DESCRIPTION(char_021_basicAttack)
DEFINE_DESCRIPTION(char_021_rage)
DEFINE_DESCRIPTION(char_021_extraAction1)
DEFINE_DESCRIPTION(char_021_passive2)
DEFINE_DESCRIPTION(char_021_passive3)
DEFINE_DESCRIPTION(char_021_passive4)
DEFINE_DESCRIPTION(char_021_soulSkill)
