// The easing functions of tweens: how a value moves from its start to its end over normalised time.
// Names follow the usual families (quad, cubic, quart, quint, sine, expo, circ, back, elastic, bounce), each
// in, out and in-out, and can be looked up ignoring case ("OutCubic", "outcubic", "easeOutCubic").
#pragma once

#include <optional>
#include <string_view>

#include "platform/reflect/Describe.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
DESCRIBE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
              InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
              InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
              InOutBounce)

// The eased value of `t` (0..1): 0 at 0 and 1 at 1; back and elastic overshoot in between.
float EaseValue(Ease ease, float t);

// An ease by name, ignoring case, spaces, underscores and an "ease" prefix. None when unknown.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
