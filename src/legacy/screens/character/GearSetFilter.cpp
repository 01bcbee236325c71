/*
 * Build turns the player's gear into parallel lists of option names and set ids, Apply maps the
 * drop-down's index back to a name, and Reset returns to index 0. Entry 0 is the off entry, so
 * option i belongs to set id i - 1.
 */
#include "legacy/screens/character/GearSetFilter.h"

#include <algorithm>

#include "core/player/PlayfabPlayer.h"
#include "platform/ui/widgets/Dropdown.h"
#include "rules/general/GameState.h"
#include "views/localization/LocalizationUtils.h"

namespace legacy {

void GearSetFilter::Build(engine::ui::Dropdown* dropdown, Distinct distinct) {
  filterOptions = {kOff};
  playerOwnedGearSet.clear();
  gearSetReferenceDict.clear();
  _isFiltering = false;
  for (const auto& [id, gear] : GameState::CurrentPlayer().Gears()) {
    if (!gear) continue;
    const std::string name = LocalizationUtils::GetGearSetName(gear->gearSetId);
    // By set id, the name dictionary stays empty, and two sets sharing a name give two options
    // that keep the same gear, since Apply compares names.
    if (distinct == Distinct::SetId) {
      if (std::find(playerOwnedGearSet.begin(), playerOwnedGearSet.end(), gear->gearSetId) != playerOwnedGearSet.end())
        continue;
    } else {
      if (gearSetReferenceDict.Find(name)) continue;
      gearSetReferenceDict[name] = gear;
    }
    playerOwnedGearSet.push_back(gear->gearSetId);
    filterOptions.push_back(name);
  }
  if (dropdown) {
    dropdown->SetOptions(filterOptions);
    dropdown->SetValueWithoutNotify(0);
  }
}

GearSetFilter::GearList GearSetFilter::Apply(const engine::ui::Dropdown* dropdown, const GearList& gears) {
  const int chosen = dropdown ? dropdown->Value() : 0;
  // Index 0 and an index past the options both count as no filter: with three options, only 1 and
  // 2 filter.
  _isFiltering = chosen > 0 && static_cast<size_t>(chosen) < filterOptions.size();
  if (!_isFiltering) return gears;
  const std::string& name = filterOptions[static_cast<size_t>(chosen)];
  GearList kept;
  for (const auto& gear : gears) {
    if (gear && LocalizationUtils::GetGearSetName(gear->gearSetId) == name) kept.push_back(gear);
  }
  return kept;
}

void GearSetFilter::Reset(engine::ui::Dropdown* dropdown) {
  if (dropdown) dropdown->SetValueWithoutNotify(0);
  _isFiltering = false;
}

}  // namespace legacy
