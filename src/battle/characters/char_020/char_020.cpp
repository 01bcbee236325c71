/*
 * Links its skills through live status counts and one remembered attacker. The core passive lays
 * Fireblight that the basic attack and the soul skill later read back as stack sums on the target,
 * while Iceblight on the owner is counted afresh whenever a passive asks whether it is disabled.
 * The last stand spans two classes: `char_020_passive2` delays the owner's death and queues
 * `char_020_extraAction`, which calls back into the passive for rage and fire and then ends the
 * owner's life in `Finish`.
 */
#include "battle/characters/char_020/char_020.h"

#include <algorithm>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace kit {
bool IceblightSwitchOn(const CharacterUnitBase* unit) {
  const auto* passive = unit ? unit->GetPassiveSkill<char_020_passive4>() : nullptr;
  return passive && passive->ShouldDebuff();
}
}  // namespace kit

// Nothing is cached, so gaining or losing Iceblight flips the switch at the very next query. With
// a need of 5, four stacks leave the passives on and the fifth turns them off.
bool char_020_passive4::ShouldDebuff() const {
  return kit::StackSum(owner(), kit::StatusEnum::Iceblight) >= iceBlihtStackNeed;
}

void char_020_passive4::ReceiveDamageModify(QvDamageData& dmgData) {
  // The extra damage applies below the threshold only: at a modifier of 0.2 and a need of 5, a hit
  // of 100 becomes 120 with four stacks and stays 100 with five.
  if (!IsOwner(dmgData.target.Get()) || IsThisSkillDisable() || ShouldDebuff()) return;
  dmgData.finalReceiveDamage *= 1 + modifierValue;
}

void char_020_passive4::ReadValues() {
  iceBlihtStackNeed = Count(0);
  modifierValue = Value(1);
}

float char_020_basicAttack::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  const float origin = kit::TermDamage(*this, target, dmgData);
  auto* core = owner()->GetPassiveSkill<char_020_CorePassive>();
  // A disabled core passive reports 0 for both numbers, which leaves the origin damage unchanged,
  // just as when the unit has no core passive.
  const float per = core ? core->GetExtraDamagePerStack() : 0;
  const float cap = core ? core->GetMaxExtraDamage() : 0;
  const float extra = per * static_cast<float>(kit::StackSum(target, StatusEnum::Fireblight));
  // The cap limits the bonus share, not the damage. At 0.01 per stack and a cap of 0.5, 30 stacks
  // turn 100 into 130, while 60 stacks give 0.6, cut to 0.5, so 150. A negative share is ignored.
  const float final = extra >= 0 ? origin * (1 + std::min(extra, cap)) : origin;
  dmgData.originDamage = origin;
  dmgData.finalReceiveDamage = final;
  return static_cast<float>(owner()->GetFinalDamage(target, dmgData));
}

bool char_020_CorePassive::IsThisSkillDisable() {
  return KitPassive::IsThisSkillDisable() || kit::IceblightSwitchOn(owner());
}

void char_020_CorePassive::ReadValues() {
  giveChanceOnAttack = Value(0);
  fireBlighStackOnAttack = Count(1);
  fireBlighDurationOnAttack = Count(2);
  extraDamagePerStack = Value(3);
  maxExtraDamage = Value(4);
}

void char_020_CorePassive::PrepareActions() {
  addFireBlightAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_020_CorePassive::OnDamageAfter(QvDamageData& damageData) {
  // `shouldCheck` is raised and lowered by the skill events without looking at whose skill it is,
  // so the attacker test here is what narrows this to the owner's hits.
  if (IsThisSkillDisable() || !shouldCheck || !IsOwner(damageData.atkSrc.Get())) return;
  if (!kit::ChanceRoll(giveChanceOnAttack)) return;
  // Duration and stacks are written to the action before it is applied, so each application
  // carries the current numbers.
  kit::SetStatusNumbers(addFireBlightAction.Get(), fireBlighDurationOnAttack, fireBlighStackOnAttack);
  kit::ApplyStatus(addFireBlightAction.Get(), damageData.target.Get());
}

void char_020_passive2::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  // This passive joins the bus before its base binds it.
  QvSkill::battleManager = BattleManager::instance();
  kit::RegisterScript(*this);
  KitPassive::SkillSetup(owner, std::move(skillID), skillLevel);
}

void char_020_passive2::ReadValues() {
  addFireBlightAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  fireBlightStack = Count(0);
  rageGain = Value(1);
  // Needs the count read just above; `AddFireBlight` later applies the action without setting a
  // stack number of its own.
  addFireBlightAction->statusStack = fireBlightStack;
}

bool char_020_passive2::IsThisSkillDisable() {
  return KitPassive::IsThisSkillDisable() || kit::IceblightSwitchOn(owner());
}

void char_020_passive2::OnDamageAfter(QvDamageData& damageData) {
  // This test comes before the target test, so while the passive is off, a damage event on
  // whichever unit forgets the attacker. One remembered before the switch turned is therefore not
  // burned later.
  if (IsThisSkillDisable()) {
    lastAttacker = nullptr;
    return;
  }
  if (IsOwner(damageData.target.Get())) lastAttacker = damageData.atkSrc;
}

void char_020_passive2::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  if (!IsOwner(charUnit) || IsThisSkillDisable()) return;
  bool alliesStand = false;
  // The owner is skipped, and the HP test leaves out allies at 0 HP, such as one whose own death
  // is being delayed.
  for (const auto& ally : kit::LivingAllies(owner(), true)) alliesStand |= !IsOwner(ally.Get()) && ally->hp() > 0;
  if (alliesStand) {
    // Death is put off before the cast is requested, because the owner has to remain until the
    // extra action has run. From here on, each path must end in `Finish` or `ForceDead`.
    owner()->DelayDead();
    if (!owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, nullptr, true, true, false)) {
      // A last cast that cannot be queued must not leave its owner lingering at 0 HP.
      if (auto* last = dynamic_cast<char_020_extraAction*>(owner()->GetActiveSkill(SkillType::ExtraAction1))) {
        last->Finish();
      } else {
        owner()->ForceDead();
      }
    }
  }
  Unregister();
}

void char_020_passive2::GainRageAction(CharacterUnitBase* target) {
  if (target) target->AddRageValue(rageGain, true);
}

void char_020_passive2::AddFireBlight() {
  CharacterUnitBase* attacker = lastAttacker.Get();
  // The attacker may have died, or the Iceblight switch may have turned, between the fatal hit and
  // the last cast, so both are tested again here.
  if (IsThisSkillDisable() || !attacker || attacker->hp() <= 0 || attacker->IsDead()) return;
  kit::ApplyStatus(addFireBlightAction.Get(), attacker);
}

bool char_020_passive3::IsThisSkillDisable() {
  return KitPassive::IsThisSkillDisable() || kit::IceblightSwitchOn(owner());
}

void char_020_extraAction::OnSkillPreActivate(QvActiveSkill* skill) {
  if (!IsOwnCast(skill)) return;
  CharacterUnitBase* best = nullptr;
  for (const auto& ally : kit::LivingAllies(owner(), true)) {
    if (IsOwner(ally.Get())) continue;
    // On equal rage the later ally wins: with 300, 500 and 500 the third is chosen. With no other
    // ally living, `selectionCondition` keeps its former value.
    if (!best || ally->rageValue() >= best->rageValue()) best = ally.Get();
  }
  if (best) selectionCondition = kit::ConditionAtPosition(best->teamPos);
}

void char_020_extraAction::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  if (!skill || skill->skillType != skillType || !IsOwner(caster)) return;
  auto* passive = owner()->GetPassiveSkill<char_020_passive2>();
  if (!passive) return;
  // Walks a copy of the list, so a change to `targetList` set off by the rage gain cannot disturb
  // the loop. Rage goes to each target, the fire to the last attacker once per call.
  for (const auto& unit : UnitList(*targetList)) passive->GainRageAction(unit.Get());
  passive->AddFireBlight();
}

void char_020_extraAction::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (IsOwnCast(skill)) Finish();
}

void char_020_extraAction::ForceEnd() {
  QvActiveSkill::ForceEnd();
  // An interrupted cast must still settle the delayed death, or the owner would stay in battle at
  // 0 HP.
  Finish();
}

void char_020_extraAction::Finish() {
  if (_finished) return;
  // Set before the death is forced, so a skill end or forced end arriving during that call returns
  // at once instead of killing the owner again.
  _finished = true;
  if (CharacterUnitBase* unit = owner(); unit && !unit->DeathHandled()) unit->ForceDead();
  if (BattleManager* director = battleManagerOrNull()) director->RemoveDeadCharacterFromTurnOrder();
  kit::UnregisterScript(*this);
}

void char_020_soulSkill::OnSkillPreActivate(QvActiveSkill* skill) {
  if (!IsOwnCast(skill)) return;
  CharacterUnitBase* best = nullptr;
  int most = 0;
  for (const auto& enemy : kit::LivingOpponents(owner(), false)) {
    const int stacks = kit::StackSum(enemy.Get(), StatusEnum::Fireblight);
    // The strict comparison keeps the first enemy on a tie and passes over those without
    // Fireblight: 2, 5 and 5 stacks pick the second. If nobody burns, position 0 is used below.
    if (stacks > most) {
      most = stacks;
      best = enemy.Get();
    }
  }
  selectionCondition = kit::ConditionAtPosition(best ? best->teamPos : 0);
}

void char_020_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  // With the Iceblight gone, `ShouldDebuff` counts anew, so the owner's passives can work again
  // without a separate reset.
  owner()->RemoveAllStatus(StatusEnum::Iceblight);
  for (const auto& target : UnitList(*targets)) {
    if (!target) continue;
    for (QvStatusBase* status : target->GetStatuses(StatusEnum::Fireblight)) {
      // Adds only the difference to the present count, cut to a whole number. Three stacks at a
      // multiplier of 2 gain 3; at 1.5 they gain 1, since 1.5 is truncated.
      status->AddStack(static_cast<int>((stackMultiply - 1) * static_cast<float>(status->stackCount)));
    }
  }
}

DEFINE_DESCRIPTION(char_020_passive4)
DEFINE_DESCRIPTION(char_020_basicAttack)
DEFINE_DESCRIPTION(char_020_CorePassive)
DEFINE_DESCRIPTION(char_020_passive2)
DEFINE_DESCRIPTION(char_020_passive3)
DEFINE_DESCRIPTION(char_020_extraAction)
DEFINE_DESCRIPTION(char_020_soulSkill)
