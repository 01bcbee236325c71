// The rage-gain potentials. Locked or switched off, a unit still gains rage for its basic attacks and for
// being hit by one; effective, its class's own rules hold instead.
#pragma once

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/passives/QvMindSkill.h"

class QvAttackSkill;

// Base of the family, with the bus registration the subclasses share. They override
// OnSkillEndHandler rather than OnSkillEnd, and have to pass the not-effective case to
// CommonHandler themselves.
class QvPSCommonRageGain : public QvMindSkill, public ISkillEnd {
 public:
  void SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked, bool activated,
                      int slot) override;
  void Unregister() override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override { OnSkillEndHandler(skill, targets); }
  virtual void OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets);

  // Rage for an own basic attack, used both by CommonHandler and by the subclasses when effective.
  int rageGainValPerAttack = 400;
  // Paid by CommonHandler alone, when another unit's basic attack lists the owner among its
  // targets.
  int rageGainValPerDamage = 150;
  DESCRIBE(QvPSCommonRageGain, QvMindSkill, rageGainValPerAttack, rageGainValPerDamage)

 protected:
  // The rules of a potential that is not effective.
  void CommonHandler(QvActiveSkill* skill, UnitList& targets);
  bool OwnBasicAttack(const QvActiveSkill* skill) const;
  bool FromOtherSide(const QvActiveSkill* skill) const;
  static bool HasRecords(QvActiveSkill* skill);
  void Gain(int amount);
};

// When effective, gives up the rage for being hit in return for a larger gain from own basic
// attacks that leave damage records.
class QvPSAttackerRageGain : public QvPSCommonRageGain {
 public:
  void OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) override;
  // Added on top of rageGainValPerAttack, not used in its place.
  int additionRageGainValPerAttack = 200;
  DESCRIBE(QvPSAttackerRageGain, QvPSCommonRageGain, additionRageGainValPerAttack)
};

class QvPSCasterRageGain : public QvPSCommonRageGain, public IBattleStart {
 public:
  void OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) override;
  void OnBattleStart() override;
  int rageGainValWhenBattleStart = 600;
  // Limits the battle-start grant to one per object, since OnBattleStart sets it and never clears
  // it.
  bool isTriggered = false;
  DESCRIBE(QvPSCasterRageGain, QvPSCommonRageGain, rageGainValWhenBattleStart)
};

class QvPSHealerRageGain : public QvPSCommonRageGain {
 public:
  void OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) override;
  // Needs no damage records: a teammate's basic attack counts even if it recorded no damage.
  int rageGainValPerTeammateBasicAttack = 50;
  DESCRIBE(QvPSHealerRageGain, QvPSCommonRageGain, rageGainValPerTeammateBasicAttack)
};

class QvPSRangeRageGain : public QvPSCommonRageGain {
 public:
  void OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) override;
  int rageGainValPerEnemyAttack = 50;
  DESCRIBE(QvPSRangeRageGain, QvPSCommonRageGain, rageGainValPerEnemyAttack)
};

// When effective, gains by the number of units an enemy attack hit, so area attacks pay more than
// single ones.
class QvPSTankRageGain : public QvPSCommonRageGain {
 public:
  void OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) override;
  int selfRageGainValPerDamage = 50;
  int teammateRageGainValPerDamage = 25;
  DESCRIBE(QvPSTankRageGain, QvPSCommonRageGain, selfRageGainValPerDamage, teammateRageGainValPerDamage)
};
