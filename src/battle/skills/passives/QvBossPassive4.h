// A boss's toughness tied to its break bar: while the bar holds, a high final damage reduction and
// immunity to crowd control; once exhausted, no reduction, more damage taken, and for a few turns no
// rage or soul gains.
#pragma once

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/QvSkill.h"
#include "core/character/Modifiers.h"

class QvAddStatusAction;

class QvBossPassive4 : public QvPassiveSkill,
                       public IFinalDamageReductionIncreaseModifier,
                       public IReceiveDamageModifier,
                       public IRageGainTotalMultiplyModifier,
                       public ISoulGainTotalMultiplyModifier,
                       public IStatusAdd,
                       public IBattleStart,
                       public IWaveStart {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;
  float GetModifyValue(ModifierKind kind) override;
  void ReceiveDamageModify(QvDamageData& record) override;
  void OnStatusAdd(CharacterUnitBase* unit, QvStatusBase* status) override;
  void OnBattleStart() override;
  void OnWaveStart() override;

  float extraDmgResist = 0.4f;
  int deactiveRageSoulDuration = 1;
  float extraDmgTaken = 0.2f;
  // The template's three add-status actions.
  engine::Ref<QvAddStatusAction> addDeactiveRage;
  engine::Ref<QvAddStatusAction> addDeactiveSoul;
  engine::Ref<QvAddStatusAction> addImmuneCrowControl;
  DESCRIBE(QvBossPassive4, QvPassiveSkill, extraDmgResist, deactiveRageSoulDuration, extraDmgTaken, addDeactiveRage,
           addDeactiveSoul, addImmuneCrowControl)

 private:
  // The immunity is given once, at the first battle or wave start the passive hears (enemies do not
  // exist yet when the battle starts).
  void GiveImmunity();
  bool _immunityGiven = false;
};
