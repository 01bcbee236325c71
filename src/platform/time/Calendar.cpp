#include "platform/time/Calendar.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t FloorDivide(int64_t value, int64_t divisor) {
  int64_t quotient = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
  return quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the era-based method: 400-year cycles).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = FloorDivide(year, 400);
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const int64_t era = FloorDivide(days, 146097);
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::mutex deviceMutex;
std::optional<TimeZone> deviceOverride;

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

CivilTime CivilTime::FromUnixSeconds(int64_t unixSeconds) {
  return FromUnixMilliseconds(unixSeconds * 1000);
}

CivilTime CivilTime::FromUnixMilliseconds(int64_t unixMilliseconds) {
  const int64_t days = FloorDivide(unixMilliseconds, kSecondsPerDay * 1000);
  const int64_t millisecondOfDay = unixMilliseconds - days * kSecondsPerDay * 1000;
  CivilTime civil;
  CivilFromDays(days, civil.year, civil.month, civil.day);
  const int64_t secondOfDay = millisecondOfDay / 1000;
  civil.hour = static_cast<int>(secondOfDay / 3600);
  civil.minute = static_cast<int>(secondOfDay / 60 % 60);
  civil.second = static_cast<int>(secondOfDay % 60);
  civil.millisecond = static_cast<int>(millisecondOfDay % 1000);
  return civil;
}

bool CivilTime::IsValid() const {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 &&
         minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int64_t CivilTime::ToUnixSecondsAsUtc() const {
  if (!IsValid()) {
    throw std::invalid_argument("not a valid date and time: " + std::to_string(year) + "-" + std::to_string(month) +
                                "-" + std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                                ":" + std::to_string(second));
  }
  return DaysFromCivil(year, month, day) * kSecondsPerDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

int CivilTime::Weekday() const {
  const int64_t days = DaysFromCivil(year, month, day);
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
}

CivilTime CivilTime::Date() const {
  return CivilTime{year, month, day, 0, 0, 0, 0};
}

CivilTime CivilTime::AddDays(int64_t days) const {
  CivilTime result = *this;
  CivilFromDays(DaysFromCivil(year, month, day) + days, result.year, result.month, result.day);
  return result;
}

CivilTime CivilTime::AddMonths(int months) const {
  CivilTime result = *this;
  const int64_t monthIndex = static_cast<int64_t>(year) * 12 + (month - 1) + months;
  result.year = static_cast<int>(FloorDivide(monthIndex, 12));
  result.month = static_cast<int>(monthIndex - static_cast<int64_t>(result.year) * 12) + 1;
  result.day = std::min(day, DaysInMonth(result.year, result.month));
  return result;
}

CivilTime CivilTime::AddSeconds(int64_t seconds) const {
  const int64_t milliseconds = (DaysFromCivil(year, month, day) * kSecondsPerDay + int64_t{hour} * 3600 +
                                int64_t{minute} * 60 + second + seconds) *
                                   1000 +
                               millisecond;
  return FromUnixMilliseconds(milliseconds);
}

TimeZone TimeZone::Utc() {
  return TimeZone(false, 0, "UTC");
}

TimeZone TimeZone::Gmt8() {
  return TimeZone(false, 8 * 3600, "UTC+08:00");
}

TimeZone TimeZone::FixedOffset(int offsetSeconds, std::string name) {
  return TimeZone(false, offsetSeconds, std::move(name));
}

TimeZone TimeZone::Device() {
  std::lock_guard lock(deviceMutex);
  if (deviceOverride) return *deviceOverride;
  return TimeZone(true, 0, "Local");
}

void TimeZone::OverrideDevice(std::optional<TimeZone> zone) {
  std::lock_guard lock(deviceMutex);
  deviceOverride = std::move(zone);
}

int TimeZone::OffsetAt(int64_t unixSeconds) const {
  if (!_system) return _offsetSeconds;
  const std::time_t instant = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&instant, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

CivilTime TimeZone::ToCivil(int64_t unixSeconds) const {
  return CivilTime::FromUnixSeconds(unixSeconds + OffsetAt(unixSeconds));
}

int64_t TimeZone::ToUnixSeconds(const CivilTime& local) const {
  const int64_t asUtc = local.ToUnixSecondsAsUtc();
  if (!_system) return asUtc - _offsetSeconds;
  // A zone with daylight saving: take the offset near the reading, then the offset at the first guess.
  const int64_t guess = asUtc - OffsetAt(asUtc);
  return asUtc - OffsetAt(guess);
}

int64_t TimeZone::StartOfDay(int64_t unixSeconds) const {
  return ToUnixSeconds(ToCivil(unixSeconds).Date());
}

int64_t TimeZone::StartOfWeek(int64_t unixSeconds, int firstWeekday) const {
  const CivilTime today = ToCivil(unixSeconds).Date();
  const int back = ((today.Weekday() - firstWeekday) % 7 + 7) % 7;
  return ToUnixSeconds(today.AddDays(-back));
}

int64_t TimeZone::StartOfMonth(int64_t unixSeconds) const {
  CivilTime first = ToCivil(unixSeconds).Date();
  first.day = 1;
  return ToUnixSeconds(first);
}

}  // namespace engine
