// The local services over the shipped tables and starting player, as the game starts them: a new
// account gets the starting commander, and can recruit ten and fight the first stage with it.
#include <fstream>

#include "../server/ServerHarness.h"
#include "packer/tables/Tables.h"
#include "server/functions/StartingPlayer.h"

namespace Ulmar::Korvex::Server {
namespace {

class ShippedServer : public ServerHarness {
 protected:
  void SetUp() override {
    home = std::filesystem::temp_directory_path() / ("korvex-shipped-" + engine::NewGuidText());
    ASSERT_TRUE(engine::Paths::UseHome(home).ok());
    built = packer::BuildTables(std::filesystem::path(KORVEX_SOURCE_DIR) / "content");
    ASSERT_TRUE(built.problems.empty()) << built.problems.front().Text();
    const auto content = home / "content";
    std::filesystem::create_directories(content / "tables");
    std::filesystem::create_directories(content / "players");
    for (const auto& [kind, text] : built.tables) std::ofstream(content / "tables" / (kind + ".json")) << text;
    for (const auto& [name, text] : built.players) std::ofstream(content / "players" / (name + ".json")) << text;
    options.home = home;
    options.tables = content / "tables";
    options.content = content;
    StartServer();
  }
  packer::BuiltTables built;
};

TEST_F(ShippedServer, ANewAccountStartsAsTheShippedCommander) {
  LogIn();
  const TestJson start = TestJson::parse(built.players.at("new"));
  const TestJson data = PlayerData({"character", "team", "gear", "currency"});
  ASSERT_EQ(data["character"].size(), start["character"].size());
  for (size_t i = 0; i < data["character"].size(); ++i)
    EXPECT_EQ(data["character"][i]["characterId"], start["character"][i]["characterId"]);
  EXPECT_EQ(Currency("CUR00005"), 1600);
  // The gear got instance ids of its own, and the first team wears it under those ids.
  std::set<std::string> gears;
  for (const auto& gear : data["gear"]) gears.insert(gear["instanceId"].get<std::string>());
  EXPECT_FALSE(gears.contains("start-gear-1"));
  const TestJson& team = data["team"][0];
  EXPECT_EQ(team["teamId"], "0");
  EXPECT_EQ(team["formation"].size(), start["team"][0]["formation"].size());
  for (const auto& worn : team["equippedGearList"])
    EXPECT_TRUE(gears.contains(worn["gearInstanceId"].get<std::string>()));

  // A ten-pull with what the commander holds, and the first stage.
  Reply pull = Function("Gacha", {{"poolId", "Gacha00001"}, {"numOfDraw", 10}});
  EXPECT_EQ(pull.status, 200) << pull.body.dump();
  EXPECT_EQ(Currency("CUR00005"), 0);
  Reply enter = Function("EnterDungeon", {{"dungeonId", "M1101"}, {"team", team.dump()}});
  EXPECT_EQ(enter.status, 200) << enter.body.dump();
}

}  // namespace
}  // namespace Ulmar::Korvex::Server

namespace Ulmar::Korvex::Server {
namespace {

// The driver's veteran, given like a starting player: everything a new account gets, and the veteran's own.
TEST_F(ShippedServer, TheVeteranIsGivenOverANewAccount) {
  const auto file = options.tables.parent_path() / "players" / "veteran.json";
  UseStartingPlayer(&server->pool(), file);
  LogIn();
  const TestJson veteran = TestJson::parse(built.players.at("veteran"));
  const TestJson data =
      PlayerData({"character", "mythos", "mail", "store", "tutorial", "playerName", "dungeonCompleted", "loginDay"});
  EXPECT_EQ(data["character"].size(), veteran["character"].size());
  EXPECT_EQ(data["loginDay"], veteran["loginDay"].get<int>() + 1) << "its days signed in, and this one";
  EXPECT_EQ(data["playerName"], veteran["playerName"]);
  EXPECT_FALSE(data["store"].empty()) << "the store records of every new account";
  EXPECT_GT(data["mail"].size(), veteran["mail"].size()) << "the welcome mails and the veteran's";
  // The mythos a character wears is found under its new instance id.
  std::set<std::string> mythos;
  for (const auto& piece : data["mythos"]) mythos.insert(piece["instanceId"].get<std::string>());
  for (const auto& character : data["character"]) {
    const std::string worn = character["mythosEquiped"].get<std::string>();
    if (!worn.empty()) EXPECT_TRUE(mythos.contains(worn)) << character["characterId"];
  }
  EXPECT_EQ(data["dungeonCompleted"].size(), veteran["dungeonCompleted"].size());
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
