// Character 034, built around Thunderblight: its soul skill spreads the stacks, its rage hits harder on
// them, after its basic attack or soul skill every enemy with enough stacks takes a discharge, it gains
// rage for striking a blighted target, takes less from blighted attackers and lands statuses better.
#pragma once

#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack (its share is set before each cast's hits).
class char_034_basicAttack : public KitAttack {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

 protected:
  // Nothing at set-up: each attack sets its share.
  void ReadValues() override {}

  DESCRIBE(char_034_basicAttack, KitAttack)
};

// Damage, more on a target with Thunderblight stacks, up to a cap.
class char_034_rage : public KitAttack, public IDamageDataModifier {
 public:
  void DamageDataModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  float m_ExtraDmgPerThunder = 0.05f;
  float m_MaxExtraDmg = 0.5f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_034_rage, KitAttack, m_ExtraDmgPerThunder, m_MaxExtraDmg)
};

// Damage, and Thunderblight of a random count of stacks on each target its chance reaches.
class char_034_soulSkill : public KitAttack {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float m_ThunderChance = 0.8f;
  int m_MinThunderStack = 1;
  int m_MaxThunderStack = 3;
  int m_ThunderBlightDuration = 2;
  engine::Ref<QvAddStatusAction> m_AddThunderBlightAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_034_soulSkill, KitAttack, m_ThunderChance, m_MinThunderStack, m_MaxThunderStack,
           m_ThunderBlightDuration, m_AddThunderBlightAction)
};

// Rage for striking a blighted target, once per skill type within one skill.
class char_034_passive2 : public KitPassive, public ICharacterDeathBefore, public IDamageAfter, public ISkillEnd {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnSkillEnd(QvActiveSkill*, UnitList&) override { m_UsedSkillTypes.clear(); }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  float rageGainAmount = 150;
  std::vector<SkillType> m_UsedSkillTypes;

 protected:
  void ReadValues() override { rageGainAmount = Value(0); }

  DESCRIBE(char_034_passive2, KitPassive, rageGainAmount)
};

// A share of effectiveness.
class char_034_passive3 : public KitPassive, public IEffectivenessModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : extraDebuffChance; }

  float extraDebuffChance = 10;

 protected:
  void ReadValues() override { extraDebuffChance = Value(0); }

  DESCRIBE(char_034_passive3, KitPassive, extraDebuffChance)
};

// Less damage from an attacker that carries Thunderblight.
class char_034_passive4 : public KitPassive, public IReceiveDamageModifier {
 public:
  void ReceiveDamageModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  float m_DmgResistPerStack = 0.05f;
  float m_MaxDmgResist = 0.25f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_034_passive4, KitPassive, m_DmgResistPerStack, m_MaxDmgResist)
};

// After the owner's basic attack or soul skill, every enemy with enough stacks takes a discharge.
class char_034_CorePassive : public KitPassive, public ISkillEnd {
 public:
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void ExtraDmgTarget(CharacterUnitBase* victim);

  int m_ThunderStackCheck = 3;
  float m_Dmg = 0.4f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_034_CorePassive, KitPassive, m_ThunderStackCheck, m_Dmg)
};
