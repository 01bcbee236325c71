// The first-generation account's teams: the team screen keeps the player's team "1", up to four of the
// account's own characters on the positions 0 to 3. The whole team is replaced; a team naming a character the
// account does not have, a position twice or a position outside 0 to 3 is refused and changes nothing.
#include <set>

#include "server/firstgen/LegacyRoutes.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

constexpr int kPositions = 4;

RouteAnswer SaveTeam(RouteCall& call) {
  const Json& teams = call.body.contains("playerTeam") ? call.body["playerTeam"] : Json();
  if (!teams.is_object() || teams.empty() || teams.size() > 5) throw RouteRefusal("Error_InvalidParameter");
  std::set<int> owned;
  for (const Json& character : AccountCharacters(call.state)) owned.insert(character.value("id", 0));
  Json kept = call.state.contains("teams") && call.state["teams"].is_object() ? call.state["teams"] : Json::object();
  for (const auto& [teamId, members] : teams.items()) {
    if (teamId.empty() || teamId.size() > 8 || !members.is_array() || members.size() > kPositions)
      throw RouteRefusal("Error_InvalidParameter");
    std::set<int> positions, characters;
    Json team = Json::array();
    for (const Json& member : members) {
      if (!member.is_object() || !member.contains("position") || !member.contains("characterId") ||
          !member["position"].is_number_integer() || !member["characterId"].is_number_integer())
        throw RouteRefusal("Error_InvalidParameter");
      const int position = member["position"].get<int>();
      const int character = member["characterId"].get<int>();
      if (position < 0 || position >= kPositions || !positions.insert(position).second ||
          !characters.insert(character).second)
        throw RouteRefusal("Error_InvalidParameter");
      if (!owned.count(character)) throw RouteRefusal("Error_CharacterNotOwned");
      team.push_back({{"position", position}, {"characterId", character}});
    }
    kept[teamId] = std::move(team);
  }
  call.state["teams"] = kept;
  return {200, {{"teams", kept}}};
}

LEGACY_ROUTE("SaveTeam", SaveTeam)

}  // namespace

}  // namespace Ulmar::Korvex::Server::FirstGeneration
