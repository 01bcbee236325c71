/*
 * Checks calendar arithmetic, time zones, the adjustable wall clock and the per-frame clock
 * against dates worked out by hand. Instants are Unix seconds in UTC, and a zone turns them into
 * civil dates and back, so most cases sit one second either side of a boundary. The tests that
 * change the device zone or the wall clock put them back, since both are shared by the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/time/Calendar.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameTime.h"

namespace engine {
namespace {

int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return CivilTime{year, month, day, hour, minute, second, 0}.ToUnixSecondsAsUtc();
}

TEST(Calendar, CivilDatesRoundTripAcrossTheEpochAndLeapDays) {
  EXPECT_EQ(Utc(1970, 1, 1), 0);
  EXPECT_EQ(Utc(2000, 3, 1), 951868800);
  EXPECT_EQ(Utc(1969, 12, 31, 23, 59, 59), -1);
  // The values are the last second of 30 December 1969, the epoch, the leap days of 2000 and 2024,
  // and the last second of 2099.
  for (int64_t t : {int64_t{-86401}, int64_t{0}, int64_t{951782400}, int64_t{1709164800}, int64_t{4102444799}}) {
    EXPECT_EQ(CivilTime::FromUnixSeconds(t).ToUnixSecondsAsUtc(), t);
  }
  EXPECT_EQ(CivilTime::FromUnixSeconds(-1), (CivilTime{1969, 12, 31, 23, 59, 59, 0}));
  // Times before the epoch round down: -1 millisecond is the last millisecond of the second
  // before, not of second 0.
  EXPECT_EQ(CivilTime::FromUnixMilliseconds(-1).millisecond, 999);
  EXPECT_EQ((CivilTime{2024, 2, 29}).Weekday(), 4);  // a Thursday
  EXPECT_EQ((CivilTime{1970, 1, 1}).Weekday(), 4);
  // Weekdays count from Sunday as 0, so Thursday is 4.
  EXPECT_EQ((CivilTime{2026, 12, 27}).Weekday(), 0);
  // A date that does not exist is refused and not rolled over: 31 April does not become 1 May.
  EXPECT_THROW((CivilTime{2026, 4, 31}).ToUnixSecondsAsUtc(), std::invalid_argument);
  EXPECT_THROW((CivilTime{2025, 2, 29}).ToUnixSecondsAsUtc(), std::invalid_argument);
  EXPECT_THROW((CivilTime{2026, 1, 1, 24}).ToUnixSecondsAsUtc(), std::invalid_argument);
}

TEST(Calendar, AddingMonthsCutsToTheMonthsEnd) {
  EXPECT_EQ((CivilTime{2026, 1, 31}).AddMonths(1), (CivilTime{2026, 2, 28}));
  EXPECT_EQ((CivilTime{2024, 1, 31}).AddMonths(1), (CivilTime{2024, 2, 29}));
  EXPECT_EQ((CivilTime{2026, 12, 15, 5}).AddMonths(1), (CivilTime{2027, 1, 15, 5}));
  EXPECT_EQ((CivilTime{2026, 1, 15}).AddMonths(-1), (CivilTime{2025, 12, 15}));
  // Thirteen months back from March 2026 is February 2025, which has 28 days, so the 31st is cut
  // to the 28th.
  EXPECT_EQ((CivilTime{2026, 3, 31}).AddMonths(-13), (CivilTime{2025, 2, 28}));
  EXPECT_EQ((CivilTime{2026, 12, 31}).AddDays(1), (CivilTime{2027, 1, 1}));
  EXPECT_EQ((CivilTime{2024, 3, 1}).AddDays(-1), (CivilTime{2024, 2, 29}));
  EXPECT_EQ((CivilTime{2026, 1, 31, 23, 59, 59}).AddSeconds(1), (CivilTime{2026, 2, 1}));
}

TEST(Calendar, Gmt8DayTurnsAtSixteenUtc) {
  const TimeZone gmt8 = TimeZone::Gmt8();
  const int64_t lastSecond = Utc(2026, 1, 31, 15, 59, 59);  // 23:59:59 on 31 January in UTC+8
  EXPECT_EQ(gmt8.ToCivil(lastSecond), (CivilTime{2026, 1, 31, 23, 59, 59}));
  EXPECT_EQ(gmt8.ToCivil(lastSecond + 1), (CivilTime{2026, 2, 1, 0, 0, 0}));
  // The start is given as an instant: midnight on 31 January in UTC+8 is 16:00 UTC on the 30th.
  EXPECT_EQ(gmt8.StartOfDay(lastSecond), Utc(2026, 1, 30, 16));
  EXPECT_EQ(gmt8.StartOfDay(lastSecond + 1), lastSecond + 1);
  EXPECT_EQ(gmt8.StartOfMonth(lastSecond), Utc(2025, 12, 31, 16));
  EXPECT_EQ(gmt8.StartOfMonth(lastSecond + 1), lastSecond + 1);
  EXPECT_EQ(gmt8.ToUnixSeconds(CivilTime{2026, 2, 1, 5}), Utc(2026, 1, 31, 21));
  // Sunday 20:00 UTC is Monday 04:00 in UTC+8: the week (from Monday) has begun there.
  const int64_t sundayEvening = Utc(2026, 12, 27, 20);
  EXPECT_EQ(gmt8.ToCivil(sundayEvening).Weekday(), 1);
  EXPECT_EQ(gmt8.StartOfWeek(sundayEvening), Utc(2026, 12, 27, 16));
  // In UTC it is still Sunday, so the week that began on Monday the 21st goes on.
  EXPECT_EQ(TimeZone::Utc().StartOfWeek(sundayEvening), Utc(2026, 12, 21));
  // The second argument is the weekday that opens the week. With Sunday as 0, it starts at
  // midnight on the 27th in UTC+8, which is 16:00 UTC on the 26th.
  EXPECT_EQ(gmt8.StartOfWeek(sundayEvening, 0), Utc(2026, 12, 26, 16));
}

TEST(Calendar, DeviceZoneFollowsTheSystemUnlessOverridden) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the text that getenv pointed to. Afterwards "saved" only
  // tells whether the variable was set.
  const std::string previous = saved ? saved : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  const TimeZone device = TimeZone::Device();
  EXPECT_EQ(device.OffsetAt(Utc(2026, 1, 15, 12)), -5 * 3600);
  EXPECT_EQ(device.OffsetAt(Utc(2026, 7, 15, 12)), -4 * 3600);
  EXPECT_EQ(device.ToUnixSeconds(CivilTime{2026, 7, 15, 8}), Utc(2026, 7, 15, 12));
  EXPECT_EQ(device.ToUnixSeconds(CivilTime{2026, 1, 15, 7}), Utc(2026, 1, 15, 12));
  // 03:00 UTC on 9 March is 23:00 on the 8th at UTC-4, but that day began at UTC-5, so its start
  // is 05:00 UTC. Using the offset in force at the instant would give 04:00.
  EXPECT_EQ(device.StartOfDay(Utc(2026, 3, 9, 3)), Utc(2026, 3, 8, 5));  // the day the clocks went forward

  TimeZone::OverrideDevice(TimeZone::FixedOffset(-5 * 3600, "UTC-5"));
  EXPECT_EQ(TimeZone::Device().Name(), "UTC-5");
  // New York would be at -4 hours in July, so -5 shows that the override is in use.
  EXPECT_EQ(TimeZone::Device().OffsetAt(Utc(2026, 7, 15)), -5 * 3600);
  TimeZone::OverrideDevice(std::nullopt);

  if (saved) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(WallClock, FreezesAndAdvances) {
  // Starts half a second past 15:00, so the later check shows that advancing by hours keeps the
  // milliseconds.
  WallClock::Freeze(Utc(2026, 1, 31, 15, 0) * 1000 + 500);
  EXPECT_EQ(WallClock::NowSeconds(), Utc(2026, 1, 31, 15, 0));
  WallClock::AdvanceHours(1.5);
  EXPECT_EQ(WallClock::NowSeconds(), Utc(2026, 1, 31, 16, 30));
  EXPECT_EQ(WallClock::NowMilliseconds() % 1000, 500);
  WallClock::UseSystem();
  const int64_t real = WallClock::NowSeconds();
  // Advancing without a freeze shifts the running clock, so the difference may exceed 48 hours by
  // the time the test itself takes, hence the tolerance.
  WallClock::Advance(48LL * 3600 * 1000);
  EXPECT_NEAR(static_cast<double>(WallClock::NowSeconds() - real), 48.0 * 3600, 5);
  WallClock::UseSystem();
  EXPECT_FALSE(WallClock::IsFrozen());
}

TEST(FrameTime, ScaledAndUnscaledClocks) {
  FrameTime frame;
  // The first frame adds 0.02 unscaled and, at scale 2, 0.04 scaled. The paused frame adds 0.02
  // and 0, so both clocks stand at 0.04, and the remembered scale stays 2.
  frame.fixedStep = 0.02f;
  frame.SetTimeScale(2);
  frame.Advance(5);  // the real time is ignored with a fixed step
  EXPECT_FLOAT_EQ(frame.unscaledDeltaTime, 0.02f);
  EXPECT_FLOAT_EQ(frame.deltaTime, 0.04f);
  frame.SetTimeScale(0);
  frame.Advance(0);
  EXPECT_EQ(frame.deltaTime, 0);
  EXPECT_EQ(frame.lastNonZeroTimeScale, 2);
  EXPECT_NEAR(frame.time, 0.04, 1e-6);
  EXPECT_NEAR(frame.unscaledTime, 0.04, 1e-6);
  EXPECT_EQ(frame.frameCount, 2);
  FrameTime windowed;
  // Without a fixed step the real time counts, but a gap of ten seconds is cut to the maximum, so
  // one long stall cannot make a huge step.
  windowed.Advance(10);
  EXPECT_FLOAT_EQ(windowed.unscaledDeltaTime, windowed.maximumDeltaTime);
}

}  // namespace
}  // namespace engine
