// The seasons that the local services roll the sample world's schedules on. A schedule named in the seasons file
// is open one season at a time: seasons of a number of days, one after another from a first start, the next
// opening the second the last one ends, within the schedule's own window. The services serve the schedule table
// with each such record's start and end set to the season running at that moment, so that a countdown reads as
// it does in a live game and nothing closes for good; a player's login bonus starts again with each season.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulmar::Korvex::Server {

class Seasons {
 public:
  // One rolled record: the schedule list of the table ("gachaSchedule", ...), the record's key in it, the first
  // season's start (Unix seconds) and the length of a season.
  struct Season {
    std::string list;
    std::string id;
    int64_t from = 0;
    int64_t days = 0;
  };
  struct Window {
    int64_t start = 0;
    int64_t end = 0;
  };

  // The packed address of the seasons file.
  static constexpr const char* kAddress = "server/Seasons";

  Seasons() = default;
  // Read from the seasons file's JSON text ({"seasons": [{list, id, from, days}, ...]}); throws
  // std::runtime_error saying what is wrong with it.
  static Seasons Read(const std::string& json);

  bool empty() const { return seasons_.empty(); }
  const std::vector<Season>& seasons() const { return seasons_; }

  // The season of the record that runs at `now`, cut to the record's own window (`start` to `end`, an end of 0
  // having none); nothing when the record is not rolled or `now` lies outside its window.
  std::optional<Window> At(std::string_view list, std::string_view id, int64_t start, int64_t end, int64_t now) const;
  // When the record's current run opened: its season's start when it is rolled, else its own start.
  int64_t OpenedAt(std::string_view list, std::string_view id, int64_t start, int64_t end, int64_t now) const;
  // The schedule table's JSON text with every rolled record's "startDate" and "endDate" set to its season at
  // `now` (the first record of a key, which is the one the game keeps); a text that does not read is returned as
  // it is.
  std::string Roll(const std::string& scheduleText, int64_t now) const;

 private:
  std::vector<Season> seasons_;
};

}  // namespace Ulmar::Korvex::Server
