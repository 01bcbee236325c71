// Character 020: a fire attacker with an ice weakness. Its hits lay Fireblight and grow with the
// Fireblight on the target; its soul skill multiplies those stacks and clears its own Iceblight; when it
// falls with allies standing it makes one last cast that gives them rage and burns its last attacker.
// While it carries enough Iceblight (`char_020_passive4::ShouldDebuff`) its passives stop working.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The kit's switch: enough Iceblight on the owner turns its passives off; otherwise hits on it hurt more.
class char_020_passive4 : public KitPassive, public IReceiveDamageModifier {
 public:
  // True while the owner holds at least `iceBlihtStackNeed` stacks of Iceblight.
  bool ShouldDebuff() const;
  void ReceiveDamageModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  int iceBlihtStackNeed = 5;
  float modifierValue = 0.2f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_020_passive4, KitPassive, iceBlihtStackNeed, modifierValue)
};

namespace kit {
// The answer of the unit's own `char_020_passive4`; false when it has none.
bool IceblightSwitchOn(const CharacterUnitBase* unit);
}  // namespace kit

// The common basic attack, harder the more Fireblight the target carries.
class char_020_basicAttack : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;
  DESCRIBE(char_020_basicAttack, KitAttack)
};

// The owner's hits during a cast lay Fireblight; its stacks feed the basic attack.
class char_020_CorePassive : public KitPassive,
                             public IDamageAfter,
                             public ISkillPreActivate,
                             public ISkillEnd,
                             public ICharacterDeathBefore {
 public:
  bool IsThisSkillDisable() override;
  void OnSkillPreActivate(QvActiveSkill*) override { shouldCheck = true; }
  void OnSkillEnd(QvActiveSkill*, UnitList&) override { shouldCheck = false; }
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  float GetExtraDamagePerStack() { return IsThisSkillDisable() ? 0 : extraDamagePerStack; }
  float GetMaxExtraDamage() { return IsThisSkillDisable() ? 0 : maxExtraDamage; }

  float giveChanceOnAttack = 1;
  int fireBlighStackOnAttack = 1;
  int fireBlighDurationOnAttack = 2;
  float extraDamagePerStack = 0.01f;
  float maxExtraDamage = 0.5f;
  engine::Ref<QvAddStatusAction> addFireBlightAction;
  bool shouldCheck = false;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_020_CorePassive, KitPassive, giveChanceOnAttack, fireBlighStackOnAttack, fireBlighDurationOnAttack,
           extraDamagePerStack, maxExtraDamage, addFireBlightAction)
};

// The last stand: falling with allies up, the owner lingers for one last cast.
class char_020_passive2 : public KitPassive, public ICharacterDeathBefore, public IDamageAfter {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  bool IsThisSkillDisable() override;
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  void GainRageAction(CharacterUnitBase* target);
  void AddFireBlight();

  int fireBlightStack = 5;
  float rageGain = 20;
  engine::Ref<QvAddStatusAction> addFireBlightAction;
  engine::Ref<CharacterUnitBase> lastAttacker;

 protected:
  void ReadValues() override;

  DESCRIBE(char_020_passive2, KitPassive, fireBlightStack, rageGain, addFireBlightAction)
};

// A share of rage gain, for the whole battle.
class char_020_passive3 : public KitPassive, public IRageModifier {
 public:
  bool IsThisSkillDisable() override;
  void Unregister() override {}
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : rageGain; }

  float rageGain = 0.2f;

 protected:
  void ReadValues() override { rageGain = Value(0); }

  DESCRIBE(char_020_passive3, KitPassive, rageGain)
};

// The last cast: rage for the ally with the most, fire on the last attacker; then the owner dies.
class char_020_extraAction : public KitActive, public IPlayHitVFX, public ISkillEnd, public ISkillPreActivate {
 public:
  void OnSkillPreActivate(QvActiveSkill* skill) override;
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void ForceEnd() override;
  // The owner dies, once; also when the last cast could not be made.
  void Finish();

  DESCRIBE(char_020_extraAction, KitActive)

 private:
  bool _finished = false;
};

// Multiplies the Fireblight on its targets and clears the owner's Iceblight.
class char_020_soulSkill : public KitActive, public ICharacterDeathBefore, public ISkillPreActivate {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnSkillPreActivate(QvActiveSkill* skill) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }

  float stackMultiply = 2;

 protected:
  void ReadValues() override { stackMultiply = Value(0); }

  DESCRIBE(char_020_soulSkill, KitActive, stackMultiply)
};
