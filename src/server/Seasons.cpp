/*
 * Works out which season of a repeating schedule is running at a given moment and writes its dates
 * into the schedule table. Read checks the JSON text and builds the list; At finds the season by
 * arithmetic alone, and both OpenedAt and Roll rest on it. No running season is stored, so the
 * same list and arguments give the same window. Read refuses a list that KeyOf does not know, so
 * Roll has a key for each season it meets.
 */
#include "server/Seasons.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Ulmar::Korvex::Server {

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t kDay = 24 * 60 * 60;

// The schedule lists whose records have a start and an end, and the field that keys each.
constexpr std::pair<std::string_view, std::string_view> kKeyOfList[] = {
    {"eventSchedule", "eventId"},
    {"gachaSchedule", "poolId"},
    {"bannerSchedule", "bannerId"},
    {"mazeSchedule", "dungeonSubGroupId"},
    {"loginBonusSchedule", "loginBonusId"},
    {"dungeonRunSchedules", "dungeonGroupId"},
    {"shopSchedule", "groupId"},
};

std::string_view KeyOf(std::string_view list) {
  for (const auto& [name, key] : kKeyOfList) {
    if (name == list) return key;
  }
  return {};
}

// Rounds towards minus infinity, so that the seasons run back before their first start as well.
int64_t FloorDivide(int64_t a, int64_t b) {
  // C++ division drops the fraction towards zero: -1 / 7 gives 0 with a remainder of -1. The signs
  // differ, so the result is taken down to -1.
  const int64_t quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

}  // namespace

Seasons Seasons::Read(const std::string& json) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the error below.
  Json document = Json::parse(json, nullptr, false);
  if (!document.is_object() || !document.contains("seasons") || !document["seasons"].is_array())
    throw std::runtime_error("the seasons file holds no list \"seasons\"");
  Seasons read;
  for (const Json& entry : document["seasons"]) {
    // Counts from 1 and matches the entry's place in the file, since the first bad entry throws.
    const std::string at = "season " + std::to_string(read.seasons_.size() + 1);
    if (!entry.is_object()) throw std::runtime_error(at + " is not a record");
    Season season;
    if (!entry.contains("list") || !entry["list"].is_string() || KeyOf(entry["list"].get<std::string>()).empty())
      throw std::runtime_error(at + " names no schedule list that has dates");
    if (!entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty())
      throw std::runtime_error(at + " names no record");
    if (!entry.contains("from") || !entry["from"].is_number_integer())
      throw std::runtime_error(at + " has no first start");
    // At divides by the season's length, so a length of zero must not get past here.
    if (!entry.contains("days") || !entry["days"].is_number_integer() || entry["days"].get<int64_t>() < 1)
      throw std::runtime_error(at + " lasts no whole day");
    season.list = entry["list"].get<std::string>();
    season.id = entry["id"].get<std::string>();
    season.from = entry["from"].get<int64_t>();
    season.days = entry["days"].get<int64_t>();
    // At stops at the first match, so a second season for the same record would have no effect.
    for (const Season& before : read.seasons_) {
      if (before.list == season.list && before.id == season.id)
        throw std::runtime_error(at + " rolls " + season.list + " " + season.id + " a second time");
    }
    read.seasons_.push_back(std::move(season));
  }
  return read;
}

std::optional<Seasons::Window> Seasons::At(std::string_view list, std::string_view id, int64_t start, int64_t end,
                                           int64_t now) const {
  // The start belongs to the window and the end does not, so a record is already closed at its end
  // second.
  if (now < start || (end != 0 && now >= end)) return std::nullopt;
  for (const Season& season : seasons_) {
    if (season.list != list || season.id != id) continue;
    const int64_t length = season.days * kDay;
    Window window;
    // With 7 days (604800 seconds), from 1000000 and now 900000, the quotient is -1: the season
    // runs from 395200 to 1000000.
    window.start = season.from + FloorDivide(now - season.from, length) * length;
    window.end = window.start + length;
    window.start = std::max(window.start, start);
    if (end != 0) window.end = std::min(window.end, end);
    return window;
  }
  return std::nullopt;
}

int64_t Seasons::OpenedAt(std::string_view list, std::string_view id, int64_t start, int64_t end, int64_t now) const {
  const auto window = At(list, id, start, end, now);
  // A rolled record also falls back to its own start when now lies outside its window.
  return window ? window->start : start;
}

std::string Seasons::Roll(const std::string& scheduleText, int64_t now) const {
  if (seasons_.empty()) return scheduleText;
  Json table = Json::parse(scheduleText, nullptr, false);
  if (!table.is_object()) return scheduleText;
  for (const Season& season : seasons_) {
    auto list = table.find(season.list);
    if (list == table.end() || !list->is_array()) continue;
    const std::string key(KeyOf(season.list));
    for (Json& record : *list) {
      // A record without the key yields null, which equals no id and is passed over.
      if (!record.is_object() || record.value(key, Json()) != season.id) continue;
      // A record without both dates is open to no one (a dungeon run's dates are optional); it stays so.
      auto start = record.find("startDate"), end = record.find("endDate");
      if (start != record.end() && end != record.end() && start->is_number_integer() && end->is_number_integer()) {
        // Both dates are read before either is overwritten. Outside the record's window At gives
        // nothing and the dates stay as they were.
        if (const auto window = At(season.list, season.id, start->get<int64_t>(), end->get<int64_t>(), now)) {
          *start = window->start;
          *end = window->end;
        }
      }
      break;
    }
  }
  return table.dump(1);
}

}  // namespace Ulmar::Korvex::Server
