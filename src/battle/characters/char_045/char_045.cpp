/*
 * Turns hits on the owner or on shielded allies into Bounty, and turns Bounty into critical buffs
 * and rage. Bounty reaches the owner by two ways, the core passive's hit handler and the soul
 * skill's cast, and lives on the unit as statuses, not as a counter in the kit. When a cast ends,
 * the core passive adds up those statuses, takes the cost and tells the second passive how much
 * was spent. The soul skill's shields feed the same loop, since a shielded ally that is hit earns
 * Bounty for the owner. Apart from that loop, the fourth passive keeps a list of allies that carry
 * its resistance modifier.
 */
#include "battle/characters/char_045/char_045.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace {
// Collects into a separate vector, so the caller may remove statuses while walking the result.
// Entries already marked removed are left out, or their stacks would be counted and spent again.
std::vector<QvStatusBase*> BountyOf(CharacterUnitBase* unit) {
  std::vector<QvStatusBase*> found;
  for (QvStatusBase* status : unit->GetStatuses(StatusEnum::Bounty)) {
    if (status->statusType == StatusType::Buff && !status->IsRemoved()) found.push_back(status);
  }
  return found;
}
}  // namespace

void char_045_rage::ReadValues() {
  KitAttack::ReadValues();
  targetAmount = Count(1);
}

void char_045_soulSkill::ReadValues() {
  minBountyGain = Count(0);
  maxBountyGain = Count(1);
  shieldGain = Value(2);
  shieldDurationTurn = Count(3);
}

void char_045_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // The stack count is rolled anew at each cast and written into the action before it is applied.
  addBountyStatusAction->statusStack = engine::Random::Global().Range(minBountyGain, maxBountyGain + 1);
  addBountyStatusAction->castTime = AdditionCastTime::OnHit;
  addBountyStatusAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  kit::ApplyStatus(addBountyStatusAction.Get(), owner());
}

void char_045_soulSkill::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  // Hit effects of the owner's other skills arrive here too; without the type check they would
  // also hand out shields.
  if (!IsOwner(caster) || !skill || skill->skillType != skillType) return;
  addShieldStatusAction->freeSetting = true;
  addShieldStatusAction->castTime = AdditionCastTime::OnHit;
  // The attack is read at the hit, not at set-up, so changes to it during the battle count. With
  // 1000 attack and a share of 0.2 the shield value is 200.
  addShieldStatusAction->statusValueSetting = {owner()->GetAttack() * shieldGain};
  addShieldStatusAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  UnitList side;
  for (const auto& unit : battleManagerOrNull()->GetAllCharacters(true)) {
    if (unit && unit->IsSelfTeam() == owner()->IsSelfTeam()) side.push_back(unit);
  }
  kit::ApplyStatus(addShieldStatusAction.Get(), side);
}

void char_045_Passive2::ReadValues() {
  m_CritChanceAndCritDmgPerBounty = Value(0);
  m_BuffDuration = Count(1);
}

// Needs the numbers from ReadValues. The stack count is left open here, because OnConsumeBounty
// sets it from the amount spent.
void char_045_Passive2::PrepareActions() {
  for (QvAddStatusAction* action : {m_CritChanceBuffStatus.Get(), m_CritDmgBuffStatus.Get()}) {
    kit::SetStatusValue(action, m_CritChanceAndCritDmgPerBounty);
    action->statusTurn = m_BuffDuration;
    action->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  }
}

// Both buffs take one stack per Bounty spent: 6 spent gives 6 stacks of each, with the per-Bounty
// value on the status.
void char_045_Passive2::OnConsumeBounty(int bountyUsed) {
  m_CritChanceBuffStatus->statusStack = bountyUsed;
  m_CritDmgBuffStatus->statusStack = bountyUsed;
  kit::ApplyStatus(m_CritChanceBuffStatus.Get(), owner());
  kit::ApplyStatus(m_CritDmgBuffStatus.Get(), owner());
}

void char_045_passive3::ReadValues() {
  modifierValue = Value(0);
  // Reading the values also changes the unit: the current HP rises by the share of the maximum,
  // 1600 for 0.16 of 10000.
  owner()->HPChange(modifierValue * owner()->GetHpMax());
}

void char_045_Passive4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  // The passive is a modifier of the allies it protects, not of its owner: it only joins the bus.
  QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (GameEventSystem* events = kit::BusOf(*this)) events->RegisterEvent(static_cast<IArmorGainFromZero*>(this));
  // KitPassive's own set-up is bypassed above, so the values are read here directly.
  ReadValues();
}

void char_045_Passive4::OnArmorGainFromZero(CharacterUnitBase* unit, float gainAmount) {
  if (!unit || owner()->IsDead() || unit->IsDead() || gainAmount <= 0 || unit->IsSelfTeam() != owner()->IsSelfTeam() ||
      ListContains(allUnitGivenResist, unit) || IsThisSkillDisable())
    return;
  // The list is what keeps the modifier single: an ally already on it is turned away above, so a
  // repeated gain does not register it twice.
  allUnitGivenResist.emplace_back(unit);
  unit->RegisterModify(this);
}

void char_045_Passive4::OnArmorCompleteBreak(CharacterUnitBase* unit) {
  if (!unit || owner()->IsDead() || unit->IsDead() || unit->IsSelfTeam() != owner()->IsSelfTeam() ||
      !ListContains(allUnitGivenResist, unit) || IsThisSkillDisable())
    return;
  // Modifier and list entry go together; an entry left behind would bar the ally from the
  // resistance the next time its armour rises from zero.
  unit->UnregisterModifier(this);
  std::erase_if(allUnitGivenResist, [unit](const auto& held) { return held.Get() == unit; });
}

void char_045_Passive4::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  // Only the owner's fall takes the resistance from the allies it protects.
  if (!IsOwner(charUnit)) return;
  for (const auto& unit : allUnitGivenResist) {
    if (CharacterUnitBase* ally = unit.Get()) ally->UnregisterModifier(this);
  }
  if (GameEventSystem* events = kit::BusOf(*this)) events->UnregisterEvent(static_cast<IArmorGainFromZero*>(this));
}

void char_045_CorePassive::ReadValues() {
  bountyGainOnHit = Count(0);
  bountyMaxStack = Count(1);
  bountyCheck = Count(2);
  bountyCost = Count(3);
  rageGainPerCost = Value(4);
}

void char_045_CorePassive::PrepareActions() {
  addBountyStatusAction->OverrideStatus = true;
  addBountyStatusAction->statusStack = bountyGainOnHit;
  kit::SetMaxStack(addBountyStatusAction.Get(), bountyMaxStack);
  addBountyStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

// The Bounty goes to the owner even when an ally is the one hit. One hit applies the action at
// most once, also when the owner itself holds a shield.
void char_045_CorePassive::OnDamageBeforeDefend(QvDamageData& damageData) {
  CharacterUnitBase* target = damageData.target.Get();
  if (IsThisSkillDisable() || !target || target->IsSelfTeam() != owner()->IsSelfTeam()) return;
  if (IsOwner(target) || kit::Holds(target, StatusEnum::Shield)) kit::ApplyStatus(addBountyStatusAction.Get(), owner());
}

// Runs at the end of whichever cast is reported, not just the owner's. The threshold is tested on
// the sum over the Bounty statuses, so several small ones can meet it together.
void char_045_CorePassive::OnSkillEnd(QvActiveSkill*, UnitList&) {
  if (IsThisSkillDisable()) return;
  std::vector<QvStatusBase*> bounty = BountyOf(owner());
  int held = 0;
  for (QvStatusBase* status : bounty) held += status->stackCount;
  if (held < bountyCheck) return;
  int used = 0;
  for (QvStatusBase* status : bounty) {
    // Pays from one status after another. With a cost of 6 and statuses of 4 and 5 stacks, the
    // first is used up and removed (used = 4), the second gives 2 and keeps 3, and used ends at 6.
    // At 200 rage per Bounty that brings 1200.
    if (status->stackCount >= bountyCost - used) {
      status->ReduceStack(bountyCost - used);
      used = bountyCost;
      break;
    }
    used += status->stackCount;
    status->RemoveStatus();
  }
  if (auto* second = dynamic_cast<char_045_Passive2*>(owner()->GetPassiveSkill(SkillType::Passive2)))
    second->OnConsumeBounty(used);
  owner()->AddRageValue(rageGainPerCost * static_cast<float>(used), true);
}

DEFINE_DESCRIPTION(char_045_basicAttack)
DEFINE_DESCRIPTION(char_045_rage)
DEFINE_DESCRIPTION(char_045_soulSkill)
DEFINE_DESCRIPTION(char_045_Passive2)
DEFINE_DESCRIPTION(char_045_passive3)
DEFINE_DESCRIPTION(char_045_Passive4)
DEFINE_DESCRIPTION(char_045_CorePassive)
