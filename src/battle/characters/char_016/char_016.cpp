/*
 * Builds up Fireblight on enemies, converts it into FireCurse and cashes the curses in when the
 * owner dies. The rage applies Fireblight to its targets when it ends. The soul skill, at its own
 * end, trades stacks for curses on every living enemy and then adds new Fireblight. The core
 * passive bursts the curses the owner cast, then unregisters. Each method works on lists gathered
 * beforehand, so removing statuses does not upset its loops.
 */
#include "battle/characters/char_016/char_016.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/scene/Node.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace {
// The unit's debuffs of one kind, in list order.
std::vector<QvStatusBase*> Debuffs(CharacterUnitBase* unit, StatusEnum kind) {
  std::vector<QvStatusBase*> found;
  for (QvStatusBase* status : unit->GetStatuses(kind)) {
    // A status may be marked removed and still be listed, so those are left out.
    if (status->statusType == StatusType::Debuff && !status->IsRemoved()) found.push_back(status);
  }
  return found;
}
// The living units of the other side, as the director lists them.
UnitList LivingEnemies(CharacterUnitBase* owner) {
  UnitList enemies;
  BattleManager* director = owner ? owner->gameSystem() : nullptr;
  // Without an owner or a director the list is empty and the callers do nothing.
  if (!director) return enemies;
  for (const auto& unit : director->GetAllCharacters(true)) {
    if (unit && unit->team() != owner->team()) enemies.push_back(unit);
  }
  return enemies;
}
}  // namespace

void char_016_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The level's numbers hold from the first cast on: read before the hits are made.
  kit::SetDamageShare(this, Value(0));
  fireBlightStack = Count(1);
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void char_016_rage::OnSkillEnd(QvActiveSkill* skill, UnitList& target) {
  // The event also reports other units' skills and the owner's other skills, so both caster and
  // type are checked.
  if (!skill || !IsOwner(skill->owner()) || skill->skillType != SkillType::Rage) return;
  for (const auto& unit : UnitList(target)) {
    addFireBlightStatusAction->statusStack = fireBlightStack;
    addFireBlightStatusAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
    kit::ApplyStatus(addFireBlightStatusAction.Get(), unit.Get());
  }
}

void char_016_soulSkill::ReadValues() {
  fireBlightStack = Count(0);
  FireBlightNeedForEachFireCurse = Count(1);
  fireCurseStack = Count(2);
}

void char_016_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // The conversion happens in OnSkillEnd, so the skill has to be registered for events.
  kit::RegisterScript(*this);
  ReadValues();
  addFireBlightStatusAction->statusStack = fireBlightStack;
  addFireCurseStatusAction->statusStack = fireCurseStack;
}

// Adds up stacks status by status until the price is met. With 5 needed and statuses of 3, 4 and 2
// stacks, the total reaches 7 at the second: the first is removed, the second loses 5 + 4 - 7 = 2
// and keeps 2, and one curse application follows. The third starts a new count at 2 and stays. A
// single status of 12 pays only once and keeps 7.
void char_016_soulSkill::Convert(CharacterUnitBase* enemy) {
  const int needed = FireBlightNeedForEachFireCurse;
  int total = 0;
  std::vector<QvStatusBase*> counted;
  for (QvStatusBase* status : Debuffs(enemy, StatusEnum::Fireblight)) {
    total += status->stackCount;
    counted.push_back(status);
    if (total < needed) continue;
    for (QvStatusBase* used : counted) {
      // The status that completes the price is removed only on an exact match; otherwise it still
      // holds surplus stacks.
      if (used != status || total == needed) used->RemoveStatus();
    }
    if (total > needed) status->ReduceStack(needed + status->stackCount - total);
    addFireCurseStatusAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
    kit::ApplyStatus(addFireCurseStatusAction.Get(), enemy);
    // The next count starts afresh with the next status: what is left of this one stays as it is.
    total = 0;
    counted.clear();
  }
  addFireBlightStatusAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  // Applied even when nothing was converted; these new stacks are not part of the count above.
  kit::ApplyStatus(addFireBlightStatusAction.Get(), enemy);
}

void char_016_soulSkill::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (!IsOwnCast(skill)) return;
  // Covers every living enemy, not just the targets of the cast.
  for (const auto& enemy : LivingEnemies(owner())) {
    if (CharacterUnitBase* unit = enemy.Get()) Convert(unit);
  }
}

void char_016_CorePassive::ReadValues() {
  triggerVFX = "VFX/StatusVFX/VFX_Ignite.prefab";
  fireCurseStackCheck = Count(0);
  damagePersentage = Value(1);
}

void char_016_CorePassive::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (!IsOwner(deadUnit)) return;
  bool struck = false;
  // The stack check is the divisor below, so zero skips the burst.
  if (!IsThisSkillDisable() && fireCurseStackCheck != 0) {
    for (const auto& enemy : LivingEnemies(owner())) {
      CharacterUnitBase* unit = enemy.Get();
      std::vector<QvStatusBase*> curses;
      for (QvStatusBase* curse : Debuffs(unit, StatusEnum::FireCurse)) {
        if (IsOwner(curse->Caster())) curses.push_back(curse);
      }
      if (curses.empty()) continue;
      float damage = 0;
      for (QvStatusBase* curse : curses) {
        // Stacks count in proportion, without rounding down to full sets: with 1000 maximum HP, a
        // share of 0.1 and a check of 5, curses of 3 and 4 stacks add 60 and 80.
        damage += unit->GetHpMax() * damagePersentage * static_cast<float>(curse->stackCount) /
                  static_cast<float>(fireCurseStackCheck);
      }
      auto record = std::make_shared<QvDamageData>();
      record->atkSrc = owner();
      record->target = unit;
      record->hitType = BattleViewEnum::HitType::None;
      record->ignoreArmor = true;
      record->isTrueDamage = true;
      // With modifiers off and armour ignored, the record carries the computed amount as it is.
      record->enableModify = false;
      record->originDamage = record->finalReceiveDamage = damage;
      unit->ReceiveDamage(record, true);
      unit->PlayHurtAnimation();
      PlayApplyVFX(unit);
      for (QvStatusBase* curse : curses) curse->RemoveStatus();
      // A burst that empties the unit's HP kills it, although its curser is already dead.
      unit->CheckDead(owner());
      struck = true;
    }
  }
  // One empty action is queued however many enemies were struck, and none if there were none.
  if (struck) kit::QueueAction(battleManagerOrNull(), [] {}, 1);
  // Reached even when the passive is disabled or nobody was cursed: the owner's death ends it
  // either way.
  Unregister();
}

void char_016_CorePassive::PlayApplyVFX(CharacterUnitBase* holder) {
  BattleManager* director = battleManagerOrNull();
  if (triggerVFX.empty() || !holder || !director || !director->vfxManager) return;
  // The effect's node is handled in a callback that may receive null. It captures nothing, so it
  // does not depend on this passive, which unregisters soon after.
  VFXManager::WhenMade(director->vfxManager->InstantiateVfx(holder->characterBattleId, triggerVFX,
                                                            kit::CentrePoint(holder), true, false, true, false),
                       [](engine::Node* made) {
                         if (!made) return;
                         if (auto* particles = made->GetComponent<engine::ParticleEmitter>()) particles->Play();
                       });
}

DEFINE_DESCRIPTION(char_016_basicAttack)
DEFINE_DESCRIPTION(char_016_rage)
DEFINE_DESCRIPTION(char_016_soulSkill)
DEFINE_DESCRIPTION(char_016_Passive3)
DEFINE_DESCRIPTION(char_016_CorePassive)
