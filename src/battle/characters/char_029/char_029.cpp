/*
 * Adds the hit and cast behaviour of a Poison kit. The core passive works on each of the owner's
 * hits before defence, rolling for new Poison and then scaling the damage by the stacks found. The
 * rage and soul skill make the ordinary cast first and then touch statuses. The soul skill leaves
 * a running count that its final-damage modifier multiplies.
 */
#include "battle/characters/char_029/char_029.h"

#include <algorithm>
#include <vector>

#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

void char_029_rage::ReadValues() {
  KitAttack::ReadValues();
  m_RemoveStackChance = Value(1);
  m_MinRemoveStack = Count(2);
  m_MaxRemoveStack = Count(3);
}

void char_029_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(targets, delay, triggerVfx);
  if (!kit::ChanceRoll(m_RemoveStackChance)) return;
  // The loop walks a copy of the target list, so changes to the shared list during the cast cannot
  // upset it.
  for (const auto& target : UnitList(*targets)) {
    auto* buffs = target ? target->GetStatuses(StatusType::Buff) : nullptr;
    if (!buffs || buffs->empty()) continue;
    QvStatusBase* pick = (*buffs)[static_cast<size_t>(kit::RandomIndex(static_cast<int>(buffs->size())))].get();
    pick->ReduceStack(engine::Random::Global().Range(m_MinRemoveStack, m_MaxRemoveStack));
  }
}

void char_029_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // The list of kinds lives for one cast: two Poisons and one other debuff add 2, and a kind
  // cleansed again by a later cast counts again. Counting must precede the removal below.
  std::vector<StatusEnum> seen;
  if (auto* debuffs = owner()->GetStatuses(StatusType::Debuff)) {
    for (const auto& status : *debuffs) {
      if (std::find(seen.begin(), seen.end(), status->status) != seen.end()) continue;
      seen.push_back(status->status);
      ++m_TotalDebuffRemove;
    }
  }
  owner()->RemoveAllStatus(StatusType::Debuff);
}

void char_029_CorePassive::ReadValues() {
  m_PoisonChance = Value(0);
  m_ExtraDmgPerPoison = Value(1);
}

void char_029_CorePassive::PrepareActions() {
  m_AddPoisonAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_029_CorePassive::OnDamageBeforeDefend(QvDamageData& dmgData) {
  if (IsThisSkillDisable() || !IsOwner(dmgData.atkSrc.Get())) return;
  CharacterUnitBase* target = dmgData.target.Get();
  // Poison is rolled before the stacks are summed, so a fresh stack can already count. At 0.25 per
  // stack, 3 stacks multiply the damage by 1.75.
  if (kit::ChanceRoll(m_PoisonChance)) kit::ApplyStatus(m_AddPoisonAction.Get(), target);
  if (!kit::Holds(target, StatusEnum::Poison)) return;
  dmgData.finalReceiveDamage *= 1 + m_ExtraDmgPerPoison * static_cast<float>(kit::StackSum(target, StatusEnum::Poison));
}

DEFINE_DESCRIPTION(char_029_basicAttack)
DEFINE_DESCRIPTION(char_100029_basicAttack)
DEFINE_DESCRIPTION(char_100029_soulSkill)
DEFINE_DESCRIPTION(char_029_rage)
DEFINE_DESCRIPTION(char_029_soulSkill)
DEFINE_DESCRIPTION(char_029_passive3)
DEFINE_DESCRIPTION(char_029_CorePassive)
