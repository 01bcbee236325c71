// General rules that many screens share. The time half answers every "when" of the game: its day, week
// and month turn over on the clock of the fixed GMT+8 zone whatever the device's zone is, and every
// countdown is built here. The item half answers whether the player holds enough of something, stacks
// reward lists for display, and leaves the current screen for a banner's target.
//
// Each time rule comes in two forms: one that reads the wall clock, for screens, and one that takes
// "now" as Unix seconds, which the local server and the tests call.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/time/Calendar.h"

class GeneralUtils {
 public:
  // Counts below this are shown whole by GetStringRepresentation.
  static constexpr int GeneralRepresentationAmount = 10000;
  // A screen switches to the shortened form of a count from here on.
  static constexpr int ThousandRepresentationAmount = 100000;
  // The symbols of mythos breakthrough levels (a screen shows the entry of level + 1).
  static const std::map<int, std::string>& RomanNumerals();

  // ---- Clock and zones --------------------------------------------------------------------------------
  static engine::TimeZone GetGMT8TimeZoneInfo();
  static int64_t GetCurrentUnixTimestamp();
  static engine::CivilTime GetCurrenctGMT8DateTime();
  // Today's weekday in GMT+8, Sunday 0 to Saturday 6.
  static int GetCurrentDayOfWeek();
  static engine::CivilTime GetLocalDateTimeFromUnixTime(int64_t unixTime);
  // Whole calendar days from the start of today to the instant, both read on the device's clock.
  static int GetNumOfDaysBetweenTodayAndTargetDate(int64_t unixTime);
  static int GetNumOfDaysBetweenTodayAndTargetDate(int64_t unixTime, int64_t now, const engine::TimeZone& device);

  // ---- Resets -----------------------------------------------------------------------------------------
  // Today's gmt8Hour:00 GMT+8; in the past once the hour has gone by.
  static int64_t GetTargetUTCUnixTimestampInGMT8(int gmt8Hour);
  static int64_t GetTargetUTCUnixTimestampInGMT8(int gmt8Hour, int64_t now);
  // The start of the current daily period: the latest gmt8Hour:00 GMT+8 at or before now.
  static int64_t GetTargetUTCUnixTimestampInGMT8V2(int gmt8Hour);
  static int64_t GetTargetUTCUnixTimestampInGMT8V2(int gmt8Hour, int64_t now);
  static int64_t GetUnixTimeInNextDay(int64_t date);
  // The weekly reset: the first instant after now that falls on that weekday (Sunday 0) at that hour GMT+8.
  static int64_t GetUnixTimeInNextWeek(int startTime, int dayOfWeek);
  static int64_t GetUnixTimeInNextWeek(int startTime, int dayOfWeek, int64_t now);
  // The last second of the current monthly period, which begins on startDay at startTime:00 GMT+8.
  // Throws std::invalid_argument when this month has no such day.
  static int64_t GetUnixTimeInNextMonth(int startTime, int startDay);
  static int64_t GetUnixTimeInNextMonth(int startTime, int startDay, int64_t now);

  // ---- Weekly activity windows (active weekdays, a start and an end time of day, all GMT+8) --------------
  // Seconds until the next window starts (started false) or until the running one ends (started true);
  // -1 when neither.
  static int64_t GetTimeUntilActivityStartsOrEnds(std::span<const int> days, bool& started, int startHour,
                                                  int startMinute, int endHour, int endMinute);
  static int64_t GetTimeUntilActivityStartsOrEnds(std::span<const int> days, bool& started, int startHour,
                                                  int startMinute, int endHour, int endMinute, int64_t now);
  static engine::CivilTime GetActivityStartTime(const engine::CivilTime& now, std::span<const int> days, int startHour,
                                                int startMinute);
  static engine::CivilTime GetActivityEndTime(const engine::CivilTime& startTime, std::span<const int> days,
                                              bool endAtNextDay, int endHour, int endMinute);
  static bool IsFullWeekEvent(std::span<const int> days);

  // ---- Countdown and count texts ------------------------------------------------------------------------
  static std::string GetFormatedTime(int64_t totalSecond);  // d:hh:mm:ss
  static std::string GetTimeDifferentInHHMMSSFormat(int64_t curr, int64_t targetTime, bool withHMSText);
  static std::string GetTimeDifferentInHHMMOrMMSSFormat(int64_t curr, int64_t targetTime);
  // 15,400 -> "15K"; counts below GeneralRepresentationAmount are shown whole.
  static std::string GetStringRepresentation(float count);
  // The address with "?p=" and fourteen random digits, so that no cache answers a download.
  static std::string URLAntiCacheRandomizer(std::string_view url);
};
