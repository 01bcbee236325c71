// Character 078, tied to three blights: its basic attack and soul skill may chill with Iceblight and
// hit harder the more Fireblight their target holds; when an ally of its group hits a target with empty
// rage it follows up with a basic attack; its soul skill strikes the opponents with the most rage,
// drains it and clears its own Fireblight; carrying all three blights at a round start fells it.
#pragma once

#include <string>
#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

class CharacterActiveSkillEvent;

namespace kit {
// The attack's value-term damage raised by the Fireblight on the target, by the 078 core passive.
float FireblightBonusDamage(QvAttackSkill& skill, CharacterUnitBase* target, QvDamageData& record);
}  // namespace kit

// The common basic attack with the Fireblight bonus; a follow-up's look ends with it.
class char_078_basicAttack : public KitAttack, public ISkillEnd {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;

  DESCRIBE(char_078_basicAttack, KitAttack)
};

// Strikes the opponents with the most rage, drains it, and clears the owner's Fireblight.
class char_078_soulSkill : public KitAttack {
 public:
  char_078_soulSkill() { damageShareValue = 1; }
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  bool OverrideTarget(CharacterActiveSkillEvent* skillEvent);

  int hitCount = 3;
  float rageReduce = 200;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_078_soulSkill, KitAttack, hitCount, rageReduce)
};

// An ally of its group that hits a target with empty rage brings a basic attack on it.
class char_078_passive2 : public KitPassive, public IDamageAfter, public ICharacterDeathBefore {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  // Whether a character id belongs to the group (by its number; a variant by its last three digits).
  bool IsFairy(const std::string& unitName);

  int extraAttackCount = 1;
  std::vector<std::string> allFairyId{"79", "20", "78", "77", "79"};

 protected:
  void ReadValues() override { extraAttackCount = Count(0); }

  DESCRIBE(char_078_passive2, KitPassive, extraAttackCount)
};

// A share of effectiveness.
class char_078_passive3 : public KitPassive, public IEffectivenessModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }

  float modifierValue = 0.25f;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_078_passive3, KitPassive, modifierValue)
};

// All three blights at a round start fell the owner.
class char_078_passive4 : public KitPassive, public ICharacterDeathBefore, public IStartRound {
 public:
  bool ShouldDie();
  void OnStartRound() override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }

  int stackCheck = 1;

 protected:
  void ReadValues() override { stackCheck = Count(0); }

  DESCRIBE(char_078_passive4, KitPassive, stackCheck)
};

// Iceblight from its basic attack and soul skill; the numbers of the Fireblight bonus.
class char_078_CorePassive : public KitPassive, public ICharacterDeathBefore, public ISkillActive {
 public:
  void OnSkillActive(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  static bool IsBasicAttackOrSoul(const QvActiveSkill* skill);
  float GetExtraDamagePerStack() { return IsThisSkillDisable() ? 0 : extraDamagePerStack; }
  float GetMaxExtraDamage() { return IsThisSkillDisable() ? 0 : maxExtraDamage; }

  float giveIceBlightChance = 1;
  int giveIceBlightStack = 1;
  int giveIceBlightTurn = 2;
  float extraDamagePerStack = 0.01f;
  float maxExtraDamage = 0.5f;
  engine::Ref<QvAddStatusAction> giveIceBlightAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_078_CorePassive, KitPassive, giveIceBlightChance, giveIceBlightStack, giveIceBlightTurn,
           extraDamagePerStack, maxExtraDamage, giveIceBlightAction)
};
