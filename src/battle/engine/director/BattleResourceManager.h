// The coloured resource counters of a battle: one value per force colour, 0 to 99. A change that would
// take a colour below 0 is refused whole.
#pragma once

#include <cstdint>

#include "core/constants/PlayfabConstants.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"

class BattleResourceManager : public engine::Component {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

  void Setup();
  bool AddResource(const engine::OrderedMap<ForceColor, int32_t>& resources);
  bool AddResource(ForceColor colorType, int32_t resourceValue);
  bool IsResourceModify(ForceColor colorType, int32_t resourceValue) const;
  int32_t GetResourceValue(ForceColor colorType) const;

  engine::OrderedMap<ForceColor, int32_t> battleRes;
  // The change each counter shows, summed over quick successive changes.
  engine::OrderedMap<ForceColor, int32_t> shownChange;

  DESCRIBE(BattleResourceManager, engine::Component)
};
