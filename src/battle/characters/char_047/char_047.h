// Character 047 grows stronger each time it recovers from Exhaust, may shake off a status the moment it
// lands, and deals true damage with its basic attack while its soul gauge is full.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "core/character/Modifiers.h"

// The common basic attack; true damage while passive 2 says so.
class char_047_basicAttack : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool isPreview) override;
  DESCRIBE(char_047_basicAttack, KitAttack)
};

// Attack for every recovery from Exhaust, up to a cap.
class char_047_corePassive : public KitPassive, public IAttackMultipleModifier, public IStatusRemove {
 public:
  void OnStatusRemove(CharacterUnitBase* characterUnit, QvStatusBase* status) override;
  float GetModifyValue(ModifierKind) override;

  float m_AtkBuffPerRecover = 0.06f;
  float m_MaxAtkBuffPerRecover = 0.3f;
  int m_RecoverCount = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_047_corePassive, KitPassive, m_AtkBuffPerRecover, m_MaxAtkBuffPerRecover)
};

// A second attack term that grows with every recovery from Exhaust.
class char_047_passive1 : public KitPassive, public IStatusRemove, public IAttackMultipleModifier {
 public:
  void OnStatusRemove(CharacterUnitBase* characterUnit, QvStatusBase* status) override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : _currentAtkIncrease; }

  float atkIncrease = 0.06f;
  float maxAtkIncrease = 0.3f;
  float _currentAtkIncrease = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_047_passive1, KitPassive, atkIncrease, maxAtkIncrease)
};

// Whether the basic attack deals true damage: while the soul gauge is full.
class char_047_passive2 : public QvPassiveSkill {
 public:
  bool ShouldTrueDmg();
  DESCRIBE(char_047_passive2, QvPassiveSkill)
};

// Marks the moment the soul gauge first fills.
class char_047_passive3 : public KitPassive, public ISoulValueChange {
 public:
  void OnSoulValueChange(CharacterUnitBase* characterUnitBase) override;

  bool ShouldBuffBasicAttack = false;

  DESCRIBE(char_047_passive3, KitPassive)
};

// A chance to shake off a status as it lands, a few times a round, with a flourish.
class char_047_passive4 : public KitPassive, public IStatusAdd, public IEndRound {
 public:
  void OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) override;
  void OnEndRound() override { m_DispellCount = 0; }

  float m_DispellChance = 0.33f;
  int m_MaxDispellPerTurn = 1;
  int m_DispellCount = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_047_passive4, KitPassive, m_DispellChance, m_MaxDispellPerTurn)
};

// The flourish of passive 4; its template says what it shows.
class char_047_extraAction1 : public QvActiveSkill {
  DESCRIBE(char_047_extraAction1, QvActiveSkill)
};
