// Target selection: the rules and conditions by which a cast finds its targets, and the taunt redirect
// that comes before them. `TargetEnumerator` is the cursor over a cast's targets that effects walk.
#pragma once

#include <string>

#include "battle/engine/units/UnitList.h"
#include "core/static_data/BattleViewEnum.h"

class CharacterActiveSkillEvent;
class QvActiveSkill;
class TeamController;

class QvSkillTargetHandle {
 public:
  using TargetSelection = BattleViewEnum::TargetSelection;
  using Condition = BattleViewEnum::TargetSelectionCondition;

  // The skill's own rule and condition on the event's target side, into the event's target list.
  static void ActiveSkillTargetHandle(CharacterActiveSkillEvent* event);
  static void ActiveSkillTargetHandle(UnitList& targetList, QvActiveSkill* skill, TeamController* targetTeam);
  // Appends the targets of `rule` to the list.
  static void TargetHandle(UnitList& targetList, TargetSelection rule, Condition condition, QvActiveSkill* skill,
                           TeamController* targetTeam, bool includeStealthChar);
  // One unit of `targetTeam` by the condition, the ignored units left out; null when none is left.
  static CharacterUnitBase* GetTargetWithCondition(Condition condition, TeamController* targetTeam,
                                                   CharacterUnitBase* attacker, const UnitList* ignoreList,
                                                   const std::string& conditionVal);
  // Fills the list with the taunter's share when the caster is taunted; true when it did.
  static bool TauntStatusHandle(QvActiveSkill* skill, UnitList& targetList, TeamController* targetTeam);
  // The side's living units that hold a stealth buff, in slot order.
  static UnitList GetHideCharacter(const TeamController* team);
};

// A cursor over a cast's targets (the list is the cast's own).
class TargetEnumerator {
 public:
  explicit TargetEnumerator(SharedUnitList targets) : targetList(std::move(targets)) {}
  // Steps on; false past the end, where the current unit stays.
  bool MoveNext();
  void Reset() { curIndex = -1; }
  void Dispose() {}
  CharacterUnitBase* Current() const { return curTarget.Get(); }
  CharacterUnitBase* CurrentUnit() const { return curTarget.Get(); }

  SharedUnitList targetList;
  int curIndex = -1;
  engine::Ref<CharacterUnitBase> curTarget;
};
