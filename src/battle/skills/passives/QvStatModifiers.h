// Passives that change a unit's stats through its modifier table, the static stat passives the character
// model makes for some skill ids, the grouping passive, and the two rage-gain passives.
#pragma once

#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/QvSkill.h"
#include "core/character/Modifiers.h"

// Registers and unregisters a passive in its owner's permanent table.
class QvRegisteredPassive : public QvPassiveSkill {
 public:
  void Unregister() override;
  DESCRIBE(QvRegisteredPassive, QvPassiveSkill)

 protected:
  // Call it from SkillSetup after the base has stored the owner; with no owner nothing is
  // registered.
  void RegisterOnOwner();
};

// An attack modifier worth the skill's first value. While the skill is disabled it answers 0 but
// stays in the table, so enabling it again needs no new registration.
class QvAtkMultiModifier : public QvRegisteredPassive, public IAttackDamageModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : m_Atk; }
  float m_Atk = 0;
  DESCRIBE(QvAtkMultiModifier, QvRegisteredPassive, m_Atk)
};

// Base for modifier components. It takes itself out of the owner's table but does not put itself
// in: QvStateModPassive or a subclass's own SkillSetup does that.
class QvModifierOnOwner : public QvModifier {
 public:
  void Unregister() override;
  DESCRIBE(QvModifierOnOwner, QvModifier)
};

// Does its work on the damage record, at a level taken from another passive of the owner and not
// from its own.
class QvAtkMultiDataModifier : public QvModifierOnOwner, public IDamageDataModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void DamageDataModify(QvDamageData& record) override;
  float GetModifyValue(ModifierKind) override { return -1; }
  // Indexed by the level of that other passive; the default single 0 adds no damage.
  std::vector<float> modifierValuePerLevel{0};
  DESCRIBE(QvAtkMultiDataModifier, QvModifierOnOwner, modifierValuePerLevel)
};

class QvCritChanceModifier : public QvModifierOnOwner, public ICritChanceContantModifier {
 public:
  float GetModifyValue(ModifierKind) override;
  // The level is the index, clamped to the table: level 0 gives 0.08, and level 1 and above give
  // 0.24.
  std::vector<float> valuePerLevel{0.08f, 0.24f};
  DESCRIBE(QvCritChanceModifier, QvModifierOnOwner, valuePerLevel)
};

// A fixed received-damage factor that a caller makes and registers.
class QvDamageModifier : public engine::Object, public IReceiveDamageModifier {
 public:
  void ReceiveDamageModify(QvDamageData& record) override;
  float GetModifyValue(ModifierKind) override { return -1; }
  // A signed share of the damage: 0.25 turns 200 into 250, -0.25 turns it into 150, and 0 changes
  // nothing.
  float dmgModVal = 0;
};

// A constant defence bonus that also listens for deaths, so it leaves the owner's table just
// before the owner dies and not only when the skill is taken off.
class QvDefConstModifier : public QvRegisteredPassive, public IDefendConstantModifier, public ICharacterDeathBefore {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;
  void OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase* killer) override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }
  // The 10 holds only until SkillSetup replaces it with the skill's first value.
  float modifierValue = 10;
  DESCRIBE(QvDefConstModifier, QvRegisteredPassive, modifierValue)
};

// Adds its value plus `valuePerLevel` times its parent skill's level.
template <class Interface>
class QvParentLevelModifier : public QvModifierOnOwner, public Interface {
 public:
  // With modifierValue 0.1, valuePerLevel 0.05 and a parent at level 3 the answer is 0.1 + 0.15 =
  // 0.25. Without a parent the level counts as 0 and modifierValue remains. It is worked out at
  // each call, so a new parent level shows at once.
  float GetModifyValue(ModifierKind) override {
    const int level = skill ? skill->skillLevel() : 0;
    return modifierValue + valuePerLevel * static_cast<float>(level);
  }
  float modifierValue = 0;
  float valuePerLevel = 0;
};
// The template has no DESCRIBE, so each concrete class names QvModifierOnOwner as its parent and
// lists the template's two fields as its own.
class QvFinalDamageIncreaseModifier : public QvParentLevelModifier<IFinalDamageIncreaseModifier> {
 public:
  DESCRIBE(QvFinalDamageIncreaseModifier, QvModifierOnOwner, modifierValue, valuePerLevel)
};
class QvFinalDamageReduceModifier : public QvParentLevelModifier<IFinalDamageReductionIncreaseModifier> {
 public:
  DESCRIBE(QvFinalDamageReduceModifier, QvModifierOnOwner, modifierValue, valuePerLevel)
};
class QvSpdMultiModifter : public QvParentLevelModifier<ISpeedMultipleModifier> {
 public:
  DESCRIBE(QvSpdMultiModifter, QvModifierOnOwner, modifierValue, valuePerLevel)
};

// Besides answering for maximum HP, it adds to current HP at setup, so every further SkillSetup
// call with an owner adds again.
class QvMaxHpMultiModifier : public QvModifierOnOwner, public IMaxHpMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }
  float modifierValue = 0;
  DESCRIBE(QvMaxHpMultiModifier, QvModifierOnOwner, modifierValue)
};

// The static stat passives: a level of their own, and an answer of 0 unless a kind says otherwise.
class QvStaticStateModPassive : public QvRegisteredPassive, public virtual IModifier {
 public:
  // Passes a level to the classes that have no SkillSetup of their own; ByLevel reads it at each
  // call, so a change counts from the next query.
  void SetLevel(int lv) { _Level = lv; }
  float GetModifyValue(ModifierKind) override { return 0; }
  int _Level = 0;
  DESCRIBE(QvStaticStateModPassive, QvRegisteredPassive, _Level)

 protected:
  // _LVval[clamp(_Level - 1, 0, 2)].
  float ByLevel(const std::vector<float>& values) const;
};

// Its value follows skillLevel() and not _Level, so SetLevel alone does not move it. Until
// valuePerLevel is filled, it answers 0.
class QvDefMultiModifier : public QvStaticStateModPassive, public IDefendMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override;
  std::vector<float> valuePerLevel;
  DESCRIBE(QvDefMultiModifier, QvStaticStateModPassive, valuePerLevel)
};

// Follows skillLevel() like QvDefMultiModifier. Unlike QvOverallUp, its setup leaves current HP
// alone.
class QvLifeUp : public QvStaticStateModPassive, public IMaxHpMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override;
  std::vector<float> modifierValuePerLevel;
  DESCRIBE(QvLifeUp, QvStaticStateModPassive, modifierValuePerLevel)
};

// One value serves four stats, because the interfaces share a single GetModifyValue that ignores
// the kind asked for: at 0.08, attack, maximum HP, defence and speed each get 0.08.
class QvOverallUp : public QvStaticStateModPassive,
                    public IAttackMultipleModifier,
                    public IMaxHpMultipleModifier,
                    public IDefendMultipleModifier,
                    public ISpeedMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }
  float modifierValue = 0.08f;
  DESCRIBE(QvOverallUp, QvStaticStateModPassive, modifierValue)
};

class QvSpdUp : public QvStaticStateModPassive, public ISpeedMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override { return m_Spd; }
  float m_Spd = 0;
  DESCRIBE(QvSpdUp, QvStaticStateModPassive, m_Spd)
};

// Makes a static passive from three values and the interfaces it answers for. The interfaces go
// last, as a list of them contains commas that only __VA_ARGS__ can carry. The class gets no
// SkillSetup override, so its answer rests on _Level, which starts at 0 and then reads V0.
#define KX_LEVEL_PASSIVE(Class, V0, V1, V2, ...)              \
  class Class : public QvStaticStateModPassive, __VA_ARGS__ { \
   public:                                                    \
    float GetModifyValue(ModifierKind) override {             \
      return ByLevel(_LVval);                                 \
    }                                                         \
    std::vector<float> _LVval{V0, V1, V2};                    \
    DESCRIBE(Class, QvStaticStateModPassive, _LVval)          \
  };
// At _Level 2 this one answers 0.06 for both damage increase and damage reduction.
KX_LEVEL_PASSIVE(QvDMG_REDUp, 0.04f, 0.06f, 0.08f, public IFinalDamageIncreaseModifier,
                 public IFinalDamageReductionIncreaseModifier)
KX_LEVEL_PASSIVE(QvFinalDMGUp, 0.16f, 0.20f, 0.24f, public IFinalDamageIncreaseModifier)
KX_LEVEL_PASSIVE(QvFinalREDUp, 0.08f, 0.12f, 0.16f, public IFinalDamageReductionIncreaseModifier)
KX_LEVEL_PASSIVE(QvLift_DEFUp, 0.04f, 0.06f, 0.08f, public IMaxHpMultipleModifier, public IDefendMultipleModifier)
#undef KX_LEVEL_PASSIVE

// Groups the modifier components of its object and children: each works for this passive.
class QvStateModPassive : public QvPassiveSkill {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;
  // What setup gathered. Unregister walks this list instead of searching the node again, so
  // children moved away in the meantime are still taken out of the table.
  std::vector<engine::Ref<QvModifier>> qvModifiers;
  DESCRIBE(QvStateModPassive, QvPassiveSkill)
};

// Has no entry in the modifier table: setup and Unregister deal with the bus, and the amount does
// not depend on the skill's level.
class QvGainRage_Defender : public QvPassiveSkill, public IDamageAfter {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;
  void OnDamageAfter(QvDamageData& record) override;
  DESCRIBE(QvGainRage_Defender, QvPassiveSkill)
};

// Listens for finished attacks rather than damage records, so the gain does not grow with the
// number of targets.
class QvGainRage_Support : public QvPassiveSkill, public IAttackEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;
  void OnAttackEnd(QvAttackSkill* skill) override;
  DESCRIBE(QvGainRage_Support, QvPassiveSkill)
};
