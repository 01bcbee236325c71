// What every character's skill scripts share: the set-up order (base, registrations, values, side
// actions, siblings), the reading of tuning values, the owner test, the chance roll and the few unit
// queries that recur in kit after kit. A script built on these holds only its own rule.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/UnitList.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAffiliationSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/QvSkill.h"
#include "core/static_data/BattleViewEnum.h"

namespace engine {
class Node;
}
class BattleManager;
class CharacterUnitBase;
class GameEventSystem;
class QvAddStatusAction;
class QvTenacityV2;
class TeamController;

namespace kit {

using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
using StatusEnum = BattleViewEnum::StatusEnum;

// Two handles name the same unit of this battle (scripts tell their owner from others this way).
bool SameUnit(const CharacterUnitBase* a, const CharacterUnitBase* b);
// The kit chance roll: one draw of the battle's generator in [0, 1], passing when it is <= chance.
bool ChanceRoll(float chance);
// A whole number from 0 to count - 1 from the battle's generator.
int RandomIndex(int count);

// The living units of a side. Without stealth: hidden units are left out unless only they live.
UnitList LivingUnits(const TeamController* side, bool includeStealth);
// The side opposite to the unit's (empty without a battle).
TeamController* OpposingSide(const CharacterUnitBase* unit);
UnitList LivingOpponents(const CharacterUnitBase* unit, bool includeStealth);
UnitList LivingAllies(const CharacterUnitBase* unit, bool includeStealth);
// The target condition that picks the unit at a team position (indexZero to indexFive).
BattleViewEnum::TargetSelectionCondition ConditionAtPosition(int teamPos);
// The unit a break bar belongs to; and a unit's break bar refilled to its maximum.
CharacterUnitBase* BarHolder(QvTenacityV2* bar);
void RefillBar(CharacterUnitBase* unit);
// A unit's break bar back to its full count (its exhaustion lifted); whether it is broken through.
void ResetBar(CharacterUnitBase* unit);
bool IsBarBroken(CharacterUnitBase* unit);
// The sum of the stacks of every status of one kind the unit holds.
int StackSum(const CharacterUnitBase* unit, StatusEnum kind);
// Whether the unit holds a status of the kind.
bool Holds(const CharacterUnitBase* unit, StatusEnum kind);
// The unit's current HP rises by `amount`, never past its maximum.
void RaiseCurrentHp(CharacterUnitBase* unit, float amount);
// Queues a follow-up cast of the owner's skill in a slot (at the front, marked as an extra action).
bool CastExtra(CharacterUnitBase* owner, SkillType slot, UnitList targets = {});

// Status actions a script fires itself: their turns and stacks, a single status value, the cap of
// stacks, and the firing on one unit or a list.
void SetStatusNumbers(QvAddStatusAction* action, int turns, int stacks);
void SetStatusValue(QvAddStatusAction* action, float value);
void SetMaxStack(QvAddStatusAction* action, int maxStack);
void ApplyStatus(QvAddStatusAction* action, CharacterUnitBase* target);
void ApplyStatus(QvAddStatusAction* action, const UnitList& targets);
// A heal of `amount` from caster to target, as a skill heals (with its number shown).
void Heal(CharacterUnitBase* caster, CharacterUnitBase* target, float amount, bool showText = true);
// Queues a step of no unit at the back of the action list; it runs `action`, then waits `delayEnd`.
void QueueAction(BattleManager* director, std::function<void()> action, float delayEnd);

// Where effects and numbers sit on a unit: its centre point, else the unit's own object.
engine::Node* CentrePoint(CharacterUnitBase* unit);

// The figures under an effect object take the unit's sorting order, so the effect sits with it.
void MatchSorting(engine::Node* effect, CharacterUnitBase* unit);

// Queues an animation on the unit's figure, to start `delay` seconds after the entry before it; false
// when the figure lacks it.
bool QueueAnimation(CharacterUnitBase* unit, const std::string& name, float delay);
// Plays an animation on the unit's figure at once; false when the figure lacks it.
bool PlayAnimation(CharacterUnitBase* unit, const std::string& name, bool loop = false);

// A character skill effect "Characters/Character_NNN/SkillVFX/VFX_NNN_NAME" of the skill's owner at `anchor`
// (mirrored for the enemy side; a NAME that starts with "VFX_" is the whole name), handed to `then` once it
// exists; null when the battle has no such effect.
void SpawnSkillEffect(const QvSkill& skill, const std::string& name, bool isParent, engine::Node* anchor,
                      std::function<void(engine::Node*)> then);

// A sound effect at an address, played once beside `where` (the battle's effect root when null);
// and the sound of a skill's animation set of that name.
void PlaySound(const std::string& address, engine::Node* where = nullptr);
void PlayAnimationSetSound(QvActiveSkill& skill, const std::string& setName);

// Value terms: the share of every term, the damage they give a target (additive terms times one plus
// the multiplying ones, never below 0; `multiply` false ignores the multiplying terms) and their plain sum.
void SetDamageShare(QvActiveSkill* skill, float share);
float TermDamage(QvActiveSkill& skill, CharacterUnitBase* target, bool multiply = true);
float TermSum(QvActiveSkill& skill, CharacterUnitBase* target);

// Registrations of one script: on the battle's bus when it listens to events, on its owner's table
// when it is a modifier.
void RegisterScript(QvSkill& script);
void UnregisterScript(QvSkill& script);
GameEventSystem* BusOf(const QvSkill& script);

}  // namespace kit

// The steps of a script's set-up after its base's, in the order every kit follows. A script overrides
// the steps it needs; values are read with `Value` (a float) and `Count` (a whole number, truncated).
class KitSteps {
 public:
  virtual ~KitSteps() = default;

 protected:
  // Reads the tuning values of the skill's level into the script's fields.
  virtual void ReadValues() {}
  // Prepares the side actions the script fires itself.
  virtual void PrepareActions() {}
  // Hands values to sibling scripts of the same unit.
  virtual void DriveSiblings() {}
  void RunSteps(QvSkill& script);
};

// A passive: registers what it implements, reads its values, and undoes the registrations in
// `Unregister` (at its owner's death).
class KitPassive : public QvPassiveSkill, protected KitSteps {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;

 protected:
  float Value(int index) const { return GetSkillValue(index); }
  int Count(int index) const { return static_cast<int>(GetSkillValue(index)); }
  bool IsOwner(const CharacterUnitBase* unit) const { return kit::SameUnit(unit, owner()); }
  // Leaves the bus and the owner's modifier table.
  void LeaveBattle() { kit::UnregisterScript(*this); }

  DESCRIBE(KitPassive, QvPassiveSkill)
};

// A castable skill that deals no damage of its own (heals, buffs, summons).
class KitActive : public QvActiveSkill, protected KitSteps {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;

 protected:
  float Value(int index) const { return GetSkillValue(index); }
  int Count(int index) const { return static_cast<int>(GetSkillValue(index)); }
  bool IsOwner(const CharacterUnitBase* unit) const { return kit::SameUnit(unit, owner()); }
  bool IsOwnCast(const QvActiveSkill* skill) const;

  DESCRIBE(KitActive, QvActiveSkill)
};

// A damaging skill. `damageShareValue` names the value that becomes the share of every value term
// (-1: none, the template's or a sibling's shares stand); the common basic attack is just this.
class KitAttack : public QvAttackSkill, protected KitSteps {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;

 protected:
  float Value(int index) const { return GetSkillValue(index); }
  int Count(int index) const { return static_cast<int>(GetSkillValue(index)); }
  bool IsOwner(const CharacterUnitBase* unit) const { return kit::SameUnit(unit, owner()); }
  bool IsOwnCast(const QvActiveSkill* skill) const;
  void ReadValues() override;
  // A hit of `damage` on the record: its origin and final damage, then the attacker's final steps.
  float Deal(CharacterUnitBase* target, QvDamageData& record, float damage);

  int damageShareValue = 0;

  DESCRIBE(KitAttack, QvAttackSkill)
};

// An affiliation: it works only in a battle whose team holds its named teammate; otherwise it stays
// silent (no registrations, no values) for the whole battle.
class KitAffiliation : public QvAffiliationSkill, protected KitSteps {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;

 protected:
  float Value(int index) const { return GetSkillValue(index); }
  bool IsOwner(const CharacterUnitBase* unit) const { return kit::SameUnit(unit, owner()); }
  void LeaveBattle() { kit::UnregisterScript(*this); }

  DESCRIBE(KitAffiliation, QvAffiliationSkill)
};
