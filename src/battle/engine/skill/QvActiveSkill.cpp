/*
 * Carries one cast from its start to one of three endings. SkillActive checks the targets, takes
 * the cost, makes the skill the caster's current one and then plays the animation or, without one,
 * shows the hit and ends. SkillEnd and Skip raise the skill-end event on the bus, while SkillEnd
 * and ForceEnd close the cast's own queue event. An ending clears the caster's current skill only
 * if it is still this one, so a newer cast is left alone. SkillEnd and Skip read `targetList`, so
 * it must be set before either runs.
 */
#include "battle/engine/skill/QvActiveSkill.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Log.h"

namespace {
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
float BattleTimeScale() {
  BattleManager* director = BattleManager::instance();
  // A scale of zero or less counts as 1, since waits are divided by it: 0.25 seconds at scale 2
  // lasts 0.125.
  return director && director->timeScale > 0 ? director->timeScale : 1.0f;
}
}  // namespace

// One living target is enough, and dead ones stay in the list; an empty list gives false.
bool QvActiveSkill::CanActive(const UnitList& targets) {
  return std::any_of(targets.begin(), targets.end(), [](const auto& unit) { return unit && !unit->IsDead(); });
}

void QvActiveSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // Reset for each cast, or TextDisplay would stay silent after the first one.
  castHitOnce = false;
  extraAction = triggerVfx;
  CharacterUnitBase* caster = owner();
  // This exit comes before any cost is taken, so a cast without a living target spends neither
  // soul nor rage.
  if (!caster || !targets || !CanActive(*targets)) {
    engine::Log::Debug("cast without a living target", Path());
    if (targets) targetList = targets;
    ForceEnd();
    return;
  }
  if (skillClass == BattleViewEnum::SkillType::SoulSkill) {
    caster->AddSoulValue(-cost);
    caster->preActiveSoul = false;
    std::erase_if(caster->preActiveSoulSkills, [this](const auto& armed) { return armed.Is(this); });
  } else if (skillClass == BattleViewEnum::SkillType::Rage) {
    caster->ResetRageValue();
  }
  caster->SetCurrentActiveSkill(this);
  // Set before the bus is told and before any animation starts, because later steps read the list
  // from the member.
  targetList = targets;
  if (GameEventSystem* events = Bus()) events->OnSkillActive(this, *targetList);
  if (!animName.empty()) {
    CasterPlayAnimation();
    return;
  }
  // Without an animation the cast shows its hit once and ends.
  struct NoAnimation {
    // The skill may be destroyed during the wait, so the routine holds a reference and tests it
    // afterwards. It runs on the director; without one, the hit and the end follow at once,
    // whatever `delay` says.
    static engine::Routine Run(engine::Ref<QvActiveSkill> skill, bool delay) {
      if (delay) co_await engine::Seconds{0.25f / BattleTimeScale()};
      if (QvActiveSkill* live = skill.Get()) {
        live->TextDisplay(1);
        live->ForceEnd();
      }
    }
  };
  if (BattleManager* director = BattleManager::instance()) {
    director->StartRoutine(NoAnimation::Run(engine::Ref<QvActiveSkill>(this), delay));
  } else {
    TextDisplay(1);
    ForceEnd();
  }
}

void QvActiveSkill::CasterPlayAnimation() {
  CharacterUnitBase* caster = owner();
  if (!caster) return;
  // The animation event is raised only if the animation was accepted. A refusal ends the cast
  // here, as no animation will carry it on.
  if (caster->PlaySkillAnimation(animName)) {
    if (GameEventSystem* events = Bus()) events->OnPlaySkillAnimation(caster, *targetList, nullptr);
  } else {
    ForceEnd();
  }
}

void QvActiveSkill::TextDisplay(int) {
  // An animation may call this several times, but only the first call in a cast reports a hit, and
  // only for attack skills.
  if (castHitOnce) return;
  castHitOnce = true;
  if (auto* attack = dynamic_cast<QvAttackSkill*>(this)) {
    if (GameEventSystem* events = Bus()) events->OnAttackHit(attack);
  }
}

engine::Routine QvActiveSkill::SkillEnd(float delayEndTime) {
  // The pin keeps the skill alive across the waits, as the code after them still uses its members.
  engine::Pin<QvActiveSkill> keep(this);
  if (delayEndTime > 0) co_await engine::Seconds{delayEndTime / BattleTimeScale()};
  // The caster is looked up after the delay, when it may be gone or busy with another skill.
  if (CharacterUnitBase* caster = owner(); caster && caster->curActiveSkill.Is(this)) {
    caster->SetCurrentActiveSkill(nullptr);
  }
  EndOwnEvent();
  if (GameEventSystem* events = Bus()) events->OnSkillEnd(this, *targetList);
  co_await engine::NextFrame{};
}

// A skip ends no event (there may be none), and a second skip waits out the first.
engine::Routine QvActiveSkill::Skip() {
  if (_skipping) co_return;
  engine::Pin<QvActiveSkill> keep(this);
  _skipping = true;
  CharacterUnitBase* caster = owner();
  if (caster) {
    // Both gains go off before the skill-end event is raised and come back a frame later, for a
    // caster that still exists.
    caster->canGainRage = false;
    caster->canGainSoul = false;
    if (caster->curActiveSkill.Is(this)) caster->SetCurrentActiveSkill(nullptr);
  }
  if (GameEventSystem* events = Bus()) events->OnSkillEnd(this, *targetList);
  co_await engine::NextFrame{};
  if (CharacterUnitBase* live = owner()) {
    live->canGainRage = true;
    live->canGainSoul = true;
  }
  _skipping = false;
}

// A forced end raises no skill-end event, so it takes its own cast out of the wait lists itself.
void QvActiveSkill::ForceEnd() {
  CharacterUnitBase* caster = owner();
  if (caster) {
    caster->ResetSortLayer(false);
    if (caster->curActiveSkill.Is(this)) caster->SetCurrentActiveSkill(nullptr);
  }
  if (BattleManager* director = BattleManager::instance()) {
    CharacterActiveSkillEvent* own = charSkillEvent.Get();
    // Without an event of its own the cast matches nothing, so null entries are never removed by
    // mistake.
    auto isOwn = [own](const engine::Pin<CharacterActiveSkillEvent>& entry) { return own && entry.get() == own; };
    std::erase_if(director->skillWaitingToExecuteList, isOwn);
    std::erase_if(director->soulSkillWaitingToExecuteList, isOwn);
    for (TeamController* side : {director->playerTeam.Get(), director->enemyTeam.Get()}) {
      if (side) std::erase_if(side->soulSkillQueue, isOwn);
    }
    if (caster && skillClass == BattleViewEnum::SkillType::SoulSkill) {
      std::erase_if(caster->preActiveSoulSkills, [this](const auto& armed) { return armed.Is(this); });
    }
  }
  // Comes last, so the wait lists no longer hold this cast when its event ends.
  EndOwnEvent();
}

void QvActiveSkill::EndOwnEvent() {
  if (CharacterActiveSkillEvent* event = charSkillEvent.Get()) event->End();
}
