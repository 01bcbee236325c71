// Character 015, a bruiser that grows stronger the more it is hit in a round: every damaging hit taken
// adds a damage stack and sets off an extra cast, a passive raises its attack, its rage breaks every weak
// point of a break bar, and its soul skill refills its own break bar.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_015_basicAttack : public KitAttack {
  DESCRIBE(char_015_basicAttack, KitAttack)
};

// Damage that breaks every weak point of the target's break bar.
class char_015_rage : public KitAttack {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  DESCRIBE(char_015_rage, KitAttack)
};

// Damage, then the owner's break bar is full again.
class char_015_SoulSkill : public KitAttack {
 public:
  char_015_SoulSkill() { damageShareValue = -1; }
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  DESCRIBE(char_015_SoulSkill, KitAttack)
};

// The cast each damaging hit on the owner sets off; its template says what it does.
class char_015_extraAction : public QvActiveSkill {
  DESCRIBE(char_015_extraAction, QvActiveSkill)
};

// A share of attack.
class char_015_passive3 : public KitPassive, public IAttackMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : damageBuff; }

  float damageBuff = 0.05f;

 protected:
  void ReadValues() override { damageBuff = Value(0); }

  DESCRIBE(char_015_passive3, KitPassive, damageBuff)
};

// Each damaging hit taken this round: a stack that raises the owner's hits, and an extra cast.
class char_015_CorePassive : public KitPassive, public IDamageAfter, public IStartRound, public IDamageBeforeDefend {
 public:
  void OnStartRound() override { m_CurStack = 0; }
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnDamageBeforeDefend(QvDamageData& dmgData) override;

  float m_DmgBuffPerStack = 0.1f;
  int m_MaxStack = 5;
  int m_CurStack = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_015_CorePassive, KitPassive, m_DmgBuffPerStack, m_MaxStack)
};
