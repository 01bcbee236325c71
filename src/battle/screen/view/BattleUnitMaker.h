// How the battle screen makes a unit on its field: the unit template (its figure, the root that holds its
// skeleton, its pointer box), with the unit component of its side bound to the skeleton and its root.
#pragma once

#include <string>

namespace engine {
class Node;
}
class CharacterUnitBase;

struct BattleUnitMaker {
  static inline std::string templateAddress = "battle/BattleUnit";
  // Makes the battle's units from the template from now on.
  static void Install();
  static CharacterUnitBase* Make(engine::Node* parent, bool enemy);
};
