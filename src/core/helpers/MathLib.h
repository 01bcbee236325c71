// Geometry and interpolation formulas in degrees, on 3D vectors, floats and centred rectangles.
#pragma once

#include <vector>

#include "platform/render/Geometry.h"
#include "platform/scene/Vectors.h"

namespace Library {

class MathLib {
 public:
  // sin of progress x inCycle, taken as degrees.
  static float GetValueInSinCurve(float progress, float inCycle);
  // Turns every angle the short way round; progress is held to 0..1.
  static engine::Vector3 RotationLerp(engine::Vector3 from, engine::Vector3 to, float progress);
  // True when either is 0 or they are equal, else whether both lie on one side of 0. Logs every call.
  static bool isSameSign(float x1, float x2);
  // Whether the two directions lie within about 18 degrees.
  static bool isSameDirection(engine::Vector3 v1, engine::Vector3 v2);
  // The angle from one direction to another in degrees, negative when the new one leans towards
  // negativeVector; with toFullClock in 0..360 instead of -180..180.
  static float AngleBetween(engine::Vector3 originForward, engine::Vector3 newForward, engine::Vector3 negativeVector,
                            bool toFullClock);
  // Where value lies between min and max, for a min of 0 or below.
  static float percentBetween(float value, float min, float max);
  // a at t = -1, b at t = 1 (t held to -1..1).
  static float twoSideLerp(float a, float b, float t);
  // parts numbers from 0 to 1 in equal steps; includeHeadTail has no effect.
  static std::vector<float> separateOneInto(int parts, bool includeHeadTail);
  // Overlap of two rectangles whose x and y are their centres; touching edges overlap.
  static bool AABB(const engine::Rect& a, const engine::Rect& b);
};

}  // namespace Library
