// The class talents: three per class in the potential tree ("PS_<Class>_Talent1" to 3). A talent that is
// unlocked and switched on when the battle is set up listens to one battle event for the whole battle and
// changes a damage record, touches a break bar or adds a status through its side action; one that is not
// stays silent, whatever happens to its flags later.
#pragma once

#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/passives/QvMindSkill.h"
#include "platform/object/Object.h"

class QvAddStatusAction;
class QvDamageData;

// What every talent shares: its registration, its chance, its damage note and the use of its side action.
class QvClassTalent : public QvMindSkill {
 public:
  void SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked, bool activated,
                      int slot) override;
  void RegisterEvent();
  void Unregister() override;

  DESCRIBE(QvClassTalent, QvMindSkill)

 protected:
  // The talent's add-status side action (the template's `addStatusAction`), for the talents that have one.
  virtual QvAddStatusAction* StatusAction() const { return nullptr; }
  // A uniform draw from 0 to 1 is at most `chance`.
  static bool Roll(float chance);
  // The final damage times 1 + `increase`, with the talent's note ("{0}" percent, "{1}" before, "{2}" after).
  static void Scale(QvDamageData& record, float increase, const char* note);
  // The talent's side action on one unit.
  void AddStatusTo(CharacterUnitBase* unit);
  // Stacks of the owner's buff of class T that this talent added (0 when it holds none).
  template <class T>
  int OwnStacks() const;
  bool IsOwner(const CharacterUnitBase* unit) const;
  bool OnOwnerSide(const CharacterUnitBase* unit) const;

 private:
  bool _registered = false;
};

class QvPSAttackerClassTalent1 : public QvClassTalent, public IDamageBefore {
 public:
  void OnDamageBefore(QvDamageData& record) override;
  float dmgIncreaseVal = 0.6f;
  DESCRIBE(QvPSAttackerClassTalent1, QvClassTalent, dmgIncreaseVal)
};

class QvPSAttackerClassTalent2 : public QvClassTalent, public ITenacityV2ReduceCount {
 public:
  void OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& colours,
                               int breakCount, bool forceBreak, const std::string& skillSourceName) override;
  int additionalBreakCount = 1;
  float chanceToBreakMoreTenacity = 0.33f;
  DESCRIBE(QvPSAttackerClassTalent2, QvClassTalent, additionalBreakCount, chanceToBreakMoreTenacity)
};

class QvPSAttackerClassTalent3 : public QvClassTalent, public IDamageBefore {
 public:
  void OnDamageBefore(QvDamageData& record) override;
  float dmgIncreaseVal = 1.0f;
  DESCRIBE(QvPSAttackerClassTalent3, QvClassTalent, dmgIncreaseVal)
};

class QvPSCasterClassTalent1 : public QvClassTalent, public IDamageBefore {
 public:
  void OnDamageBefore(QvDamageData& record) override;
  float dmgIncreaseVal = 0.1f;
  DESCRIBE(QvPSCasterClassTalent1, QvClassTalent, dmgIncreaseVal)
};

class QvPSCasterClassTalent2 : public QvClassTalent, public IDamageBefore {
 public:
  void OnDamageBefore(QvDamageData& record) override;
  float hitChanceDecreaseVal = -0.15f;
  DESCRIBE(QvPSCasterClassTalent2, QvClassTalent, hitChanceDecreaseVal)

 private:
  // The one-time modifiers filed on attackers (their tables hold them weakly).
  std::vector<engine::Pin<engine::Object>> _filed;
};

class QvPSCasterClassTalent3 : public QvClassTalent, public IStatusAdd {
 public:
  void OnStatusAdd(CharacterUnitBase* unit, QvStatusBase* status) override;
  int additionalStatusCount = 1;
  float chanceToAddStatus = 0.33f;
  DESCRIBE(QvPSCasterClassTalent3, QvClassTalent, additionalStatusCount, chanceToAddStatus)
};

class QvPSHealerClassTalent1 : public QvClassTalent, public IHeal {
 public:
  void OnHeal(QvHealData& record) override;
  float chanceToRegainTenacity = 0.33f;
  int tenacityRegainVal = 1;
  DESCRIBE(QvPSHealerClassTalent1, QvClassTalent, chanceToRegainTenacity, tenacityRegainVal)
};

class QvPSHealerClassTalent2 : public QvClassTalent, public ICharacterDeath {
 public:
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  engine::Ref<QvAddStatusAction> addStatusAction;
  int maxStack = 5;
  int curStack = 0;
  DESCRIBE(QvPSHealerClassTalent2, QvClassTalent, addStatusAction, maxStack)

 protected:
  QvAddStatusAction* StatusAction() const override { return addStatusAction.Get(); }
};

class QvPSHealerClassTalent3 : public QvClassTalent, public ISkillActive {
 public:
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  float chanceToRemoveDebuff = 0.33f;
  DESCRIBE(QvPSHealerClassTalent3, QvClassTalent, chanceToRemoveDebuff)
};

class QvPSRangerClassTalent1 : public QvClassTalent, public ISkillEnd, public ICharacterTurnStart {
 public:
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  void OnCharacterTurnStart(CharacterUnitBase* unit) override;
  engine::Ref<QvAddStatusAction> addStatusAction;
  int maxStack = 3;
  int curStack = 0;
  DESCRIBE(QvPSRangerClassTalent1, QvClassTalent, addStatusAction, maxStack)

 protected:
  QvAddStatusAction* StatusAction() const override { return addStatusAction.Get(); }
};

class QvPSRangerClassTalent2 : public QvClassTalent, public IDamageBefore {
 public:
  void OnDamageBefore(QvDamageData& record) override;
  float hpThreshold = 0.35f;
  float dmgIncreaseVal = 0.25f;
  DESCRIBE(QvPSRangerClassTalent2, QvClassTalent, hpThreshold, dmgIncreaseVal)
};

class QvPSRangerClassTalent3 : public QvClassTalent, public ICharacterDeath {
 public:
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  engine::Ref<QvAddStatusAction> addStatusAction;
  int maxStack = 5;
  int curStack = 0;
  DESCRIBE(QvPSRangerClassTalent3, QvClassTalent, addStatusAction, maxStack)

 protected:
  QvAddStatusAction* StatusAction() const override { return addStatusAction.Get(); }
};

class QvPSTankClassTalent1 : public QvClassTalent, public IDamageBefore {
 public:
  void OnDamageBefore(QvDamageData& record) override;
  float damageReduceVal = -0.15f;
  DESCRIBE(QvPSTankClassTalent1, QvClassTalent, damageReduceVal)
};

class QvPSTankClassTalent2 : public QvClassTalent, public IArmorGain {
 public:
  void OnArmorGain(CharacterUnitBase* unit, float gainAmount) override;
  engine::Ref<QvAddStatusAction> addStatusAction;
  DESCRIBE(QvPSTankClassTalent2, QvClassTalent, addStatusAction)

 protected:
  QvAddStatusAction* StatusAction() const override { return addStatusAction.Get(); }
};

class QvPSTankClassTalent3 : public QvClassTalent, public IDamageAfter {
 public:
  void OnDamageAfter(QvDamageData& record) override;
  engine::Ref<QvAddStatusAction> addStatusAction;
  float damageConvertRate = 0.1f;
  DESCRIBE(QvPSTankClassTalent3, QvClassTalent, addStatusAction, damageConvertRate)

 protected:
  QvAddStatusAction* StatusAction() const override { return addStatusAction.Get(); }
};
