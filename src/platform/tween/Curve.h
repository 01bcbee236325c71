// An authored curve: keyframes of (time, value) with tangents, evaluated as cubic Hermite segments and
// held flat outside the first and last key. Tweens use one as an ease (time and value 0..1); clips use
// them for keyed properties. A key can be stepped: it holds its value until the next key.
#pragma once

#include <vector>

#include "platform/reflect/Describe.h"

namespace engine {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving it
  bool stepped = false;  // hold this value until the next key
  DESCRIBE_STRUCT(CurveKey, time, value, inTangent, outTangent, stepped)
};

struct Curve {
  std::vector<CurveKey> keys;  // in time order

  float Evaluate(float time) const;
  float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
  bool Empty() const { return keys.empty(); }

  // Two keys joined by a straight line (tangents set to the slope between them).
  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  // Keys in order with tangents that make straight segments between them.
  static Curve Polyline(const std::vector<std::pair<float, float>>& points);
  static Curve Constant(float value) { return Curve{{CurveKey{0, value}}}; }

  DESCRIBE_STRUCT(Curve, keys)
};

}  // namespace engine
