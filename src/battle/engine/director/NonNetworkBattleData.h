// Marks a battle object as one of a battle fought on this device alone; it holds nothing and does nothing.
#pragma once

#include "platform/scene/Component.h"

class NonNetworkBattleData : public engine::Component {
 public:
  DESCRIBE(NonNetworkBattleData, engine::Component)
};
