// Character 063, a shield bearer: at the first round and every few rounds it wraps itself in a shield of
// a share of its maximum HP; allies that take damage get shields worth half of it when the hitting cast
// ends; a shield of its own that runs out of time unbroken heals it; its rage strikes harder the more
// shield it holds, and its soul skill cuts its targets' rage gain.
#pragma once

#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_063_basicAttack : public KitAttack {
  DESCRIBE(char_063_basicAttack, KitAttack)
};

// Damage plus a share of the shield the owner holds.
class char_063_rage : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;

  float shieldToDamageRatio = 0.1f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_063_rage, KitAttack, shieldToDamageRatio)
};

// Damage, and less rage gain for its targets at the hit.
class char_063_soulSkill : public KitAttack, public IPlayHitVFX {
 public:
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;
  void BasicAttackSwap(const UnitList& target);

  float rageGainReducePercentage = 0.5f;
  int rageGainReduceDuration = 2;
  engine::Ref<QvAddStatusAction> addRageGainReduceStatusBaseAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_063_soulSkill, KitAttack, rageGainReducePercentage, rageGainReduceDuration,
           addRageGainReduceStatusBaseAction)
};

// The shield cast of the core passive.
class char_063_extraAction1 : public KitActive, public ICharacterDeathBefore, public IPlayHitVFX {
 public:
  void SetUpGetShieldExtraAction(int statusTurnDuration, QvAddStatusAction* action, float value);
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  engine::Ref<QvAddStatusAction> addShieldStatusBaseAction;
  float shieldValue = 0;

  DESCRIBE(char_063_extraAction1, KitActive)
};

// A shield that runs out of time with value left heals the owner.
class char_063_passive2 : public KitPassive, public IShieldBreak {
 public:
  void OnShieldBreak(QvShieldStatus* shieldStatus) override;

  float shieldToHeaRatio = 0.3f;

 protected:
  void ReadValues() override { shieldToHeaRatio = Value(0); }

  DESCRIBE(char_063_passive2, KitPassive, shieldToHeaRatio)
};

// Allies hit during a cast get shields worth a share of the damage when it ends.
class char_063_passive4 : public KitPassive, public IDamageAfter, public ISkillEnd {
 public:
  struct ShieldGainTargetData {
    float shieldAmount = 0;
    engine::Ref<CharacterUnitBase> characterUnitBase;
  };

  void OnDamageAfter(QvDamageData& damageData) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void GainShield(float shieldValue, CharacterUnitBase* gainShieldTarget);

  float gainShieldChance = 1;
  float dmgToShieldRatio = 0.5f;
  int shieldDuration = 1;
  engine::Ref<QvAddStatusAction> addShieldStatusBaseAction;
  std::vector<ShieldGainTargetData> shieldGainOnSkillEnd;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_063_passive4, KitPassive, gainShieldChance, dmgToShieldRatio, shieldDuration, addShieldStatusBaseAction)
};

// The shield timer: a shield cast at the first round and every few rounds.
class char_063_CorePassive : public KitPassive,
                             public IStartRoundAfterOrderList,
                             public ISkillPreActivate,
                             public IStartRound {
 public:
  void OnStartRoundAfterOrderList() override;
  void OnStartRound() override;
  void OnSkillPreActivate(QvActiveSkill* skill) override;
  void GainShieldAction();

  int m_TriggerRoundGap = 3;
  float maxHpToShieldRatio = 0.3f;
  int statusTurnDuration = 3;
  engine::Ref<QvAddStatusAction> addShieldStatusBaseAction;
  bool isCasted = false;
  int m_RoundPassed = 0;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_063_CorePassive, KitPassive, m_TriggerRoundGap, maxHpToShieldRatio, statusTurnDuration,
           addShieldStatusBaseAction)
};
