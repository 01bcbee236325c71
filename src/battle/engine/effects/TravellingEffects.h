// Effects that travel from a start point to an end point: along a straight line (`LinearEffect`) or along
// an arc over a raised control point (`ProjectileEffect`). At the end they stop emitting, let their
// particles run out for half a second and destroy their object.
#pragma once

#include <vector>

#include "platform/async/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

class LinearEffect : public engine::Component {
 public:
  void SetUp(engine::Vector3 start, engine::Vector3 end);

  float duration = 0.5f;
  engine::Vector3 startPt{0, 0, 0};
  engine::Vector3 endPt{0, 0, 0};

  DESCRIBE(LinearEffect, engine::Component, duration)

 private:
  engine::Routine PlayAnimation();
};

class ProjectileEffect : public engine::Component {
 public:
  void SetUp(engine::Vector3 start, engine::Vector3 end);
  const std::vector<engine::Vector3>& Points() const { return _pts; }

  engine::Vector3 controlPtVaries{0, 500, 0};
  float duration = 0.5f;

  DESCRIBE(ProjectileEffect, engine::Component, controlPtVaries, duration)

 private:
  engine::Routine PlayAnimation();
  std::vector<engine::Vector3> _pts;
  int _steps = 15;
  float _timeForEachStep = 0;
};

// Stops every emitter of the object and its children, waits for the particles to run out, destroys it.
engine::Routine FinishTravellingEffect(engine::Ref<engine::Node> node);
