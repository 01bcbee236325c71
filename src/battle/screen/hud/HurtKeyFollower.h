// What the break displays share: when an attacker's cast hits their unit, a break shows with the last hurt
// key of the attacker's animation rather than at the moment the bar is lowered. A display follows the
// caster's keys, counts the hurt keys and shows the held break at the last one. The break number also stops
// waiting when the followed cast ends first or another cast at the unit begins, and shows the bar as it is
// then; the break cells keep a held break for the last hurt key of a cast they follow.
#pragma once

#include <string>

#include "platform/object/Object.h"

namespace engine {
class Object;
}
class CharacterUnitBase;
class QvActiveSkill;

class HurtKeyFollower {
 public:
  virtual ~HurtKeyFollower() = default;

  // Shows the bar's present state, with any break held for the last hurt key.
  virtual void UpdateTenacityState() = 0;
  // The followed caster's animation keys: each hurt key counts, the last ends the wait.
  void TriggerSpineAniamtion(const std::string& eventName);

  engine::Ref<CharacterUnitBase> breakTenacitySrc;
  int totalHurtEvent = 0;
  int hurtCounter = 0;

 protected:
  // A cast of `caster` hits the unit: the following of an earlier cast stops (with `showHeld`, a break held for
  // it shows now), then the hurt keys of the caster's playing animation are counted and, when there is one at
  // least, followed on behalf of `listener`.
  void FollowHurtKeys(engine::Object* listener, CharacterUnitBase* caster, bool showHeld);
  // A followed cast that ends before its last hurt key (a skip, a forced end) shows the held break then, so
  // that later breaks are not held back behind a key that never comes.
  void OnFollowedSkillEnd(const QvActiveSkill* skill);
  // Stops following without showing anything: the display goes or its unit died.
  void ForgetHurtKeys();
  bool WaitingForHurtKeys() const { return totalHurtEvent > 0; }

 private:
  // Ends the wait and shows the held break when one was running.
  void EndWait();
  engine::Object* _listener = nullptr;
};
