/*
 * Turns battle events into small changes made by one talent for its owner. SetupMindSkill
 * registers an effective talent on the event bus, and each handler then runs the same path: check
 * that the event concerns the owner, check the talent's own condition or roll, then act. Damage
 * talents act through Scale on the shared record, so several of them multiply one after another.
 * Status talents act through AddStatusTo, which runs the action that SetupMindSkill has prepared.
 * The stacking talents take their count from the live status on the owner, not from a tally of
 * past events.
 */
#include "battle/skills/passives/QvClassTalents.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/QvSkillTargetHandle.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/passives/QvStatsExchangePotential.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "battle/skills/statuses/QvStatStatuses.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace {
using StatusType = BattleViewEnum::StatusType;
using Condition = BattleViewEnum::TargetSelectionCondition;

GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
}  // namespace

// ---- The shared shape -------------------------------------------------------------------------------------

void QvClassTalent::SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked,
                                   bool activated, int slot) {
  QvMindSkill::SetupMindSkill(owner, std::move(skillId), level, unlocked, activated, slot);
  // A talent that stops here never sets _registered, so its later Unregister does nothing.
  if (!IsEffective()) return;
  RegisterEvent();
  if (QvAddStatusAction* action = StatusAction()) action->AdditionActionSetup(static_cast<QvSkill*>(this));
}

void QvClassTalent::RegisterEvent() {
  GameEventSystem* bus = Bus();
  // QvClassTalent itself has no event base, so this casts across to the one the concrete talent
  // brings. A talent with two event interfaces, such as QvPSRangerClassTalent1, needs them to
  // share one virtual IBattleEvent: an ambiguous cast gives null and the talent would stay silent.
  auto* listener = dynamic_cast<IBattleEvent*>(this);
  if (!bus || !listener) return;
  bus->RegisterEvent(listener);
  _registered = true;
}

void QvClassTalent::Unregister() {
  if (!_registered) return;
  // Cleared first, so a second call returns at the test above.
  _registered = false;
  if (GameEventSystem* bus = Bus()) bus->UnregisterEvent(dynamic_cast<IBattleEvent*>(this));
}

// Each call takes a new draw from the global generator. Callers check ownership first, so events
// of other units use up no draws; moving a roll forward would change the random results that
// follow it.
bool QvClassTalent::Roll(float chance) {
  return engine::Random::Global().Value() <= chance;
}

// A negative increase lowers the damage: 200 with 0.6 becomes 320 and the note gets 60, 200 and
// 320, while 200 with -0.15 becomes 170 and the note gets -15.
void QvClassTalent::Scale(QvDamageData& record, float increase, const char* note) {
  const float before = record.finalReceiveDamage;
  record.finalReceiveDamage *= 1 + increase;
  record.AddModiyContent(note, increase * 100, before, record.finalReceiveDamage);
}

void QvClassTalent::AddStatusTo(CharacterUnitBase* unit) {
  QvAddStatusAction* action = StatusAction();
  if (!action || !unit) return;
  action->Active(unit);
}

template <class T>
int QvClassTalent::OwnStacks() const {
  CharacterUnitBase* unit = owner();
  if (!unit) return 0;
  const std::string mine = ClassName();
  for (T* status : unit->GetQvStatusListWithType<T>(StatusType::Buff)) {
    // Matched by the talent's class name, so the same kind of buff from another source does not
    // use up this talent's cap. The first match answers; stacks are not summed over several
    // statuses.
    if (status->castSkillName == mine) return status->stackCount;
  }
  return 0;
}

// Compares battle ids, not pointers. A null unit gives false, so after a true answer callers use
// the unit without another null test.
bool QvClassTalent::IsOwner(const CharacterUnitBase* unit) const {
  const CharacterUnitBase* mine = owner();
  return unit && mine && unit->characterBattleId == mine->characterBattleId;
}

// False for a null unit as well, so a negated call lets null through; ranger talent 3 tests its
// unit first for that reason.
bool QvClassTalent::OnOwnerSide(const CharacterUnitBase* unit) const {
  const CharacterUnitBase* mine = owner();
  return unit && mine && unit->IsSelfTeam() == mine->IsSelfTeam();
}

// ---- Attacker ---------------------------------------------------------------------------------------------

// Hits harder on a target whose break bar is exhausted.
void QvPSAttackerClassTalent1::OnDamageBefore(QvDamageData& record) {
  CharacterUnitBase* target = record.target.Get();
  if (!IsOwner(record.atkSrc.Get()) || !target) return;
  if (target->GetQvStatusListWithType<QvTenacityExhaustStatus>(StatusType::Debuff).empty()) return;
  Scale(record, dmgIncreaseVal,
        "Attacker Class Talent 1 adds {0}% damage to target, original damage is {1}, curDmg: {2}");
}

// Now and then breaks an enemy's bar one segment further; its own extra break does not call it again.
void QvPSAttackerClassTalent2::OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc,
                                                       const ForceColorList&, int, bool,
                                                       const std::string& skillSourceName) {
  if (!tenacity || OnOwnerSide(tenacity->owner()) || !IsOwner(atkSrc)) return;
  // The break below passes ClassName() as its source, and this test recognises it. Without the
  // pair, an extra break could roll for another one and chain.
  if (!skillSourceName.empty() && skillSourceName == ClassName()) return;
  if (!Roll(chanceToBreakMoreTenacity)) return;
  tenacity->BreakTenacity(owner(), {}, additionalBreakCount, true, ClassName());
}

// Hits harder through armour.
void QvPSAttackerClassTalent3::OnDamageBefore(QvDamageData& record) {
  CharacterUnitBase* target = record.target.Get();
  // Armour is read as it stands before the blow, and any amount above zero counts. At the default
  // 1.0 the damage doubles, 150 to 300.
  if (!IsOwner(record.atkSrc.Get()) || !target || target->armor() <= 0) return;
  Scale(record, dmgIncreaseVal,
        "Attacker Class Talent 3 adds {0}% damage to target, original damage is {1}, curDmg: {2}");
}

// ---- Caster -----------------------------------------------------------------------------------------------

// Hits harder where the owner's colour is a weak point of the target's bar.
void QvPSCasterClassTalent1::OnDamageBefore(QvDamageData& record) {
  CharacterUnitBase* target = record.target.Get();
  CharacterUnitBase* mine = owner();
  if (!IsOwner(record.atkSrc.Get()) || !target || !mine) return;
  QvTenacityV2* bar = target->GetTenacityV2();
  if (!bar) return;
  const auto& weak = bar->weakPointColors;
  // It is the owner's own colour that must be among the weak points; the record's skill is not
  // consulted.
  if (std::find(weak.begin(), weak.end(), mine->ForceColor()) == weak.end()) return;
  Scale(record, dmgIncreaseVal,
        "Caster Class Talent 1 adds {0}% damage to target, original damage is {1}, curDmg: {2}");
}

// An attacker weighed down by debuffs aims worse at its next reading of hit chance.
void QvPSCasterClassTalent2::OnDamageBefore(QvDamageData& record) {
  CharacterUnitBase* attacker = record.atkSrc.Get();
  // Three debuffs are the least that count.
  if (!IsOwner(record.target.Get()) || !attacker || attacker->GetDebuffCount() <= 2) return;
  auto modifier = engine::New<PSStatsExchangeHitChanceModifier>();
  modifier->val = hitChanceDecreaseVal;
  attacker->RegisterOneTimeModifier(modifier.get());
  // Keeps the modifier alive after this method returns; with only the attacker's weak hold it
  // would be gone before the next hit chance is read.
  _filed.emplace_back(modifier.get());
}

// Now and then the owner's debuffs land with one more stack.
void QvPSCasterClassTalent3::OnStatusAdd(CharacterUnitBase*, QvStatusBase* status) {
  if (!status || status->statusType != StatusType::Debuff) return;
  // Skips statuses cast under this talent's own name, and those whose caster is missing or is not
  // the owner.
  if (status->castSkillName == ClassName() || !IsOwner(status->Caster())) return;
  // The roll comes first, so a debuff that cannot stack still uses a draw and then ends in the log
  // branch.
  if (Roll(chanceToAddStatus) && status->isStack) {
    status->AddStack(additionalStatusCount);
  } else {
    engine::Log::Debug("caster talent 3: no extra stack", Path());
  }
}

// ---- Healer -----------------------------------------------------------------------------------------------

// The owner's heals now and then mend an ally's break bar.
void QvPSHealerClassTalent1::OnHeal(QvHealData& record) {
  CharacterUnitBase* target = record.target.Get();
  // A null target fails the side test, so it is not tested again below. The owner healing itself
  // counts too.
  if (!OnOwnerSide(target) || !IsOwner(record.caster.Get()) || !Roll(chanceToRegainTenacity)) return;
  if (QvTenacityV2* bar = target->GetTenacityV2()) bar->RegainTenacity(tenacityRegainVal);
}

// Each fallen ally strengthens the owner's heals, up to `maxStack` stacks.
void QvPSHealerClassTalent2::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (!OnOwnerSide(deadUnit)) return;
  // Read afresh at each death, so stacks that have run out or been removed can be earned again.
  // With maxStack 5, a count of 4 still adds and 5 does not.
  curStack = OwnStacks<QvHealTargetValIncreaseStatus>();
  if (curStack < maxStack) AddStatusTo(owner());
}

// The owner's rage and soul skills now and then lift a debuff from its most burdened ally.
void QvPSHealerClassTalent3::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  if (!skill || !IsOwner(skill->owner())) return;
  // Other skill types leave before the roll and use no draw.
  if (skill->skillType != SkillType::Rage && skill->skillType != SkillType::SoulSkill) return;
  if (!Roll(chanceToRemoveDebuff)) return;
  CharacterUnitBase* mine = owner();
  if (CharacterUnitBase* ally =
          QvSkillTargetHandle::GetTargetWithCondition(Condition::MostDebuff, mine->team(), mine, nullptr, {})) {
    ally->RemoveRandomStatus(StatusType::Debuff);
  }
}

// ---- Ranger -----------------------------------------------------------------------------------------------

// Each damaging extra action of the owner adds a stack of extra-attack damage, up to `maxStack`.
void QvPSRangerClassTalent1::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  // The cast gives null for a null skill too, so this one test covers both a missing skill and one
  // that is not an attack.
  if (!dynamic_cast<QvAttackSkill*>(skill) || !IsOwner(skill->owner())) return;
  // Both tags are required: an extra action without damage, or a normal attack, adds nothing.
  if (!HasTag(skill->battleTag, BattleTag::Damaging) || !HasTag(skill->battleTag, BattleTag::ExtraAction)) return;
  curStack = OwnStacks<QvExtraAtkFinalDmgIncreaseStatus>();
  if (curStack < maxStack) AddStatusTo(owner());
}

void QvPSRangerClassTalent1::OnCharacterTurnStart(CharacterUnitBase* unit) {
  if (IsOwner(unit)) curStack = 0;
}

// Hits harder on a target at or below `hpThreshold` of its HP.
void QvPSRangerClassTalent2::OnDamageBefore(QvDamageData& record) {
  CharacterUnitBase* target = record.target.Get();
  // At the defaults, a target with 30 of 100 HP is at 0.3, within 0.35, so 80 damage becomes 100;
  // with 40 of 100 HP it stays 80.
  if (!IsOwner(record.atkSrc.Get()) || !target || target->hp() / target->GetHpMax() > hpThreshold) return;
  Scale(record, dmgIncreaseVal,
        "Ranger Class Talent 2 adds {0}% damage to target, original damage is {1}, curDmg: {2}");
}

// Each fallen enemy adds a stack of final damage, up to `maxStack`.
void QvPSRangerClassTalent3::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  // Null must be ruled out here, because OnOwnerSide answers false for it and the death would
  // count as an enemy's.
  if (!deadUnit || OnOwnerSide(deadUnit)) return;
  curStack = OwnStacks<QvFinalDmgIncreaseStatus>();
  if (curStack < maxStack) AddStatusTo(owner());
}

// ---- Tank -------------------------------------------------------------------------------------------------

// Takes less from an attacker that is healthier than the owner.
void QvPSTankClassTalent1::OnDamageBefore(QvDamageData& record) {
  CharacterUnitBase* attacker = record.atkSrc.Get();
  CharacterUnitBase* mine = owner();
  if (!IsOwner(record.target.Get()) || !attacker || !mine) return;
  // Shares of maximum HP are compared, not amounts: an attacker at 300 of 1000 is less healthy
  // than an owner at 200 of 400, so nothing is reduced. Equal shares reduce nothing either.
  if (attacker->hp() / attacker->GetHpMax() <= mine->hp() / mine->GetHpMax()) return;
  Scale(record, damageReduceVal,
        "Tank Class Talent 1 reduce {0}% damage from target, original damage is {1}, curDmg: {2}");
}

// Gaining armour turns the talent's status on one random enemy.
void QvPSTankClassTalent2::OnArmorGain(CharacterUnitBase* unit, float) {
  CharacterUnitBase* mine = owner();
  BattleManager* director = BattleManager::instance();
  if (!IsOwner(unit) || !director) return;
  TeamController* other = director->GetOppositeTeam(mine->team());
  // The size of the gain plays no part; each gain event picks a target anew. If none is found,
  // AddStatusTo ignores the null.
  AddStatusTo(QvSkillTargetHandle::GetTargetWithCondition(Condition::RandomTarget, other, mine, nullptr, {}));
}

// A tenth of each blow the owner takes comes back as the talent's status, with that value.
void QvPSTankClassTalent3::OnDamageAfter(QvDamageData& record) {
  QvAddStatusAction* action = addStatusAction.Get();
  if (!IsOwner(record.target.Get()) || record.finalReceiveDamage <= 0 || !action) return;
  action->freeSetting = true;
  // Must be written before AddStatusTo runs the action. Each blow overwrites the value of the last
  // one: 250 damage at the rate of 0.1 sets 25.
  action->statusValueSetting = {record.finalReceiveDamage * damageConvertRate};
  AddStatusTo(owner());
}

DEFINE_DESCRIPTION(QvClassTalent)
DEFINE_DESCRIPTION(QvPSAttackerClassTalent1)
DEFINE_DESCRIPTION(QvPSAttackerClassTalent2)
DEFINE_DESCRIPTION(QvPSAttackerClassTalent3)
DEFINE_DESCRIPTION(QvPSCasterClassTalent1)
DEFINE_DESCRIPTION(QvPSCasterClassTalent2)
DEFINE_DESCRIPTION(QvPSCasterClassTalent3)
DEFINE_DESCRIPTION(QvPSHealerClassTalent1)
DEFINE_DESCRIPTION(QvPSHealerClassTalent2)
DEFINE_DESCRIPTION(QvPSHealerClassTalent3)
DEFINE_DESCRIPTION(QvPSRangerClassTalent1)
DEFINE_DESCRIPTION(QvPSRangerClassTalent2)
DEFINE_DESCRIPTION(QvPSRangerClassTalent3)
DEFINE_DESCRIPTION(QvPSTankClassTalent1)
DEFINE_DESCRIPTION(QvPSTankClassTalent2)
DEFINE_DESCRIPTION(QvPSTankClassTalent3)
