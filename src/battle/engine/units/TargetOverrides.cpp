/*
 * Keeps at most one handler per owner, since Add removes the owner's old entry before it appends
 * the new one at the end.
 */
#include "battle/engine/units/TargetOverrides.h"

#include <algorithm>

void TargetOverrides::Add(engine::Object* owner, Handler handler) {
  Remove(owner);
  entries.push_back({engine::Ref<engine::Object>(owner), std::move(handler)});
}

void TargetOverrides::Remove(const engine::Object* owner) {
  std::erase_if(entries, [owner](const Entry& entry) { return entry.owner.Is(owner); });
}

bool TargetOverrides::Any() const {
  return std::any_of(entries.begin(), entries.end(), [](const Entry& entry) { return entry.owner && entry.handler; });
}

bool TargetOverrides::Ask(CharacterActiveSkillEvent* skillEvent) const {
  bool answer = false;
  // A handler may file or remove others while it runs.
  const std::vector<Entry> asked = entries;
  // There is no early exit: later handlers run even after a true answer, and one removed during
  // this loop is still asked.
  for (const Entry& entry : asked) {
    if (entry.owner && entry.handler && entry.handler(skillEvent)) answer = true;
  }
  return answer;
}
