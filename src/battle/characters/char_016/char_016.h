// Character 016, a burner: its rage lays Fireblight on what it struck, its soul skill turns gathered
// Fireblight on every enemy into Fire Curses and lays fresh Fireblight, a passive raises its chance to
// land statuses, and when it dies every Fire Curse it cast bursts for true damage.
#pragma once

#include <string>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_016_basicAttack : public KitAttack {
  DESCRIBE(char_016_basicAttack, KitAttack)
};

// Damage, then Fireblight on every unit it struck.
class char_016_rage : public KitAttack, public ISkillEnd {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;

  engine::Ref<QvAddStatusAction> addFireBlightStatusAction;
  int fireBlightStack = 1;

 protected:
  // Nothing at set-up: each cast reads the values.
  void ReadValues() override {}

  DESCRIBE(char_016_rage, KitAttack, addFireBlightStatusAction, fireBlightStack)
};

// Every N Fireblight stacks on an enemy become a Fire Curse; then every enemy gets fresh Fireblight.
class char_016_soulSkill : public KitActive, public ISkillEnd, public ICharacterDeathBefore {
 public:
  // The framework's set-up only: the skill joins the bus and reads its values at each cast.
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override {
    QvActiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  }
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  int FireBlightNeedForEachFireCurse = 3;
  engine::Ref<QvAddStatusAction> addFireBlightStatusAction;
  int fireBlightStack = 1;
  int fireCurseStack = 1;
  engine::Ref<QvAddStatusAction> addFireCurseStatusAction;

 protected:
  void ReadValues() override;

  DESCRIBE(char_016_soulSkill, KitActive, FireBlightNeedForEachFireCurse, addFireBlightStatusAction, fireBlightStack,
           fireCurseStack, addFireCurseStatusAction)

 private:
  void Convert(CharacterUnitBase* enemy);
};

// A share of effectiveness, the chance to land statuses.
class char_016_Passive3 : public KitPassive, public IEffectivenessModifier {
 public:
  void Unregister() override {}  // the share stays for the whole battle
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }

  float modifierValue = 0.1f;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_016_Passive3, KitPassive, modifierValue)
};

// At the owner's death, each of its Fire Curses bursts for true damage on its holder.
class char_016_CorePassive : public KitPassive, public ICharacterDeath {
 public:
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  void PlayApplyVFX(CharacterUnitBase* holder);

  float damagePersentage = 0.05f;
  int fireCurseStackCheck = 1;
  std::string triggerVFX;

 protected:
  void ReadValues() override;

  DESCRIBE(char_016_CorePassive, KitPassive, damagePersentage, fireCurseStackCheck)
};
