#include "battle/characters/char_100071/char_100071.h"

void char_100071_passive4::ReadValues() {
  m_HpCheck = Value(0);
  m_TriggerRound = Count(1);
}

void char_100071_CorePassive::PrepareActions() {
  for (QvAddStatusAction* action : {m_AddNoBasicAtkAction.Get(), m_AddNoRageAction.Get()}) {
    action->statusTurn = m_Duration;
    action->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  }
}

void char_100071_CorePassive::OnStartRoundAfterOrderList() {
  if (m_IsCasted) return;
  // The basic-attack bar is an inactive action: no status kind bars basic attacks alone, and the
  // character has no basic attack to bar.
  kit::ApplyStatus(m_AddNoBasicAtkAction.Get(), owner());
  kit::ApplyStatus(m_AddNoRageAction.Get(), owner());
  m_IsCasted = true;
}

DEFINE_DESCRIPTION(char_100071_soulSkill)
DEFINE_DESCRIPTION(char_100071_passive1)
DEFINE_DESCRIPTION(char_100071_passive2)
DEFINE_DESCRIPTION(char_100071_passive3)
DEFINE_DESCRIPTION(char_100071_passive4)
DEFINE_DESCRIPTION(char_100071_CorePassive)
