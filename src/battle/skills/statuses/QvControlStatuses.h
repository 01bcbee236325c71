// Control, marker and immunity statuses: flags other code asks for (action checks, target selection, the
// add-status roll, the break bar), and counters that character skills read, consume and stack.
#pragma once

#include "battle/skills/QvSkill.h"
#include "battle/skills/statuses/QvStatusBase.h"

// No action at all.
class QvStunStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void PlayApplyVFX() override { PlayLoopVFX(); }
  DESCRIBE(QvStunStatus, QvStatusBase)
};

// No action except on the holder's own turn, which ends it; the holder acts last.
class QvFaintStatus : public QvStatusBase, public IAfterDefaultActOrderReset {
 public:
  void StatusSetup(const std::any& data) override;
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  void RemoveStatus() override;
  void OnAfterDefaultActOrderReset() override;
  DESCRIBE(QvFaintStatus, QvStatusBase)
};

// The holder's attacks go to the taunt's caster while it lives.
class QvTauntStatus : public QvStatusBase, public ICharacterDeathBefore {
 public:
  void StatusSetup(const std::any& data) override;
  void PlayApplyVFX() override;
  void ResetLoopVfx() override;
  void RemoveStatus() override;
  void OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase* killer) override;

  engine::Ref<engine::Node> tauntVFX;
  DESCRIBE(QvTauntStatus, QvStatusBase)
};

// Hidden from pickers while another unit of its side can be hit.
class QvStealthStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  DESCRIBE(QvStealthStatus, QvStatusBase)
};

// No positive rage gain.
class QvSilenceStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  DESCRIBE(QvSilenceStatus, QvStatusBase)
};

// No rage skill.
class QvDeactivateRageStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  DESCRIBE(QvDeactivateRageStatus, QvStatusBase)
};

// No soul skill.
class QvDeactivateSoulStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  DESCRIBE(QvDeactivateSoulStatus, QvStatusBase)
};

// Every reduction of the holder's break bar is forced.
class QvHackerStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  DESCRIBE(QvHackerStatus, QvStatusBase)
};

// Refuses crowd-control debuffs.
class QvImmuneCrowControlStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  DESCRIBE(QvImmuneCrowControlStatus, QvStatusBase)
};

// Adds its immunity entries to the holder while held.
class QvStatusResistanceStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  void RemoveStatus() override;

  QvImmuneStatusList resistStatuses;
  DESCRIBE(QvStatusResistanceStatus, QvStatusBase)
};

// While held, the add-status action refuses unique statuses for the holder.
class QvLifeTrimerStatus : public QvStatusBase, public IAttackHit, public IExtraHPChange {
 public:
  void StatusSetup(const std::any& data) override;
  void OnAttackHit(QvAttackSkill*) override {}
  void OnExtraHPChange(CharacterUnitBase*, QvStatusBase*) override {}

  float hpReduceVal = 0;
  float maxHpReductionP = 0.5f;
  bool refreshRemainTurn = true;
  DESCRIBE(QvLifeTrimerStatus, QvStatusBase, maxHpReductionP, refreshRemainTurn)
};

// Markers: counters that character skills read, use and remove.
#define KX_MARKER_STATUS(Class)                      \
  class Class : public QvStatusBase {                \
   public:                                           \
    void StatusSetup(const std::any& data) override; \
    DESCRIBE(Class, QvStatusBase)                    \
  };
KX_MARKER_STATUS(QvBlockStatus)
KX_MARKER_STATUS(QvChargeStatus)
KX_MARKER_STATUS(QvChiliStatus)
KX_MARKER_STATUS(QvPowerStatus)
KX_MARKER_STATUS(QvTitanChaosStatus)
KX_MARKER_STATUS(QvWolfSmokeStatus)
#undef KX_MARKER_STATUS

class QvBountyStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  bool isCheckingStackCount = false;
  DESCRIBE(QvBountyStatus, QvStatusBase)
};

// Lasts to the end of the round in which it was placed.
class QvRetaliationStatus : public QvStatusBase {
 public:
  void StatusSetup(const std::any& data) override;
  void OnEndRound() override { RemoveStatus(); }
  DESCRIBE(QvRetaliationStatus, QvStatusBase)
};

// A core passive that forbids its owner's basic attacks for a number of its turns.
class QvBasicAttackLockPassive : public QvPassiveSkill {
 public:
  int cannotBasicAttackTurnLeft = 0;
  DESCRIBE(QvBasicAttackLockPassive, QvPassiveSkill, cannotBasicAttackTurnLeft)
};
