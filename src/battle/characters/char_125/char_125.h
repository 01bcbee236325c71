// Character 125, a speed-based attacker: past a speed threshold its attacks hit harder the faster it is
// than the target; broken enemy bars give it rage and Charge, and full Charge releases a strong strike;
// its soul skill grants one more turn this round and a lasting speed gain per cast; a passive adds speed.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

class char_125_corePassive;
class char_125_extraAction1;

// The basic attack and rage: harder the faster the owner is than the target, past its threshold.
class KitSpeedAttack : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;

  engine::Ref<char_125_corePassive> ampBasicAttackSkill;

  DESCRIBE(KitSpeedAttack, KitAttack)
};
class char_125_basicAttack : public KitSpeedAttack {
  DESCRIBE(char_125_basicAttack, KitSpeedAttack)
};
class char_125_rage : public KitSpeedAttack {
  DESCRIBE(char_125_rage, KitSpeedAttack)
};

// The speed threshold and the bonus by the speed gap; the owner's look follows its speed.
class char_125_corePassive : public KitPassive, public ISkillEnd {
 public:
  bool ShouldBuff();
  float GetExtraDamageScale(CharacterUnitBase* victim);
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;

  float targetSpeed = 180;
  float finalDmgGainSection = 0.01f;
  float finalDmgGainPerPercentage = 0.01f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_125_corePassive, KitPassive, targetSpeed, finalDmgGainSection, finalDmgGainPerPercentage)
};

// One more turn this round, and speed for every cast of the battle.
class char_125_soulSkill : public KitActive, public ISpeedMultipleModifier {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  float GetModifyValue(ModifierKind) override {
    return IsThisSkillDisable() ? 0 : gainSpeed * static_cast<float>(castCount);
  }

  float gainSpeed = 0.05f;
  int castCount = 0;

 protected:
  void ReadValues() override { gainSpeed = Value(0); }

  DESCRIBE(char_125_soulSkill, KitActive, gainSpeed)
};

// Rage for every broken enemy bar.
class char_125_passive2 : public KitPassive, public ITenacityV2Broken {
 public:
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) override;

  float rageGain = 125;

 protected:
  void ReadValues() override { rageGain = Value(0); }

  DESCRIBE(char_125_passive2, KitPassive, rageGain)
};

// A share of speed.
class char_125_passive3 : public KitPassive, public ISpeedMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : speedGain; }

  float speedGain = 0.04f;

 protected:
  void ReadValues() override { speedGain = Value(0); }

  DESCRIBE(char_125_passive3, KitPassive, speedGain)
};

// Charge for every broken enemy bar; full Charge releases the strike.
class char_125_passive4 : public KitPassive, public ITenacityV2Broken {
 public:
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) override;
  float GetExtraAttackDmgScale() { return IsThisSkillDisable() ? 0 : extraAtkDmg; }

  int chargeStackGainPerTenBreak = 1;
  int maxChargeStacks = 8;
  float extraAtkDmg = 0.7f;
  engine::Ref<QvAddStatusAction> addChargeAction;
  engine::Ref<char_125_extraAction1> extraSkill;  // the owner's, found at the first release

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_125_passive4, KitPassive, chargeStackGainPerTenBreak, maxChargeStacks, extraAtkDmg, addChargeAction)
};

class char_125_extraAction1 : public QvAttackSkill {
 public:
  void SetDamageScale(float dmgScale) { kit::SetDamageShare(this, dmgScale); }
  DESCRIBE(char_125_extraAction1, QvAttackSkill)
};
