// Character 001, built around Fireblight: its rage skill spreads it, its fourth passive and soul skill
// profit from the stacks on enemies, its second passive turns burning enemies into rage, and its core
// passive hardens it as it is hit within a round.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_001_basicAttack : public KitAttack {
  DESCRIBE(char_001_basicAttack, KitAttack)
};

// Damage, and Fireblight on each target that its chance reaches.
class char_001_rage : public KitAttack {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float fireBlightChance = 1;
  int fireBlightStack = 1;
  int fireBlightTurn = 2;
  engine::Ref<QvAddStatusAction> addFireBlightAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_001_rage, KitAttack, fireBlightChance, fireBlightStack, fireBlightTurn, addFireBlightAction)
};

// Damage, and Vulnerable on each target that burns with enough stacks after the hits.
class char_001_soulSkill : public KitAttack {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  int fireBlightCheck = 3;
  int vulnerableStack = 1;
  int vulnerableMaxStack = 3;
  int vulnerableTurn = 3;
  engine::Ref<QvAddStatusAction> addVulnerableAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_001_soulSkill, KitAttack, fireBlightCheck, vulnerableStack, vulnerableMaxStack, vulnerableTurn,
           addVulnerableAction)
};

// Each damaging hit taken this round lowers the next hits (twice for a critical), up to a cap.
class char_001_CorePassive : public KitPassive, public IDamageAfter, public IEndRound, public IReceiveDamageModifier {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnEndRound() override { m_CurDmgResist = 0; }
  void ReceiveDamageModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  float m_DmgResistPerHit = 0.03f;
  float m_MaxDmgResist = 0.42f;
  float m_CurDmgResist = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_001_CorePassive, KitPassive, m_DmgResistPerHit, m_MaxDmgResist)
};

// A flat share on attack, defence, speed and maximum HP (off while Iceblight holds a 020 owner back).
class char_001_passive1 : public KitPassive,
                          public IAttackMultipleModifier,
                          public IMaxHpMultipleModifier,
                          public IDefendMultipleModifier,
                          public ISpeedMultipleModifier {
 public:
  bool IsThisSkillDisable() override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }

  float modifierValue = 0.08f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_001_passive1, KitPassive, modifierValue)
};

// After the owner's basic attack: rage for every enemy that is burning.
class char_001_passive2 : public KitPassive, public ISkillEnd {
 public:
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;

  float m_RageGainPerFireBlight = 60;

 protected:
  void ReadValues() override { m_RageGainPerFireBlight = Value(0); }

  DESCRIBE(char_001_passive2, KitPassive, m_RageGainPerFireBlight)
};

// A share of maximum HP.
class char_001_passive3 : public KitPassive, public IMaxHpMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return modifierValue; }

  float modifierValue = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_001_passive3, KitPassive, modifierValue)
};

// Hits harder the more Fireblight the target carries.
class char_001_passive4 : public KitPassive, public IDamageBefore {
 public:
  void OnDamageBefore(QvDamageData& hit) override;

  float m_ExtraDmgPerFireBligh = 0.01f;
  float m_MaxExtraDmg = 0.25f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_001_passive4, KitPassive, m_ExtraDmgPerFireBligh, m_MaxExtraDmg)
};
