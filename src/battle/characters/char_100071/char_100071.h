// The variant 100071 acts through its soul skill: at the first round its core passive bars its rage for
// a long time (it has no basic attack); the soul skill is a plain attack.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"

class char_100071_soulSkill : public KitAttack {
  DESCRIBE(char_100071_soulSkill, KitAttack)
};
class char_100071_passive1 : public QvPassiveSkill {
  DESCRIBE(char_100071_passive1, QvPassiveSkill)
};
class char_100071_passive2 : public QvPassiveSkill {
  DESCRIBE(char_100071_passive2, QvPassiveSkill)
};
class char_100071_passive3 : public QvPassiveSkill {
  DESCRIBE(char_100071_passive3, QvPassiveSkill)
};

// Counts round ends; nothing in the battle follows from it.
class char_100071_passive4 : public KitPassive, public IEndRound {
 public:
  void OnEndRound() override { ++m_RoundPass; }
  void Unregister() override {}  // it keeps counting to the battle's end

  float m_HpCheck = 0.35f;
  int m_TriggerRound = 9;
  int m_RoundPass = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_100071_passive4, KitPassive, m_HpCheck, m_TriggerRound)
};

// At the first round: the statuses that bar the owner's basic attacks and rage.
class char_100071_CorePassive : public KitPassive, public IStartRoundAfterOrderList {
 public:
  void OnStartRoundAfterOrderList() override;

  int m_Duration = 99;
  engine::Ref<QvAddStatusAction> m_AddNoBasicAtkAction;
  engine::Ref<QvAddStatusAction> m_AddNoRageAction;
  bool m_IsCasted = false;

 protected:
  void ReadValues() override { m_Duration = Count(0); }
  void PrepareActions() override;

  DESCRIBE(char_100071_CorePassive, KitPassive, m_Duration, m_AddNoBasicAtkAction, m_AddNoRageAction)
};
