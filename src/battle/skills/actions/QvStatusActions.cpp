/*
 * Adds statuses to battle units, removes them again, and readies the debuff action of a tenacity
 * bar. Setup settles the chance and the pool of kinds; firing then picks the receivers, makes a
 * fresh status object per receiver, fills in its values, rolls if it is a debuff, and attaches it
 * last. The roll has to come after the status's own setup because it reads the status's type and
 * tag. Removal goes through a copy of the unit's list and spends its limit on statuses it really
 * removes.
 */
#include "battle/skills/actions/QvStatusActions.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/QvSkillTargetHandle.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "rules/general/EnumText.h"

namespace {
// A missing skill counts as level 1, and a level past the end takes the last entry: level 7 with 5
// entries gives index 4. The size must be at least 1, since std::clamp is undefined when its upper
// bound is below its lower one; both callers test for an empty list first.
int LevelIndex(const QvSkill* skill, size_t size) {
  const int level = skill ? skill->skillLevel() : 1;
  return std::clamp(level, 0, static_cast<int>(size) - 1);
}
}  // namespace

void QvAddStatusAction::AdditionActionSetup(QvSkill* skill) {
  QvAdditionAction::AdditionActionSetup(skill);
  if (useSkillLevel && !addChancePreLv.empty()) {
    // Replaces the authored addChance, so LandingRoll later sees just the level's value.
    addChance = addChancePreLv[static_cast<size_t>(LevelIndex(skill, addChancePreLv.size()))];
  }
  // Active draws from the pool alone, so the action's own kind has to join it to be eligible: two
  // listed kinds plus this one make three candidates.
  if (randomAddStatus) randomStatus.push_back(addedstatus);
}

// Wraps the unit in a list to share the main path. A null unit is skipped there, and
// overiderTarget still replaces the unit passed in.
void QvAddStatusAction::Active(CharacterUnitBase* target) {
  Active(NewUnitList({engine::Ref<CharacterUnitBase>(target)}));
}

UnitList QvAddStatusAction::OverriderTargetHandle() {
  UnitList chosen;
  auto* skill = dynamic_cast<QvActiveSkill*>(ownSkill.Get());
  CharacterUnitBase* unit = owner.Get();
  BattleManager* director = gameSystem.Get();
  // No owning skill ends quietly with an empty list, while an owning skill of the wrong type is
  // logged as an error, hence two separate tests.
  if (!ownSkill) return chosen;
  if (!skill) {
    engine::Log::Error("a status action choosing its own targets needs an active skill", Path());
    return chosen;
  }
  if (!unit || !director) return chosen;
  TeamController* side = director->GetSkillTeam(overriderTeamSide, unit->team());
  QvSkillTargetHandle::TargetHandle(chosen, overriderTargetSelection, overrideSelectCondition, skill, side, false);
  return chosen;
}

// Repeats are intended: a unit with records hit, evade, hit appears twice, and Active makes a
// status per entry. A skill that is no attack gets curTargetList back unchanged, but an attack
// without records gets an empty list.
UnitList QvAddStatusAction::AttackSkillHandle(const UnitList& hitTargetList, const UnitList& curTargetList) {
  auto* attack = dynamic_cast<QvAttackSkill*>(ownSkill.Get());
  if (!attack) return curTargetList;
  const auto records = attack->GetAllDamageData();
  if (records.empty()) {
    engine::Log::Info("DamageData Is empty");
    return {};
  }
  UnitList kept;
  for (const auto& unit : hitTargetList) {
    for (const auto& record : records) {
      if (record && record->target.Is(unit.Get()) && record->hitType != BattleViewEnum::HitType::Evade) {
        kept.push_back(unit);
      }
    }
  }
  return kept;
}

engine::Pin<QvStatusBase> QvAddStatusAction::CreateStatus(BattleViewEnum::StatusEnum kind) {
  const std::string className = "Qv" + EnumText(kind) + "Status";
  const engine::TypeInfo* type = engine::FindType(className);
  // The type is tested before create runs, so a name belonging to an unrelated class makes no
  // object.
  if (!type || !type->create || !type->asObject || !type->Is(QvStatusBase::StaticType())) {
    engine::Log::Error("<color=red>Error</color> no status class " + className + " for " + Path());
    return {};
  }
  engine::Object* object = type->asObject(type->create());
  engine::Pin<QvStatusBase> status(dynamic_cast<QvStatusBase*>(object));
  if (!status) {
    engine::Pin<engine::Object> drop(object);
    return {};
  }
  QvStatusBase* own = status.get();
  // A first setup with neutral arguments: no override, no tag, no data. Active calls StatusSetup
  // again with the real ones once the values are filled in.
  own->StatusSetup(owner.Get(), ownSkill.Get(), nullptr, BattleTag::None, std::any());
  // A kind stacking per caster always uses the new object: the holder's stacking rule merges it.
  return status;
}

float QvAddStatusAction::ChanceModifyOf(const CharacterUnitBase* receiver) const {
  for (const auto& [unit, amount] : chanceModify) {
    if (unit.Get() == receiver) return amount;
  }
  return 0;
}

bool QvAddStatusAction::LandingRoll(QvStatusBase& status, CharacterUnitBase* receiver) {
  engine::Random& random = engine::Random::Global();
  // With addChance 0.3 a draw of 0.3 goes on and 0.31 misses.
  if (random.Value() > addChance) {
    engine::Log::Debug("status missed", Path());
    return false;
  }
  // Stands before the ignoreResistance test, so crowd-control immunity holds even against an
  // action that ignores resistance.
  if (receiver->HasQvStatus<QvImmuneCrowControlStatus>(BattleViewEnum::StatusType::Buff) &&
      HasTag(status.battleTag, BattleTag::CrowControl)) {
    return false;
  }
  if (ignoreResistance) return true;
  CharacterUnitBase* caster = owner.Get();
  const float effectiveness = caster ? caster->GetEffectiveness() : 0;
  if (receiver->immuneList.empty()) {
    const float resistance = receiver->GetResistance() + ChanceModifyOf(receiver);
    // Resistance 0.3, a modifier of 0.1 and effectiveness 0.15 leave 0.25: a draw up to 0.25
    // resists, a higher one lands.
    return !(random.Value() <= resistance - effectiveness);
  }
  for (const auto& entry : receiver->immuneList) {
    if (!entry || entry->status != status.status) continue;
    // Full immunity is settled before effectiveness is subtracted, so no caster can wear it down.
    if (entry->immuneChance >= 1) return false;
    const float immune = entry->immuneChance + ChanceModifyOf(receiver);
    return !(random.Value() <= immune - effectiveness);
  }
  return true;
}

void QvAddStatusAction::Active(SharedUnitList targets) {
  if (!targets || !active) return;
  // A copy in both cases, so a change to the cast's list while statuses are being attached does
  // not disturb the loop.
  UnitList receivers = overiderTarget ? OverriderTargetHandle() : *targets;
  if (randomAddStatus && !randomStatus.empty()) {
    // Drawn once per firing, before the loop, so the receivers of one cast share the same kind.
    const int pick = engine::Random::Global().Range(0, static_cast<int>(randomStatus.size()));
    addedstatus = randomStatus[static_cast<size_t>(pick)];
  }
  for (const auto& entry : receivers) {
    CharacterUnitBase* receiver = entry.Get();
    if (!receiver) continue;
    engine::Pin<QvStatusBase> status = CreateStatus(addedstatus);
    if (!status) {
      engine::Log::Debug("no status made for a receiver", Path());
      continue;
    }
    if (useSkillLevel && !statusValuePreLv.empty()) {
      StatusValueSetup(*status,
                       statusValuePreLv[static_cast<size_t>(LevelIndex(ownSkill.Get(), statusValuePreLv.size()))]);
    }
    if (freeData) {
      status->StatusFreeBoolSetup(freeDataBool);
      status->StatusFreeFloatSetup(freeDataFloat);
      status->StatusFreeStringSetup(freeDataString);
      status->StatusFreeObjSetup(freeDataObject);
    }
    if (freeSetting && freeSettingIndex >= 0 && static_cast<size_t>(freeSettingIndex) < statusValueSetting.size()) {
      // Runs after the per-level value, so with both switched on this is the later call.
      StatusValueSetup(*status, statusValueSetting[static_cast<size_t>(freeSettingIndex)]);
    }
    status->stackCount = statusStack;
    std::any data;
    if (!statusResistanceLists.empty()) {
      QvImmuneStatusList list;
      // The entries are copied anew for each receiver, so statuses share neither these objects nor
      // the authored list.
      for (const auto& immune : statusResistanceLists) list.push_back(std::make_shared<QvImmuneStatusData>(immune));
      data = list;
    }
    status->StatusSetup(owner.Get(), ownSkill.Get(), OverrideStatus && overrideData ? &*overrideData : nullptr,
                        battleTag, data);
    // A dropped status never reached the bus: nothing is raised for it.
    if (status->statusType == BattleViewEnum::StatusType::Debuff && !LandingRoll(*status, receiver)) continue;
    if (status->isUnique && receiver->HasQvStatus<QvLifeTrimerStatus>(BattleViewEnum::StatusType::Debuff)) continue;
    status->SetHolder(receiver, statusTurn);
    status->statusReduceTiming = statusReduceTiming;
  }
}

bool QvRemoveStatusAction::RemoveChanceHandle() {
  if (removeStatusChance >= 1) return true;
  return engine::Random::Global().Value() < removeStatusChance;
}

// With its own target it works on a list of its own: the cast's list stays as it was.
void QvRemoveStatusAction::Active(SharedUnitList targets) {
  UnitList own;
  const UnitList* units = targets ? targets.get() : &own;
  if (overiderTarget) {
    own = {owner};
    units = &own;
  }
  if (removeType == BattleViewEnum::StatusType::None || removeCount == 0) return;
  for (const auto& entry : *units) {
    CharacterUnitBase* unit = entry.Get();
    if (!unit) continue;
    auto* list = unit->GetStatuses(removeType);
    if (!list) continue;
    // RemoveStatus may change the live list, so the loop walks a copy.
    const auto snapshot = *list;
    int removed = 0;
    for (const auto& status : snapshot) {
      // A negative count means no limit. With 2 the loop stops after two removals; statuses that
      // cannot be dispelled or fail the chance roll do not count.
      if (removeCount >= 0 && removed >= removeCount) break;
      if (!status->isDispelled || status->isNotDispellable) continue;
      if (removeStatusChance < 1 && !RemoveChanceHandle()) continue;
      status->RemoveStatus();
      ++removed;
    }
  }
}

QvAddStatusAction* SetupTenacityExhaustAction(QvSkill* bar) {
  if (!bar) return nullptr;
  QvAddStatusAction* action = bar->GetComponent<QvAddStatusAction>();
  // The defaults go on a newly added action alone; one already on the bar keeps its authored
  // settings. With neither an action nor a node the result is null, which callers have to expect.
  if (!action && bar->GetNode()) {
    action = bar->GetNode()->AddComponent<QvAddStatusAction>();
    action->castTime = AdditionCastTime::None;
    action->addedstatus = BattleViewEnum::StatusEnum::TenacityExhaust;
    action->statusTurn = 99;
    action->ignoreResistance = true;
  }
  if (action) action->AdditionActionSetup(bar);
  return action;
}

DEFINE_DESCRIPTION(QvAddStatusAction)
DEFINE_DESCRIPTION(QvRemoveStatusAction)
