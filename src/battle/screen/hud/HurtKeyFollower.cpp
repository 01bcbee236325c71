/*
 * Counts the hurt keys of a caster's playing animation and calls UpdateTenacityState at the last
 * one. FollowHurtKeys starts a wait, and the last key or the end of the followed skill closes it
 * through EndWait.
 */
#include "battle/screen/hud/HurtKeyFollower.h"

#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/UnitFigure.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/scene/Node.h"

namespace {
constexpr const char* kHurtKey = "event_Hurt";
}

void HurtKeyFollower::FollowHurtKeys(engine::Object* listener, CharacterUnitBase* caster, bool showHeld) {
  // Keys of an earlier cast are no longer counted (a second subscription would count each key twice).
  if (showHeld) {
    EndWait();
  } else {
    ForgetHurtKeys();
  }
  breakTenacitySrc = caster;
  const UnitFigure* figure = caster->GetComponent<UnitFigure>();
  const std::string& playing = caster->CurrentSkillAnimation();
  if (figure && !playing.empty()) totalHurtEvent = figure->CountEvents(playing, kHurtKey);
  // Without a hurt key nothing is followed, and WaitingForHurtKeys stays false.
  if (totalHurtEvent < 1) return;
  _listener = listener;
  caster->OnAnimationEvent.Add(listener, [this](const std::string& name) { TriggerSpineAniamtion(name); });
}

void HurtKeyFollower::TriggerSpineAniamtion(const std::string& eventName) {
  if (eventName != kHurtKey) return;
  // With three hurt keys, the first two only raise the counter and the third ends the wait.
  if (++hurtCounter < totalHurtEvent) return;
  EndWait();
}

void HurtKeyFollower::OnFollowedSkillEnd(const QvActiveSkill* skill) {
  if (skill && breakTenacitySrc && skill->owner() == breakTenacitySrc.Get()) EndWait();
}

void HurtKeyFollower::ForgetHurtKeys() {
  CharacterUnitBase* caster = breakTenacitySrc.Get();
  if (caster && _listener) caster->OnAnimationEvent.RemoveOwner(_listener);
  _listener = nullptr;
  breakTenacitySrc = nullptr;
  totalHurtEvent = 0;
  hurtCounter = 0;
}

void HurtKeyFollower::EndWait() {
  // Read before ForgetHurtKeys zeroes the count; the update comes last so that it finds no wait
  // running.
  const bool waiting = WaitingForHurtKeys();
  ForgetHurtKeys();
  if (waiting) UpdateTenacityState();
}
