// Character 005, a healer: its rage heals by its value terms, its soul skill gives each target one of
// two statuses by how its HP compares with the enemy facing it, an ally dropping low gets an emergency
// heal, every heal it casts raises its attack, and its basic attack lowers the healing its targets get.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack; it ends the heal-boosted look of the owner's effects.
class char_005_basicAttack : public KitAttack {
 public:
  engine::Routine SkillEnd(float delayEndTime) override;
  DESCRIBE(char_005_basicAttack, KitAttack)
};

// Each target of the owner's basic attack may get a healing-received debuff.
class char_005_corePassive : public KitPassive, public ISkillActive {
 public:
  void OnSkillActive(QvActiveSkill* skill, UnitList& target) override;

  float m_DebuffChance = 0.35f;
  float m_HealGetReduce = 0.5f;
  int m_DebuffDuration = 2;
  engine::Ref<QvAddStatusAction> m_DebuffAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_005_corePassive, KitPassive, m_DebuffChance, m_HealGetReduce, m_DebuffDuration, m_DebuffAction)
};

// A castable skill that heals its stored targets at each damage key of its animation.
class KitHealAtDamageKey : public KitActive, public IShowDamageText {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnShowDamageText(CharacterUnitBase* victim, QvActiveSkill* skill) override;
  engine::Routine SkillEnd(float delayEndTime) override;

 protected:
  // What the key does to each stored target.
  virtual void AtDamageKey(CharacterUnitBase* target) = 0;
  UnitList _targets;

  DESCRIBE(KitHealAtDamageKey, KitActive)
};

// The emergency heal of passive 2.
class char_005_extraAction1 : public KitHealAtDamageKey {
 protected:
  void AtDamageKey(CharacterUnitBase* target) override;
  DESCRIBE(char_005_extraAction1, KitHealAtDamageKey)
};

// A castable skill with no rule of its own.
class char_005_extraAction2 : public KitActive {
  DESCRIBE(char_005_extraAction2, KitActive)
};

// An ally hit down to a share of its HP gets an emergency heal, a few times a round.
class char_005_passive2 : public KitPassive, public IEndRound, public IDamageAfter {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnEndRound() override { _triggeredCountInTurn = 0; }
  float GetHealAmount() const;

  float healthThreshold = 0.3f;
  float m_AtkToHeal = 0.5f;
  int maxHealCountPerTurn = 3;
  int _triggeredCountInTurn = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_005_passive2, KitPassive, healthThreshold, m_AtkToHeal, maxHealCountPerTurn)
};

// A share of attack.
class char_005_passive3 : public KitPassive, public IAttackMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }

  float modifierValue = 0.16f;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_005_passive3, KitPassive, modifierValue)
};

// Every heal the owner casts raises its attack, up to a cap.
class char_005_passive4 : public KitPassive, public IHeal, public IAttackMultipleModifier {
 public:
  void OnHeal(QvHealData& healData) override;
  float GetModifyValue(ModifierKind kind) override;

  float atkBonusPerHeal = 0.03f;
  float maxAtkBonus = 0.15f;
  int _overHealCount = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_005_passive4, KitPassive, atkBonusPerHeal, maxAtkBonus)
};

// Heals its targets by the sum of its value terms.
class char_005_rage : public KitHealAtDamageKey {
 protected:
  void ReadValues() override;
  void AtDamageKey(CharacterUnitBase* target) override;
  DESCRIBE(char_005_rage, KitHealAtDamageKey)
};

// A target at least as hurt as the enemy facing it gets the first status, else the second.
class char_005_soulSkill : public KitHealAtDamageKey {
 public:
  engine::Ref<QvAddStatusAction> highHPStatus;
  engine::Ref<QvAddStatusAction> lowHPStatus;

 protected:
  void PrepareActions() override;
  void AtDamageKey(CharacterUnitBase* target) override;
  DESCRIBE(char_005_soulSkill, KitHealAtDamageKey, highHPStatus, lowHPStatus)
};
