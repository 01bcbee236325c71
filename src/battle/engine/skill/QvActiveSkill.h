// A castable skill: basic attack, rage skill, soul skill or extra action. A queued skill event hands it
// its targets (`SkillActive`); from there the caster's animation drives it, and its end (`SkillEnd`,
// `Skip` or `ForceEnd`) ends the event.
#pragma once

#include <string>

#include "battle/engine/skill/QvSkill.h"
#include "battle/engine/units/UnitList.h"
#include "platform/async/Routine.h"

class CharacterActiveSkillEvent;

enum class SelectTargetType : int32_t { selectCharacterUnit = 0, SelectPosition = 1, None = 2 };
DESCRIBE_ENUM(SelectTargetType, selectCharacterUnit, SelectPosition, None)
enum class SkillSelfSelection : int32_t { SelectSelf = 0, OnlyShow = 1, NotSelection = 2 };
DESCRIBE_ENUM(SkillSelfSelection, SelectSelf, OnlyShow, NotSelection)

class QvActiveSkill : public QvSkill {
 public:
  // The cast: pays the cost, becomes the caster's current skill and starts the animation.
  virtual void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx);
  // At least one target is present and alive.
  virtual bool CanActive(const UnitList& targets);
  virtual void CasterPlayAnimation();
  // The hit display at each hurt or defend key of the animation.
  virtual void TextDisplay(int dmgCount);
  // The end of a cast: callbacks, the event's end and the skill-end event.
  virtual engine::Routine SkillEnd(float delayEndTime);
  // The end of a cast that cannot go on (no target, no animation); raises no skill-end event.
  virtual void ForceEnd();
  virtual void AnimationAction() {}
  virtual void PlayHitVFX() {}
  virtual void PlayCastVFX() {}
  virtual void OnDefaultCamera() {}
  // The end of a cast that may not happen (the owner cannot act).
  engine::Routine Skip();
  bool IsSkipping() const { return _skipping; }

  const SharedUnitList& TargetList() const { return targetList; }

  bool includeStealthUnit = false;
  BattleViewEnum::TargetSelection targetSelection = BattleViewEnum::TargetSelection::Single;
  int targetAmount = 1;
  BattleViewEnum::TeamSide targetTeamSide = BattleViewEnum::TeamSide::Opposite;
  std::string animName;
  bool hideHUD = false;
  bool cutIn = false;
  bool soulSkillVO = false;
  bool castHitOnce = false;
  bool extraAction = false;
  SelectTargetType selectTargetType = SelectTargetType::None;
  SkillSelfSelection selectIncludeSelf = SkillSelfSelection::NotSelection;
  int selectedPosition = -1;
  SharedUnitList targetList = NewUnitList();
  engine::Ref<CharacterActiveSkillEvent> charSkillEvent;

  DESCRIBE(QvActiveSkill, QvSkill, includeStealthUnit, targetSelection, targetAmount, targetTeamSide, animName, hideHUD,
           cutIn, soulSkillVO, selectTargetType, selectIncludeSelf)

 private:
  void EndOwnEvent();
  bool _skipping = false;
};

// An active skill that deals damage; its attack type decides the caster's jump.
class QvAttackSkill : public QvActiveSkill {
 public:
  BattleViewEnum::AttackType atkType = BattleViewEnum::AttackType::Distant;

  DESCRIBE(QvAttackSkill, QvActiveSkill, atkType)
};
