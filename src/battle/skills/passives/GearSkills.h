// The gear-set bonuses: one passive per set and piece count, set up by the unit's gear handling with the
// number of pieces worn as its level and its numbers from the gear's static record.
#pragma once

#include <any>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/QvSkill.h"
#include "core/character/Modifiers.h"
#include "core/static_data/BattleViewEnum.h"

// A forward declaration is enough, as the classes below hold the action through engine::Ref and
// the .cpp includes the full type.
class QvAddStatusAction;

namespace Ulmar::Korvex::GearSkill {

// What every bonus shares: its values, the bus, its modifier, and leaving both when its owner is about to die.
class GearSkillBase : public QvPassiveSkill, public ICharacterDeathBefore {
 public:
  void Unregister() override;
  void OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase* killer) override;
  DESCRIBE(GearSkillBase, QvPassiveSkill)

 protected:
  // Value k of the gear record, or `fallback` when the list is shorter.
  float Value(size_t k, float fallback) const;
  void Bind(CharacterUnitBase* owner, std::string skillID, int skillLevel, bool bus, bool modifier);
  bool OwnsSkill(const QvSkill* skill) const;
  // Filled by Bind and read through Value. It is empty before setup, when Value can only return
  // its fallback.
  std::vector<float> _values;
  // Notes that Bind was asked to join the bus, even if there was no bus at the time. Unregister
  // looks the bus up again and then clears this.
  bool _onBus = false;
  // The counterpart for the owner's modifier list. GS000016_skill2 also reads and clears it in its
  // own Unregister.
  bool _asModifier = false;
};

// Attack damage during the owner's attacks of one slot kind.
class GS000001_skill2 : public GearSkillBase, public IAttackTrigger, public IAttackEnd, public IAttackDamageModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnAttackTrigger(QvAttackSkill* skill) override;
  void OnAttackEnd(QvAttackSkill* skill) override;
  // Zero outside the window between OnAttackTrigger and OnAttackEnd, so the modifier can stay
  // registered while other attacks run.
  float GetModifyValue(ModifierKind) override;
  // Here this is the fallback for gear value 0. The subclasses fill it from another index or
  // another field.
  float _increaseBaseAttackDamage = 0.1f;
  // True from the trigger to the end of a matching attack. If it stayed set, attacks of other
  // kinds would get the bonus too.
  bool _activeModifier = false;
  DESCRIBE(GS000001_skill2, GearSkillBase, _increaseBaseAttackDamage)

 protected:
  // The attack kind that opens the window. GS000003_skill2 switches it to Rage during its setup.
  SkillType _slot = SkillType::BasicAttack;
};

// Has the same window and slot as its parent, but the value grows with the owner's souls and is
// zero without them.
class GS000001_skill4 : public GS000001_skill2 {
 public:
  // The parent's initialiser has already put 0.1 into this inherited field, so a different default
  // has to be assigned in the constructor body.
  GS000001_skill4() { _increaseBaseAttackDamage = 0.025f; }
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override;
  // Multiplies the soul count: at the default of 1, each soul adds one full
  // _increaseBaseAttackDamage.
  float _increaseBaseAttackBySoulCount = 1;
  DESCRIBE(GS000001_skill4, GS000001_skill2, _increaseBaseAttackBySoulCount)
};

// The parent's bonus moved to Rage attacks. Only the setup is overridden; the handlers and the
// value method are inherited.
class GS000003_skill2 : public GS000001_skill2 {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // The number as loaded. Queries return the copy that setup makes in _increaseBaseAttackDamage.
  float _increaseRageAttackDamage = 0;
  DESCRIBE(GS000003_skill2, GS000001_skill2, _increaseRageAttackDamage)
};

// A steady modifier: no event or flag gates it, only IsThisSkillDisable.
class GS000002_skill2 : public GearSkillBase, public IShieldAmountMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : _shieldAmountIncreasePercentage; }
  float _shieldAmountIncreasePercentage = 0;
  DESCRIBE(GS000002_skill2, GearSkillBase, _shieldAmountIncreasePercentage)
};

// Takes random debuffs off its owner when the owner finishes a SoulSkill.
class GS000002_skill4 : public GearSkillBase, public ISkillEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  // How many removals to ask for; the default of 0 asks for none.
  float _removedStateCount = 0;
  DESCRIBE(GS000002_skill4, GearSkillBase, _removedStateCount)
};

// Gives the owner rage as soon as it breaks a bar, with no cap here, unlike GS000005_skill4, which
// saves the rage until the attack ends.
class GS000003_skill4 : public GearSkillBase, public ITenacityV2Broken {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& colours) override;
  float _increaseRageValue = 0;
  DESCRIBE(GS000003_skill4, GearSkillBase, _increaseRageValue)
};

// One class serves three blights: _statusEnum says which stacks on the target raise the damage.
class GS00000456_skill2 : public GearSkillBase, public IDamageDataModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void DamageDataModify(QvDamageData& record) override;
  // The work is done in DamageDataModify. This satisfies the modifier interface and adds nothing
  // by itself.
  float GetModifyValue(ModifierKind) override { return 0; }
  float _increaseDamage = 0.06f;
  // Stacks already covered by _increaseDamage. At 1, the first stack earns only the base and the
  // per-stack part starts with the second.
  float _ignoreStack = 1;
  float _increaseDamagePerStack = 0.025f;
  float _increaseDamageMax = 0.01f;
  // Setup does not load this from the gear values, so it keeps its default unless assigned from
  // elsewhere.
  BattleViewEnum::StatusEnum _statusEnum = BattleViewEnum::StatusEnum::Iceblight;
  DESCRIBE(GS00000456_skill2, GearSkillBase, _increaseDamage, _ignoreStack, _increaseDamagePerStack, _increaseDamageMax,
           _statusEnum)
};

// Puts a status on the units its owner struck critically, in one action just before the attack
// ends.
class GS000004_skill1 : public QvPassiveSkill, public IAttackEndBefore {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  bool OnAttackEndBefore(QvAttackSkill* skill) override;
  // May be empty. The handler then adds no status but still answers true for the owner's attack.
  engine::Ref<QvAddStatusAction> addIceBlightStatus;
  DESCRIBE(GS000004_skill1, QvPassiveSkill, addIceBlightStatus)
};

// Raises the critical scale of hits dealt by its owner by a fixed amount.
class GS000004_skill3 : public QvPassiveSkill, public ITakeCritDmg {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnTakeCritDmg(QvDamageData& record, float& critScale) override;
  // Not read from the gear record; setup leaves it as it is.
  float addCirDmg = 0.25f;
  DESCRIBE(GS000004_skill3, QvPassiveSkill, addCirDmg)
};

// Two separate effects: a status for a unit whose bar the owner breaks, and extra critical chance
// for hits that are able to make such a break.
class GS000004_skill4 : public GearSkillBase,
                        public ITenacityV2Broken,
                        public ICritChanceContantWithDamageDataModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& colours) override;
  float GetCriticalChanceByDamageData(QvDamageData& record) override;
  // The plain query carries nothing, because the chance depends on the hit and is returned by
  // GetCriticalChanceByDamageData.
  float GetModifyValue(ModifierKind) override { return 0; }
  float _addStateStackCount = 0;
  float _increaseCritChance = 0;
  engine::Ref<QvAddStatusAction> _addStatus;
  DESCRIBE(GS000004_skill4, GearSkillBase, _addStateStackCount, _increaseCritChance, _addStatus)
};

class GS000004_skill4_old : public QvPassiveSkill {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  DESCRIBE(GS000004_skill4_old, QvPassiveSkill)
};

// Works in two phases: breaks fill _currentIncreaseRageValue, and the end of the owner's attack
// pays it out.
class GS000005_skill4 : public GearSkillBase, public IAttackEnd, public ITenacityV2Broken {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnAttackEnd(QvAttackSkill* skill) override;
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& colours) override;
  float _addStateStackCount = 0;
  float _everyStackIncrease = 0;
  float _increaseRageValue = 0;
  // Caps the banked total, not a single gain. At the default of 0 nothing can be banked.
  float _increaseRageValueMax = 0;
  // Whole rage points waiting for the payout. Breaks add to it and OnAttackEnd resets it.
  int _currentIncreaseRageValue = 0;
  engine::Ref<QvAddStatusAction> _addStatus;
  DESCRIBE(GS000005_skill4, GearSkillBase, _addStateStackCount, _everyStackIncrease, _increaseRageValue,
           _increaseRageValueMax, _addStatus)
};

// Puts two statuses on a unit whose bar the owner breaks, each with its own action and stack
// count.
class GS000006_skill4 : public GearSkillBase, public ITenacityV2Broken {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& colours) override;
  float _addStateStackCount = 0;
  float _addStateStackCount_vulnerable = 0;
  engine::Ref<QvAddStatusAction> _addStatus;
  engine::Ref<QvAddStatusAction> _addStatus_vulnerable;
  DESCRIBE(GS000006_skill4, GearSkillBase, _addStateStackCount, _addStateStackCount_vulnerable, _addStatus,
           _addStatus_vulnerable)
};

// A steady attack modifier. It handles no attack events and joins the bus for the death event,
// which takes the modifier off.
class GS000016_skill2 : public GearSkillBase, public IAttackMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // Takes the modifier off the owner and stays on the bus.
  void Unregister() override;
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : _increaseAttackPercentage; }
  float _increaseAttackPercentage = 0;
  DESCRIBE(GS000016_skill2, GearSkillBase, _increaseAttackPercentage)
};

// Gives a reduced bar a chance of a further break, with _brokenTargets limiting how often a unit
// can be hit by it.
class GS000016_skill4 : public GearSkillBase, public ITenacityV2ReduceCount, public IAttackEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;
  void OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& colours,
                               int breakCount, bool forceBreak, const std::string& skillSourceName) override;
  void OnAttackEnd(QvAttackSkill* skill) override;
  // Passed to BreakTenacity as a whole number, with the fraction dropped.
  float _extraTenacityBrokenCount = 0;
  // The highest random roll that still lets the further break happen.
  float _brokenPercentage = 0;
  // Units that have already had their further break. It is emptied when the owner's attack ends
  // and on Unregister.
  UnitList _brokenTargets;
  DESCRIBE(GS000016_skill4, GearSkillBase, _extraTenacityBrokenCount, _brokenPercentage)
};

// Effect passives that templates may carry.
class GSE_Passive : public QvPassiveSkill {
 public:
  // Ignores its arguments by default, so a subclass that takes no values need not override it.
  virtual void SetGSEPassiveValues(const std::vector<std::any>&) {}
  DESCRIBE(GSE_Passive, QvPassiveSkill)
};

// Registers itself with its owner as a critical damage modifier and uses no bus.
class GSE_CritDmgUP : public GSE_Passive, public ICritDmgContantModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void SetGSEPassiveValues(const std::vector<std::any>& args) override;
  // Read afresh at each query, so a value set after SkillSetup is returned from then on.
  float GetModifyValue(ModifierKind) override { return critDmgValue; }
  void Unregister() override;
  float critDmgValue = 0;
  DESCRIBE(GSE_CritDmgUP, GSE_Passive, critDmgValue)
};

}  // namespace Ulmar::Korvex::GearSkill
