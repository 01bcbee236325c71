// Character 029, a poisoner: every hit may poison its target and deals more for each Poison stack the
// target carries, its rage may strip buff stacks, its soul skill cleanses it and keeps a final-damage
// bonus for every kind of debuff it ever cleansed, and a passive lowers the critical damage it receives.
// The variant 100029 keeps a plain basic attack and soul skill.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack and the variant's attacks.
class char_029_basicAttack : public KitAttack {
  DESCRIBE(char_029_basicAttack, KitAttack)
};
class char_100029_basicAttack : public KitAttack {
  DESCRIBE(char_100029_basicAttack, KitAttack)
};
class char_100029_soulSkill : public KitAttack {
  DESCRIBE(char_100029_soulSkill, KitAttack)
};

// Damage; one roll per cast may take stacks from one buff of each target.
class char_029_rage : public KitAttack {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float m_RemoveStackChance = 0.5f;
  int m_MinRemoveStack = 1;
  int m_MaxRemoveStack = 3;

 protected:
  void ReadValues() override;

  DESCRIBE(char_029_rage, KitAttack, m_RemoveStackChance, m_MinRemoveStack, m_MaxRemoveStack)
};

// Cleanses the owner; every kind of debuff ever cleansed adds final damage for the rest of the battle.
class char_029_soulSkill : public KitActive, public IFinalDamageIncreaseModifier, public ICharacterDeathBefore {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  float GetModifyValue(ModifierKind) override { return m_ExtraDmgPerRemove * static_cast<float>(m_TotalDebuffRemove); }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  float m_ExtraDmgPerRemove = 0.01f;
  int m_TotalDebuffRemove = 0;

 protected:
  void ReadValues() override { m_ExtraDmgPerRemove = Value(0); }

  DESCRIBE(char_029_soulSkill, KitActive, m_ExtraDmgPerRemove)
};

// Less critical damage received.
class char_029_passive3 : public KitPassive, public ICritReceiveMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : -m_ExtraCritDmgResist; }

  float m_ExtraCritDmgResist = 0.22f;

 protected:
  void ReadValues() override { m_ExtraCritDmgResist = Value(0); }

  DESCRIBE(char_029_passive3, KitPassive, m_ExtraCritDmgResist)
};

// Every hit of the owner may poison, and grows with the Poison stacks on the target.
class char_029_CorePassive : public KitPassive, public IDamageBeforeDefend {
 public:
  void OnDamageBeforeDefend(QvDamageData& dmgData) override;

  float m_PoisonChance = 0.5f;
  float m_ExtraDmgPerPoison = 0.25f;
  engine::Ref<QvAddStatusAction> m_AddPoisonAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_029_CorePassive, KitPassive, m_PoisonChance, m_ExtraDmgPerPoison, m_AddPoisonAction)
};
