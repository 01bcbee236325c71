/*
 * Time is read from the system clock plus a movable offset, or from a stored instant while frozen;
 * all three values are process-wide atomics.
 */
#include "platform/time/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

std::atomic<bool> frozen{false};
std::atomic<int64_t> frozenAt{0};
std::atomic<int64_t> offset{0};

int64_t SystemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Rounds down where C++ division cuts toward zero: -1500 by 1000 gives -1, then -2, so seconds
// stay even across 1970.
int64_t FloorDivide(int64_t value, int64_t divisor) {
  int64_t quotient = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
  return quotient;
}

}  // namespace

int64_t WallClock::NowMilliseconds() {
  if (frozen.load()) return frozenAt.load();
  return SystemMilliseconds() + offset.load();
}

int64_t WallClock::NowSeconds() {
  return FloorDivide(NowMilliseconds(), 1000);
}

void WallClock::Freeze(int64_t unixMilliseconds) {
  // The instant goes in before the flag, so a reader that sees this freeze never gets the instant
  // from before it.
  frozenAt.store(unixMilliseconds);
  frozen.store(true);
}

void WallClock::Advance(int64_t milliseconds) {
  if (frozen.load()) {
    frozenAt.fetch_add(milliseconds);
  } else {
    offset.fetch_add(milliseconds);
  }
}

void WallClock::AdvanceHours(double hours) {
  Advance(static_cast<int64_t>(std::llround(hours * 3600000.0)));
}

void WallClock::UseSystem() {
  frozen.store(false);
  offset.store(0);
}

bool WallClock::IsFrozen() {
  return frozen.load();
}

}  // namespace engine
