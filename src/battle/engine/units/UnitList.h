// Lists of battle units. A cast's target list is one object shared by the skill event, the skill and
// its listeners, so it travels as a shared list; entries are weak handles, since a dead unit's object
// goes while lists still name it.
#pragma once

#include <memory>
#include <vector>

#include "platform/object/Object.h"

class CharacterUnitBase;

using UnitList = std::vector<engine::Ref<CharacterUnitBase>>;
using SharedUnitList = std::shared_ptr<UnitList>;

inline SharedUnitList NewUnitList(UnitList units = {}) {
  return std::make_shared<UnitList>(std::move(units));
}

// Whether the list names the unit (a destroyed unit still matches its own handle).
bool ListContains(const UnitList& list, const CharacterUnitBase* unit);
