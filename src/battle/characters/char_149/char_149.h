// Character 149, a soul-point brawler: its basic attack adds flat damage by its soul points, its attacks
// break every colour of a break bar, a passive raises its defence, and each break of its own bar costs it
// a share of its maximum HP. Its rage and soul slots hold placeholders, so it casts neither.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "core/character/Modifiers.h"

class char_149_basicAttack : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;
  DESCRIBE(char_149_basicAttack, KitAttack)
};
class char_149_rage : public engine::Component {
  DESCRIBE(char_149_rage, engine::Component)
};
class char_149_soulSkill : public engine::Component {
  DESCRIBE(char_149_soulSkill, engine::Component)
};
class char_149_passive1 : public QvPassiveSkill {
  DESCRIBE(char_149_passive1, QvPassiveSkill)
};
class char_149_passive4 : public QvPassiveSkill {
  DESCRIBE(char_149_passive4, QvPassiveSkill)
};

// Flat damage by soul points; every queued attack breaks all colours.
class char_149_passive2 : public KitPassive, public ISkillPreActivate {
 public:
  float GetExtraDamage();
  void OnSkillPreActivate(QvActiveSkill* skill) override;

  float m_ExtraDmgPerSoul = 0.05f;
  float m_MaxExtraDmg = 5;

 protected:
  void ReadValues() override;

  DESCRIBE(char_149_passive2, KitPassive, m_ExtraDmgPerSoul, m_MaxExtraDmg)
};

// A share of defence.
class char_149_passive3 : public KitPassive, public IDefendMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : m_DefBuff; }

  float m_DefBuff = 0.1f;

 protected:
  void ReadValues() override { m_DefBuff = Value(0); }

  DESCRIBE(char_149_passive3, KitPassive, m_DefBuff)
};

// Each break of its own bar costs a share of maximum HP.
class char_149_CorePassive : public KitPassive, public ITenacityV2Broken {
 public:
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) override;

  float m_HpLoseOnTenBreak = 0.35f;

 protected:
  void ReadValues() override { m_HpLoseOnTenBreak = Value(0); }

  DESCRIBE(char_149_CorePassive, KitPassive, m_HpLoseOnTenBreak)
};
