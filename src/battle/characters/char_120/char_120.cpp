/*
 * Reads per-level numbers from tables and applies them at three moments of a cast: before an enemy
 * rage, at the start of the owner's attack and when that attack hits. The core passive rewrites
 * damage records the attack already holds, while the last passive rebuilds its action's chance
 * list for each attack before applying it.
 */
#include "battle/characters/char_120/char_120.h"

#include <algorithm>

#include "battle/engine/events/CharacterEvent.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace {
// Clamps the level into the table: with five entries, level 7 reads entry 4 and a negative level
// entry 0. The empty check must come first, since the clamp would otherwise get an upper bound of
// -1.
float AtLevel(const std::vector<float>& byLevel, int level) {
  if (byLevel.empty()) return 0;
  return byLevel[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(byLevel.size()) - 1))];
}
}  // namespace

void char_120_corePassive::ReadValues() {
  thunderBonusDmg = AtLevel(thunderBonusDmg_lv, skillLevel());
}

void char_120_corePassive::OnAttackStart(QvAttackSkill* atkSkill) {
  if (!atkSkill || !IsOwner(atkSkill->owner())) return;
  for (const auto& record : atkSkill->GetAllDamageData()) {
    CharacterUnitBase* target = record->target.Get();
    QvStatusBase* first = nullptr;
    // A null target yields an empty list, so its record is skipped below.
    for (QvStatusBase* status :
         target ? target->GetStatuses(StatusEnum::Thunderblight) : std::vector<QvStatusBase*>{}) {
      // The first live debuff decides; stacks on further Thunderblight statuses add nothing.
      if (status->statusType == StatusType::Debuff && !status->IsRemoved()) {
        first = status;
        break;
      }
    }
    if (!first) continue;
    const float before = record->finalReceiveDamage;
    // A bonus of 0.1 with 3 stacks turns 200 damage into 260.
    record->finalReceiveDamage *= 1 + thunderBonusDmg * static_cast<float>(first->stackCount);
    record->AddModiyContent("Char120 Core Passive : {0} + (1 + {1} * {2}) = {3}", before, thunderBonusDmg,
                            first->stackCount, record->finalReceiveDamage);
  }
}

void char_120_passive2::ReadValues() {
  triggerChance = AtLevel(triggerChance_lv, skillLevel());
}

void char_120_passive2::OnBeforeCastSkill(CharacterActiveSkillEvent* skillEvent) {
  CharacterUnitBase* caster = skillEvent ? skillEvent->owner() : nullptr;
  QvActiveSkill* skill = skillEvent ? skillEvent->activeSkill() : nullptr;
  if (!caster || !skill || caster->team() == owner()->team() || skill->skillType != SkillType::Rage ||
      !caster->CheckCanAction(BattleViewEnum::SkillType::Passive))
    return;
  if (engine::Random::Global().Range(0.0f, 1.0f) < triggerChance)
    owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, NewUnitList({caster}), true, false, false);
}

void char_120_passive4::OnAttackHit(QvAttackSkill* atkSkill) {
  if (!atkSkill || !IsOwner(atkSkill->owner())) return;
  // The action outlives the attack, so bonuses from earlier targets must go first.
  addHitChanceDesc->chanceModify.clear();
  for (const auto& unit : *atkSkill->targetList) {
    if (!unit) continue;
    const float bonus = bonusChancePerStatus * static_cast<float>(kit::StackSum(unit.Get(), StatusEnum::Thunderblight));
    // A unit listed twice among the targets gets one entry; two stacks at 0.1 give it 0.2.
    const bool listed = std::any_of(addHitChanceDesc->chanceModify.begin(), addHitChanceDesc->chanceModify.end(),
                                    [&](const auto& entry) { return entry.first.Get() == unit.Get(); });
    if (bonus > 0 && !listed) addHitChanceDesc->chanceModify.emplace_back(unit, bonus);
  }
  kit::ApplyStatus(addHitChanceDesc.Get(), *atkSkill->targetList);
}

DEFINE_DESCRIPTION(char_120_corePassive)
DEFINE_DESCRIPTION(char_120_passive2)
DEFINE_DESCRIPTION(char_120_passive4)
