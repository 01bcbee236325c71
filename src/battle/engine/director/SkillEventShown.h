// Where a skill event queued for casting is shown before the battle launches it: the battle screen's cast strip
// in the game, nothing in headless battles.
#pragma once

#include <functional>

class CharacterActiveSkillEvent;

struct SkillEventShown {
  using Shower = std::function<void(CharacterActiveSkillEvent*)>;
  static Shower& Queued() {
    static Shower shower;
    return shower;
  }
};
