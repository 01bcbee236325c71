/*
 * Converts between Unix time and calendar dates, and finds the UTC offset a time zone has at an
 * instant. CivilTime is plain calendar arithmetic on day numbers and knows no zone. TimeZone adds
 * the offset before splitting an instant into fields, and takes it off again on the way back. The
 * offset comes from a fixed number, a transition table read from the system's zone database, or
 * the operating system's local time. The zones looked up by id and the device override are shared
 * by the whole process, each behind its own mutex.
 */
#include "platform/time/Calendar.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// C++ division rounds toward zero, which would put instants before 1970 on the wrong day: -1 /
// 86400 is 0, while the day wanted is -1.
int64_t FloorDivide(int64_t value, int64_t divisor) {
  int64_t quotient = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
  return quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the era-based method: 400-year cycles).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // Years are counted from March here, so a leap day falls at the end of its year and shifts no
  // later month. January and February belong to the year before.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = FloorDivide(year, 400);
  const int64_t yearOfEra = year - era * 400;
  // From March, each run of five months has 153 days, and (153 * m + 2) / 5 gives the days before
  // month m: 0, 31, 61, 92 and so on.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 146097 is the days in 400 years, and 719468 moves day 0 to 1970-01-01. That date gives era 4
  // and day 135080 of it: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const int64_t era = FloorDivide(days, 146097);
  const int64_t dayOfEra = days - era * 146097;
  // The corrections take out leap days so that dividing by 365 lands on the right year. The last
  // day of an era, 146096, becomes 146096 - 100 + 4 - 1 = 145999, hence year 399 and not 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  // Month index 0 is March, so 10 and 11 are January and February, which the next line moves to
  // the following calendar year.
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Guards deviceOverride, which any thread may read through Device() while another replaces it.
std::mutex deviceMutex;
std::optional<TimeZone> deviceOverride;

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a month that does not exist; the check also keeps the table index in range.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

CivilTime CivilTime::FromUnixSeconds(int64_t unixSeconds) {
  return FromUnixMilliseconds(unixSeconds * 1000);
}

CivilTime CivilTime::FromUnixMilliseconds(int64_t unixMilliseconds) {
  // Flooring keeps the time of day at zero or above: -1 ms is day -1 with 86399999 ms, so
  // 1969-12-31 23:59:59.999.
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
  // The month is tested before the day is compared with its month's length. Second 60 is refused,
  // as Unix time has no place for leap seconds.
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 &&
         minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// Reads the fields as if they were UTC and drops the milliseconds. Throws std::invalid_argument
// when the fields are not a real date and time.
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
  // Sunday is 0. The remainder may be as low as -6, so 11 (4 + 7) keeps the sum positive: day -1
  // gives 10 % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
}

CivilTime CivilTime::Date() const {
  return CivilTime{year, month, day, 0, 0, 0, 0};
}

CivilTime CivilTime::AddDays(int64_t days) const {
  CivilTime result = *this;
  // Going through the day number carries over months and years in either direction; the time of
  // day is left as it was.
  CivilFromDays(DaysFromCivil(year, month, day) + days, result.year, result.month, result.day);
  return result;
}

CivilTime CivilTime::AddMonths(int months) const {
  CivilTime result = *this;
  // Months are counted from year 0 so that a negative step borrows from the year.
  const int64_t monthIndex = static_cast<int64_t>(year) * 12 + (month - 1) + months;
  result.year = static_cast<int>(FloorDivide(monthIndex, 12));
  result.month = static_cast<int>(monthIndex - static_cast<int64_t>(result.year) * 12) + 1;
  // The day is cut to the new month's length: 2024-01-31 plus one month is 2024-02-29. Stepping
  // back a month then gives January 29, so the steps do not always undo each other.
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

TimeZone TimeZone::FromSerializedString(std::string_view text) {
  // A resource text may end its line.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  // The last semicolon separates, so the name may contain others: "UTC+08:00;28800" gives the name
  // "UTC+08:00" and an offset of 28800 seconds. An empty name is refused.
  const size_t separator = text.rfind(';');
  if (separator == std::string_view::npos || separator == 0) {
    throw std::invalid_argument("not a serialized time zone: " + std::string(text));
  }
  const std::string_view number = text.substr(separator + 1);
  int offset = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), offset);
  // The number must use up the rest of the text, so "28800x" fails, and it must lie within 18
  // hours of UTC.
  if (error != std::errc() || end != number.data() + number.size() || offset < -18 * 3600 || offset > 18 * 3600) {
    throw std::invalid_argument("not a serialized time zone: " + std::string(text));
  }
  return TimeZone(false, offset, std::string(text.substr(0, separator)));
}

namespace {

// Big-endian fields of a zone database file.
int64_t ReadBigEndian(const std::string& bytes, size_t at, size_t width) {
  if (at + width > bytes.size()) throw std::runtime_error("time zone file is cut short");
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  // Four-byte fields are signed, and offsets west of Greenwich are negative: FF FF F1 F0 must read
  // as -3600. A single byte stays 0 to 255.
  if (width == 4) return static_cast<int32_t>(static_cast<uint32_t>(value));
  return static_cast<int64_t>(value);
}

constexpr const char* kZoneDatabase = "/usr/share/zoneinfo";

}  // namespace

namespace {

// Zones read once per id (the database does not change while the game runs); a failed lookup is kept too.
struct SystemZones {
  std::mutex mutex;
  // An empty value marks an id whose lookup failed, as distinct from one not asked for yet.
  std::map<std::string, std::optional<TimeZone>> byId;
};

SystemZones& KnownSystemZones() {
  static SystemZones zones;
  return zones;
}

}  // namespace

TimeZone TimeZone::FindSystemTimeZoneById(const std::string& id) {
  SystemZones& zones = KnownSystemZones();
  {
    std::lock_guard lock(zones.mutex);
    if (auto found = zones.byId.find(id); found != zones.byId.end()) {
      if (!found->second) throw std::runtime_error("no time zone " + id);
      return *found->second;
    }
  }
  // The file is read without the lock, so a slow read does not hold up other lookups. Two threads
  // may read the same zone at once; emplace then keeps the first entry.
  std::optional<TimeZone> zone;
  try {
    zone = TimeZone::ReadSystemTimeZone(id);
  } catch (const std::runtime_error&) {
    std::lock_guard lock(zones.mutex);
    zones.byId.emplace(id, std::nullopt);
    throw;
  }
  std::lock_guard lock(zones.mutex);
  zones.byId.emplace(id, zone);
  return *zone;
}

TimeZone TimeZone::ReadSystemTimeZone(const std::string& id) {
  const std::filesystem::path relative(id);
  bool plain = !id.empty() && relative.is_relative();
  // The id becomes part of a file path, so empty and absolute ids and those with "." or ".." parts
  // are refused before anything is opened.
  for (const auto& part : relative) plain = plain && part != ".." && part != ".";
  if (!plain) throw std::runtime_error("no time zone " + id);
  std::ifstream file(std::filesystem::path(kZoneDatabase) / relative, std::ios::binary);
  if (!file) throw std::runtime_error("no time zone " + id);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || bytes.compare(0, 4, "TZif") != 0) throw std::runtime_error("no time zone " + id);

  // The header's counts: UT/local and standard/wall indicators, leap seconds, transitions, types, abbreviation bytes.
  const auto counts = [&](size_t at) {
    std::vector<int64_t> values;
    // The six counts follow the magic, the version byte and 15 reserved bytes, which puts the
    // first at offset 20 of the 44-byte header.
    for (int i = 0; i < 6; ++i) values.push_back(ReadBigEndian(bytes, at + 20 + 4 * static_cast<size_t>(i), 4));
    return values;
  };
  std::vector<int64_t> header = counts(0);
  size_t at = 44;
  size_t timeWidth = 4;
  if (bytes[4] >= '2') {
    // Version 2 and later repeat the data with 64-bit times after the first block: skip to it.
    at += static_cast<size_t>(header[3] * 4 + header[3] + header[4] * 6 + header[5] + header[2] * 8 + header[1] +
                              header[0]);
    header = counts(at);
    at += 44;
    timeWidth = 8;
  }
  const size_t transitions = static_cast<size_t>(header[3]);
  const size_t types = static_cast<size_t>(header[4]);
  if (types == 0) throw std::runtime_error("time zone file without offsets: " + id);
  // The times come first, then one type index per transition, then the six-byte type records, each
  // beginning with its UTC offset.
  const size_t indices = at + transitions * timeWidth;
  const size_t offsets = indices + transitions;
  const auto offsetOf = [&](size_t type) {
    if (type >= types) throw std::runtime_error("time zone file names an unknown offset: " + id);
    return static_cast<int>(ReadBigEndian(bytes, offsets + type * 6, 4));
  };
  auto table = std::make_shared<Transitions>();
  // The file's order is kept. It must be ascending, because OffsetAt searches the table by halves.
  for (size_t i = 0; i < transitions; ++i) {
    const int64_t instant = ReadBigEndian(bytes, at + i * timeWidth, timeWidth);
    const size_t type = static_cast<unsigned char>(ReadBigEndian(bytes, indices + i, 1));
    table->emplace_back(instant, offsetOf(type));
  }
  // The first type's offset serves instants before the first transition, or the whole zone when
  // there are none.
  TimeZone zone(false, offsetOf(0), id);
  zone._transitions = std::move(table);
  return zone;
}

TimeZone TimeZone::Device() {
  std::lock_guard lock(deviceMutex);
  if (deviceOverride) return *deviceOverride;
  // The true flag makes OffsetAt ask the operating system for each instant; the 0 beside it is not
  // used.
  return TimeZone(true, 0, "Local");
}

// An empty optional brings back the operating system's zone.
void TimeZone::OverrideDevice(std::optional<TimeZone> zone) {
  std::lock_guard lock(deviceMutex);
  deviceOverride = std::move(zone);
}

int TimeZone::OffsetAt(int64_t unixSeconds) const {
  if (_transitions) {
    // Finds the first change after the instant, so the one before it is in force. A change counts
    // from its own second: with changes at 100 and 200, instant 200 has the second one's offset.
    const auto after = std::upper_bound(_transitions->begin(), _transitions->end(), unixSeconds,
                                        [](int64_t instant, const auto& change) { return instant < change.first; });
    return after == _transitions->begin() ? _offsetSeconds : std::prev(after)->second;
  }
  if (!_system) return _offsetSeconds;
  const std::time_t instant = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&instant, &local) == nullptr) return 0;
  // tm_gmtoff is in seconds east of UTC and includes daylight saving, like the offsets in the
  // table.
  return static_cast<int>(local.tm_gmtoff);
}

CivilTime TimeZone::ToCivil(int64_t unixSeconds) const {
  // Shifting the instant by the offset makes the UTC conversion produce local fields.
  return CivilTime::FromUnixSeconds(unixSeconds + OffsetAt(unixSeconds));
}

int64_t TimeZone::ToUnixSeconds(const CivilTime& local) const {
  const int64_t asUtc = local.ToUnixSecondsAsUtc();
  if (!_system && !_transitions) return asUtc - _offsetSeconds;
  // A zone with daylight saving: take the offset near the reading, then the offset at the first guess.
  const int64_t guess = asUtc - OffsetAt(asUtc);
  // The second look corrects readings near a change. Say the offset goes from 3600 to 7200 at
  // instant 1000000 and the reading is 1002000 as UTC: the first offset is 7200 and the guess
  // 994800, where 3600 still holds, so the result is 998400.
  return asUtc - OffsetAt(guess);
}

int64_t TimeZone::StartOfDay(int64_t unixSeconds) const {
  // Going back through the local date uses the offset around midnight, not the one now, so days of
  // 23 or 25 hours still start at the right instant.
  return ToUnixSeconds(ToCivil(unixSeconds).Date());
}

int64_t TimeZone::StartOfWeek(int64_t unixSeconds, int firstWeekday) const {
  const CivilTime today = ToCivil(unixSeconds).Date();
  // Days since the week began, 0 to 6. On a Sunday (0) with weeks starting on Monday (1), -1
  // becomes 6.
  const int back = ((today.Weekday() - firstWeekday) % 7 + 7) % 7;
  return ToUnixSeconds(today.AddDays(-back));
}

int64_t TimeZone::StartOfMonth(int64_t unixSeconds) const {
  CivilTime first = ToCivil(unixSeconds).Date();
  first.day = 1;
  return ToUnixSeconds(first);
}

}  // namespace engine
