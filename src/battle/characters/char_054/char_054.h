// Character 054, a duelist that feeds on broken break bars: breaking an enemy's bar may tear it, every
// bar its side breaks charges a follow-up strike, its rage may strike its target again, it hits weakened,
// slower targets harder, and its soul skill lowers its targets' critical chance and damage.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

class CharacterActiveSkillEvent;

// The common basic attack.
class char_054_basicAttack : public KitAttack {
  DESCRIBE(char_054_basicAttack, KitAttack)
};

// One target, with a chance of one more hit on it.
class char_054_rage : public KitAttack, public ISkillPreActivate {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillPreActivate(QvActiveSkill*) override {}
  bool OverrideTarget(CharacterActiveSkillEvent* skillEvent);

  float m_ExtraDmgChance = 0.33f;
  int m_ExtraDmgPerTrigger = 1;
  int m_MaxExtraDmgCount = 2;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_054_rage, KitAttack, m_ExtraDmgChance, m_ExtraDmgPerTrigger, m_MaxExtraDmgCount)
};

// Lower critical chance and damage on its targets.
class char_054_soulSkill : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float m_DebuffChance = 1;
  float m_CritChanceReduce = 0.2f;
  float m_CritDmgReduce = 0.3f;
  int m_DebuffDuration = 2;
  engine::Ref<QvAddStatusAction> m_AddReduceCritChanceAction;
  engine::Ref<QvAddStatusAction> m_AddReduceCritDmgAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_054_soulSkill, KitActive, m_DebuffChance, m_CritChanceReduce, m_CritDmgReduce, m_DebuffDuration,
           m_AddReduceCritChanceAction, m_AddReduceCritDmgAction)
};

// More damage on wounded targets it outpaces.
class char_054_passive2 : public KitPassive, public IDamageDataModifier {
 public:
  void DamageDataModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  float _perSpeed = 0.01f;
  float _targetHpBelow = 0.45f;
  float _increaseDamage = 0.01f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_054_passive2, KitPassive, _perSpeed, _targetHpBelow, _increaseDamage)
};

// Every enemy bar its side breaks charges the follow-up strike.
class char_054_passive4 : public KitPassive, public ITenacityV2Broken {
 public:
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) override;

  int m_StackPerBreak = 1;
  int m_MaxStack = 10;
  float m_Dmg = 0.9f;
  int m_CurStack = 0;

 protected:
  void ReadValues() override;
  void DriveSiblings() override;

  DESCRIBE(char_054_passive4, KitPassive, m_StackPerBreak, m_MaxStack, m_Dmg)
};

// Breaking an enemy's bar may tear it.
class char_054_CorePassive : public KitPassive, public ITenacityV2Broken {
 public:
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) override;

  float m_TearChance = 0.3f;
  int m_TearStack = 1;
  int m_TearDuration = 2;
  engine::Ref<QvAddStatusAction> m_AddTearAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_054_CorePassive, KitPassive, m_TearChance, m_TearStack, m_TearDuration, m_AddTearAction)
};

// The follow-up strike, with the share passive 4 gives it.
class char_054_extraAction1 : public QvAttackSkill {
 public:
  void SetDmg(float dmg) { kit::SetDamageShare(this, dmg); }
  DESCRIBE(char_054_extraAction1, QvAttackSkill)
};
