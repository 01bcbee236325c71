// The first-generation stage routes: entering a dungeon stage hands back its battle, wave by wave, and counts
// the entry on the account (the reply says how often the stage has been entered).
#include <algorithm>

#include "server/firstgen/LegacyRoutes.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

// The battle of a stage: each wave's background and its enemy team at the level the stage sets for it. A wave
// whose enemies carry no level of their own reads level 0: the caller puts in the level of the map's stop.
Json Battle(const StaticData::DungeonStaticData& stage) {
  Json waves = Json::array();
  for (const auto& formation : stage.enemy) {
    Json members = Json::array();
    int level = 0;
    for (const auto& enemy : formation.enemies) {
      members.push_back({{"characterID", enemy.enemyId}, {"position", enemy.position}, {"level", enemy.level}});
      level = std::max(level, enemy.level);
    }
    waves.push_back(
        {{"wave", formation.wave}, {"bgID", formation.bgId}, {"team", {{"level", level}, {"members", members}}}});
  }
  return {{"stageID", stage.dungeonId}, {"waves", waves}};
}

RouteAnswer EnterDungeonStage(RouteCall& call) {
  const std::string stageId = call.Text("stageID");
  const auto& stages = call.pool.StaticDungeons();
  auto found = stages.find(stageId);
  if (stageId.empty() || found == stages.end() || !found->second) throw RouteRefusal("Error_InvalidParameter");
  const StaticData::DungeonStaticData& stage = *found->second;
  if (stage.enemy.empty()) throw RouteRefusal("Error_InvalidParameter");
  Json& played = call.state["stagePlayCount"];
  if (!played.is_object()) played = Json::object();
  const int count = played.value(stageId, 0) + 1;
  played[stageId] = count;
  call.state["enteredStage"] = {{"stageID", stageId}, {"enteredAt", call.now}};
  return {200, {{"battle", Battle(stage)}, {"playCount", count}}};
}

LEGACY_ROUTE("EnterDungeonStage", EnterDungeonStage)

}  // namespace

}  // namespace Ulmar::Korvex::Server::FirstGeneration
