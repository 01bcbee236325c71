// The skills that choose a unit's cast targets themselves. Each handler is filed with the object that owns
// it; every living owner's handler is asked, in the order they were added. A true answer means that handler
// has set the event's targets, and the normal selection is skipped; a later false answer (a skill that picks
// targets only for other casts) does not undo it.
#pragma once

#include <functional>
#include <vector>

#include "platform/object/Object.h"

class CharacterActiveSkillEvent;

class TargetOverrides {
 public:
  using Handler = std::function<bool(CharacterActiveSkillEvent*)>;

  // Files a handler of `owner`; a second one of the same owner replaces the first.
  void Add(engine::Object* owner, Handler handler);
  void Remove(const engine::Object* owner);
  // Whether a handler of a living owner is filed.
  bool Any() const;
  // Asks every handler of a living owner; true when any of them set the targets.
  bool Ask(CharacterActiveSkillEvent* skillEvent) const;

 private:
  struct Entry {
    engine::Ref<engine::Object> owner;
    Handler handler;
  };
  std::vector<Entry> entries;
};
