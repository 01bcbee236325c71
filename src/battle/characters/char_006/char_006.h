// Character 006 grows more dangerous as its HP falls: a round-end extra attack rises with the HP it has
// lost, its rage fills and casts at three HP thresholds, its rage hits harder for every missing enemy and
// drinks a share of the damage, its core passive shakes off debuffs and lengthens its break bar, and its
// soul skill shields it and raises its rage gain.
#pragma once

#include <map>
#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_006_basicAttack : public KitAttack {
  DESCRIBE(char_006_basicAttack, KitAttack)
};

// Shakes off some new debuffs each round and lengthens the owner's break bar.
class char_006_corePassive : public KitPassive,
                             public IStatusAdd,
                             public IStartRound,
                             public ICharacterDeathBefore,
                             public ITenacityV2MaxCountModifier {
 public:
  void OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) override;
  void OnStartRound() override {
    if (!IsThisSkillDisable()) resistCount = 0;
  }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) LeaveBattle();
  }
  float GetModifyValue(ModifierKind) override {
    return IsThisSkillDisable() ? 0 : static_cast<float>(extraMaxTenacity);
  }

  int extraMaxTenacity = 2;
  float resistChance = 0.35f;
  int maxDebuffResistPerTurn = 3;
  int resistCount = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_006_corePassive, KitPassive, extraMaxTenacity, resistChance, maxDebuffResistPerTurn)
};

// The numbers of the round-end extra attack.
class char_006_passive4 : public KitPassive, public IEndRound {
 public:
  void OnEndRound() override;
  float GetDamagePercentage() { return IsThisSkillDisable() ? 0 : damagePresentage; }
  float GetSection() { return IsThisSkillDisable() ? 1 : hpLostSection; }
  float GetMaxExtraDmg() { return IsThisSkillDisable() ? 0 : m_MaxExtraDmg; }
  float GetExtraDamagePresentagePerHpLose() { return IsThisSkillDisable() ? 0 : extraDamagePresentagePerHpLose; }
  // The HP shares that switch the extra attack's look, from high to low.
  const std::vector<float>& GetHpPerAnimation();

  float damagePresentage = 2;
  float extraDamagePresentagePerHpLose = 0.01f;
  float hpLostSection = 0.01f;
  float m_MaxExtraDmg = 1;
  std::vector<float> hpPerAnimation{0.75f, 0.5f};

 protected:
  void ReadValues() override;

  DESCRIBE(char_006_passive4, KitPassive, damagePresentage, extraDamagePresentagePerHpLose, hpLostSection,
           m_MaxExtraDmg, hpPerAnimation)
};

// The round-end extra attack: a share of attack for every section of HP lost.
class char_006_extraAction1 : public KitAttack, public ISkillEnd, public IStartRoundAfterOrderList {
 public:
  char_006_extraAction1() { damageShareValue = -1; }
  void OnStartRoundAfterOrderList() override;
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool isPreview) override;
  void OnSkillEnd(QvActiveSkill*, UnitList&) override;

  DESCRIBE(char_006_extraAction1, KitAttack)

 private:
  char_006_passive4* Numbers() const;
};

// Under each of three HP shares, once: a full rage bar and a rage cast.
class char_006_passive2 : public KitPassive, public ISkillEnd {
 public:
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  bool CanBloodSuck() { return !IsThisSkillDisable(); }
  QvVampAction* GetBloodSuckAction() const { return vampAction.Get(); }
  // The heal share of the blood suck for the whole battle: value 0.
  float BloodSuckShare() const { return Value(0); }
  void CastRage();

  std::vector<float> rageOnHpBelow{0.6f, 0.4f, 0.2f};
  std::map<float, bool> isRagedOnHpBelow;
  engine::Ref<QvVampAction> vampAction;

 protected:
  void ReadValues() override;

  DESCRIBE(char_006_passive2, KitPassive, rageOnHpBelow, vampAction)
};

// A share of maximum HP.
class char_006_passive3 : public KitPassive, public IMaxHpMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : maxHpGain; }

  float maxHpGain = 0.08f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_006_passive3, KitPassive, maxHpGain)
};

// Hits harder for every unit missing from the target's side, and drinks a share of the damage.
class char_006_rage : public KitAttack, public IPlayHitVFX {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool isPreview) override;
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;

  float damagePersentageGainPerAbsent = 0.1f;
  engine::Ref<QvVampAction> bloodSuck;

 protected:
  void ReadValues() override;

  DESCRIBE(char_006_rage, KitAttack, damagePersentageGainPerAbsent)
};

// A shield and a rage-gain increase for the owner.
class char_006_soulSkill : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  int m_ShieldStack = 1;
  float m_ExtraRageGain = 0.35f;
  int m_ExtraRageGainDuration = 2;
  engine::Ref<QvAddStatusAction> addAtlasShieldAction;
  engine::Ref<QvAddStatusAction> m_AddRageGainRateAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_006_soulSkill, KitActive, m_ShieldStack, m_ExtraRageGain, m_ExtraRageGainDuration, addAtlasShieldAction,
           m_AddRageGainRateAction)
};
