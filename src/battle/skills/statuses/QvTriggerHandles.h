// The damage-over-time handles: one per kind, kept by the director under its moment of the round. The
// statuses file themselves with their handle at every round end; at the handle's moment it queues one
// action event that hurts every holder once with the sum of its statuses, then lets the dead fall.
#pragma once

#include <vector>

#include "battle/engine/director/BattleManager.h"
#include "battle/skills/QvDamageData.h"

class CharacterActionEvent;

class QvStatusTriggerHandleBase : public QvStatusTriggerHandle {
 public:
  void AddStatus(QvStatusBase* status) override;
  void RemoveStatus(QvStatusBase* status) override;
  // Queues the trigger when some holder is filed.
  void ActiveStatus() override;
  virtual void TriggerStatus(CharacterActionEvent* /*event*/) {}
  virtual void onActionEnd() { charStatus.clear(); }
  void PlayImmuneVfx(QvStatusBase* status, bool reduceTurn);

  // Holders in the order they were first filed, each with its statuses in filing order.
  std::vector<std::pair<engine::Ref<CharacterUnitBase>, std::vector<engine::Pin<QvStatusBase>>>> charStatus;

 protected:
  // The common trigger: one record per holder from the statuses of class T; the statuses it finishes leave the
  // director's handles of class Handle under `entry`.
  template <class Handle, class T>
  void Trigger(StatuTriggerTime entry, bool ignoreArmor, bool trueDamage, bool enableModify,
               BattleViewEnum::HitType hitType, const char* displayName, const char* detail, bool casterFromSkill);
  // Queues the closing wait whose end checks the deaths of every record.
  void QueueDeathCheck(std::shared_ptr<std::vector<QvDamageDataPtr>> records);
  bool isWaited = false;
};

class QvFireblightTriggerHandle : public QvStatusTriggerHandleBase {
 public:
  void TriggerStatus(CharacterActionEvent* event) override;
  void DetonateStatus(const UnitList& units);
};

class QvFireCurseTriggerHandle : public QvStatusTriggerHandleBase {
 public:
  void TriggerStatus(CharacterActionEvent* event) override;
  void DetonateStatus(const UnitList& units);
};

class QvPoisonHandle : public QvStatusTriggerHandleBase {
 public:
  void TriggerStatus(CharacterActionEvent* event) override;
};

class QvTearHandle : public QvStatusTriggerHandleBase {
 public:
  void TriggerStatus(CharacterActionEvent* event) override;
};
