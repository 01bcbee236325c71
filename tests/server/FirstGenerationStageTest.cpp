// The first-generation stage route over the shipped tables: entering a dungeon stage answers its battle wave by
// wave and counts the entry; a refusal leaves the account as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "../PackedContent.h"
#include "platform/base/Random.h"
#include "platform/storage/Paths.h"
#include "server/LocalServer.h"
#include "server/firstgen/LegacyRoutes.h"

namespace Ulmar::Korvex::Server {
namespace {

using FirstGeneration::Json;

TEST(FirstGenerationStages, EnteringADungeonStageGivesItsWavesAndCountsOnlyAcceptedEntries) {
  const auto home = std::filesystem::temp_directory_path() / ("korvex-stages-" + engine::NewGuidText());
  ASSERT_TRUE(engine::Paths::UseHome(home).ok());
  ServerOptions options;
  options.home = home;
  options.tables = testcontent::Packed() / "tables";
  options.content = testcontent::Packed();
  {
    LocalServer server(options);
    const FirstGeneration::Route* route = FirstGeneration::FindRoute("EnterDungeonStage");
    ASSERT_NE(route, nullptr);
    const std::string subject = "pilot";
    Json state = Json::object();
    auto enter = [&](const Json& body) {
      FirstGeneration::RouteCall call{subject, body, state, server.pool(), 1700000000};
      return (*route)(call);
    };

    FirstGeneration::RouteAnswer answer = enter({{"stageID", "M1102"}});
    EXPECT_EQ(answer.statusCode, 200);
    const Json& battle = answer.body["battle"];
    EXPECT_EQ(battle["stageID"], "M1102");
    ASSERT_EQ(battle["waves"].size(), 1u);
    EXPECT_EQ(battle["waves"][0]["bgID"], "Battle_Street");
    EXPECT_EQ(battle["waves"][0]["team"]["level"], 3);
    ASSERT_EQ(battle["waves"][0]["team"]["members"].size(), 3u);
    EXPECT_EQ(battle["waves"][0]["team"]["members"][2]["characterID"], "Char_44");
    EXPECT_EQ(answer.body["playCount"], 1);
    EXPECT_EQ(state["enteredStage"]["stageID"], "M1102");

    // Refused: no stage, a stage the tables lack, a mistyped id, a story stage with no battle.
    const Json before = state;
    for (const Json& body :
         {Json::object(), Json{{"stageID", "M9999"}}, Json{{"stageID", 1102}}, Json{{"stageID", "M1103"}}}) {
      EXPECT_THROW(enter(body), FirstGeneration::RouteRefusal) << body.dump();
      EXPECT_EQ(state, before) << body.dump();
    }
    EXPECT_EQ(enter({{"stageID", "M1102"}}).body["playCount"], 2);
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
