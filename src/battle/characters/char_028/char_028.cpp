/*
 * Runs a block-and-counter defence that depends on armor and breaks under `TenacityExhaust`. The
 * core passive grants Block at the start of a round, and when an opposing attack hits the blocking
 * owner it aims `char_028_extraAction1` at the attacker's position; that strike settles its
 * targets in its override and then uses up the Block. `char_028_passive4` trades damage reduction
 * for extra damage while the debuff lasts, and the rage skills supply shields, sized by current HP
 * for `char_028_rage` and by maximum HP for `char_100028_rage`.
 */
#include "battle/characters/char_028/char_028.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace {
bool HoldsDebuff(const CharacterUnitBase* unit, StatusEnum kind) {
  for (const auto& status : unit->statusList) {
    // A status already marked removed may still sit in the list, so it is skipped. The unit must
    // not be null.
    if (status->status == kind && status->statusType == StatusType::Debuff && !status->IsRemoved()) return true;
  }
  return false;
}
}  // namespace

void char_028_CorePassive::ReadValues() {
  shieldToHpCheck = Value(0);
  blockDuration = Count(1);
  countAttackScale = Value(1);
}

void char_028_CorePassive::PrepareActions() {
  // The turn count comes from `ReadValues`, which therefore has to run before this.
  addBlockAction->statusTurn = blockDuration;
  addBlockAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_028_CorePassive::OnStartRound() {
  if (IsThisSkillDisable()) return;
  // Armor exactly at the required share is enough. The debuff test belongs with `OnStatusAdd`: one
  // refuses new Block during exhaustion, the other strips Block already held when exhaustion
  // arrives.
  if (owner()->armor() / owner()->GetHpMax() >= shieldToHpCheck && !HoldsDebuff(owner(), StatusEnum::TenacityExhaust))
    kit::ApplyStatus(addBlockAction.Get(), owner());
}

void char_028_CorePassive::OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) {
  if (IsThisSkillDisable() || !IsOwner(characterUnit) || !status || status->status != StatusEnum::TenacityExhaust)
    return;
  owner()->RemoveAllStatus(StatusEnum::Block);
}

void char_028_CorePassive::OnAttackHit(QvAttackSkill* atkSkill) {
  if (IsThisSkillDisable() || !atkSkill) return;
  CharacterUnitBase* caster = atkSkill->owner();
  // The event reaches this passive for attacks on others too, so the owner must be among the
  // targets and the caster on the other side.
  if (!caster || !ListContains(*atkSkill->targetList, owner()) || caster->IsSelfTeam() == owner()->IsSelfTeam()) return;
  bool blocking = false;
  if (auto* buffs = owner()->GetStatuses(StatusType::Buff)) {
    for (const auto& status : *buffs) blocking |= status->status == StatusEnum::Block;
  }
  if (!blocking) return;
  auto* counter = dynamic_cast<char_028_extraAction1*>(owner()->GetActiveSkill(SkillType::ExtraAction1));
  if (!counter) return;
  counter->SetDamageScale(countAttackScale);
  // Stores a position rather than a unit; whether somebody still lives there is decided when the
  // strike picks its targets.
  counter->SetTarget(caster->teamPos);
  // The list passed is a new one, because `OverrideTarget` supplies the real targets.
  owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, NewUnitList(), true, true, false);
}

void char_028_extraAction1::PrepareActions() {
  owner()->OverrideTargetAction.Add(
      this, [this](CharacterActiveSkillEvent* skillEvent) { return OverrideTarget(skillEvent); });
}

void char_028_extraAction1::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // Block is spent after the strike, so another counter needs Block to be granted again.
  owner()->RemoveAllStatus(StatusEnum::Block);
}

bool char_028_extraAction1::OverrideTarget(CharacterActiveSkillEvent* skillEvent) {
  if (!skillEvent || !skillEvent->activeSkill() || skillEvent->activeSkill()->skillType != SkillType::ExtraAction1)
    return false;
  targetSelection = BattleViewEnum::TargetSelection::ByScript;
  TeamController* opposite = kit::OpposingSide(owner());
  const UnitList survivors = kit::LivingUnits(opposite, true);
  targetList->clear();
  int centre = -1;
  // The attacker's position is kept if its unit still lives; otherwise a random survivor becomes
  // the centre. With no survivors, `centre` stays -1 and the list stays empty.
  if (opposite && opposite->IsCharacterLife(targetTeamPos)) {
    centre = targetTeamPos;
  } else if (!survivors.empty()) {
    centre = survivors[static_cast<size_t>(kit::RandomIndex(static_cast<int>(survivors.size())))]->teamPos;
  }
  if (centre >= 0) {
    if (auto around = opposite->GetNeighboringCharacters(centre, true)) {
      for (const auto& unit : *around) {
        if (unit && !unit->IsDead()) targetList->push_back(unit);
      }
    }
  }
  skillEvent->targets = targetList;
  // Without targets there is nothing to strike, so the skill is ended here. The result is still
  // true, as the event has been handled.
  if (targetList->empty()) ForceEnd();
  return true;
}

void char_028_passive4::ReadValues() {
  extraDmgResist = Value(0);
  deactiveRageSoulDuration = Count(1);
  extraDmgTaken = Value(2);
}

void char_028_passive4::PrepareActions() {
  addDeactiveRage->statusTurn = deactiveRageSoulDuration;
  addDeactiveSoul->statusTurn = deactiveRageSoulDuration;
  for (QvAddStatusAction* action : {addDeactiveRage.Get(), addDeactiveSoul.Get(), addImmuneCrowControl.Get()})
    action->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

bool char_028_passive4::Exhausted() const {
  return HoldsDebuff(owner(), StatusEnum::TenacityExhaust);
}

float char_028_passive4::GetModifyValue(ModifierKind kind) {
  // Answers for one kind of modifier and gives 0 for the others, so the resistance is not counted
  // under several kinds.
  if (IsThisSkillDisable() || kind != ModifierKind::FinalDamageReductionIncrease) return 0;
  return Exhausted() ? 0 : extraDmgResist;
}

void char_028_passive4::ReceiveDamageModify(QvDamageData& dmgData) {
  if (!IsOwner(dmgData.target.Get()) || IsThisSkillDisable()) return;
  // The counterpart of `GetModifyValue`: exhaustion takes the reduction away and raises the damage
  // as well. With `extraDmgTaken` at 0.2, a hit of 100 becomes 120.
  if (Exhausted()) dmgData.finalReceiveDamage *= 1 + extraDmgTaken;
}

void char_028_passive4::OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) {
  if (!IsOwner(characterUnit) || !status || status->status != StatusEnum::TenacityExhaust) return;
  // Both statuses were given the same number of turns in `PrepareActions`, so rage and soul are
  // shut off for equal durations.
  kit::ApplyStatus(addDeactiveRage.Get(), owner());
  kit::ApplyStatus(addDeactiveSoul.Get(), owner());
}

void char_028_rage::ReadValues() {
  m_HpToShield = Value(0);
  m_ShieldDuration = Count(1);
}

void char_028_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // The old shield goes first, so a recast replaces it instead of adding a second one.
  owner()->RemoveAllStatus(StatusEnum::Shield);
  addShieldStatusBaseAction->freeSetting = true;
  // Uses HP at the moment of casting: a share of 0.3 gives 150 at 500 HP, so a wounded owner gets
  // a smaller shield.
  addShieldStatusBaseAction->statusValueSetting = {m_HpToShield * owner()->hp()};
  addShieldStatusBaseAction->statusTurn = m_ShieldDuration;
  addShieldStatusBaseAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  kit::ApplyStatus(addShieldStatusBaseAction.Get(), owner());
}

void char_100028_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // Based on maximum HP, so wounds do not shrink it: a share of 0.3 on a maximum of 1000 gives 300
  // even at 500 HP.
  addShieldStatusBaseAction->statusValueSetting = {hpToShield * owner()->GetHpMax()};
  addShieldStatusBaseAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  kit::ApplyStatus(addShieldStatusBaseAction.Get(), owner());
}

void char_100028_passive4::PrepareActions() {
  addImmuneCrowControl->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_100028_passive4::Grant() {
  // An enemy unit does not yet exist when the battle starts: it is granted at its first wave instead.
  if (_granted) return;
  // Marked before the status is applied, so repeated calls, one per wave for instance, grant the
  // immunity once.
  _granted = true;
  kit::ApplyStatus(addImmuneCrowControl.Get(), owner());
}

DEFINE_DESCRIPTION(char_028_basicAttack)
DEFINE_DESCRIPTION(char_028_soulSkill)
DEFINE_DESCRIPTION(char_100028_basicAttack)
DEFINE_DESCRIPTION(char_100028_soulSkill)
DEFINE_DESCRIPTION(char_028_CorePassive)
DEFINE_DESCRIPTION(char_028_extraAction1)
DEFINE_DESCRIPTION(char_028_passive4)
DEFINE_DESCRIPTION(char_028_rage)
DEFINE_DESCRIPTION(char_100028_rage)
DEFINE_DESCRIPTION(char_100028_passive4)
