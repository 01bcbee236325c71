// Character 035, a defender that stores Power and spends it: hits taken and the first round start give
// Power; with enough of it the next basic attack strikes every enemy for a multiple of its attack; its
// soul skill turns the Power into a lasting defence buff, may taunt every enemy and clears the Power.
// Passives add defence and turn high defence into critical damage. Power also picks its look.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

namespace kit {
// The owner's look by its Power: more than 3 stacks C, 1 to 3 B, none Default.
void ShowPower(CharacterUnitBase* unit);
}  // namespace kit

// Power from hits taken; an amplified basic attack spends it.
class char_035_corePassive : public KitPassive, public IDamageBefore, public ICharacterDeathBefore {
 public:
  void OnDamageBefore(QvDamageData& dmgData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  // With enough Power: spends it and answers true (the next basic attack strikes every enemy).
  bool ShouldAmpBasicAttack();
  float GetAmpMainDamage();

  engine::Ref<QvAddStatusAction> addPowerStatusAction;
  int powerRequired = 4;
  int powerCost = 4;
  int maxPowerStack = 8;
  int powerStackGain = 1;
  int hitCountNeed = 1;
  int curHitCount = 0;
  float ampDamagePercentage = 1.5f;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_035_corePassive, KitPassive, addPowerStatusAction, powerRequired, powerCost, maxPowerStack,
           powerStackGain, hitCountNeed, ampDamagePercentage)
};

// One enemy, or every enemy for a multiple of attack when Power is spent.
class char_035_basicAttack : public KitAttack, public ISkillPreActivate {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillPreActivate(QvActiveSkill* skill) override;
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;

  DESCRIBE(char_035_basicAttack, KitAttack)
};

// A heal of a share of maximum HP; its Power action is fired by the framework.
class char_035_rage : public KitActive, public ICharacterDeathBefore, public ISkillEnd {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  float healPersentage = 0.05f;
  engine::Ref<QvAddStatusAction> addPowerStatusAction;

 protected:
  void ReadValues() override;

  DESCRIBE(char_035_rage, KitActive, healPersentage, addPowerStatusAction)
};

// Power becomes lasting defence; a chance to taunt every enemy; the Power is cleared.
class char_035_soulSkill : public KitActive, public ICharacterDeathBefore, public ICharacterTurnEnd {
 public:
  // Values and actions only: the skill joins the bus at its first cast.
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnCharacterTurnEnd(CharacterUnitBase* character) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  float defGainBase = 0.02f;
  int powerStackNeed = 1;
  engine::Ref<QvAddStatusAction> addDefStatusBaseAction;
  engine::Ref<QvAddStatusAction> addDefStatusPowerAction;
  float m_TauntChance = 0.4f;
  int m_TauntDuration = 2;
  engine::Ref<QvAddStatusAction> addTauntStatusAction;
  float defGainPerPower = 0.01f;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_035_soulSkill, KitActive, defGainBase, powerStackNeed, addDefStatusBaseAction, addDefStatusPowerAction,
           m_TauntChance, m_TauntDuration, addTauntStatusAction, defGainPerPower)

 private:
  void GrantDefence(QvAddStatusAction* action, float value);
};

// Critical damage from defence above a threshold.
class char_035_passive2 : public KitPassive, public ICritDmgMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override;

  float m_DefCheck = 400;
  float m_CritDmgBuffPerSection = 0.02f;
  float m_DefPerSection = 100;
  float m_MaxCritDmg = 0.48f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_035_passive2, KitPassive, m_DefCheck, m_CritDmgBuffPerSection, m_DefPerSection, m_MaxCritDmg)
};

// Flat defence.
class char_035_passive3 : public KitPassive, public ICharacterDeathBefore, public IDefendConstantModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) LeaveBattle();
  }

  float modifierValue = 500;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_035_passive3, KitPassive, modifierValue)
};

// A random handful of Power at the first round start; sometimes an amplified attack costs less.
class char_035_passive4 : public KitPassive, public ICharacterDeathBefore, public IStartRound {
 public:
  void OnStartRound() override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) LeaveBattle();
  }
  bool ShouldUseLessPowerOnBuffBasicAttack();
  float ReduceCostPersentage() { return IsThisSkillDisable() ? 0 : reduceCostPersentage; }

  engine::Ref<QvAddStatusAction> addPowerStatusAction;
  bool isAdded = false;
  float reduceCostChance = 0.1f;
  float reduceCostPersentage = 0.5f;
  int minPowerGain = 1;
  int maxPowerGain = 5;

 protected:
  void ReadValues() override;

  DESCRIBE(char_035_passive4, KitPassive, addPowerStatusAction, reduceCostChance, reduceCostPersentage, minPowerGain,
           maxPowerGain)
};
