// Whether a schedule's end lies so far ahead that no player could count down to it. The tables keep a
// schedule open for good by giving it an end generations away (2100); every countdown shows such an end
// as one without a date instead of a count of tens of thousands of days.
#pragma once

#include <cstdint>

namespace schedule {

// Ten years of seconds: anything further away is "open for good".
inline constexpr int64_t kOpenForGoodAfter = int64_t{10} * 365 * 86400;

constexpr bool IsOpenForGood(int64_t end, int64_t now) {
  return end - now > kOpenForGoodAfter;
}

}  // namespace schedule
