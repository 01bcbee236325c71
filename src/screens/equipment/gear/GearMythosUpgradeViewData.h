// What opens the gear and mythos upgrade page: the instance to upgrade and which of its two pages to show.
#pragma once

#include <cstdint>
#include <string>

struct GearMythosUpgrade_View_V2_Data {
  enum class Panel : int32_t { Gear = 1, Mythos = 2 };
  std::string instanceId;
  Panel toPanel = Panel::Gear;
};
