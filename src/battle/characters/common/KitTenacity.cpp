/*
 * Reaches a unit's break bar for the kits, treating a null unit or a missing bar as nothing to do
 * or not broken.
 */
#include "battle/characters/common/Kit.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/statuses/QvTenacityV2.h"

namespace kit {

CharacterUnitBase* BarHolder(QvTenacityV2* bar) {
  return bar ? bar->owner() : nullptr;
}

void RefillBar(CharacterUnitBase* unit) {
  QvTenacityV2* bar = unit ? unit->GetTenacityV2() : nullptr;
  // The call is given the gap: maximum 5 and count 2 pass 3.
  if (bar) bar->RegainTenacity(bar->GetMaxTenacityCount() - bar->tenacityCount);
}

void ResetBar(CharacterUnitBase* unit) {
  if (QvTenacityV2* bar = unit ? unit->GetTenacityV2() : nullptr) bar->ResetTenacityCount();
}

bool IsBarBroken(CharacterUnitBase* unit) {
  QvTenacityV2* bar = unit ? unit->GetTenacityV2() : nullptr;
  return bar && bar->IsAllBroken();
}

}  // namespace kit
