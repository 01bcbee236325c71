// Character 026: a rage that steals soul points with every hit, a soul skill that for a few rounds
// raises its basic-attack and rage damage by its own cost, a flat attack-damage passive, and a core
// passive that hands rage to the last unit that hit it when it dies.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_026_basicAttack : public KitAttack {
  DESCRIBE(char_026_basicAttack, KitAttack)
};

// Damage; every hit takes soul points from its target for the owner.
class char_026_rage : public KitAttack, public IDamageAfter {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnDamageAfter(QvDamageData& damageData) override;

  int soulStealAmount = 1;

 protected:
  // Nothing at set-up: each cast reads the values.
  void ReadValues() override {}

  DESCRIBE(char_026_rage, KitAttack, soulStealAmount)
};

// For a few round ends, the owner's basic attacks and rage deal more, by the soul skill's cost.
class char_026_soulSkill : public KitActive,
                           public IDamageDataModifier,
                           public IEndRound,
                           public ICharacterDeathBefore {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void DamageDataModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }
  void OnEndRound() override { --curDurationLeft; }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  int buffDuration = 2;
  float extraDmgPerSoulCost = 0.05f;
  int curDurationLeft = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_026_soulSkill, KitActive, buffDuration, extraDmgPerSoulCost)
};

// A share of the origin damage added to the owner's hits.
class char_026_passive3 : public KitPassive, public IAttackDamageModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : extraAtk; }

  float extraAtk = 0.15f;

 protected:
  void ReadValues() override { extraAtk = Value(0); }

  DESCRIBE(char_026_passive3, KitPassive, extraAtk)
};

// At its death, rage for the last unit that hit the owner.
class char_026_CorePassive : public KitPassive, public IDamageAfter, public ICharacterDeathBefore {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;

  float giveRage = 300;
  engine::Ref<CharacterUnitBase> previousUnitThatHitThis;

 protected:
  void ReadValues() override { giveRage = Value(0); }

  DESCRIBE(char_026_CorePassive, KitPassive, giveRage)
};
