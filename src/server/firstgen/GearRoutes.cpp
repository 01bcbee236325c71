// What the first-generation account's characters wear: the character page sends a character's whole worn
// list; a piece it now wears leaves any other character of the account, and lock changes sent with it are kept
// as the lock route keeps them. The answer holds what every character of the account wears.
#include <algorithm>
#include <set>

#include "server/firstgen/LegacyRoutes.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

// A character wears one piece of each of the four gear types.
constexpr size_t kMaximumWorn = 4;
constexpr size_t kMaximumListed = 2000;

void CheckIds(const std::vector<std::string>& ids, size_t most) {
  if (ids.size() > most) throw RouteRefusal("Error_InvalidParameter");
  for (const std::string& id : ids) {
    if (id.empty() || id.size() > 64) throw RouteRefusal("Error_InvalidParameter");
  }
}

RouteAnswer SetCharacterGears(RouteCall& call) {
  const int charId = call.Int("charId");
  if (charId <= 0) throw RouteRefusal("Error_InvalidParameter");
  const std::vector<std::string> worn = call.Texts("charGearIds");
  const std::vector<std::string> modified = call.Texts("modifiedGearIds");
  const std::vector<std::string> locking = call.Texts("lockingGearIds");
  const std::vector<std::string> unlocking = call.Texts("unlockingGearIds");
  CheckIds(worn, kMaximumWorn);
  CheckIds(modified, kMaximumListed);
  CheckIds(locking, kMaximumListed);
  CheckIds(unlocking, kMaximumListed);
  if (std::set<std::string>(worn.begin(), worn.end()).size() != worn.size())
    throw RouteRefusal("Error_InvalidParameter");

  Json& characters = call.state["characterGears"];
  if (!characters.is_object()) characters = Json::object();
  const std::string key = std::to_string(charId);
  for (auto& [other, list] : characters.items()) {
    if (other == key || !list.is_array()) continue;
    Json kept = Json::array();
    for (const Json& id : list) {
      if (std::find(worn.begin(), worn.end(), id.get<std::string>()) == worn.end()) kept.push_back(id);
    }
    list = std::move(kept);
  }
  characters[key] = worn;

  Json& locked = call.state["lockedGears"];
  if (!locked.is_array()) locked = Json::array();
  Json kept = Json::array();
  for (const Json& id : locked) {
    if (std::find(unlocking.begin(), unlocking.end(), id.get<std::string>()) == unlocking.end()) kept.push_back(id);
  }
  for (const std::string& id : locking) {
    if (std::find(kept.begin(), kept.end(), Json(id)) == kept.end()) kept.push_back(id);
  }
  if (kept.size() > kMaximumListed) throw RouteRefusal("Error_InvalidParameter");
  locked = std::move(kept);
  return {200,
          {{"charId", charId},
           {"charGearIds", worn},
           {"modifiedGearIds", modified},
           {"characterGears", characters},
           {"lockedGearIds", locked}}};
}

LEGACY_ROUTE("SetCharacterGears", SetCharacterGears)

}  // namespace

}  // namespace Ulmar::Korvex::Server::FirstGeneration
