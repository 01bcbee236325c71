// Character 028, a guardian built around its armour and its break bar: with armour high it blocks at
// each round start and answers an enemy attack that includes it with a counter on the attacker and its
// neighbours; while its bar holds it takes far less final damage, and once the bar breaks it loses Block,
// takes more damage and has its rage and soul skills shut off. Its rage shields it by its HP. The variant
// 100028 keeps the shield and an opening immunity.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

class CharacterActiveSkillEvent;

// The common basic attack and soul skill, in both kits.
class char_028_basicAttack : public KitAttack {
  DESCRIBE(char_028_basicAttack, KitAttack)
};
class char_028_soulSkill : public KitAttack {
  DESCRIBE(char_028_soulSkill, KitAttack)
};
class char_100028_basicAttack : public KitAttack {
  DESCRIBE(char_100028_basicAttack, KitAttack)
};
class char_100028_soulSkill : public KitAttack {
  DESCRIBE(char_100028_soulSkill, KitAttack)
};

// Block at round start while armour is high; a blocked enemy attack brings a counter.
class char_028_CorePassive : public KitPassive, public IStartRound, public IStatusAdd, public IAttackHit {
 public:
  void OnStartRound() override;
  void OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) override;
  void OnAttackHit(QvAttackSkill* atkSkill) override;

  float shieldToHpCheck = 0.5f;
  int blockDuration = 1;
  float countAttackScale = 0.6f;
  engine::Ref<QvAddStatusAction> addBlockAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_028_CorePassive, KitPassive, shieldToHpCheck, blockDuration, countAttackScale, addBlockAction)
};

// The counter: the attacker and its neighbours (or a random enemy's when it fell); it spends the Block.
class char_028_extraAction1 : public KitAttack {
 public:
  char_028_extraAction1() { damageShareValue = -1; }
  void SetDamageScale(float damageScale) { kit::SetDamageShare(this, damageScale); }
  void SetTarget(int teamPos) { targetTeamPos = teamPos; }
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  bool OverrideTarget(CharacterActiveSkillEvent* skillEvent);

  int targetTeamPos = 0;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_028_extraAction1, KitAttack)
};

// While the break bar holds: far less final damage. Once it breaks: more damage, no rage or soul.
class char_028_passive4 : public KitPassive,
                          public IFinalDamageReductionIncreaseModifier,
                          public IReceiveDamageModifier,
                          public IStatusAdd,
                          public IBattleStart {
 public:
  float GetModifyValue(ModifierKind kind) override;
  void ReceiveDamageModify(QvDamageData& dmgData) override;
  void OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) override;
  // Immune to crowd control from the battle's start (an enemy is not yet there then, so it gets none).
  void OnBattleStart() override { kit::ApplyStatus(addImmuneCrowControl.Get(), owner()); }

  float extraDmgResist = 0.8f;
  int deactiveRageSoulDuration = 1;
  float extraDmgTaken = 0.8f;
  engine::Ref<QvAddStatusAction> addDeactiveRage;
  engine::Ref<QvAddStatusAction> addDeactiveSoul;
  engine::Ref<QvAddStatusAction> addImmuneCrowControl;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_028_passive4, KitPassive, extraDmgResist, deactiveRageSoulDuration, extraDmgTaken, addDeactiveRage,
           addDeactiveSoul, addImmuneCrowControl)

 private:
  bool Exhausted() const;
};

// A shield of a share of current HP, replacing any shield the owner holds.
class char_028_rage : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float m_HpToShield = 0.15f;
  int m_ShieldDuration = 2;
  engine::Ref<QvAddStatusAction> addShieldStatusBaseAction;

 protected:
  void ReadValues() override;

  DESCRIBE(char_028_rage, KitActive, m_HpToShield, m_ShieldDuration, addShieldStatusBaseAction)
};

// The variant's shield: a share of maximum HP, beside any it holds.
class char_100028_rage : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float hpToShield = 0.15f;
  engine::Ref<QvAddStatusAction> addShieldStatusBaseAction;

 protected:
  void ReadValues() override { hpToShield = Value(0); }

  DESCRIBE(char_100028_rage, KitActive, hpToShield, addShieldStatusBaseAction)
};

// Immune to crowd control from the opening of the battle (or of the first wave it fights in).
class char_100028_passive4 : public KitPassive, public IBattleStart, public IWaveStart {
 public:
  void OnBattleStart() override { Grant(); }
  void OnWaveStart() override { Grant(); }

  engine::Ref<QvAddStatusAction> addImmuneCrowControl;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_100028_passive4, KitPassive, addImmuneCrowControl)

 private:
  void Grant();
  bool _granted = false;
};
