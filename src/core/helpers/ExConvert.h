// Unix seconds to and from wall-clock readings.
#pragma once

#include <cstdint>

#include "platform/time/Calendar.h"

class ExConvert {
 public:
  // The instant as a reading in the device's zone (mail dates).
  static engine::CivilTime ToDateTime(int64_t unixTimeStamp) {
    return engine::TimeZone::Device().ToCivil(unixTimeStamp);
  }
  // The whole seconds from 1970-01-01 00:00:00 to the reading, both taken as wall-clock values: pass the
  // current UTC reading to get Unix seconds.
  static int64_t ToUnixTimeStamp(const engine::CivilTime& date) { return date.ToUnixSecondsAsUtc(); }
};
