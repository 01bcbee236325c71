/*
 * Pins down the time arithmetic of GeneralUtils: daily, weekly and monthly resets in GMT+8,
 * activity windows, countdown texts, and a few number and address formats. Most calculations take
 * the current time as an argument, so cases are plain tables of instants built with Gmt8. Where a
 * function reads the clock itself, FrozenClock fixes both the instant and the device's zone for
 * the enclosing scope. The zone test installs its own RulesClient and has to reinstall the
 * previous one.
 */
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/general/GeneralUtils.h"
#include "rules/general/RulesClient.h"

using engine::TimeZone;
using rules_test::FrozenClock;
using rules_test::Gmt8;

namespace {

// Zones on both sides of GMT+8, so that the device's calendar day often differs from the game's.
// At Sunday 23:59:59 GMT+8 a UTC+9 device already shows Monday 00:59:59.
const std::vector<TimeZone> deviceZones = {TimeZone::FixedOffset(-5 * 3600, "UTC-5"), TimeZone::Utc(),
                                           TimeZone::FixedOffset(9 * 3600, "UTC+9"),
                                           TimeZone::FixedOffset(-10 * 3600, "UTC-10")};

// 2027-02-01 is a Monday.
TEST(GeneralUtilsTime, DayAndDailyResetFollowGmt8InEveryDeviceZone) {
  for (const TimeZone& device : deviceZones) {
    // Adds the zone's name to a failure message, since the same expectations run once for each
    // zone.
    SCOPED_TRACE(device.Name());
    {
      // Sunday 23:59:59 GMT+8, still Sunday for the game.
      FrozenClock clock(Gmt8(2027, 1, 31, 23, 59, 59), device);
      // Weekdays count from 0 for Sunday.
      EXPECT_EQ(GeneralUtils::GetCurrentDayOfWeek(), 0);
      EXPECT_EQ(GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(0), Gmt8(2027, 1, 31));
      EXPECT_EQ(GeneralUtils::GetTargetUTCUnixTimestampInGMT8(5), Gmt8(2027, 1, 31, 5));
    }
    {
      // One second later the game's day is Monday.
      FrozenClock clock(Gmt8(2027, 2, 1), device);
      // At this instant a UTC-5 device still shows Sunday 11:00, so a weekday taken from the
      // device would give 0.
      EXPECT_EQ(GeneralUtils::GetCurrentDayOfWeek(), 1);
      EXPECT_EQ(GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(0), Gmt8(2027, 2, 1));
      EXPECT_EQ(GeneralUtils::GetCurrenctGMT8DateTime().day, 1);
    }
  }
}

TEST(GeneralUtilsTime, CurrentDailyPeriodStartsYesterdayBeforeTheHour) {
  // 03:00 on the first of a month belongs to the period that began on the last day of the month before.
  EXPECT_EQ(GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(5, Gmt8(2027, 2, 1, 3)), Gmt8(2027, 1, 31, 5));
  // One second before the hour still counts as the previous day, across the end of February too;
  // 2027 is not a leap year, hence the 28th.
  EXPECT_EQ(GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(5, Gmt8(2027, 3, 1, 4, 59, 59)), Gmt8(2027, 2, 28, 5));
  // The hour itself belongs to the new period.
  EXPECT_EQ(GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(5, Gmt8(2027, 2, 1, 5)), Gmt8(2027, 2, 1, 5));
  EXPECT_EQ(GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(5, Gmt8(2027, 1, 1, 2)), Gmt8(2026, 12, 31, 5));
  // Today's hour even when it is still ahead.
  EXPECT_EQ(GeneralUtils::GetTargetUTCUnixTimestampInGMT8(5, Gmt8(2027, 2, 1, 3)), Gmt8(2027, 2, 1, 5));
  // Adds a fixed 86400 seconds, without rounding to a midnight or a reset hour.
  EXPECT_EQ(GeneralUtils::GetUnixTimeInNextDay(100), 100 + 86400);
}

TEST(GeneralUtilsTime, WeeklyResetIsTheFirstMatchingInstantAfterNow) {
  struct Case {
    int64_t now;
    int64_t expected;
  };
  const Case cases[] = {
      // Monday 06:00, reset Monday 05:00: today's reset has passed, so next Monday's.
      {Gmt8(2027, 2, 1, 6), Gmt8(2027, 2, 8, 5)},
      // Sunday 20:00 UTC is already Monday 04:00 in GMT+8: the reset due today.
      {Gmt8(2027, 2, 1, 4), Gmt8(2027, 2, 1, 5)},
      // Exactly at the reset: the next one.
      {Gmt8(2027, 2, 1, 5), Gmt8(2027, 2, 8, 5)},
      {Gmt8(2027, 2, 2, 12), Gmt8(2027, 2, 8, 5)},
      {Gmt8(2027, 2, 7, 23, 59, 59), Gmt8(2027, 2, 8, 5)},
  };
  // The arguments 5 and 1 mean 05:00 on Monday.
  for (const Case& c : cases) EXPECT_EQ(GeneralUtils::GetUnixTimeInNextWeek(5, 1, c.now), c.expected) << c.now;
  // Without an explicit time the function takes the frozen clock. Monday 04:00 in GMT+8 is still
  // Sunday in three of the four device zones, and the result must not move.
  for (const TimeZone& device : deviceZones) {
    FrozenClock clock(Gmt8(2027, 2, 1, 4), device);
    EXPECT_EQ(GeneralUtils::GetUnixTimeInNextWeek(5, 1), Gmt8(2027, 2, 1, 5)) << device.Name();
  }
}

TEST(GeneralUtilsTime, MonthlyResetGivesTheLastSecondOfThePeriod) {
  // The result is one second before the next reset: the reset on 1 February at 00:00 gives 31
  // January 23:59:59.
  EXPECT_EQ(GeneralUtils::GetUnixTimeInNextMonth(0, 1, Gmt8(2027, 1, 15)), Gmt8(2027, 1, 31, 23, 59, 59));
  EXPECT_EQ(GeneralUtils::GetUnixTimeInNextMonth(0, 1, Gmt8(2027, 1, 1)), Gmt8(2027, 1, 31, 23, 59, 59));
  // In the last second of a period the result equals the current time, so a countdown built on it
  // can reach 0.
  EXPECT_EQ(GeneralUtils::GetUnixTimeInNextMonth(0, 1, Gmt8(2026, 12, 31, 23, 59, 59)), Gmt8(2026, 12, 31, 23, 59, 59));
  // Before the 15th at 05:00 the period began last month.
  EXPECT_EQ(GeneralUtils::GetUnixTimeInNextMonth(5, 15, Gmt8(2027, 3, 15, 4)), Gmt8(2027, 3, 15, 4, 59, 59));
  EXPECT_EQ(GeneralUtils::GetUnixTimeInNextMonth(5, 15, Gmt8(2027, 3, 15, 5)), Gmt8(2027, 4, 15, 4, 59, 59));
  // A reset day that February does not have raises an exception; it is not moved to the month's
  // last day.
  EXPECT_THROW(GeneralUtils::GetUnixTimeInNextMonth(0, 30, Gmt8(2027, 2, 10)), std::invalid_argument);
}

TEST(GeneralUtilsTime, WeekendActivityWindow) {
  // Saturday and Sunday from 10:00 to 04:00 the next morning; 2027-03-06 is a Saturday.
  const std::vector<int> weekend = {6, 0};
  // `expected` holds seconds: until the end when `started` is true, otherwise until the next
  // start.
  struct Case {
    int64_t now;
    int64_t expected;
    bool started;
  };
  // Neighbouring days form one window. From Saturday 12:00 the end is Monday 04:00, 40 hours or
  // 144000 seconds away, and the gap on Sunday between 04:00 and 10:00 does not interrupt it.
  const Case cases[] = {
      {Gmt8(2027, 3, 6, 9), 3600, false},
      {Gmt8(2027, 3, 6, 12), Gmt8(2027, 3, 8, 4) - Gmt8(2027, 3, 6, 12), true},
      {Gmt8(2027, 3, 10, 12), Gmt8(2027, 3, 13, 10) - Gmt8(2027, 3, 10, 12), false},
      // After midnight the window that began on an earlier day still runs until Monday 04:00.
      {Gmt8(2027, 3, 8, 2), 2 * 3600, true},
      {Gmt8(2027, 3, 7, 3), Gmt8(2027, 3, 8, 4) - Gmt8(2027, 3, 7, 3), true},
      // Once it has ended, the next Saturday.
      {Gmt8(2027, 3, 8, 5), Gmt8(2027, 3, 13, 10) - Gmt8(2027, 3, 8, 5), false},
  };
  for (const Case& c : cases) {
    // Starts from the opposite of the expected flag, so the check passes only if the function
    // really writes its output argument.
    bool started = !c.started;
    EXPECT_EQ(GeneralUtils::GetTimeUntilActivityStartsOrEnds(weekend, started, 10, 0, 4, 0, c.now), c.expected)
        << c.now;
    EXPECT_EQ(started, c.started) << c.now;
  }
  // The device shows Sunday 13:00 here, while the two hours left are counted from Monday 02:00 in
  // GMT+8.
  FrozenClock clock(Gmt8(2027, 3, 8, 2), TimeZone::FixedOffset(-5 * 3600, "UTC-5"));
  bool started = false;
  EXPECT_EQ(GeneralUtils::GetTimeUntilActivityStartsOrEnds(weekend, started, 10, 0, 4, 0), 7200);
  EXPECT_TRUE(started);
}

TEST(GeneralUtilsTime, WindowsWithNoDaysAndFullWeeks) {
  const std::vector<int> ordered = {0, 1, 2, 3, 4, 5, 6};
  const std::vector<int> shifted = {1, 2, 3, 4, 5, 6, 0};
  // The list is compared in order: the same seven days starting from Monday do not count as a full
  // week.
  EXPECT_TRUE(GeneralUtils::IsFullWeekEvent(ordered));
  EXPECT_FALSE(GeneralUtils::IsFullWeekEvent(shifted));
  EXPECT_FALSE(GeneralUtils::IsFullWeekEvent(std::vector<int>{0, 1, 2}));
  // Every day active: the window started today runs to the seventh morning after.
  const engine::CivilTime saturday{2027, 3, 6, 12};
  // With the flag true, seven active days lead from the 6th to the 13th. With it false, as in the
  // next check, the end stays on the given date.
  EXPECT_EQ(GeneralUtils::GetActivityEndTime(saturday, ordered, true, 4, 0), (engine::CivilTime{2027, 3, 13, 4}));
  EXPECT_EQ(GeneralUtils::GetActivityEndTime(saturday, std::vector<int>{2}, false, 22, 30),
            (engine::CivilTime{2027, 3, 6, 22, 30}));
}

TEST(GeneralUtilsTime, DaysUntilADateOnTheDeviceClock) {
  const TimeZone tokyo = TimeZone::FixedOffset(9 * 3600, "UTC+9");
  const int64_t now = tokyo.ToUnixSeconds({2027, 3, 6, 1});
  // 22 hours ahead but on the same date gives 0, 33 hours ahead gives 1, and a past date gives 0
  // instead of a negative count.
  EXPECT_EQ(GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(tokyo.ToUnixSeconds({2027, 3, 6, 23}), now, tokyo), 0);
  EXPECT_EQ(GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(tokyo.ToUnixSeconds({2027, 3, 7, 10}), now, tokyo), 1);
  EXPECT_EQ(GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(tokyo.ToUnixSeconds({2027, 3, 5, 10}), now, tokyo), 0);
}

TEST(GeneralUtilsTime, CountdownTexts) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Days and hours are not padded, minutes and
  // seconds are.
  EXPECT_EQ(GeneralUtils::GetFormatedTime(90061), "1:01:01:01");
  EXPECT_EQ(GeneralUtils::GetFormatedTime(59), "0:00:00:59");
  // The day field appears only from 86400 seconds on; one second less still fits the hours.
  EXPECT_EQ(GeneralUtils::GetTimeDifferentInHHMMSSFormat(0, 86399, false), "23:59:59");
  EXPECT_EQ(GeneralUtils::GetTimeDifferentInHHMMSSFormat(0, 86400, false), "01:00:00:00");
  EXPECT_EQ(GeneralUtils::GetTimeDifferentInHHMMSSFormat(10, 10 + 3 * 86400 + 3661, true), "03d 01h 01m 01s");
  EXPECT_EQ(GeneralUtils::GetTimeDifferentInHHMMSSFormat(0, 3725, true), "01h 02m 05s");
  // When the end lies before the start, each non-zero field carries its own sign: -65 seconds
  // splits into -1 minute and -5 seconds.
  EXPECT_EQ(GeneralUtils::GetTimeDifferentInHHMMSSFormat(65, 0, false), "00:-01:-05");
  // Only the two largest units remain: 3725 seconds is 1h 2m 5s, and the seconds are dropped.
  EXPECT_EQ(GeneralUtils::GetTimeDifferentInHHMMOrMMSSFormat(0, 3725), "1h 2m");
  EXPECT_EQ(GeneralUtils::GetTimeDifferentInHHMMOrMMSSFormat(0, 2 * 86400 + 7200), "2d 2h");
}

// The client's built-in text gives the zone; without one the system's database does, by its second id.
TEST(GeneralUtilsTime, TheResetZoneComesFromTheBuiltInTextElseTheZoneDatabase) {
  // A client whose zone text the test can change between calls; the zone is read anew each time,
  // so no result of an earlier text may be kept.
  class ZoneText : public RulesClient {
   public:
    std::string text;
    std::string GetHKTTimeZoneInfoSerializedString() override { return text; }
  };
  auto client = std::make_shared<ZoneText>();
  const auto previous = RulesClient::Install(client);

  // The text is a name and an offset in seconds, 28800 being 8 x 3600; the line break at the end
  // is tolerated.
  client->text = "Reset Zone;28800\n";
  EXPECT_EQ(GeneralUtils::GetGMT8TimeZoneInfo().Name(), "Reset Zone");
  EXPECT_EQ(GeneralUtils::GetGMT8TimeZoneInfo().OffsetAt(Gmt8(2027, 2, 1)), 8 * 3600);
  client->text = "Reset Zone";
  // Text without an offset is an error. Only an empty text leads to the zone database.
  EXPECT_THROW(GeneralUtils::GetGMT8TimeZoneInfo(), std::invalid_argument);

  client->text.clear();
  const TimeZone system = GeneralUtils::GetGMT8TimeZoneInfo();
  EXPECT_EQ(system.Name(), "Asia/Hong_Kong");
  EXPECT_EQ(system.OffsetAt(Gmt8(2027, 2, 1)), 8 * 3600);
  // The database keeps the summer time of 1979 (13 May to 21 October).
  EXPECT_EQ(system.OffsetAt(TimeZone::Utc().ToUnixSeconds({1979, 7, 1})), 9 * 3600);
  EXPECT_EQ(system.ToCivil(Gmt8(2027, 2, 1, 5)).hour, 5);
  // Puts the earlier client back before the lookups below, which ask TimeZone directly.
  RulesClient::Install(previous);

  // The Windows name of the zone is unknown to this lookup, unlike Asia/Hong_Kong.
  EXPECT_THROW(TimeZone::FindSystemTimeZoneById("China Standard Time"), std::runtime_error);
  // An empty id, an absolute path or a path climbing out with ".." is refused with the same
  // exception as an unknown zone.
  for (const char* outside : {"", "/etc/passwd", "../../etc/passwd", "Asia/../../etc/passwd"}) {
    EXPECT_THROW(TimeZone::FindSystemTimeZoneById(outside), std::runtime_error) << outside;
  }
}

TEST(GeneralUtilsTime, CountAbbreviation) {
  struct Case {
    float count;
    const char* text;
  };
  // Abbreviation starts at 10000 and rounds to whole units, halves upwards, so 2500000 is "3M".
  // Rounding does not move to the next unit: 999999 stays "1000K". Smaller and negative numbers
  // are printed in full.
  const Case cases[] = {{9999, "9999"},  {10000, "10K"}, {15400, "15K"},  {15600, "16K"},  {999999, "1000K"},
                        {2500000, "3M"}, {2.5e9f, "3B"}, {7.2e12f, "7T"}, {12.5f, "12.5"}, {-20000, "-20000"}};
  for (const Case& c : cases) EXPECT_EQ(GeneralUtils::GetStringRepresentation(c.count), c.text) << c.count;
}

TEST(GeneralUtilsTime, AntiCacheQueryAndNumerals) {
  // The query is two numbers of seven digits, each starting with 1 to 7. As they are random, the
  // loop samples the form repeatedly.
  const std::regex form(R"(https://cdn\.example/data\.zip\?p=([1-7]\d{6})([1-7]\d{6}))");
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(std::regex_match(GeneralUtils::URLAntiCacheRandomizer("https://cdn.example/data.zip"), form));
  }
  EXPECT_EQ(GeneralUtils::m_RomanNumeralst.at(4), "IV");
  EXPECT_EQ(GeneralUtils::m_RomanNumeralst.size(), 10u);
}

}  // namespace
