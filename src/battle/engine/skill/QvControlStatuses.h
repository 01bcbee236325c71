// The status classes the unit itself tests by class: they block actions or gains while held.
#pragma once

#include "battle/engine/skill/QvSkill.h"
#include "battle/engine/skill/QvStatusBase.h"

// No action at all.
class QvStunStatus : public QvStatusBase {
 public:
  QvStunStatus() {
    statusType = BattleViewEnum::StatusType::Debuff;
    status = BattleViewEnum::StatusEnum::Stun;
  }
  DESCRIBE(QvStunStatus, QvStatusBase)
};

// No action except on the holder's own turn, which ends it.
class QvFaintStatus : public QvStatusBase {
 public:
  QvFaintStatus() {
    statusType = BattleViewEnum::StatusType::Debuff;
    status = BattleViewEnum::StatusEnum::Faint;
  }
  DESCRIBE(QvFaintStatus, QvStatusBase)
};

// No positive rage gain.
class QvSilenceStatus : public QvStatusBase {
 public:
  QvSilenceStatus() {
    statusType = BattleViewEnum::StatusType::Debuff;
    status = BattleViewEnum::StatusEnum::Silence;
  }
  DESCRIBE(QvSilenceStatus, QvStatusBase)
};

// No rage skill.
class QvDeactivateRageStatus : public QvStatusBase {
 public:
  QvDeactivateRageStatus() {
    statusType = BattleViewEnum::StatusType::Debuff;
    status = BattleViewEnum::StatusEnum::DeactivateRage;
  }
  DESCRIBE(QvDeactivateRageStatus, QvStatusBase)
};

// No soul skill.
class QvDeactivateSoulStatus : public QvStatusBase {
 public:
  QvDeactivateSoulStatus() {
    statusType = BattleViewEnum::StatusType::Debuff;
    status = BattleViewEnum::StatusEnum::DeactivateSoul;
  }
  DESCRIBE(QvDeactivateSoulStatus, QvStatusBase)
};

// Hidden from single targets while another unit of its side can be hit.
class QvStealthStatus : public QvStatusBase {
 public:
  QvStealthStatus() {
    statusType = BattleViewEnum::StatusType::Buff;
    status = BattleViewEnum::StatusEnum::Stealth;
  }
  DESCRIBE(QvStealthStatus, QvStatusBase)
};

// A core passive that forbids its owner's basic attacks for a number of its turns.
class QvBasicAttackLockPassive : public QvPassiveSkill {
 public:
  int cannotBasicAttackTurnLeft = 0;
  DESCRIBE(QvBasicAttackLockPassive, QvPassiveSkill, cannotBasicAttackTurnLeft)
};
