// A side action: a small piece of skill behaviour beside a skill (add or remove statuses, gain rage,
// summon, move the camera...). An active skill files its side actions by cast time and fires them at
// that moment of a cast; passives and scripts hold them and fire them themselves.
#pragma once

#include "battle/engine/units/UnitList.h"
#include "battle/skills/BattleTag.h"
#include "platform/scene/Component.h"

class BattleManager;
class CharacterUnitBase;
class QvActiveSkill;
class QvPassiveSkill;
class QvSkill;

// When an active skill fires a side action.
enum class AdditionCastTime : int32_t { AfterCast = 0, OnHit = 1, BeforeCast = 2, OnAnimationPlay = 3, None = 100 };
DESCRIBE_ENUM(AdditionCastTime, AfterCast, OnHit, BeforeCast, OnAnimationPlay, None)

class QvAdditionAction : public engine::Component {
 public:
  // Binds the action to a skill: its owner, the skill and the director.
  virtual void AdditionActionSetup(QvSkill* skill);
  // The active-skill and passive forms reach the `QvSkill` form unless a subclass overrides them.
  virtual void AdditionActionSetup(QvActiveSkill* skill);
  virtual void AdditionActionSetup(QvPassiveSkill* skill);
  // The action's effect on a list of units (the firing skill's own target list).
  virtual void Active(SharedUnitList targets);
  // Called when the owning skill ends.
  virtual void End() {}
  void OverrideSkill(QvSkill* skill);

  CharacterUnitBase* Owner() const { return owner.Get(); }
  QvSkill* OwnSkill() const { return ownSkill.Get(); }

  BattleTag battleTag = BattleTag::None;
  AdditionCastTime castTime = AdditionCastTime::AfterCast;
  bool active = true;

  DESCRIBE(QvAdditionAction, engine::Component, battleTag, castTime, active)

 protected:
  engine::Ref<CharacterUnitBase> owner;
  engine::Ref<QvSkill> ownSkill;
  engine::Ref<BattleManager> gameSystem;
};
