/*
 * Finds the two keys around a time and blends their values and slopes with a cubic, and builds
 * straight-line curves by giving neighbouring keys the slope between them. The search relies on
 * keys being in time order.
 */
#include "platform/tween/Curve.h"

#include <algorithm>

namespace engine {

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& key) { return t < key.time; });
  const CurveKey& b = *after;
  const CurveKey& a = *(after - 1);
  const float span = b.time - a.time;
  if (a.stepped || span <= 0) return a.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t, t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  // Tangents are slopes per unit of time, so span scales them to the segment's 0..1. Keys (0,0)
  // and (2,4) with slope 2 give 0.5 + 2 - 0.5 = 2 at time 1.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  return Polyline({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::Polyline(const std::vector<std::pair<float, float>>& points) {
  Curve curve;
  for (const auto& [time, value] : points) curve.keys.push_back({time, value});
  for (size_t i = 0; i + 1 < curve.keys.size(); ++i) {
    CurveKey& a = curve.keys[i];
    CurveKey& b = curve.keys[i + 1];
    const float span = b.time - a.time;
    // Points that share a time get slope 0 instead of a division by zero.
    const float slope = span > 0 ? (b.value - a.value) / span : 0;
    a.outTangent = slope;
    b.inTangent = slope;
  }
  return curve;
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::CurveKey)
DEFINE_DESCRIPTION(engine::Curve)
