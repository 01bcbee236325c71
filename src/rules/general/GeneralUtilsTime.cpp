/*
 * Does the game's calendar arithmetic: daily, weekly and monthly resets, windows of recurring
 * activities, and the texts for countdowns and large counts. Resets and activity windows are
 * worked out on the GMT+8 calendar, whereas day counts and local dates use the device's zone. The
 * usual path turns a Unix time into a civil time in the zone, moves the date or hour there, and
 * converts back. Several functions come in pairs, where the short form reads the clock and the
 * long form takes now as an argument, so one calculation sees a single moment.
 */
#include <algorithm>
#include <cstdlib>

#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "platform/time/Clock.h"
#include "rules/general/GeneralUtils.h"
#include "rules/general/RulesClient.h"

using engine::CivilTime;
using engine::TimeZone;

namespace {

constexpr int64_t SecondsPerDay = 86400;

// Date() drops the time of day first, so the seconds of the given reading don't leak into the
// result.
CivilTime AtTimeOfDay(const CivilTime& date, int hour, int minute) {
  CivilTime at = date.Date();
  at.hour = hour;
  at.minute = minute;
  return at;
}

// Seconds from one wall-clock reading to another on the same clock.
int64_t SecondsBetween(const CivilTime& from, const CivilTime& to) {
  // Both readings are taken as if they were UTC, so the zone's offset cancels out: 23:00 to 02:00
  // on the next date is 10800 seconds. The two must come from the same zone for this to hold.
  return to.ToUnixSecondsAsUtc() - from.ToUnixSecondsAsUtc();
}

bool IsActiveDay(std::span<const int> days, int weekday) {
  return std::find(days.begin(), days.end(), weekday) != days.end();
}

}  // namespace

// Looked up on every call: the application's built-in zone when it has one, else the system's.
TimeZone GeneralUtils::GetGMT8TimeZoneInfo() {
  const std::string serialized = RulesClient::Current().GetHKTTimeZoneInfoSerializedString();
  if (!serialized.empty()) return TimeZone::FromSerializedString(serialized);
  // The same zone has a Windows name and an IANA name, and which one the system knows depends on
  // the platform. A failure of the second lookup goes on to the caller.
  try {
    return TimeZone::FindSystemTimeZoneById("China Standard Time");
  } catch (...) {
    return TimeZone::FindSystemTimeZoneById("Asia/Hong_Kong");
  }
}

int64_t GeneralUtils::GetCurrentUnixTimestamp() {
  return engine::WallClock::NowSeconds();
}

CivilTime GeneralUtils::GetCurrenctGMT8DateTime() {
  return GetGMT8TimeZoneInfo().ToCivil(GetCurrentUnixTimestamp());
}

int GeneralUtils::GetCurrentDayOfWeek() {
  return GetCurrenctGMT8DateTime().Weekday();
}

CivilTime GeneralUtils::GetLocalDateTimeFromUnixTime(int64_t unixTime) {
  return TimeZone::Device().ToCivil(unixTime);
}

int GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(int64_t unixTime) {
  return GetNumOfDaysBetweenTodayAndTargetDate(unixTime, GetCurrentUnixTimestamp(), TimeZone::Device());
}

// Both ends are read on the device's clock: mixing the target's UTC reading with the local midnight would
// put a target of tomorrow morning on today in every zone east of UTC.
int GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(int64_t unixTime, int64_t now, const TimeZone& device) {
  // Counting starts at today's midnight and not at now. At 20:00, a target of 08:00 tomorrow is 12
  // hours away but 32 hours from midnight, and 32 / 24 gives 1 day.
  const CivilTime today = device.ToCivil(now).Date();
  const CivilTime target = device.ToCivil(unixTime);
  return static_cast<int>(SecondsBetween(today, target) / SecondsPerDay);
}

int64_t GeneralUtils::GetTargetUTCUnixTimestampInGMT8(int gmt8Hour) {
  return GetTargetUTCUnixTimestampInGMT8(gmt8Hour, GetCurrentUnixTimestamp());
}

// Gives the hour on today's GMT+8 date whether or not it has passed. For hour 5 the result lies
// ahead at 03:00 and behind at 09:00.
int64_t GeneralUtils::GetTargetUTCUnixTimestampInGMT8(int gmt8Hour, int64_t now) {
  const TimeZone zone = GetGMT8TimeZoneInfo();
  return zone.ToUnixSeconds(AtTimeOfDay(zone.ToCivil(now), gmt8Hour, 0));
}

int64_t GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(int gmt8Hour) {
  return GetTargetUTCUnixTimestampInGMT8V2(gmt8Hour, GetCurrentUnixTimestamp());
}

int64_t GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(int gmt8Hour, int64_t now) {
  const TimeZone zone = GetGMT8TimeZoneInfo();
  CivilTime day = zone.ToCivil(now);
  // Before the hour is reached, the day that counts is still yesterday's, so the result is the
  // latest occurrence at or before now. For hour 5, a now of 03:00 on the 10th gives 05:00 on the
  // 9th, and 05:00 on the 10th gives that same moment.
  if (day.hour < gmt8Hour) day = day.Date().AddDays(-1);
  return zone.ToUnixSeconds(AtTimeOfDay(day, gmt8Hour, 0));
}

int64_t GeneralUtils::GetUnixTimeInNextDay(int64_t date) {
  return date + SecondsPerDay;
}

int64_t GeneralUtils::GetUnixTimeInNextWeek(int startTime, int dayOfWeek) {
  return GetUnixTimeInNextWeek(startTime, dayOfWeek, GetCurrentUnixTimestamp());
}

// Walks the GMT+8 calendar from today: the first day of the weekday whose reset hour is still ahead.
int64_t GeneralUtils::GetUnixTimeInNextWeek(int startTime, int dayOfWeek, int64_t now) {
  const TimeZone zone = GetGMT8TimeZoneInfo();
  const CivilTime today = zone.ToCivil(now).Date();
  // Eight steps are needed, not seven, because today's weekday comes up again at step 7. If today
  // matches but its reset hour has passed, that last step finds the reset a week later.
  for (int step = 0; step <= 7; ++step) {
    const CivilTime day = today.AddDays(step);
    if (day.Weekday() != dayOfWeek) continue;
    const int64_t reset = zone.ToUnixSeconds(AtTimeOfDay(day, startTime, 0));
    // The comparison is strict, so at the very second of a reset the next one is returned. A
    // dayOfWeek outside the calendar's range matches no step and ends in the throw.
    if (reset > now) return reset;
  }
  throw std::invalid_argument(engine::Format("no weekday {0}", dayOfWeek));
}

int64_t GeneralUtils::GetUnixTimeInNextMonth(int startTime, int startDay) {
  return GetUnixTimeInNextMonth(startTime, startDay, GetCurrentUnixTimestamp());
}

// Returns the last second of the monthly period that contains now. For day 1 at hour 5, any moment
// from March 1 05:00 gives April 1 04:59:59, while March 1 04:00 still belongs to the February
// period and gives March 1 04:59:59.
int64_t GeneralUtils::GetUnixTimeInNextMonth(int startTime, int startDay, int64_t now) {
  const TimeZone zone = GetGMT8TimeZoneInfo();
  const CivilTime now8 = zone.ToCivil(now);
  CivilTime candidate{now8.year, now8.month, startDay, startTime, 0, 0};
  // Validates the day against this month before any month arithmetic cuts it.
  candidate.ToUnixSecondsAsUtc();
  if (now8 < candidate) candidate = candidate.AddMonths(-1);
  return zone.ToUnixSeconds(candidate.AddMonths(1)) - 1;
}

// Finds the start of the window that is running today or comes next. The result can lie in the
// past: on an active day after the start hour the search stops at offset 0 and gives today's
// start, which the caller reads as already begun.
CivilTime GeneralUtils::GetActivityStartTime(const CivilTime& now, std::span<const int> days, int startHour,
                                             int startMinute) {
  const CivilTime start = AtTimeOfDay(now, startHour, startMinute);
  if (IsActiveDay(days, now.Weekday()) && now < start) return start;
  // With days {1, 3} and today being 2, the test fails at offset 0 and matches at offset 1, so the
  // start falls tomorrow. The modulo wraps 6 back to 0.
  int offset = 0;
  while (offset < 7 && !IsActiveDay(days, (now.Weekday() + offset) % 7)) ++offset;
  return AtTimeOfDay(now.Date().AddDays(offset), startHour, startMinute);
}

// Treats neighbouring active days as one long window and gives the end of its last day. With days
// {5, 6, 0} and a start on 5, the run is 3 days long, so the end falls 2 days later, or 3 with
// endAtNextDay. The cap of 7 stops the loop when every day is active.
CivilTime GeneralUtils::GetActivityEndTime(const CivilTime& startTime, std::span<const int> days, bool endAtNextDay,
                                           int endHour, int endMinute) {
  int consecutive = 0;
  while (consecutive < 7 && IsActiveDay(days, (startTime.Weekday() + consecutive) % 7)) ++consecutive;
  const int last = std::max(consecutive - 1, 0);
  return AtTimeOfDay(startTime.Date().AddDays(last + (endAtNextDay ? 1 : 0)), endHour, endMinute);
}

int64_t GeneralUtils::GetTimeUntilActivityStartsOrEnds(std::span<const int> days, bool& started, int startHour,
                                                       int startMinute, int endHour, int endMinute) {
  return GetTimeUntilActivityStartsOrEnds(days, started, startHour, startMinute, endHour, endMinute,
                                          GetCurrentUnixTimestamp());
}

// Works on one GMT+8 reading and sets started on each path before returning. The result is the
// number of seconds to the end of a running window or to the start of the next one.
int64_t GeneralUtils::GetTimeUntilActivityStartsOrEnds(std::span<const int> days, bool& started, int startHour,
                                                       int startMinute, int endHour, int endMinute, int64_t now) {
  const CivilTime now8 = GetGMT8TimeZoneInfo().ToCivil(now);

  // A window that opened on an earlier day runs past midnight into this morning.
  const CivilTime yesterday = now8.Date().AddDays(-1);
  // This has to be tested before today's start, or an early morning inside yesterday's window
  // would be reported as waiting. With days {5, 6} and an end at 02:00, 01:00 on day 6 counts from
  // day 5, and the run ends on day 0 at 02:00, which is 25 hours away.
  if (IsActiveDay(days, yesterday.Weekday()) && now8 < AtTimeOfDay(now8, endHour, endMinute)) {
    started = true;
    return SecondsBetween(now8, GetActivityEndTime(yesterday, days, true, endHour, endMinute));
  }

  const CivilTime start = GetActivityStartTime(now8, days, startHour, startMinute);
  const CivilTime end = GetActivityEndTime(now8, days, true, endHour, endMinute);
  if (now8 < start) {
    started = false;
    return SecondsBetween(now8, start);
  }
  if (now8 < end) {
    started = true;
    return SecondsBetween(now8, end);
  }
  started = false;
  return -1;
}

// Expects the days in ascending order without repeats, since the comparison goes position by
// position. {1, 2, 3, 4, 5, 6, 0} is not recognised as a full week.
bool GeneralUtils::IsFullWeekEvent(std::span<const int> days) {
  static constexpr int week[] = {0, 1, 2, 3, 4, 5, 6};
  return std::equal(days.begin(), days.end(), std::begin(week), std::end(week));
}

// The sign is dropped, so a past and a future span of equal length read the same. 93784 seconds
// gives "1:02:03:04".
std::string GeneralUtils::GetFormatedTime(int64_t totalSecond) {
  const int64_t span = std::llabs(totalSecond);
  return engine::Format("{0}:{1:D2}:{2:D2}:{3:D2}", span / SecondsPerDay, span / 3600 % 24, span / 60 % 60, span % 60);
}

// The components of a negative span are negative, as a time span's are.
std::string GeneralUtils::GetTimeDifferentInHHMMSSFormat(int64_t curr, int64_t targetTime, bool withHMSText) {
  const int64_t span = targetTime - curr;
  const int64_t days = span / SecondsPerDay, hours = span / 3600 % 24, minutes = span / 60 % 60, seconds = span % 60;
  // The day part appears from exactly 86400 seconds on. 93784 seconds gives "01d 02h 03m 04s" with
  // letters and "01:02:03:04" without.
  if (days < 1) {
    return engine::Format(withHMSText ? "{0:D2}h {1:D2}m {2:D2}s" : "{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
  }
  return engine::Format(withHMSText ? "{0:D2}d {1:D2}h {2:D2}m {3:D2}s" : "{0:D2}:{1:D2}:{2:D2}:{3:D2}", days, hours,
                        minutes, seconds);
}

// Shows the two largest units that matter and cuts off the rest: 93784 seconds is "1d 2h", and
// 7384 seconds is "2h 3m".
std::string GeneralUtils::GetTimeDifferentInHHMMOrMMSSFormat(int64_t curr, int64_t targetTime) {
  const int64_t span = targetTime - curr;
  const int64_t days = span / SecondsPerDay, hours = span / 3600 % 24, minutes = span / 60 % 60;
  if (days < 1) return engine::Format("{0}h {1}m", hours, minutes);
  return engine::Format("{0}d {1}h", days, hours);
}

std::string GeneralUtils::GetStringRepresentation(float count) {
  if (count < GeneralRepresentationAmount) return engine::FloatText(count);
  static constexpr std::string_view suffixes[] = {"K", "M", "B", "T"};
  double unit = 1000;
  // Picks the largest unit the count reaches, which leaves the number below 1000 until the
  // suffixes run out. Above the threshold, 1234567 passes K and becomes "1M", and 5e15 becomes
  // "5000T". The last step always returns, so the loop never runs to its end.
  for (size_t step = 0; step < std::size(suffixes); ++step, unit *= 1000) {
    // Past the last suffix the count stays in trillions.
    if (count < unit * 1000 || step + 1 == std::size(suffixes)) {
      return engine::Format("{0:F0}{1}", static_cast<double>(count) / unit, suffixes[step]);
    }
  }
  return {};
}

// Two seven-digit numbers are joined into one value, so a cache that goes by the full address sees
// a new one nearly every time. The url should come without a query of its own, because the "?" is
// always added.
std::string GeneralUtils::URLAntiCacheRandomizer(std::string_view url) {
  engine::Random& random = engine::Random::Looks();
  const int first = random.Range(1000000, 8000000);
  const int second = random.Range(1000000, 8000000);
  return engine::Format("{0}?p={1}{2}", url, first, second);
}
