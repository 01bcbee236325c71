// Character 127, a rage breaker: critical hits of its basic attack and rage mark their surviving
// targets, and after its damaging cast an extra action strikes the marked and drains their rage; its soul
// skill slows the rage gain of every unit it hits; it gains rage when hit; its basic attack and rage
// may silence their targets.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack; the rage takes the same shape.
class char_127_basicAttack : public KitAttack {
  DESCRIBE(char_127_basicAttack, KitAttack)
};
class char_127_rage : public KitAttack {
  DESCRIBE(char_127_rage, KitAttack)
};

// Damage; every hit that lands slows its target's rage gain.
class char_127_soulSkill : public KitAttack, public IDamageAfter {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;

  float gainRageReduce = 0.6f;
  engine::Ref<QvAddStatusAction> addRageGainReuduceStatusAction;
  int statusTurn = 2;

 protected:
  void ReadValues() override;

  DESCRIBE(char_127_soulSkill, KitAttack, gainRageReduce, addRageGainReuduceStatusAction, statusTurn)
};

// Rage when hit.
class char_127_passive2 : public KitPassive, public IDamageAfter {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;

  float rageGain = 200;

 protected:
  void ReadValues() override { rageGain = Value(0); }

  DESCRIBE(char_127_passive2, KitPassive, rageGain)
};

// Critical chance.
class char_127_passive3 : public KitPassive, public ICritChanceContantModifier {
 public:
  float GetModifyValue(ModifierKind) override { return critChanceContant; }

  float critChanceContant = 0.24f;

 protected:
  void ReadValues() override { critChanceContant = Value(0); }

  DESCRIBE(char_127_passive3, KitPassive, critChanceContant)
};

// A chance per cast to silence the targets of its basic attack or rage.
class char_127_passive4 : public KitPassive, public ISkillActive {
 public:
  void OnSkillActive(QvActiveSkill* skill, UnitList& target) override;

  float silenceChance = 0.3f;
  int silenceDuration = 2;
  engine::Ref<QvAddStatusAction> addSilenceAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_127_passive4, KitPassive, silenceChance, silenceDuration, addSilenceAction)
};

// Critical hits mark; the end of the owner's damaging cast sends the extra action at the marked.
class char_127_corePassive : public KitPassive, public ICharacterDeathBefore, public IDamageAfter, public ISkillEnd {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  // The plain passive's leaving, which does nothing: the passive stays on the bus to the battle's end.
  void Unregister() override { QvPassiveSkill::Unregister(); }
  float GetRageReduceValue() const { return rageReduce; }

  float rageReduce = 400;
  UnitList allCritTarget;

 protected:
  void ReadValues() override { rageReduce = Value(0); }

  DESCRIBE(char_127_corePassive, KitPassive, rageReduce)
};

// Drains the rage of its targets at each hit effect.
class char_127_extraAction1 : public KitActive, public IPlayHitVFX, public ICharacterDeathBefore {
 public:
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  DESCRIBE(char_127_extraAction1, KitActive)
};
