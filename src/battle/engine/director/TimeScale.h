// Holds the time scale at a set value: each frame a drift of 0.1 or more is set back, through the battle
// director when one is named (it also sets the sound pitch and tells its listeners), else on the engine.
// A battle screen must not carry one: it would undo the speed button.
#pragma once

#include "platform/scene/Component.h"

class BattleManager;

class TimeScale : public engine::Component {
 public:
  engine::Ref<BattleManager> _BattleManager;
  float _targetTimeScale = 1;
  DESCRIBE(TimeScale, engine::Component, _BattleManager, _targetTimeScale)

 protected:
  void Update() override;
};
