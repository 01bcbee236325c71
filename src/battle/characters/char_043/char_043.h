// Character 043 builds Chili on itself and Fireblight on its targets: before its basic attack or rage,
// and when hit, it may gain a Chili stack (or rage once full); its soul skill spends the Chili on a
// damage buff for itself or, with enough, for every ally; its rage spreads Fireblight, and its passives
// turn Fireblight into damage and into healing for the ally who struck.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_043_basicAttack : public KitAttack {
  DESCRIBE(char_043_basicAttack, KitAttack)
};

// Damage, and Fireblight at each hit effect on the targets its chance reaches.
class char_043_rage : public KitAttack, public IPlayHitVFX {
 public:
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;

  float fireBlightChance = 0.5f;
  int fireBlightStack = 1;
  engine::Ref<QvAddStatusAction> addFireBlightStatusAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_043_rage, KitAttack, fireBlightChance, fireBlightStack, addFireBlightStatusAction)
};

// Spends every Chili stack on a damage buff: for the owner, or for every ally with enough stacks.
class char_043_soulSkill : public KitActive, public ISkillPreActivate, public ICharacterDeathBefore {
 public:
  void OnSkillPreActivate(QvActiveSkill* skill) override;
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  float damageBuffPer = 0.16f;
  int chiliUsedCheck = 3;
  engine::Ref<QvAddStatusAction> addDamageStatusAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_043_soulSkill, KitActive, damageBuffPer, chiliUsedCheck, addDamageStatusAction)
};

// More damage on burning targets for the owner's basic attacks and rage.
class char_043_Passive2 : public KitPassive, public IDamageDataModifier {
 public:
  void DamageDataModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return -1; }

  float m_ExtraDmg = 0.2f;
  int m_FireBlighStackSection = 1;
  float m_ExtraDmgPerSection = 0.01f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_043_Passive2, KitPassive, m_ExtraDmg, m_FireBlighStackSection, m_ExtraDmgPerSection)
};

// A share of the origin damage added to every hit.
class char_043_passive3 : public KitPassive, public ICharacterDeathBefore, public IAttackDamageModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }

  float modifierValue = 0.16f;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_043_passive3, KitPassive, modifierValue)
};

// Damage its side deals to burning targets heals the ally who struck, at the end of the cast.
class char_043_Passive4 : public KitPassive, public IDamageAfter, public ISkillEnd, public ICharacterDeathBefore {
 public:
  void OnDamageAfter(QvDamageData& dmgData) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }

  float damageToHealPercentage = 0.3f;
  float extraHealPerFireBlightStack = 0.01f;
  float totalHealAmount = 0;
  engine::Ref<CharacterUnitBase> teammateThatAttack;

 protected:
  void ReadValues() override;

  DESCRIBE(char_043_Passive4, KitPassive, damageToHealPercentage, extraHealPerFireBlightStack)
};

// A chance of a Chili stack before the owner's basic attack or rage and when hit; rage once full.
class char_043_CorePassive : public KitPassive,
                             public IDamageAfter,
                             public ICharacterDeathBefore,
                             public ISkillPreActivate {
 public:
  void OnSkillPreActivate(QvActiveSkill* skill) override;
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) LeaveBattle();
  }
  bool ShouldGainChiliOrRage();
  void GainChiliOrRage();

  float gainChiliChance = 0.5f;
  int stackGain = 1;
  int m_MaxStackCount = 3;
  float rageGainOnOverflow = 200;
  engine::Ref<QvAddStatusAction> addChiliStatusAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_043_CorePassive, KitPassive, gainChiliChance, stackGain, m_MaxStackCount, rageGainOnOverflow,
           addChiliStatusAction)
};

// The Chili stack itself.
class char_043_extraAction : public KitActive, public ICharacterDeathBefore {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  DESCRIBE(char_043_extraAction, KitActive)
};
