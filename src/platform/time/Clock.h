// The wall clock: the one place that tells the current Unix time. Tests and the driver set it and move it
// forward ("advance-clock HOURS"); the local server in the same process reads the same clock, so client and
// server agree on resets. Safe to read from any thread.
#pragma once

#include <cstdint>

namespace engine {

class WallClock {
 public:
  static int64_t NowSeconds();  // Unix seconds, UTC, rounded down
  static int64_t NowMilliseconds();

  // Stops the clock at the given instant; it moves only by Advance from then on.
  static void Freeze(int64_t unixMilliseconds);
  // Moves the clock forward (or back, with a negative amount), running or frozen.
  static void Advance(int64_t milliseconds);
  static void AdvanceHours(double hours);
  // Back to the system's clock, with no offset.
  static void UseSystem();
  static bool IsFrozen();
};

}  // namespace engine
