/*
 * Fills a cast's target list from the skill's selection rule, its condition and the team it aims
 * at. The ActiveSkillTargetHandle overloads pass the skill's settings to TargetHandle, which finds
 * a centre unit by condition or by the team's default target, or asks the battle director, and
 * then adds the units the rule spans. TauntStatusHandle is a separate entry whose result tells the
 * caller whether it filled the list from the taunter instead. Both append and do not clear, so
 * entries already in the list stay. The cursor at the end walks such a list one unit at a time.
 */
#include "battle/skills/QvSkillTargetHandle.h"

#include <algorithm>
#include <cctype>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "platform/base/Log.h"

namespace {
using TargetSelection = BattleViewEnum::TargetSelection;
using Condition = BattleViewEnum::TargetSelectionCondition;

// Null counts as not living, so the result of a reference's Get() can be passed straight in.
bool Living(const CharacterUnitBase* unit) {
  return unit && !unit->IsDead();
}

void AppendLiving(UnitList& list, const std::optional<UnitList>& units) {
  // A team query may come back without a list at all; that adds nothing, just like an empty one.
  if (!units) return;
  for (const auto& unit : *units) {
    if (Living(unit.Get())) list.push_back(unit);
  }
}

// The row of the first row with someone living in it, searched outward from row r.
void AppendRowFrom(UnitList& list, TeamController* team, int r) {
  // Each line is the search order for one starting row: from row 2 it tries 2, 1, 0, and from the
  // middle row it tries 0 before 2.
  static const int kOrder[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};
  for (int row : kOrder[std::clamp(r, 0, 2)]) {
    // The row is collected apart from the target list, which may already hold entries, so that
    // only this row decides whether the search goes on.
    UnitList found;
    AppendLiving(found, team->GetRowCharacter(row, false));
    if (!found.empty()) {
      list.insert(list.end(), found.begin(), found.end());
      return;
    }
  }
}

// Whether `candidate` beats `current` under the condition (strictly).
bool Better(Condition condition, CharacterUnitBase* candidate, CharacterUnitBase* current) {
  // With no current choice, the first candidate wins under whatever condition.
  if (!current) return true;
  // A unit without maximum HP counts as 0 percent, which avoids a division by zero. Under
  // LeastHPPercentage, 30 of 120 (0.25) beats 40 of 100 (0.4), although LeastCurHP would also pick
  // it only for its lower raw HP.
  auto pct = [](CharacterUnitBase* unit) { return unit->GetHpMax() > 0 ? unit->hp() / unit->GetHpMax() : 0.0f; };
  switch (condition) {
    case Condition::MostCurHp:
      return candidate->hp() > current->hp();
    case Condition::LeastCurHP:
      return candidate->hp() < current->hp();
    case Condition::MostAttack:
      return candidate->GetAttack() > current->GetAttack();
    case Condition::LeastAttack:
      return candidate->GetAttack() < current->GetAttack();
    case Condition::MostDefend:
      return candidate->GetDefend() > current->GetDefend();
    case Condition::LeastDefent:
      return candidate->GetDefend() < current->GetDefend();
    case Condition::LeastHPPercentage:
      return pct(candidate) < pct(current);
    case Condition::MostHPPercentage:
      return pct(candidate) > pct(current);
    case Condition::Fastest:
      return candidate->GetSpeed() > current->GetSpeed();
    case Condition::Slowest:
      return candidate->GetSpeed() < current->GetSpeed();
    case Condition::MostSoul:
      return candidate->SoulValue() > current->SoulValue();
    case Condition::LeastSoul:
      return candidate->SoulValue() < current->SoulValue();
    case Condition::MostRage:
      return candidate->rageValue() > current->rageValue();
    case Condition::LeastRage:
      return candidate->rageValue() < current->rageValue();
    case Condition::MostBuff:
      return candidate->GetBuffCount() > current->GetBuffCount();
    case Condition::LeastBuff:
      return candidate->GetBuffCount() < current->GetBuffCount();
    case Condition::MostDebuff:
      return candidate->GetDebuffCount() > current->GetDebuffCount();
    case Condition::LeastDebuff:
      return candidate->GetDebuffCount() < current->GetDebuffCount();
    default:
      return false;
  }
}

// The enum's numbers decide which conditions are settled by comparison, so renumbering it changes
// the behaviour. A value in these ranges without a case in Better leaves an existing start choice
// in place.
bool IsExtreme(Condition condition) {
  const int value = static_cast<int>(condition);
  return (value >= 1 && value <= 10) || (value >= 30 && value <= 60) || value >= 130;
}
}  // namespace

void QvSkillTargetHandle::ActiveSkillTargetHandle(CharacterActiveSkillEvent* event) {
  if (!event || !event->activeSkill()) return;
  QvActiveSkill* skill = event->activeSkill();
  // The event has to carry a target list by now, since the selection writes directly into it.
  TargetHandle(*event->targets, skill->targetSelection, skill->selectionCondition, skill, event->TargetTeam(), false);
}

void QvSkillTargetHandle::ActiveSkillTargetHandle(UnitList& targetList, QvActiveSkill* skill,
                                                  TeamController* targetTeam) {
  if (!skill) return;
  TargetHandle(targetList, skill->targetSelection, skill->selectionCondition, skill, targetTeam, false);
}

void QvSkillTargetHandle::TargetHandle(UnitList& targetList, TargetSelection rule, Condition condition,
                                       QvActiveSkill* skill, TeamController* targetTeam, bool) {
  BattleManager* director = BattleManager::instance();
  if (!director) {
    engine::Log::Debug("target selection without a battle");
    return;
  }
  CharacterUnitBase* caster = skill ? skill->owner() : nullptr;
  if (!skill || !caster || !targetTeam) return;
  // Whether a condition applies is read from the skill, while which one is used comes from the
  // argument. Both overloads above pass the skill's own condition, so the two agree there.
  const bool withCondition = skill->selectionCondition != Condition::None;
  auto centre = [&]() -> CharacterUnitBase* {
    if (withCondition) return GetTargetWithCondition(condition, targetTeam, caster, nullptr, skill->conditionVal);
    return targetTeam->GetDefaultTarget(caster->teamPos, true);
  };
  switch (rule) {
    case TargetSelection::None:
    case TargetSelection::ByScript:
      break;
    case TargetSelection::Self:
      targetList.emplace_back(caster);
      break;
    case TargetSelection::Single:
      // The entry is added even if no centre was found, so readers have to skip empty references,
      // as the heal skill does.
      targetList.emplace_back(centre());
      break;
    case TargetSelection::RandomSingle:
      targetList.emplace_back(director->GetRandomTarget(skill, false));
      break;
    case TargetSelection::All:
      for (const auto& unit : director->GetSkillCharUnitTargets(skill)) targetList.push_back(unit);
      break;
    case TargetSelection::RandomRepeat:
      // Each draw is separate and nothing here removes repeats: an amount of 3 may give A, B, A,
      // and A is then handled twice.
      for (int i = 0; i < skill->targetAmount; ++i) targetList.emplace_back(director->GetRandomTarget(skill, false));
      break;
    case TargetSelection::FrontColumnPriority:
    case TargetSelection::BackColumnPriority: {
      const int first = rule == TargetSelection::FrontColumnPriority ? 0 : 1;
      UnitList found;
      AppendLiving(found, targetTeam->GetColumnCharacter(first, false));
      // Only when nobody lives in the preferred column is the other one used: for the back rule,
      // first is 1 and the fallback is column 0.
      if (found.empty()) AppendLiving(found, targetTeam->GetColumnCharacter(1 - first, false));
      targetList.insert(targetList.end(), found.begin(), found.end());
      break;
    }
    case TargetSelection::FrontRowPriority:
    case TargetSelection::BackRowPriority: {
      CharacterUnitBase* aimed = director->GetTeamDefaultTarget(skill, rule == TargetSelection::FrontRowPriority);
      // Takes the living units of the aimed unit's row only; unlike Row below, it does not search
      // neighbouring rows.
      if (aimed) AppendLiving(targetList, targetTeam->GetRowCharacter(aimed->teamPos, false));
      break;
    }
    case TargetSelection::Row: {
      CharacterUnitBase* middle = centre();
      // Positions count through the rows first, so the remainder by 3 is the row: position 4 lies
      // in row 1, and the search goes 1, 0, 2.
      if (middle) AppendRowFrom(targetList, targetTeam, middle->teamPos % 3);
      break;
    }
    case TargetSelection::MultiTarget:
      // This rule has no default-target form; without a condition it logs and adds nothing.
      if (!withCondition) {
        engine::Log::Error("MultiTarget can not use Defualt target");
        break;
      }
      for (const auto& unit : director->GetSkillCharUnitTargetList(skill)) targetList.push_back(unit);
      break;
    case TargetSelection::CrossSpread: {
      // The centre comes from the condition lookup directly, even for a skill without a condition,
      // so the fallback in centre() does not apply here.
      CharacterUnitBase* middle = GetTargetWithCondition(condition, targetTeam, caster, nullptr, skill->conditionVal);
      if (middle) AppendLiving(targetList, targetTeam->GetNeighboringCharacters(middle->teamPos, true));
      break;
    }
  }
}

// The start choice counts as chosen: a candidate replaces it only by being strictly better.
CharacterUnitBase* QvSkillTargetHandle::GetTargetWithCondition(Condition condition, TeamController* targetTeam,
                                                               CharacterUnitBase* attacker, const UnitList* ignoreList,
                                                               const std::string& conditionVal) {
  if (!targetTeam || !attacker) return nullptr;
  const UnitList candidates = targetTeam->GetSurviveCharacters(ignoreList, false);
  if (candidates.empty()) return nullptr;
  // On the caster's own side the caster is the start choice and so wins ties: with caster and ally
  // both at 40 HP, LeastCurHP keeps the caster, while an ally at 39 replaces it.
  CharacterUnitBase* start =
      targetTeam == attacker->team() ? attacker : targetTeam->GetDefaultTarget(attacker->teamPos, true);
  // A start choice that the ignore list leaves out gives way to the first candidate.
  if (start && ignoreList && ListContains(*ignoreList, start)) start = candidates.front().Get();
  if (IsExtreme(condition)) {
    CharacterUnitBase* chosen = start;
    // Among equally good candidates that beat the start choice, the earliest in the list stays
    // chosen.
    for (const auto& entry : candidates) {
      CharacterUnitBase* unit = entry.Get();
      if (unit && Better(condition, unit, chosen)) chosen = unit;
    }
    return chosen;
  }
  if (condition == Condition::Status) {
    const auto& info = DescribeEnum(static_cast<BattleViewEnum::StatusEnum*>(nullptr));
    const auto kind = info.Parse(conditionVal);
    if (!kind) {
      engine::Log::Error("no status kind named " + conditionVal);
      return start;
    }
    for (const auto& entry : candidates) {
      CharacterUnitBase* unit = entry.Get();
      // The first holder in list order is taken; the start choice gets no preference here.
      if (unit && !unit->GetStatuses(static_cast<BattleViewEnum::StatusEnum>(*kind)).empty()) return unit;
    }
    // A valid status that no candidate holds yields no target, whereas an unknown status name
    // falls back to the start choice.
    return nullptr;
  }
  const int value = static_cast<int>(condition);
  // Steps of ten map to team positions: 70 is slot 0, 90 is slot 2 and 120 is slot 5. If no
  // candidate stands in that slot, the start choice is used.
  if (value >= 70 && value <= 120 && value % 10 == 0) {
    const int slot = (value - 70) / 10;
    for (const auto& entry : candidates) {
      if (entry && entry->teamPos == slot) return entry.Get();
    }
    return start;
  }
  return start;
}

bool QvSkillTargetHandle::TauntStatusHandle(QvActiveSkill* skill, UnitList& targetList, TeamController* targetTeam) {
  BattleManager* director = BattleManager::instance();
  // Taunt redirects attack skills only; for other skills the caller gets false and an untouched
  // list.
  if (!director || !skill || !dynamic_cast<QvAttackSkill*>(skill)) return false;
  CharacterUnitBase* caster = skill->owner();
  if (!caster) return false;
  auto* taunt = caster->GetQvStatusWithType<QvTauntStatus>(BattleViewEnum::StatusType::Debuff);
  CharacterUnitBase* taunter = taunt ? taunt->Caster() : nullptr;
  // A missing or dead taunter ends the redirect before anything is added, so normal selection can
  // still follow on the same list.
  if (!Living(taunter)) return false;
  TeamController* side = taunter->team();
  switch (skill->targetSelection) {
    case TargetSelection::Single:
      targetList.emplace_back(taunter);
      break;
    case TargetSelection::All:
      // A skill that hits everyone keeps its usual targets under taunt, yet still reports the cast
      // as handled.
      for (const auto& unit : director->GetSkillCharUnitTargets(skill)) targetList.push_back(unit);
      break;
    case TargetSelection::FrontColumnPriority:
    case TargetSelection::BackColumnPriority:
      // Division by 3 gives the column, the counterpart of the remainder that gives the row: a
      // taunter at position 4 stands in column 1.
      if (side) AppendLiving(targetList, side->GetColumnCharacter(taunter->teamPos / 3, true));
      break;
    case TargetSelection::FrontRowPriority:
    case TargetSelection::BackRowPriority:
    case TargetSelection::Row:
      if (side) AppendLiving(targetList, side->GetRowCharacter(taunter->teamPos, false));
      break;
    case TargetSelection::RandomRepeat:
      // Every repeat lands on the taunter, so an amount of 3 lists it three times.
      for (int i = 0; i < skill->targetAmount; ++i) targetList.emplace_back(taunter);
      break;
    default:
      // Rules not named above, such as Self or RandomSingle, are not redirected, and the list is
      // left as it was.
      return false;
  }
  static_cast<void>(targetTeam);
  return true;
}

UnitList QvSkillTargetHandle::GetHideCharacter(const TeamController* team) {
  UnitList hidden;
  if (!team) return hidden;
  for (int slot = 0; slot < TeamController::NUM_TEAM_CHAR; ++slot) {
    CharacterUnitBase* unit = team->UnitAt(slot);
    // The living test comes first because a slot may be empty, and it keeps a null unit from
    // reaching the buff check.
    if (Living(unit) && TeamController::IsHiddenByBuff(unit)) hidden.emplace_back(unit);
  }
  return hidden;
}

bool TargetEnumerator::MoveNext() {
  // The index starts at -1, so the first step lands on entry 0. It also advances past the end, so
  // entries appended after a failed step can be passed over until Reset.
  curIndex += 1;
  // The size is read anew at each step, so targets appended during the walk are visited as well.
  if (!targetList || curIndex >= static_cast<int>(targetList->size())) return false;
  curTarget = (*targetList)[static_cast<size_t>(curIndex)];
  return true;
}
