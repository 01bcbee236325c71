// The set filter of the first generation's gear lists (the character page's gear panel and the gear page): a
// drop-down of "<color=red>OFF</color>" and each set the player holds once, by its name, and the gear of a list
// that the chosen option keeps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/OrderedMap.h"

namespace engine::ui {
class Dropdown;
}
namespace Ulmar::Korvex::PlayfabPlayer {
class Gear;
}

namespace legacy {

struct GearSetFilter {
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using GearList = std::vector<std::shared_ptr<Gear>>;

  static constexpr const char* kOff = "<color=red>OFF</color>";

  // The drop-down's options: "OFF", then each set name once.
  std::vector<std::string> filterOptions;
  // The set ids offered, in the order met.
  std::vector<std::string> playerOwnedGearSet;
  // Each offered set name, with the first of the player's gear that gave it.
  engine::OrderedMap<std::string, std::shared_ptr<Gear>> gearSetReferenceDict;
  bool _isFiltering = false;  // a set is chosen

  // What makes a set's option: the character page's panel offers each set name once, the gear page each set id
  // once (two sets of one name give two options there).
  enum class Distinct { Name, SetId };

  // Rebuilds the options from the player's gear in the order of its map and gives them to the drop-down, on "OFF".
  void Build(engine::ui::Dropdown* dropdown, Distinct distinct = Distinct::Name);
  // The drop-down's choice over the list: "OFF" (or no choice) ends filtering and keeps the whole list; a set keeps
  // the gear whose set has the option's name.
  GearList Apply(const engine::ui::Dropdown* dropdown, const GearList& gears);
  // Puts the drop-down back on "OFF" without notification and ends filtering.
  void Reset(engine::ui::Dropdown* dropdown);
};

}  // namespace legacy
