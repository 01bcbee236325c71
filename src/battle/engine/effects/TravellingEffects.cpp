/*
 * Moves an effect over time in a routine that SetUp starts after placing the object at its start.
 * LinearEffect interpolates between two points; ProjectileEffect walks a list of points sampled
 * from a Bezier curve. Both then await FinishTravellingEffect, which ends the object.
 */
#include "battle/engine/effects/TravellingEffects.h"

#include <algorithm>

#include "battle/screen/targeting/TargetLine.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace {
void StopEmitting(engine::Node& node) {
  if (auto* emitter = node.GetComponent<engine::ParticleEmitter>()) emitter->Stop();
  for (const auto& child : node.Children()) StopEmitting(*child);
}
}  // namespace

// Takes a Ref because the object may be destroyed by others during the wait, and so tests it again
// before Destroy.
engine::Routine FinishTravellingEffect(engine::Ref<engine::Node> node) {
  if (!node) co_return;
  StopEmitting(*node);
  co_await engine::Seconds{0.5};
  if (engine::Node* live = node.Get()) live->Destroy();
}

void LinearEffect::SetUp(engine::Vector3 start, engine::Vector3 end) {
  startPt = start;
  endPt = end;
  node().SetWorldPosition(start);
  StartRoutine(PlayAnimation());
}

engine::Routine LinearEffect::PlayAnimation() {
  float elapsed = 0;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
    // The clamp lands an overshooting last frame on the end: 0.52 s of 0.5 gives 1, not 1.04.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    node().SetWorldPosition(startPt + (endPt - startPt) * t);
  }
  co_await FinishTravellingEffect(engine::Ref<engine::Node>(GetNode()));
}

void ProjectileEffect::SetUp(engine::Vector3 start, engine::Vector3 end) {
  // From (0, 0, 0) to (600, 0, 0) the control point is (300, 500, 0), and the curve peaks at half
  // that height, 250.
  const engine::Vector3 control = (start + end) * 0.5f + controlPtVaries;
  _pts = BezierCurve::GetQuadraticBezierCurvePoints(start, control, end, 1.0f / static_cast<float>(_steps));
  if (!_pts.empty()) _pts.back() = end;
  // With the defaults, 0.5 s over 15 steps gives about 0.033 s a leg.
  _timeForEachStep = duration / static_cast<float>(_steps);
  node().SetWorldPosition(_pts.empty() ? start : _pts.front());
  StartRoutine(PlayAnimation());
}

// Point by point: each leg runs from where the object is to the next point in an equal share of the time,
// through the last point (the exact end), so the arc takes its whole duration and lands where it was sent.
engine::Routine ProjectileEffect::PlayAnimation() {
  // Point 0 is skipped, as SetUp has already put the object there.
  for (size_t i = 1; i < _pts.size(); ++i) {
    const engine::Vector3 from = node().WorldPosition();
    const engine::Vector3 to = _pts[i];
    float fraction = 0;
    while (fraction < 1) {
      co_await engine::NextFrame{};
      const float step =
          _timeForEachStep > 0 ? static_cast<float>(engine::World::Main().DeltaTime()) / _timeForEachStep : 1.0f;
      fraction = std::min(1.0f, fraction + step);
      node().SetWorldPosition(from + (to - from) * fraction);
    }
  }
  co_await FinishTravellingEffect(engine::Ref<engine::Node>(GetNode()));
}

DEFINE_DESCRIPTION(LinearEffect)
DEFINE_DESCRIPTION(ProjectileEffect)
