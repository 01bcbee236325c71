// What the parts of the team formation screen share: the kinds of content a formation cell shows, and the
// switchable part of a cell's content.
#pragma once

#include <cstdint>

#include "platform/reflect/Describe.h"

enum class TeamDeployCellContentType : int32_t {
  LineUp = 0,
  Gear = 1,
  Affiliation = 2,
  Suppoprt = 3,
  Mythos = 4,
  Stats = 5
};
DESCRIBE_ENUM(TeamDeployCellContentType, LineUp, Gear, Affiliation, Suppoprt, Mythos, Stats)

namespace Ulmar::Korvex {
class ITeamDeployCellViewComponent {
 public:
  virtual ~ITeamDeployCellViewComponent() = default;
  virtual bool isActivated() const = 0;
  virtual void Toggle(bool activate) = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};
}  // namespace Ulmar::Korvex
