/*
 * Writes the target scale only when the world has drifted from it, so a named director is not
 * called every frame.
 */
#include "battle/engine/director/TimeScale.h"

#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "platform/scene/World.h"

void TimeScale::Update() {
  engine::World& world = engine::World::Main();
  if (std::fabs(world.TimeScale() - _targetTimeScale) < 0.1) return;
  if (BattleManager* director = _BattleManager.Get()) {
    director->SetTimeScale(_targetTimeScale);
  } else {
    world.SetTimeScale(_targetTimeScale);
  }
}

DEFINE_DESCRIPTION(TimeScale)
