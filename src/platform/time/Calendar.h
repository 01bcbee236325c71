// Civil dates and times and the zones that turn Unix time into them. The game's day turns over in the fixed
// UTC+8 zone whatever the device's zone is; dates shown to the player (mail) are in the device's zone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A wall-clock reading with no zone attached. Weekdays count from Sunday = 0.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  static CivilTime FromUnixSeconds(int64_t unixSeconds);  // as UTC
  static CivilTime FromUnixMilliseconds(int64_t unixMilliseconds);
  // The instant this reading names when it is read as UTC. Throws std::invalid_argument when a field is
  // out of range (31 April, hour 24).
  int64_t ToUnixSecondsAsUtc() const;

  bool IsValid() const;
  int Weekday() const;
  CivilTime Date() const;  // the same day at 00:00:00
  CivilTime AddDays(int64_t days) const;
  // Calendar months; the day is cut to the last day of the target month (31 Jan + 1 month = 28 or 29 Feb).
  CivilTime AddMonths(int months) const;
  CivilTime AddSeconds(int64_t seconds) const;

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
  friend auto operator<=>(const CivilTime&, const CivilTime&) = default;
};

int DaysInMonth(int year, int month);
bool IsLeapYear(int year);

// A time zone: a fixed offset, or the system's own zone as the device reports it.
class TimeZone {
 public:
  static TimeZone Utc();
  static TimeZone Gmt8();  // UTC+8 all year, the game's reset zone
  static TimeZone FixedOffset(int offsetSeconds, std::string name);
  // A zone from its serialized text, "<name>;<seconds east of UTC>" ("Hong Kong;28800"). Throws
  // std::invalid_argument for a text of another form.
  static TimeZone FromSerializedString(std::string_view text);
  // A zone of the system's zone database by its id ("Asia/Hong_Kong"), with every change of offset the
  // database records; each id is read once and kept (from any thread). Throws std::runtime_error when the database has
  // no such zone or cannot be read; an id that is not a plain zone name (empty, absolute, or stepping out with "..") is
  // never looked up.
  static TimeZone FindSystemTimeZoneById(const std::string& id);
  // The device's zone: the system's (TZ, /etc/localtime) unless a test has overridden it.
  static TimeZone Device();
  static void OverrideDevice(std::optional<TimeZone> zone);

  const std::string& Name() const { return _name; }
  // Seconds east of UTC at the given instant.
  int OffsetAt(int64_t unixSeconds) const;

  CivilTime ToCivil(int64_t unixSeconds) const;
  // The instant of a wall-clock reading in this zone. Throws std::invalid_argument for an invalid reading.
  int64_t ToUnixSeconds(const CivilTime& local) const;

  // Start of the day, of the week (weeks begin on firstWeekday, Sunday = 0) and of the month that contain
  // the instant, in this zone, as Unix seconds.
  int64_t StartOfDay(int64_t unixSeconds) const;
  int64_t StartOfWeek(int64_t unixSeconds, int firstWeekday = 1) const;
  int64_t StartOfMonth(int64_t unixSeconds) const;

 private:
  // Instants from which an offset holds, in order; before the first, `_offsetSeconds`.
  using Transitions = std::vector<std::pair<int64_t, int>>;

  // Reads a zone of the database without the cache.
  static TimeZone ReadSystemTimeZone(const std::string& id);

  TimeZone(bool system, int offsetSeconds, std::string name)
      : _system(system), _offsetSeconds(offsetSeconds), _name(std::move(name)) {}

  bool _system = false;
  int _offsetSeconds = 0;
  std::string _name;
  std::shared_ptr<const Transitions> _transitions;
};

}  // namespace engine
