// What a task or a routine can wait for. `co_await NextFrame()` in either; the frame loop decides
// when each is over (see Scheduler).
#pragma once

#include <functional>

namespace engine {

struct NextFrame {};
struct EndOfFrame {};
// Scaled game time; zero or less means the next frame, never at once.
struct Seconds {
  double seconds;
};
// Real time, unaffected by the time scale.
struct RealSeconds {
  double seconds;
};
// Checked once a frame, first in the frame after the wait begins.
struct Until {
  std::function<bool()> condition;
};

}  // namespace engine
