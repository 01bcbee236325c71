// Character 021, a fast attacker whose damage grows with how much faster it is than its target: more
// damage on wounded, slower targets, a rage that ignores defence past a speed gap, a follow-up strike
// on a target its basic attack left weak, rage for kills, speed, and a soul skill that sheds debuff
// stacks and grants a speed buff.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

class CharacterActiveSkillEvent;

// The damage bonus on a wounded, slower target, by the speed gap.
class char_021_corePassive : public KitPassive {
 public:
  float GetDamageIncreasePercentage(CharacterUnitBase* target);

  float _perSpeed = 0.01f;
  float _targetHpBelow = 0.45f;
  float _increaseDamage = 0.01f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_021_corePassive, KitPassive, _perSpeed, _targetHpBelow, _increaseDamage)
};

// The common basic attack, with the core passive's speed bonus.
class char_021_basicAttack : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool isPreview) override;
  DESCRIBE(char_021_basicAttack, KitAttack)

 protected:
  float SpeedBonus(CharacterUnitBase* target);
};

// As the basic attack, and a large enough speed gap ignores the target's defence.
class char_021_rage : public char_021_basicAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool isPreview) override;

  float _speedPercentage = 0.08f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_021_rage, char_021_basicAttack, _speedPercentage)
};

// The follow-up strike at the unit passive 2 names (or the weakest enemy when that one fell).
class char_021_extraAction1 : public KitAttack {
 public:
  char_021_extraAction1() { damageShareValue = -1; }
  void SetAtk(float atk) { kit::SetDamageShare(this, atk); }
  void SetTarget(CharacterUnitBase* target) { m_Target = target; }
  bool OverrideTarget(CharacterActiveSkillEvent* skillEvent);

  engine::Ref<CharacterUnitBase> m_Target;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_021_extraAction1, KitAttack)
};

// A basic-attack hit that leaves its target weak brings the follow-up strike.
class char_021_passive2 : public KitPassive, public IDamageAfter {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;

  float m_HpCheck = 0.45f;
  float m_Atk = 0.4f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_021_passive2, KitPassive, m_HpCheck, m_Atk)
};

// A share of speed.
class char_021_passive3 : public KitPassive, public ISpeedMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : _speedIncreasePercentage; }

  float _speedIncreasePercentage = 0;

 protected:
  void ReadValues() override { _speedIncreasePercentage = Value(0); }

  DESCRIBE(char_021_passive3, KitPassive, _speedIncreasePercentage)
};

// Rage for every kill of the owner.
class char_021_passive4 : public KitPassive, public ICharacterDeath {
 public:
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;

  float m_RageGain = 400;

 protected:
  void ReadValues() override { m_RageGain = Value(0); }

  DESCRIBE(char_021_passive4, KitPassive, m_RageGain)
};

// Sheds debuff stacks, then a speed buff on the owner.
class char_021_soulSkill : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float _speedIncreasePercentage = 0;
  int m_RemoveDebuffStackCount = 0;
  engine::Ref<QvAddStatusAction> m_AddSpeedBuff;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_021_soulSkill, KitActive, _speedIncreasePercentage, m_RemoveDebuffStackCount, m_AddSpeedBuff)
};
