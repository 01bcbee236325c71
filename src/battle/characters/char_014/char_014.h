// Character 014, a guardian and finisher: two passives harden it as the round fills with attacks, one
// heals it at every round end from a given round on, one follows its allies' attacks on weakened targets
// with a strike, its core passive takes over a falling ally's rage, and its soul skill caps each hit it
// takes until the round ends.
#pragma once

#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "core/character/Modifiers.h"

// The common basic attack; the rage takes the same shape.
class char_014_basicAttack : public KitAttack {
  DESCRIBE(char_014_basicAttack, KitAttack)
};
class char_014_rage : public KitAttack {
  DESCRIBE(char_014_rage, KitAttack)
};

// The follow-up strike of passive 4, with the share it is given.
class char_014_extraAction1 : public QvAttackSkill {
 public:
  void SetAtk(float atkScale) { kit::SetDamageShare(this, atkScale); }
  DESCRIBE(char_014_extraAction1, QvAttackSkill)
};

// Every attack that ends this round, anyone's, adds to the owner's damage reduction until round end.
class KitRoundHardening : public QvPassiveSkill,
                          public IEndRound,
                          public IFinalDamageReductionIncreaseModifier,
                          public IAttackEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override { kit::UnregisterScript(*this); }
  void OnAttackEnd(QvAttackSkill*) override { ++stack; }
  void OnEndRound() override { stack = 0; }
  float GetModifyValue(ModifierKind) override { return dmgReducePerStack * static_cast<float>(stack); }

  // One entry per skill level, indexed by the level itself.
  std::vector<float> dmgReduceLv;
  float dmgReducePerStack = 0;
  int stack = 0;

  DESCRIBE(KitRoundHardening, QvPassiveSkill, dmgReduceLv)
};
class char_014_passive1 : public KitRoundHardening {
  DESCRIBE(char_014_passive1, KitRoundHardening)
};
class char_014_passive3 : public KitRoundHardening {
  DESCRIBE(char_014_passive3, KitRoundHardening)
};

// From a given round on, a share of maximum HP at every round end.
class char_014_passive2 : public KitPassive, public IEndRound {
 public:
  void OnEndRound() override;

  int m_StartRound = 2;
  float m_Heal = 0.1f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_014_passive2, KitPassive, m_StartRound, m_Heal)
};

// An ally's attack that leaves targets weak brings a strike on each of them.
class char_014_passive4 : public KitPassive, public ISkillEnd {
 public:
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;

  float m_HpCheck = 0.35f;
  float m_Dmg = 0.9f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_014_passive4, KitPassive, m_HpCheck, m_Dmg)
};

// Takes over the rage of the first ally to fall during a cast.
class char_014_corePassive : public KitPassive, public ICharacterDeathBefore, public ISkillEnd {
 public:
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  void OnSkillEnd(QvActiveSkill*, UnitList&) override { m_IsTriggered = false; }

  bool m_IsTriggered = false;

  DESCRIBE(char_014_corePassive, KitPassive)
};

// Until the round ends, no hit on the owner exceeds a share of its maximum HP.
class char_014_soulSkill : public KitActive,
                           public IEndRound,
                           public ICharacterDeathBefore,
                           public IDamageBeforeDefend {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnEndRound() override { m_IsActive = false; }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }
  void OnDamageBeforeDefend(QvDamageData& dmgData) override;

  float m_MaxDmgTake = 0.42f;
  bool m_IsActive = false;

 protected:
  void ReadValues() override { m_MaxDmgTake = Value(0); }

  DESCRIBE(char_014_soulSkill, KitActive, m_MaxDmgTake)
};
