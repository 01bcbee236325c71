// Statuses that act inside the damage steps: received-damage multipliers, the shield that feeds armour,
// the dodge pool against basic attacks, the gut that leaves 1 HP, the bleed that turns the holder's own
// actions into damage, and the damage-over-time kinds whose ticks the director's trigger handles apply.
#pragma once

#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "core/character/Modifiers.h"

// The five received-damage multipliers register as modifiers while held.
class QvReceiveDamageStatusBase : public QvStatusBase, public IReceiveDamageModifier {
 public:
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  void RemoveStatus() override;
  float GetModifyValue(ModifierKind) override { return 0; }
  DESCRIBE(QvReceiveDamageStatusBase, QvStatusBase)
};

class QvExhaustStatus : public QvReceiveDamageStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void ReceiveDamageModify(QvDamageData& record) override;
  float increaseDmg = 0.1f;
  DESCRIBE(QvExhaustStatus, QvReceiveDamageStatusBase, increaseDmg)
};

class QvTenacityExhaustStatus : public QvReceiveDamageStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { increaseDmg = value; }
  void ReceiveDamageModify(QvDamageData& record) override;
  float increaseDmg = 0.15f;
  DESCRIBE(QvTenacityExhaustStatus, QvReceiveDamageStatusBase, increaseDmg)
};

class QvVulnerableStatus : public QvReceiveDamageStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void ReceiveDamageModify(QvDamageData& record) override;
  float takeMoreDamage = 0.15f;
  DESCRIBE(QvVulnerableStatus, QvReceiveDamageStatusBase, takeMoreDamage)
};

class QvReceiveDamageIncreaseStatus : public QvReceiveDamageStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { increaseVal = value; }
  void ReceiveDamageModify(QvDamageData& record) override;
  float increaseVal = 0;
  DESCRIBE(QvReceiveDamageIncreaseStatus, QvReceiveDamageStatusBase, increaseVal)
};

class QvReceiveDamageDecreaseStatus : public QvReceiveDamageStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { decreaseVal = value; }
  void ReceiveDamageModify(QvDamageData& record) override;
  float decreaseVal = 0;
  DESCRIBE(QvReceiveDamageDecreaseStatus, QvReceiveDamageStatusBase, decreaseVal)
};

// A shield: armour on its holder until it is spent.
class QvShieldStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { rawShieldValue = shieldValue = value; }
  void StatusFreeBoolSetup(const std::vector<bool>& values) override;
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  void RemoveStatus() override;
  float GetRawShieldValue() const { return rawShieldValue; }
  float GetShieldValue() const { return shieldValue; }
  // Takes `amount` off the shield; at 0 or below it removes itself.
  void ReduceShieldValue(float amount);

  float rawShieldValue = 0;
  float shieldValue = 0;
  bool shouldShowArmorTextOnStart = true;
  DESCRIBE(QvShieldStatus, QvStatusBase, rawShieldValue, shieldValue, shouldShowArmorTextOnStart)
};

// A stack pool of dodge chance, spent by the first basic attack its filter matches.
class QvDodgeStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { dodgeChance = value; }
  void StatusFreeObjSetup(const std::vector<std::any>& values) override;
  float GetDodgeChance(BattleTag skillTag) const;
  bool IsSameTag(BattleTag tag) const;

  float dodgeChance = 25;
  BattleTag filter = BattleTag::None;
  DESCRIBE(QvDodgeStatus, QvStatusBase, dodgeChance, filter)
};

// The passive whose heal a spent Gut gives its holder ("char_004_passive4").
class IGutHealPassive {
 public:
  virtual ~IGutHealPassive() = default;
  virtual QvHealDataPtr GetHealData() = 0;
};

// Leaves its holder at 1 HP from one blow, then goes.
class QvGutStatus : public QvStatusBase, public IDamageBefore, public IShowDamageText {
 public:
  void StatusSetup(const std::any& data) override;
  void RemoveStatus() override;
  void OnDamageBefore(QvDamageData& record) override;
  void OnShowDamageText(CharacterUnitBase* victim, QvActiveSkill* skill) override;

  bool shouldRemoveGut = false;
  bool isChar4 = false;
  DESCRIBE(QvGutStatus, QvStatusBase, shouldRemoveGut)
};

// Gains a stack at each basic attack or rage skill of its holder; at round end the extra stacks bleed.
class QvBleedStatus : public QvStatusBase, public ISkillEnd, public ICharacterDeathBefore {
 public:
  void StatusSetup(const std::any& data) override;
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  void RemoveStatus() override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  void OnEndRound() override;
  void OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase* killer) override;
  // One tick of `extra` stacks on the holder.
  void BleedDamage(int extra);
  void Unregister() { UnregisterFromBus(); }
  DESCRIBE(QvBleedStatus, QvStatusBase)
};

// The damage-over-time kinds: a trigger handle of the director collects them and applies one record per
// holder built from their `SetDamage`.
class QvDotStatus : public QvStatusBase {
 public:
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  virtual void SetDamage(QvDamageData& record) = 0;

 protected:
  // The caster's attack, read again while the caster is there; a fallen caster's object goes with its fade, and
  // its poison or tear still weighs by the attack it had.
  float CasterAttack();

 private:
  float _lastCasterAttack = 0;

 public:
  DESCRIBE(QvDotStatus, QvStatusBase)
};

class QvFireblightStatus : public QvDotStatus {
 public:
  void StatusSetup(const std::any& data) override;
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  void OnEndRound() override;
  void SetDamage(QvDamageData& record) override;
  void Detonate(QvDamageData& record);
  void PlayTriggerVFX() override;
  void RemoveStatus() override;
  float _multi = 0.01f;
  float _castAtk = 0;
  DESCRIBE(QvFireblightStatus, QvDotStatus, _multi)
};

class QvFireCurseStatus : public QvDotStatus {
 public:
  void StatusSetup(const std::any& data) override;
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  void OnEndRound() override;
  void SetDamage(QvDamageData& record) override;
  void Detonate(QvDamageData& record);
  void PlayTriggerVFX() override;
  void ReduceTurn(int) override {}
  float _multi = 0.05f;
  float _casterAtk = 0;
  DESCRIBE(QvFireCurseStatus, QvDotStatus, _multi)
};

class QvPoisonStatus : public QvDotStatus {
 public:
  void StatusSetup(const std::any& data) override;
  void OnEndRound() override;
  void SetDamage(QvDamageData& record) override;
  float _multi = 0.05f;
  DESCRIBE(QvPoisonStatus, QvDotStatus, _multi)
};

class QvTearStatus : public QvDotStatus {
 public:
  void StatusSetup(const std::any& data) override;
  void OnEndRound() override;
  void SetDamage(QvDamageData& record) override;
  float _multi = 0.2f;
  DESCRIBE(QvTearStatus, QvDotStatus, _multi)
};
