/*
 * Turns an ease and a normalised time into an eased value, and finds an ease from its name. Most
 * families are written once in their "in" form and mirrored into the other two, while elastic has
 * its own pair. The arithmetic that picks a family depends on the order of the enum.
 */
#include "platform/tween/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas: the first rises to 1 at t = 1/2.75, and the others dip to 0.75, 0.9375 and
// 0.984375 before returning to 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t) {
  // The formula leaves a small remainder at 0, so both ends are returned exactly.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const float shift = kElasticPeriod / 4;
  t -= 1;
  return -std::pow(2.0f, 10 * t) * std::sin((t - shift) * (2 * kPi) / kElasticPeriod);
}

float OutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const float shift = kElasticPeriod / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * kPi) / kElasticPeriod) + 1;
}

float Power(float t, int power) {
  float value = 1;
  for (int i = 0; i < power; ++i) value *= t;
  return value;
}

// In, out and in-out from the "in" form of a family.
template <class In>
float Family(int mode, float t, In in) {
  // Out is the in form turned end for end. In-out fits one of each into half the time and height:
  // quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
  switch (mode) {
    case 0:
      return in(t);
    case 1:
      return 1 - in(1 - t);
    default:
      return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (ease == Ease::Linear) return t;
  // With Linear taken out, each family fills three consecutive values: OutCubic is 8, so index 7
  // gives family 2 and mode 1. A new ease must keep this layout.
  const int index = static_cast<int>(ease) - 1;
  const int family = index / 3;
  const int mode = index % 3;  // in, out, in-out
  switch (family) {
    case 0:
      return Family(mode, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
    case 1:
      return Family(mode, t, [](float x) { return Power(x, 2); });
    case 2:
      return Family(mode, t, [](float x) { return Power(x, 3); });
    case 3:
      return Family(mode, t, [](float x) { return Power(x, 4); });
    case 4:
      return Family(mode, t, [](float x) { return Power(x, 5); });
    case 5:
      // The power is still about 0.001 at 0, hence the exact 0 there.
      return Family(mode, t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); });
    case 6:
      return Family(mode, t, [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); });
    case 7: {
      // The in-out form overshoots by the usual larger amount on each side.
      const float s = mode == 2 ? kBackOvershoot * 1.525f : kBackOvershoot;
      return Family(mode, t, [s](float x) { return x * x * ((s + 1) * x - s); });
    }
    case 8:
      if (mode == 0) return InElastic(t);
      if (mode == 1) return OutElastic(t);
      return t < 0.5f ? InElastic(2 * t) / 2 : OutElastic(2 * t - 1) / 2 + 0.5f;
    default:
      return Family(mode, t, [](float x) { return 1 - OutBounce(1 - x); });
  }
}

std::optional<Ease> ParseEase(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // "easeOutCubic" becomes "outcubic"; a bare "ease" is left whole and matches nothing.
  if (key.starts_with("ease") && key.size() > 4) key.erase(0, 4);
  if (key.empty()) return std::nullopt;
  for (const EnumInfo::Entry& entry : DescribeEnum(static_cast<Ease*>(nullptr)).entries) {
    std::string candidate;
    for (char c : entry.name) candidate += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (candidate == key) return static_cast<Ease>(entry.value);
  }
  return std::nullopt;
}

}  // namespace engine
