/*
 * Turns gear-set bonuses into battle effects, with the gear record's numbers read once at setup.
 * Most classes go through Bind, which stores those numbers and signs the object up with the event
 * bus, the owner's modifier list or both; GearSkillBase::Unregister releases what Bind took, and
 * also runs when the owner's death is announced. Event handlers add statuses, rage, critical
 * damage or a second break, or flip a flag that the attack bonuses check when they are asked for a
 * value. Bind has to come before Value in a subclass's setup, since Value reads the list that Bind
 * fills.
 */
#include "battle/skills/passives/GearSkills.h"

#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"

namespace Ulmar::Korvex::GearSkill {
namespace {
// Null when there is no BattleManager, which is why callers test the result before they register
// or unregister.
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
// The template's side action, given its stack count and prepared with the skill.
void PrepareAction(QvAddStatusAction* action, QvSkill* skill, float stack) {
  if (!action) return;
  // The cast drops the fraction, so 2.9 becomes 2 stacks. The count is stored before
  // AdditionActionSetup runs.
  action->statusStack = static_cast<int>(stack);
  action->AdditionActionSetup(skill);
}
}  // namespace

// Subclasses pass the field's present value as the fallback, so a short or empty list leaves that
// field as it was: with one entry in _values, Value(1, 0.025f) gives 0.025.
float GearSkillBase::Value(size_t k, float fallback) const {
  return k < _values.size() ? _values[k] : fallback;
}

// The base setup runs first, then the values are read, and only then is the object registered. The
// two flags choose the registrations, and Unregister later undoes just the ones noted here.
void GearSkillBase::Bind(CharacterUnitBase* owner, std::string skillID, int skillLevel, bool bus, bool modifier) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  _values = GetGearSkillValue();
  if (bus) {
    // The cast to ICharacterDeathBefore picks one base-class address. Unregister uses the same
    // cast, so the bus is handed an identical pointer both times.
    if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<ICharacterDeathBefore*>(this));
    _onBus = true;
  }
  if (modifier && owner) {
    // GearSkillBase itself is no IModifier, so this casts sideways from the run-time type and
    // gives null for a subclass without a modifier interface.
    if (auto* asModifier = dynamic_cast<IModifier*>(this)) owner->RegisterModify(asModifier);
    _asModifier = true;
  }
}

// Without the owner() test, a passive with no owner would match a skill with no owner. Handlers
// lean on this and dereference owner() freely once it has returned true.
bool GearSkillBase::OwnsSkill(const QvSkill* skill) const {
  return skill && owner() && skill->owner() == owner();
}

// Each flag is cleared once handled, so a second call does nothing. That matters because the death
// event may already have run this.
void GearSkillBase::Unregister() {
  if (_onBus) {
    if (GameEventSystem* events = Bus()) events->UnregisterEvent(static_cast<ICharacterDeathBefore*>(this));
    _onBus = false;
  }
  if (_asModifier) {
    if (CharacterUnitBase* unit = owner()) unit->UnregisterModifier(dynamic_cast<IModifier*>(this));
    _asModifier = false;
  }
}

// Units are matched by characterBattleId, not by address. Unregister is virtual, so an override
// such as the one that clears _brokenTargets runs from here too.
void GearSkillBase::OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase*) {
  CharacterUnitBase* mine = owner();
  if (unit && mine && unit->characterBattleId == mine->characterBattleId) Unregister();
}

// Asks for both registrations: events turn the flag on and off, and the modifier list is where the
// value is asked for. The flag starts false, so nothing is added until a matching attack triggers.
void GS000001_skill2::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  _increaseBaseAttackDamage = Value(0, _increaseBaseAttackDamage);
  _activeModifier = false;
}
// Opens the window for the bonus. An attack from another slot or another unit leaves the flag
// alone.
void GS000001_skill2::OnAttackTrigger(QvAttackSkill* skill) {
  if (OwnsSkill(skill) && skill->skillType == _slot) _activeModifier = true;
}
// Closes the window under the same test as the trigger. With a looser test, another unit's attack
// ending in between could cut the bonus short.
void GS000001_skill2::OnAttackEnd(QvAttackSkill* skill) {
  if (OwnsSkill(skill) && skill->skillType == _slot) _activeModifier = false;
}
// The kind is not looked at, since the class carries a single modifier interface.
float GS000001_skill2::GetModifyValue(ModifierKind) {
  return IsThisSkillDisable() || !_activeModifier ? 0 : _increaseBaseAttackDamage;
}

// Index 0 is the per-soul factor and index 1 the damage, whereas the parent reads the damage from
// index 0. That is why this calls Bind directly and not the parent's SkillSetup.
void GS000001_skill4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  _increaseBaseAttackBySoulCount = Value(0, _increaseBaseAttackBySoulCount);
  _increaseBaseAttackDamage = Value(1, _increaseBaseAttackDamage);
  _activeModifier = false;
}
// Scales with the souls held at the moment of the query. With a damage of 0.025, a factor of 1 and
// 4 souls it gives 0.025 * 4 * 1 = 0.1.
float GS000001_skill4::GetModifyValue(ModifierKind) {
  CharacterUnitBase* unit = owner();
  if (IsThisSkillDisable() || !_activeModifier || !unit || unit->SoulValue() <= 0) return 0;
  return _increaseBaseAttackDamage * static_cast<float>(unit->SoulValue()) * _increaseBaseAttackBySoulCount;
}

// Reuses the parent's handlers and value method by setting _slot to Rage and copying the rage
// number into the field that GetModifyValue returns. Changing _increaseRageAttackDamage after
// setup therefore does not alter the bonus.
void GS000003_skill2::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  _increaseRageAttackDamage = Value(0, _increaseRageAttackDamage);
  _increaseBaseAttackDamage = _increaseRageAttackDamage;
  _slot = SkillType::Rage;
  _activeModifier = false;
}

// Only a modifier, with no events to hear, so the bus flag is false and Unregister has just the
// modifier to take off.
void GS000002_skill2::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, false, true);
  _shieldAmountIncreasePercentage = Value(0, _shieldAmountIncreasePercentage);
}

void GS000002_skill4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  _removedStateCount = Value(0, _removedStateCount);
}
// Reacts to the owner's own SoulSkill and to no other slot. The target list is not used, since the
// debuffs come off the owner.
void GS000002_skill4::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (!OwnsSkill(skill) || skill->skillType != SkillType::SoulSkill) return;
  CharacterUnitBase* unit = owner();
  // A float count is compared with a whole-number index, so a fraction rounds up: 2 gives two
  // removals, 1.5 also gives two, and 0 or less gives none.
  for (int removed = 0; static_cast<float>(removed) < _removedStateCount; ++removed) {
    unit->RemoveRandomStatus(BattleViewEnum::StatusType::Debuff);
  }
}

void GS000003_skill4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  _increaseRageValue = Value(0, _increaseRageValue);
}
// Pays rage only when the owner itself made the break. The null test on atkSrc keeps a break with
// no source from matching a missing owner.
void GS000003_skill4::OnTenacityV2Broken(QvTenacityV2*, CharacterUnitBase* atkSrc, const ForceColorList&) {
  if (atkSrc && atkSrc == owner()) owner()->AddRageValue(_increaseRageValue, true);
}

void GS00000456_skill2::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  _increaseDamage = Value(0, _increaseDamage);
  _ignoreStack = Value(1, _ignoreStack);
  _increaseDamagePerStack = Value(2, _increaseDamagePerStack);
  _increaseDamageMax = Value(3, _increaseDamageMax);
}
// Adjusts one damage record in place. The target is taken from the record, so the bonus follows
// the stacks on whichever unit this hit lands on.
void GS00000456_skill2::DamageDataModify(QvDamageData& record) {
  using Kind = BattleViewEnum::StatusEnum;
  if (IsThisSkillDisable()) return;
  // Just these three blights are accepted; with another _statusEnum the record is left unchanged.
  if (_statusEnum != Kind::Fireblight && _statusEnum != Kind::Iceblight && _statusEnum != Kind::Thunderblight) return;
  CharacterUnitBase* target = record.target.Get();
  if (!target) return;
  int stacks = 0;
  // Stacks are summed over all matching status objects, so two objects with 2 and 1 stacks count
  // as 3.
  for (QvStatusBase* status : target->GetStatuses(_statusEnum)) stacks += status->stackCount;
  if (stacks <= 0) return;
  // With a base of 0.06, 1 ignored stack, 0.025 per stack and a cap of 0.2, 3 stacks give 0.06 + 2
  // * 0.025 = 0.11, which is under the cap. An origin damage of 100 then adds 111 below.
  const float bonus = std::min(_increaseDamage + (static_cast<float>(stacks) - _ignoreStack) * _increaseDamagePerStack,
                               _increaseDamageMax);
  // The whole origin damage once more, times 1 + bonus.
  record.finalReceiveDamage += (1 + bonus) * record.originDamage;
}

// Calls QvSkill::SkillSetup in place of Bind, because the class derives straight from
// QvPassiveSkill and reads no gear values.
void GS000004_skill1::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (QvAddStatusAction* action = addIceBlightStatus.Get()) action->AdditionActionSetup(static_cast<QvSkill*>(this));
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<IAttackEndBefore*>(this));
}
// Collects the targets of the owner's critical hits and hands them to the action in one call. The
// answer is false for another unit's attack and true for the owner's, even when nothing was
// critical.
bool GS000004_skill1::OnAttackEndBefore(QvAttackSkill* skill) {
  if (!skill || skill->owner() != owner()) return false;
  if (QvAddStatusAction* action = addIceBlightStatus.Get()) {
    SharedUnitList struck = NewUnitList();
    for (const auto& record : skill->GetAllDamageData()) {
      // Duplicates are not filtered: a unit with two critical records is in the list twice.
      if (record && record->isCrit) struck->emplace_back(record->target);
    }
    action->Active(struck);
  }
  return true;
}

void GS000004_skill3::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<ITakeCritDmg*>(this));
}
// critScale is a reference, so the raised value goes back to the caller. Starting from 1.5, the
// default 0.25 leaves 1.75.
void GS000004_skill3::OnTakeCritDmg(QvDamageData& record, float& critScale) {
  if (!record.atkSrc.Is(owner())) return;
  // Kept so that the note on the record can show the old value beside the sum.
  const float before = critScale;
  critScale += addCirDmg;
  record.AddModiyContent("Critical dmg Scale UP : {0} + {1} = {2}", before, addCirDmg, critScale);
}

void GS000004_skill4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  _addStateStackCount = Value(0, _addStateStackCount);
  _increaseCritChance = Value(1, _increaseCritChance);
  // Has to follow the Value calls, because the stack count stored in the action must be the one
  // loaded from the gear record.
  PrepareAction(_addStatus.Get(), this, _addStateStackCount);
}
// The status goes to the owner of the broken bar, not to the unit that broke it.
void GS000004_skill4::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) {
  if (!tenacity || !atkSrc || atkSrc != owner()) return;
  if (QvAddStatusAction* action = _addStatus.Get(); action && tenacity->owner()) action->Active(tenacity->owner());
}
// Asks the target's bar whether this attack, with the record's break count, could break it, and
// grants the chance only then. A skill that is no attack, another unit's attack or a target
// without a bar gives 0.
float GS000004_skill4::GetCriticalChanceByDamageData(QvDamageData& record) {
  if (IsThisSkillDisable()) return 0;
  auto* attack = dynamic_cast<QvAttackSkill*>(record.skill.Get());
  CharacterUnitBase* target = record.target.Get();
  if (!attack || attack->owner() != owner() || !target || !target->GetTenacityV2()) return 0;
  return target->GetTenacityV2()->CanBeBreakTenacityBy(attack, record.breakTenacityCount) ? _increaseCritChance : 0;
}

// Does its work entirely at setup: the Thunderblight entry goes into the owner's immuneList, and
// no event or modifier is registered.
void GS000004_skill4_old::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (owner) {
    owner->immuneList.push_back(
        std::make_shared<QvImmuneStatusData>(QvImmuneStatusData{BattleViewEnum::StatusEnum::Thunderblight, 1}));
  }
}

void GS000005_skill4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  _addStateStackCount = Value(0, _addStateStackCount);
  _everyStackIncrease = Value(1, _everyStackIncrease);
  _increaseRageValue = Value(2, _increaseRageValue);
  _increaseRageValueMax = Value(3, _increaseRageValueMax);
  PrepareAction(_addStatus.Get(), this, _addStateStackCount);
}
// Banks rage for each break the owner makes. The payout waits for OnAttackEnd, so several breaks
// within one attack add up under one cap.
void GS000005_skill4::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) {
  if (!tenacity || !atkSrc || atkSrc != owner()) return;
  CharacterUnitBase* broken = tenacity->owner();
  if (!broken) return;
  if (QvAddStatusAction* action = _addStatus.Get()) action->Active(broken);
  // The action has been called by now, so any Fireblight it has already put on the unit is in the
  // sum.
  int stacks = 0;
  for (QvStatusBase* status : broken->GetStatuses(BattleViewEnum::StatusEnum::Fireblight)) stacks += status->stackCount;
  // Each gain is cut to a whole number before it is added, and the running total is then capped.
  // At 2.5 per stack, 3 stacks add 7, so a bank of 6 becomes 13, or 10 under a cap of 10.
  _currentIncreaseRageValue = std::min(_currentIncreaseRageValue + static_cast<int>(_increaseRageValue * stacks),
                                       static_cast<int>(_increaseRageValueMax));
}
// Pays the bank out once and empties it, so the next attack starts from zero. Another unit's
// attack ending leaves the bank alone.
void GS000005_skill4::OnAttackEnd(QvAttackSkill* skill) {
  if (!OwnsSkill(skill) || _currentIncreaseRageValue <= 0) return;
  owner()->AddRageValue(static_cast<float>(_currentIncreaseRageValue), true);
  _currentIncreaseRageValue = 0;
}

// Value 0 belongs to _addStatus and value 1 to _addStatus_vulnerable. Swapping the indexes would
// swap the stack counts of the two statuses.
void GS000006_skill4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  _addStateStackCount = Value(0, _addStateStackCount);
  _addStateStackCount_vulnerable = Value(1, _addStateStackCount_vulnerable);
  PrepareAction(_addStatus.Get(), this, _addStateStackCount);
  PrepareAction(_addStatus_vulnerable.Get(), this, _addStateStackCount_vulnerable);
}
// Either action may be missing on its own: it is skipped, and the other still reaches the owner of
// the bar.
void GS000006_skill4::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) {
  if (!tenacity || !atkSrc || atkSrc != owner() || !tenacity->owner()) return;
  if (QvAddStatusAction* action = _addStatus.Get()) action->Active(tenacity->owner());
  if (QvAddStatusAction* action = _addStatus_vulnerable.Get()) action->Active(tenacity->owner());
}

void GS000016_skill2::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  _increaseAttackPercentage = Value(0, _increaseAttackPercentage);
}

void GS000016_skill2::Unregister() {
  if (_asModifier) {
    // No dynamic_cast is needed here, as this class has a modifier interface of its own and the
    // conversion is settled at compile time.
    if (CharacterUnitBase* unit = owner()) unit->UnregisterModifier(this);
    _asModifier = false;
  }
}

void GS000016_skill4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  _extraTenacityBrokenCount = Value(0, _extraTenacityBrokenCount);
  _brokenPercentage = Value(1, _brokenPercentage);
}
// Drops the marked units along with the registrations, so none carry over if the skill is set up
// again.
void GS000016_skill4::Unregister() {
  _brokenTargets.clear();
  GearSkillBase::Unregister();
}
// Any attacker's reduction may break the bar again, once per unit until the owner's next attack ends. The
// repeat break names every colour, so it lands whatever colours (or none, when forced) the first one had.
void GS000016_skill4::OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&,
                                              int, bool, const std::string&) {
  CharacterUnitBase* barOwner = tenacity ? tenacity->owner() : nullptr;
  if (!barOwner || ListContains(_brokenTargets, barOwner)) return;
  // A roll above _brokenPercentage ends here without marking the unit, so a later reduction may
  // roll again. At 0.3, a roll of 0.45 stops and one of 0.2 goes on.
  if (engine::Random::Global().Value() > _brokenPercentage) return;
  // Marked before the break, so that if BreakTenacity raises this event again for the same unit,
  // the list test above stops it. Marking afterwards could let the calls nest.
  _brokenTargets.emplace_back(barOwner);
  tenacity->BreakTenacity(atkSrc, static_cast<int>(_extraTenacityBrokenCount));
}
void GS000016_skill4::OnAttackEnd(QvAttackSkill* skill) {
  if (OwnsSkill(skill)) _brokenTargets.clear();
}

void GSE_CritDmgUP::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (owner) owner->RegisterModify(this);
}
void GSE_CritDmgUP::SetGSEPassiveValues(const std::vector<std::any>& args) {
  if (!args.empty()) {
    // The pointer form of any_cast gives null on a type mismatch and does not throw. It wants an
    // exact float, so a double or int in the first place is ignored and critDmgValue stays as it
    // was.
    if (const float* value = std::any_cast<float>(&args.front())) critDmgValue = *value;
  }
}
void GSE_CritDmgUP::Unregister() {
  if (CharacterUnitBase* unit = owner()) unit->UnregisterModifier(this);
}

}  // namespace Ulmar::Korvex::GearSkill

// Each class in the header with a DESCRIBE line has its entry here, so a class added there takes
// one as well.
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GearSkillBase)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000001_skill2)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000001_skill4)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000003_skill2)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000002_skill2)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000002_skill4)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000003_skill4)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS00000456_skill2)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000004_skill1)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000004_skill3)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000004_skill4)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000004_skill4_old)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000005_skill4)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000006_skill4)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000016_skill2)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GS000016_skill4)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GSE_Passive)
DEFINE_DESCRIPTION(Ulmar::Korvex::GearSkill::GSE_CritDmgUP)
