/*
 * Stateless formulas on floats and vectors, resting on a few file-local helpers: Repeat wraps the
 * angle differences of RotationLerp, while Normalised and Dot serve the direction tests. No call
 * depends on an earlier one.
 */
#include "core/helpers/MathLib.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Library {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// t wrapped into 0..length.
float Repeat(float t, float length) {
  // Floor makes negative input wrap upwards: -90 with length 360 gives 270. The clamp keeps
  // rounding errors inside the range.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

engine::Vector3 Normalised(engine::Vector3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A vector too short to have a direction becomes zero, so isSameDirection gets a dot product of
  // 0 and answers false.
  return length > 1e-5f ? v / length : engine::Vector3(0);
}

float Dot(engine::Vector3 a, engine::Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

float MathLib::GetValueInSinCurve(float progress, float inCycle) {
  return std::sin(progress * inCycle * kDegToRad);
}

engine::Vector3 MathLib::RotationLerp(engine::Vector3 from, engine::Vector3 to, float progress) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  engine::Vector3 result;
  for (int c = 0; c < 3; ++c) {
    float d = Repeat(to[c] - from[c], 360.0f);
    // From 10 to 350 the difference wraps to 340 and becomes -20. The result is not wrapped again,
    // so that turn ends at -10.
    if (d > 180.0f) d -= 360.0f;
    result[c] = from[c] + p * d;
  }
  return result;
}

bool MathLib::isSameSign(float x1, float x2) {
  const std::string numbers = engine::FloatText(x1) + ", " + engine::FloatText(x2);
  if (x1 == 0 || x2 == 0 || x1 == x2) {
    engine::Log::Error(numbers + " true");
    return true;
  }
  const bool same = x1 > 0 ? x2 > 0 : x2 < 0;
  engine::Log::Error(numbers + (same ? " True" : " False"));
  return same;
}

bool MathLib::isSameDirection(engine::Vector3 v1, engine::Vector3 v2) {
  return Dot(Normalised(v1), Normalised(v2)) > 0.95f;
}

float MathLib::AngleBetween(engine::Vector3 originForward, engine::Vector3 newForward, engine::Vector3 negativeVector,
                            bool toFullClock) {
  const float m = std::sqrt(Dot(originForward, originForward) * Dot(newForward, newForward));
  // Near-zero lengths give 0 instead of a division by zero; the clamp stops rounding from leaving
  // acos's domain.
  const float angle =
      m < 1e-15f ? 0.0f : std::acos(std::clamp(Dot(originForward, newForward) / m, -1.0f, 1.0f)) * kRadToDeg;
  const float signedAngle = angle * (Dot(newForward, negativeVector) > 0 ? -1.0f : 1.0f);
  // The added full turn makes negatives positive before fmod: -90 gives 270, while 90 gives 450
  // and then 90 again.
  return toFullClock ? std::fmod(signedAngle + 360.0f, 360.0f) : signedAngle;
}

float MathLib::percentBetween(float value, float min, float max) {
  return (std::abs(min) + value) / (std::abs(min) + max);
}

float MathLib::twoSideLerp(float a, float b, float t) {
  // Maps -1..1 onto 0..1, so t = 0 gives the midpoint.
  const float u = (std::clamp(t, -1.0f, 1.0f) + 1) / 2;
  return a + (b - a) * u;
}

std::vector<float> MathLib::separateOneInto(int parts, bool includeHeadTail) {
  static_cast<void>(includeHeadTail);
  std::vector<float> points(static_cast<size_t>(std::max(parts, 0)));
  for (int i = 0; i < parts; ++i) points[i] = static_cast<float>(i) / static_cast<float>(parts - 1);
  return points;
}

bool MathLib::AABB(const engine::Rect& a, const engine::Rect& b) {
  if (a.x - a.width / 2 > b.x + b.width / 2) return false;
  if (b.x - b.width / 2 > a.x + a.width / 2) return false;
  if (a.y + a.height / 2 < b.y - b.height / 2) return false;
  if (b.y + b.height / 2 < a.y - a.height / 2) return false;
  return true;
}

}  // namespace Library
