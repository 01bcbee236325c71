/*
 * Lets a falling unit cast its soul skill once more, evens out HP across its brood and plays two
 * effects. When the owner falls, char_017_passive2 delays the death and queues the soul skill,
 * while that skill's own handler marks it to kill the owner at its end. OnSkillEnd, ForceEnd and a
 * refused cast lead to FinishLastStand, which acts once. The soul skill of 018 starts the same
 * cast with the mark cleared, so the owner outlives it and can be devoured.
 */
#include "battle/characters/char_017/char_017.h"

#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"

void char_017_soulSkill::ReadValues() {
  targetCount = Count(0);
  debuffStack = Count(1);
  debuffValue = Value(2);
  maxStackCount = Count(3);
}

// Copies what ReadValues stored, so the values have to be read first. All three debuffs share
// stacks, size and cap: with the defaults, 1 stack of 0.05, up to 3.
void char_017_soulSkill::PrepareActions() {
  targetAmount = targetCount;
  for (QvAddStatusAction* action :
       {addDamageReduceStatus.Get(), addDefendReduceStatus.Get(), addSpeedReduceStatus.Get()}) {
    action->statusStack = debuffStack;
    // The value reaches the status through the template's free setting.
    action->statusValueSetting = {debuffValue};
    kit::SetMaxStack(action, maxStackCount);
    action->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  }
}

void char_017_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  constexpr float kThird = 33.333332f;
  // Loops over a copy, so a status that alters the target list cannot upset the loop. Each target
  // gets its own draw: 20 becomes -13.3 and picks the damage debuff, 50 becomes 16.7, then -16.7,
  // and picks defence, 80 becomes 46.7, then 13.3, and picks speed.
  for (const auto& target : UnitList(*targets)) {
    float roll = engine::Random::Global().Range(0.0f, 100.0f) - kThird;
    QvAddStatusAction* action = addSpeedReduceStatus.Get();
    if (roll <= 0) {
      action = addDamageReduceStatus.Get();
    } else if (roll - kThird <= 0) {
      action = addDefendReduceStatus.Get();
    }
    kit::ApplyStatus(action, target.Get());
  }
}

void char_017_soulSkill::SetIsNoCost() {
  battleTag = battleTag | BattleTag::NoCheckCost;
}

void char_017_soulSkill::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* by) {
  if (!IsOwner(charUnit)) return;
  shouldDieOnSkillEnd = true;
  killer = by;
}

void char_017_soulSkill::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (shouldDieOnSkillEnd && IsOwnCast(skill)) FinishLastStand();
}

void char_017_soulSkill::ForceEnd() {
  QvActiveSkill::ForceEnd();
  // A last cast that is cut short still owes the delayed death, so this path has to finish it too.
  if (shouldDieOnSkillEnd) FinishLastStand();
}

void char_017_soulSkill::FinishLastStand() {
  if (_finished) return;
  // Set before the kill, so a further call from OnSkillEnd or ForceEnd returns above.
  _finished = true;
  battleTag = static_cast<BattleTag>(static_cast<int32_t>(battleTag) & ~static_cast<int32_t>(BattleTag::NoCheckCost));
  kit::UnregisterScript(*this);
  if (CharacterUnitBase* unit = owner(); unit && !unit->DeathHandled()) unit->ForceDead();
}

void char_017_passive2::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  if (!IsOwner(charUnit)) return;
  CastSoulSkill();
  Unregister();
}

void char_017_passive2::CastSoulSkill() {
  // Leaving before DelayDead means a disabled or used-up passive does not hold the death back.
  if (IsThisSkillDisable() || isCasted) return;
  auto* soul = dynamic_cast<char_017_soulSkill*>(owner()->GetActiveSkill(SkillType::SoulSkill));
  owner()->DelayDead();
  if (soul) soul->SetIsNoCost();
  isCasted = true;
  if (!owner()->team()->CastSkill(owner(), SkillType::SoulSkill, nullptr, true, true, false)) {
    // A last cast that cannot be queued must not leave its owner lingering at 0 HP.
    if (soul) {
      soul->shouldDieOnSkillEnd = true;
      soul->FinishLastStand();
    } else {
      owner()->ForceDead();
    }
  }
}

void char_017_CorePassive::OnEndRound() {
  if (IsThisSkillDisable()) return;
  UnitList brood;
  float sum = 0;
  for (const auto& unit : kit::LivingAllies(owner(), true)) {
    if (unit->CharacterID() != owner()->CharacterID()) continue;
    brood.push_back(unit);
    sum += unit->hp();
  }
  // Also keeps the division below from dividing by zero. The share is plain HP, not a percentage:
  // 100, 50 and 30 sum to 180 and leave each unit at 60.
  if (brood.empty() || sum <= 0) return;
  const float share = sum / static_cast<float>(brood.size());
  for (const auto& unit : brood) unit->SetCurrentHP(share, true);
}

void char_017_CorePassive::Unregister() {
  QvPassiveSkill::Unregister();
  for (engine::Node* effect : {spawnVFXObject.Get(), eatenVFXObject.Get()}) {
    if (effect) effect->SetActive(false);
  }
  LeaveBattle();
}

void char_017_CorePassive::PlayVFX(QvSkillVfxContent* vfx, engine::Ref<engine::Node> char_017_CorePassive::* into) {
  if (!vfx) {
    this->*into = nullptr;
    return;
  }
  // The effect arrives through a callback, by which time the passive or its unit may be gone, so
  // both are held by Ref and checked again there.
  engine::Ref<char_017_CorePassive> self(this);
  engine::Ref<CharacterUnitBase> unit(owner());
  kit::SpawnSkillEffect(*this, vfx->vfxName, vfx->isParent, owner()->GetNode(), [self, unit, into](engine::Node* made) {
    char_017_CorePassive* passive = self.Get();
    if (!passive) return;
    passive->*into = made;
    if (!made) return;
    if (auto* control = made->GetComponent<VFXControl>()) {
      engine::Ref<VFXControl> held(control);
      engine::Scheduler::Main().Delay(control, 1.0, [held, unit] {
        if (VFXControl* live = held.Get(); live && unit) kit::MatchSorting(live->GetNode(), unit.Get());
      });
    }
  });
}

void char_017_CorePassive::PlaySpawnVFX() {
  kit::PlayAnimation(owner(), "skill4");
  PlayVFX(spawnVFX.Get(), &char_017_CorePassive::spawnVFXObject);
}

void char_017_CorePassive::PlayEatenVFX() {
  kit::PlayAnimation(owner(), "skill3");
  PlayVFX(eatenVFX.Get(), &char_017_CorePassive::eatenVFXObject);
}

DEFINE_DESCRIPTION(char_017_basicAttack)
DEFINE_DESCRIPTION(char_017_soulSkill)
DEFINE_DESCRIPTION(char_017_passive2)
DEFINE_DESCRIPTION(char_017_passive3)
DEFINE_DESCRIPTION(char_017_CorePassive)
