// The base of every status a unit holds: a buff, debuff or neutral effect with a kind, turns, stacks and
// stacking and dispel flags. A status is given its holder (`SetHolder`), which files it (or merges it
// into one it holds); it removes itself when it expires. The holder's lists keep it alive.
#pragma once

#include <string>

#include "battle/engine/skill/BattleTag.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/object/Object.h"

class BattleManager;
class CharacterUnitBase;
class QvSkill;

class QvStatusBase : public engine::Object {
 public:
  // Gives the status its holder and turns; the holder files it, merges it or refuses it.
  virtual void SetHolder(CharacterUnitBase* holder, int turns);
  virtual void AddStack(int count);
  // Sets the remaining turns to `turns` when that is not fewer than now.
  virtual void RenewTurn(int turns);
  // Removes stacks; at 0 the status removes itself (a status that cannot be dispelled keeps them).
  virtual void ReduceStack(int count);
  // Leaves the holder and the bus. Safe to call twice.
  virtual void RemoveStatus();
  virtual void PlayApplyVFX() {}
  virtual void ResetLoopVfx() {}

  CharacterUnitBase* Holder() const { return _holder.Get(); }
  CharacterUnitBase* Caster() const { return _caster.Get(); }
  const engine::Ref<CharacterUnitBase>& CasterRef() const { return _caster; }
  int RemainTurns() const { return remainTurns; }
  bool IsRemoved() const { return _removed; }
  void SetCaster(CharacterUnitBase* caster);

  std::string castSkillName;
  BattleTag battleTag = BattleTag::None;
  BattleViewEnum::StatusType statusType = BattleViewEnum::StatusType::None;
  BattleViewEnum::StatusEnum status = BattleViewEnum::StatusEnum::Accel;
  BattleViewEnum::StatusReduceTiming statusReduceTiming = BattleViewEnum::StatusReduceTiming::HolderCharacterEnd;
  bool isStack = false;
  bool isStackWithCaster = false;
  bool isStackWithCasueSkill = false;
  bool isPlural = false;
  bool isDispelled = true;
  bool isPermanent = false;
  bool isUnique = false;
  bool isNotDispellable = false;
  bool showIcon = true;
  int stackCount = 1;
  int maxStackCount = 99;
  int remainTurns = -1;
  engine::Ref<QvSkill> causeSkill;

  DESCRIBE(QvStatusBase, engine::Object, castSkillName, statusType, status, isStack, isPlural, stackCount, remainTurns)

 protected:
  engine::Ref<CharacterUnitBase> _caster;
  engine::Ref<CharacterUnitBase> _holder;
  engine::Ref<BattleManager> gameSystem;
  bool _removed = false;
};

// A shield: armour on its holder until it is spent.
class QvShieldStatus : public QvStatusBase {
 public:
  QvShieldStatus();
  void StatusValueSetup(float value) { rawShieldValue = shieldValue = value; }
  void SetHolder(CharacterUnitBase* holder, int turns) override;
  float GetRawShieldValue() const { return rawShieldValue; }
  float GetShieldValue() const { return shieldValue; }
  // Takes `amount` off the shield; at 0 or below it removes itself.
  void ReduceShieldValue(float amount);
  void RemoveStatus() override;

  float rawShieldValue = 0;
  float shieldValue = 0;
  bool shouldShowArmorTextOnStart = true;

  DESCRIBE(QvShieldStatus, QvStatusBase, rawShieldValue, shieldValue)
};

// A stack pool of dodge chance, spent by the first basic attack it filters.
class QvDodgeStatus : public QvStatusBase {
 public:
  QvDodgeStatus();
  float GetDodgeChance(BattleTag skillTag) const;
  bool IsSameTag(BattleTag tag) const;

  float dodgeChance = 25;
  BattleTag filter = BattleTag::None;

  DESCRIBE(QvDodgeStatus, QvStatusBase, dodgeChance, filter)
};
