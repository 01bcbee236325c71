#include "server/ClientJson.h"

#include <algorithm>

namespace Ulmar::Korvex::Server {

nlohmann::ordered_json ParseClientJson(std::string_view text, bool* tooDeep) {
  using Json = nlohmann::ordered_json;
  if (tooDeep) *tooDeep = false;
  // A text with fewer opening brackets than the bound cannot nest so deep: read without watching each value.
  if (std::count_if(text.begin(), text.end(), [](char c) { return c == '[' || c == '{'; }) < kMaximumNesting)
    return Json::parse(text.begin(), text.end(), nullptr, false);
  bool deep = false;
  // The parser keeps its own stack of open values, so it reads any depth; past the bound every value is
  // dropped as it is read, and the whole is refused at the end.
  Json value = Json::parse(
      text.begin(), text.end(),
      [&deep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaximumNesting) {
          deep = true;
        }
        return !deep;
      },
      false);
  if (tooDeep) *tooDeep = deep;
  if (deep) return Json(Json::value_t::discarded);
  return value;
}

}  // namespace Ulmar::Korvex::Server
