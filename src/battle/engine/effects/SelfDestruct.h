// Switches its object off a while after it was switched on (the object stays, and switching it on again
// restarts the wait). A wait of 0 never switches it off.
#pragma once

#include "platform/async/Routine.h"
#include "platform/scene/Component.h"

class SelfDestruct : public engine::Component {
 public:
  // Seconds of game time between switching on and switching off.
  float selfdestruct_in = 4;

  void Disable();

  DESCRIBE(SelfDestruct, engine::Component, selfdestruct_in)

 protected:
  void OnEnable() override;
  void OnDisable() override { _wait = 0; }

 private:
  engine::Routine DisableAfter(float seconds);
  engine::RoutineId _wait = 0;
};
