/*
 * Lets skill events prepare an attack before its hits land. The rage fixes its hit count in the
 * pre-activation event, and Passive5 queues break colours in the skill-active event, which its
 * damage event then takes one by one. Passive2 reacts to the owner's soul skill. The passives bind
 * their status actions in PrepareActions, ahead of the event handlers that apply them.
 */
#include "battle/characters/char_039/char_039.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

void char_039_Rage::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  // Keeps the configured count, so that a cast adds its bonus to this base and not to the previous
  // cast's total.
  oriHitCount = targetAmount;
  battleManager = BattleManager::instance();
  kit::RegisterScript(*this);
  QvAttackSkill::SkillSetup(owner, std::move(skillID), skillLevel);
}

// Uses the first live TitanChaos buff and reads its stacks before spending any. With a base of 3
// hits, one extra per stack and 2 stacks held, this cast makes 5 hits and leaves 1 stack, so the
// next makes 4. Without stacks the count falls back to the base.
void char_039_Rage::OnSkillPreActivate(QvActiveSkill* skill) {
  if (skill != this) return;
  additionalHitCount = 0;
  for (QvStatusBase* chaos : owner()->GetStatuses(StatusEnum::TitanChaos)) {
    if (chaos->statusType != StatusType::Buff || chaos->IsRemoved()) continue;
    additionalHitCount = chaos->stackCount * additionalHitPerTitanChaosStack;
    chaos->ReduceStack(consumeStackPerSkillActivate);
    break;
  }
  targetAmount = oriHitCount + additionalHitCount;
}

void char_039_Rage::OnDestroy() {
  if (BattleManager* director = BattleManager::instance(); director && director->gameEvent)
    director->gameEvent->UnregisterEvent(static_cast<ISkillPreActivate*>(this));
  QvAttackSkill::OnDestroy();
}

// Does nothing unless a QvAddStatusAction sits on the same node. The new child node carries a
// QvSkill that serves as the status's source.
void char_039_Rage::AddTitanChaosStatusToSelf(int stackCount) {
  QvAddStatusAction* action = GetNode()->GetComponent<QvAddStatusAction>();
  if (!action) return;
  engine::Node* holder = GetNode()->AddChild("Titan Chaos");
  auto* source = holder->AddComponent<QvSkill>();
  source->SkillSetup(owner(), "Titan Chaos", 1);
  action->AdditionActionSetup(source);
  action->statusStack = stackCount;
  kit::ApplyStatus(action, owner());
}

void char_039_Passive2::PrepareActions() {
  addStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_039_Passive2::OnSkillActive(QvActiveSkill* skill, UnitList& target) {
  if (!skill || skill->skillType != SkillType::SoulSkill || !IsOwner(skill->owner())) return;
  QvTenacityV2* bar = owner()->GetTenacityV2();
  if (bar && bar->IsAllBroken()) {
    engine::Log::Debug("char_039_Passive2 : Tenacity is broken, reset tenacity", Path());
    bar->ResetTenacityCount();
    return;
  }
  engine::Log::Debug("char_039_Passive2 : Tenacity is not broken, add status to all targets", Path());
  kit::ApplyStatus(addStatusAction.Get(), target);
}

void char_039_Passive3::PrepareActions() {
  addStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

// A unit's entries in the target list are counted as its hits. Weak points of the owner's colour
// are queued first; the remaining hits walk the weak points from the start, taking listed colours
// and otherwise the owner's. For a Red owner, weak points Red and Blue, Blue listed and 4 hits,
// the queue is Red, Red, Blue, Red.
void char_039_Passive5::OnSkillActive(QvActiveSkill* skill, UnitList& target) {
  if (!skill || !IsOwner(skill->owner()) || !dynamic_cast<QvAttackSkill*>(skill)) return;
  additionalBreakColorsDict.clear();
  for (const auto& unit : target) {
    if (unit && !additionalBreakColorsDict.contains(unit.Get()))
      additionalBreakColorsDict[unit.Get()].characterId = unit->CharacterID();
  }
  const ForceColor mine = owner()->ForceColor();
  const std::vector<ForceColor>& inForce =
      owner()->charData && owner()->charData->GetLevel(0) >= advanceLevel ? advanceBreakColors : basicBreakColors;
  for (auto& [unit, data] : additionalBreakColorsDict) {
    int hits = static_cast<int>(
        std::count_if(target.begin(), target.end(), [unit](const auto& t) { return t.Get() == unit; }));
    QvTenacityV2* bar = const_cast<CharacterUnitBase*>(unit)->GetTenacityV2();
    const std::vector<ForceColor> weak = bar ? bar->weakPointColors : std::vector<ForceColor>{};
    for (ForceColor colour : weak) {
      if (colour != mine) continue;
      data.additionalBreakColors.push_back(mine);
      --hits;
    }
    for (int index = 0; index < hits; ++index) {
      if (index < static_cast<int>(weak.size())) {
        const ForceColor point = weak[static_cast<size_t>(index)];
        const bool listed = std::find(inForce.begin(), inForce.end(), point) != inForce.end();
        data.additionalBreakColors.push_back(listed ? point : mine);
      } else {
        data.additionalBreakColors.push_back(mine);
      }
    }
  }
}

// Takes one queued colour per damage event. The old colour is cleared first, so a hit past the end
// of the queue does not keep the previous one. The new colour must be pushed before
// GetTargetForceColor is asked for the result.
void char_039_Passive5::OnDamageBefore(QvDamageData& damageData) {
  QvSkill* skill = damageData.skill.Get();
  if (!skill || !IsOwner(skill->owner()) || !dynamic_cast<QvAttackSkill*>(skill) || !breakTenacityAddition) return;
  breakTenacityAddition->specifyBreakColor.clear();
  auto found = additionalBreakColorsDict.find(damageData.target.Get());
  if (found == additionalBreakColorsDict.end()) return;
  AdditionalBreakColorData& data = found->second;
  if (data.curIdx >= static_cast<int>(data.additionalBreakColors.size())) return;
  breakTenacityAddition->specifyBreakColor.push_back(data.additionalBreakColors[static_cast<size_t>(data.curIdx++)]);
  damageData.breakTenacityColor = breakTenacityAddition->GetTargetForceColor(owner());
}

DEFINE_DESCRIPTION(char_039_Rage)
DEFINE_DESCRIPTION(char_039_SoulSkill)
DEFINE_DESCRIPTION(char_039_Passive2)
DEFINE_DESCRIPTION(char_039_Passive3)
DEFINE_DESCRIPTION(char_039_Passive5)
DEFINE_DESCRIPTION(char_100039_basicAttack)
DEFINE_DESCRIPTION(char_100039_rage)
DEFINE_DESCRIPTION(char_100039_soulSkill)
