// Character 106, a counter-attacker: after enough damaging hits it answers once per battle with a strong
// strike at the next round end and from then on takes half damage; its soul skill gives a status the
// value its level says. The variant 100106 opens with a status on itself, has a larger break bar and lays
// a status on its soul skill's targets.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack; the rage takes the same shape.
class char_106_basicAttack : public KitAttack {
  DESCRIBE(char_106_basicAttack, KitAttack)
};
class char_106_rage : public KitAttack {
  DESCRIBE(char_106_rage, KitAttack)
};

// Its template's status, with the value of its level.
class char_106_soulSkill : public KitActive {
 public:
  float extraDamage = 0.08f;
  engine::Ref<QvAddStatusAction> addStatusAction;

 protected:
  void ReadValues() override;

  DESCRIBE(char_106_soulSkill, KitActive, extraDamage, addStatusAction)
};

class char_106_passive2 : public QvPassiveSkill {
  DESCRIBE(char_106_passive2, QvPassiveSkill)
};

// The counter-attack, with the share the core passive gives it.
class char_106_extraAction1 : public QvAttackSkill {
 public:
  void SetDmg(float dmgScale) { kit::SetDamageShare(this, dmgScale); }
  DESCRIBE(char_106_extraAction1, QvAttackSkill)
};

// Counts the damaging hits taken; past the threshold, one counter-attack and half damage from then on.
class char_106_CorePassive : public KitPassive, public IReceiveDamageModifier, public IDamageAfter, public IEndRound {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnEndRound() override;
  void ReceiveDamageModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  int m_DmgCount = 15;
  float m_Dmg = 2.6f;
  float m_DmgResist = 0.5f;
  int m_CurHitCount = 0;
  bool m_ShouldAtk = false;
  bool m_Atked = false;

 protected:
  void ReadValues() override;

  DESCRIBE(char_106_CorePassive, KitPassive, m_DmgCount, m_Dmg, m_DmgResist)
};

// The variant 100106.
class char_100106_basicAttack : public QvAttackSkill {
  DESCRIBE(char_100106_basicAttack, QvAttackSkill)
};
class char_100106_rage : public QvAttackSkill {
  DESCRIBE(char_100106_rage, QvAttackSkill)
};
class char_100106_CorePassive : public QvPassiveSkill {
  DESCRIBE(char_100106_CorePassive, QvPassiveSkill)
};

// A status on the owner at the battle's start.
class char_100106_passive2 : public KitPassive, public IBattleStart {
 public:
  void OnBattleStart() override { kit::ApplyStatus(addStatusAction.Get(), owner()); }

  engine::Ref<QvAddStatusAction> addStatusAction;

 protected:
  void PrepareActions() override { addStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this)); }

  DESCRIBE(char_100106_passive2, KitPassive, addStatusAction)
};

// A larger break bar.
class char_100106_passive4 : public KitPassive, public ITenacityV2MaxCountModifier {
 public:
  float GetModifyValue(ModifierKind) override { return static_cast<float>(extraMaxTenacity); }

  int extraMaxTenacity = 8;

  DESCRIBE(char_100106_passive4, KitPassive, extraMaxTenacity)
};

// Its template's status on every target of the cast.
class char_100106_soulSkill : public QvActiveSkill {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  engine::Ref<QvAddStatusAction> addStatusAction;

  DESCRIBE(char_100106_soulSkill, QvActiveSkill, addStatusAction)
};
