// Character 045, a protector who collects Bounty whenever it, or a shielded ally, is about to be hit,
// and cashes it in at a cast's end for critical buffs and rage. Its soul skill grants Bounty and shields
// every ally by its attack; its passives raise maximum HP and give allies resistance while they hold
// armour.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_045_basicAttack : public KitAttack {
  DESCRIBE(char_045_basicAttack, KitAttack)
};

// Damage on as many targets as its level says.
class char_045_rage : public KitAttack {
 protected:
  void ReadValues() override;
  DESCRIBE(char_045_rage, KitAttack)
};

// Bounty for the owner, and a shield by its attack on every ally at the hit.
class char_045_soulSkill : public KitActive, public IPlayHitVFX, public ICharacterDeathBefore {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  int minBountyGain = 1;
  int maxBountyGain = 8;
  float shieldGain = 0.2f;
  int shieldDurationTurn = 3;
  engine::Ref<QvAddStatusAction> addBountyStatusAction;
  engine::Ref<QvAddStatusAction> addShieldStatusAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override { addShieldStatusAction->statusTurn = shieldDurationTurn; }

  DESCRIBE(char_045_soulSkill, KitActive, minBountyGain, maxBountyGain, shieldGain, shieldDurationTurn,
           addBountyStatusAction, addShieldStatusAction)
};

// Spent Bounty becomes critical chance and critical damage.
class char_045_Passive2 : public KitPassive {
 public:
  void OnConsumeBounty(int bountyUsed);

  float m_CritChanceAndCritDmgPerBounty = 0.05f;
  int m_BuffDuration = 1;
  engine::Ref<QvAddStatusAction> m_CritChanceBuffStatus;
  engine::Ref<QvAddStatusAction> m_CritDmgBuffStatus;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_045_Passive2, KitPassive, m_CritChanceAndCritDmgPerBounty, m_BuffDuration, m_CritChanceBuffStatus,
           m_CritDmgBuffStatus)
};

// A share of maximum HP.
class char_045_passive3 : public KitPassive, public IMaxHpMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }

  float modifierValue = 0.16f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_045_passive3, KitPassive, modifierValue)
};

// Allies whose armour rises from nothing resist statuses until it is used up.
class char_045_Passive4 : public KitPassive,
                          public IArmorGainFromZero,
                          public IArmorCompleteBreak,
                          public IAddResistanceModifier,
                          public ICharacterDeathBefore {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : resistanceChance; }
  void OnArmorGainFromZero(CharacterUnitBase* unit, float gainAmount) override;
  void OnArmorCompleteBreak(CharacterUnitBase* unit) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;

  float resistanceChance = 0.25f;
  UnitList allUnitGivenResist;

 protected:
  void ReadValues() override { resistanceChance = Value(0); }

  DESCRIBE(char_045_Passive4, KitPassive, resistanceChance)
};

// Bounty from hits on itself or a shielded ally; spent at a cast's end once enough has gathered.
class char_045_CorePassive : public KitPassive,
                             public IDamageBeforeDefend,
                             public ICharacterDeathBefore,
                             public ISkillEnd {
 public:
  void OnDamageBeforeDefend(QvDamageData& damageData) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) LeaveBattle();
  }

  int bountyGainOnHit = 1;
  int bountyMaxStack = 12;
  int bountyCheck = 6;
  int bountyCost = 6;
  float rageGainPerCost = 200;
  engine::Ref<QvAddStatusAction> addBountyStatusAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_045_CorePassive, KitPassive, bountyGainOnHit, bountyMaxStack, bountyCheck, bountyCost, rageGainPerCost,
           addBountyStatusAction)
};
