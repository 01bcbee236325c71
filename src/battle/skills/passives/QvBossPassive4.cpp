/*
 * Ties a boss's damage, rage and soul numbers to the exhausted state of its break bar. SkillSetup
 * loads the level's values, readies the three add-status actions and registers with the event bus
 * and the owner; Unregister takes both registrations back. No flag is kept for the exhausted
 * phase: GetModifyValue and ReceiveDamageModify look at the owner's debuffs at each call, so the
 * numbers follow the statuses at once. OnStatusAdd joins the phases by adding the rage and soul
 * debuffs when exhaustion lands.
 */
#include "battle/skills/passives/QvBossPassive4.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvDamageStatuses.h"

namespace {
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
using Kind = BattleViewEnum::StatusEnum;
using Type = BattleViewEnum::StatusType;
}  // namespace

void QvBossPassive4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  SetLevel(skillLevel);
  extraDmgResist = GetSkillValue(0);
  // The cast drops any fraction, so 2.7 gives 2 turns. It must be read before the two lines below
  // copy it into the actions.
  deactiveRageSoulDuration = static_cast<int>(GetSkillValue(1));
  extraDmgTaken = GetSkillValue(2);
  if (QvAddStatusAction* rage = addDeactiveRage.Get()) rage->statusTurn = deactiveRageSoulDuration;
  if (QvAddStatusAction* soul = addDeactiveSoul.Get()) soul->statusTurn = deactiveRageSoulDuration;
  for (QvAddStatusAction* action : {addImmuneCrowControl.Get(), addDeactiveRage.Get(), addDeactiveSoul.Get()}) {
    if (action) action->AdditionActionSetup(static_cast<QvSkill*>(this));
  }
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<IStatusAdd*>(this));
  if (owner) owner->RegisterModify(static_cast<IFinalDamageReductionIncreaseModifier*>(this));
}

void QvBossPassive4::Unregister() {
  if (GameEventSystem* events = Bus()) events->UnregisterEvent(static_cast<IStatusAdd*>(this));
  if (CharacterUnitBase* unit = owner())
    unit->UnregisterModifier(static_cast<IFinalDamageReductionIncreaseModifier*>(this));
}

// While disabled the two total multipliers answer 1, so gains go on; the other terms answer 0.
float QvBossPassive4::GetModifyValue(ModifierKind kind) {
  const bool totals = kind == ModifierKind::RageGainTotalMultiply || kind == ModifierKind::SoulGainTotalMultiply;
  if (IsThisSkillDisable()) return totals ? 1.0f : 0.0f;
  CharacterUnitBase* unit = owner();
  if (kind == ModifierKind::FinalDamageReductionIncrease) {
    return unit && unit->HasQvStatus<QvTenacityExhaustStatus>(Type::Debuff) ? 0.0f : extraDmgResist;
  }
  if (totals) {
    // Both debuffs must be present before either gain stops; with one alone, rage and soul gains
    // both still multiply by 1.
    const bool both = unit && unit->HasQvStatus<QvDeactivateRageStatus>(Type::Debuff) &&
                      unit->HasQvStatus<QvDeactivateSoulStatus>(Type::Debuff);
    return both ? 0.0f : 1.0f;
  }
  return 0;
}

void QvBossPassive4::ReceiveDamageModify(QvDamageData& record) {
  CharacterUnitBase* unit = owner();
  CharacterUnitBase* target = record.target.Get();
  if (!unit || !target || target->characterBattleId != unit->characterBattleId || IsThisSkillDisable()) return;
  // With extraDmgTaken at 0.2, a blow of 100 becomes 120.
  if (unit->HasQvStatus<QvTenacityExhaustStatus>(Type::Debuff)) record.finalReceiveDamage *= 1 + extraDmgTaken;
}

void QvBossPassive4::OnStatusAdd(CharacterUnitBase* unit, QvStatusBase* status) {
  CharacterUnitBase* mine = owner();
  if (!unit || !mine || !status || unit->characterBattleId != mine->characterBattleId) return;
  // Only the exhaustion goes further, so a rage or soul debuff reported here starts no new round.
  if (status->status != Kind::TenacityExhaust) return;
  if (QvAddStatusAction* rage = addDeactiveRage.Get()) rage->Active(mine);
  if (QvAddStatusAction* soul = addDeactiveSoul.Get()) soul->Active(mine);
}

void QvBossPassive4::GiveImmunity() {
  if (_immunityGiven) return;
  // Raised before the action runs, so the second start event finds it set.
  _immunityGiven = true;
  if (QvAddStatusAction* immune = addImmuneCrowControl.Get(); immune && owner()) immune->Active(owner());
}

void QvBossPassive4::OnBattleStart() {
  GiveImmunity();
}

void QvBossPassive4::OnWaveStart() {
  GiveImmunity();
}

DEFINE_DESCRIPTION(QvBossPassive4)
