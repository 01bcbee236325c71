// Character 077, a healer: after each basic attack it heals the weakest ally (which may strip debuffs),
// an ally dropping below half HP is healed the same way a limited number of times, its soul skill heals
// and clears its own Thunderblight; a passive strengthens every heal it gives, but many Thunderblight
// stacks make it take more damage and heal less.
#pragma once

#include <map>
#include <string>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_077_basicAttack : public KitAttack {
  DESCRIBE(char_077_basicAttack, KitAttack)
};

// A heal of a share of attack on each target; Thunderblight on the owner is cleared.
class char_077_soulSkill : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float atkToHealRatio = 0.4f;

 protected:
  void ReadValues() override { atkToHealRatio = Value(0); }

  DESCRIBE(char_077_soulSkill, KitActive, atkToHealRatio)
};

// The heal after a basic attack or at low HP: a share of attack, and a chance to strip debuffs.
class char_077_extraAction : public QvActiveSkill {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float atkToHealRatio = 0.4f;
  float removeDebuffChance = 0.33f;
  int removeDebuffCount = 1;

  DESCRIBE(char_077_extraAction, QvActiveSkill, atkToHealRatio, removeDebuffChance, removeDebuffCount)
};

// An ally hit below half HP gets the heal, a limited number of times per ally in a battle.
class char_077_passive2 : public KitPassive, public IDamageAfter, public ICharacterDeathBefore {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  bool IsCheckCountVaild(const std::string& targetBattleId);

  float hpCheck = 0.5f;
  int maxTriggerPerTeammate = 1;
  std::map<std::string, int> unitAndTrigger;

 protected:
  void ReadValues() override;

  DESCRIBE(char_077_passive2, KitPassive, hpCheck, maxTriggerPerTeammate)
};

// Every heal the owner gives is stronger.
class char_077_passive3 : public KitPassive, public IHealTargetValMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }

  float modifierValue = 0.25f;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_077_passive3, KitPassive, modifierValue)
};

// With many Thunderblight stacks: more damage taken and weaker heals given.
class char_077_passive4 : public KitPassive, public IReceiveDamageModifier, public IHealTargetValMultipleModifier {
 public:
  bool ShouldDebuff();
  void ReceiveDamageModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind kind) override;

  int thunderBlightCheck = 5;
  float debuffHealAmount = 0.25f;
  float takeMoreDamage = 0.2f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_077_passive4, KitPassive, thunderBlightCheck, debuffHealAmount, takeMoreDamage)
};

// After each basic attack, the heal on the ally with the least HP.
class char_077_CorePassive : public KitPassive, public ICharacterDeathBefore, public ISkillEnd {
 public:
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  float GetAtkToHealRatio() { return IsThisSkillDisable() ? 0 : atkToHealRatio; }
  float GetRemoveDebuffChance() { return IsThisSkillDisable() ? 0 : removeDebuffChance; }
  int GetRemoveDebuffCount() { return IsThisSkillDisable() ? 0 : removeDebuffCount; }

  float atkToHealRatio = 0.75f;
  float removeDebuffChance = 0.33f;
  int removeDebuffCount = 1;

 protected:
  void ReadValues() override;

  DESCRIBE(char_077_CorePassive, KitPassive, atkToHealRatio, removeDebuffChance, removeDebuffCount)
};
