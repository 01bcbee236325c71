// Character 079, a shield-bearing defender: a larger break bar, a soul skill that shields it by its
// attack and refills the bar, a basic attack that may make its targets faint while it holds a shield,
// less critical damage received, and more damage taken while its bar is exhausted.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack; with a shield up its targets may faint.
class char_079_basicAttack : public KitAttack, public ISkillPreActivate {
 public:
  void OnSkillPreActivate(QvActiveSkill* skill) override;
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  DESCRIBE(char_079_basicAttack, KitAttack)
};

// A shield by the owner's attack at the battle's set-up, and the break bar refilled.
class char_079_soulSkill : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float atkToArmorRatio = 1.1f;
  engine::Ref<QvAddStatusAction> addShieldAction;

 protected:
  void ReadValues() override;

  DESCRIBE(char_079_soulSkill, KitActive, atkToArmorRatio, addShieldAction)
};

// Whether the basic attack is amplified (a shield is up) and the faint roll it makes then.
class char_079_passive2 : public KitPassive {
 public:
  bool ShouldAmpBasicAttack();
  void FaintTargetHandler(const UnitList& victim);

  float faintChance = 0.33f;
  engine::Ref<QvAddStatusAction> addFaintAction;

 protected:
  void ReadValues() override { faintChance = Value(0); }
  void PrepareActions() override;

  DESCRIBE(char_079_passive2, KitPassive, faintChance, addFaintAction)
};

// Less critical damage received.
class char_079_passive3 : public KitPassive, public ICharacterDeathBefore, public ICritReceiveMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : -modifierValue; }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }

  float modifierValue = 0.3f;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_079_passive3, KitPassive, modifierValue)
};

// More damage taken while the break bar is exhausted.
class char_079_passive4 : public KitPassive, public IReceiveDamageModifier {
 public:
  void ReceiveDamageModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  float modifierValue = 0.2f;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_079_passive4, KitPassive, modifierValue)
};

// A larger break bar.
class char_079_CorePassive : public KitPassive, public ITenacityV2MaxCountModifier {
 public:
  float GetModifyValue(ModifierKind) override {
    return IsThisSkillDisable() ? 0 : static_cast<float>(extraMaxTenacity);
  }

  int extraMaxTenacity = 2;

 protected:
  void ReadValues() override { extraMaxTenacity = Count(0); }

  DESCRIBE(char_079_CorePassive, KitPassive, extraMaxTenacity)
};
