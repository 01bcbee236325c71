/*
 * Membership is decided by handle identity; a null unit is in no list.
 */
#include "battle/engine/units/UnitList.h"

#include "battle/engine/units/CharacterUnitBase.h"

bool ListContains(const UnitList& list, const CharacterUnitBase* unit) {
  if (!unit) return false;
  for (const auto& entry : list) {
    if (entry.Is(unit)) return true;
  }
  return false;
}
