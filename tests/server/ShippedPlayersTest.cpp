// The players that the content ships (the new commander and the driver's veteran) hold records that the
// rules and the services read the same way: a gear's stored level is the level of its experience, since
// screens read one and the upgrade preview the other.
#include <gtest/gtest.h>

#include <filesystem>

#include "../PackedContent.h"
#include "core/player/PlayerData.h"
#include "platform/base/Random.h"
#include "platform/reflect/Json.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "rules/equipment/GearUtils.h"
#include "server/LocalServer.h"

namespace Ulmar::Korvex::Server {
namespace {

TEST(ShippedPlayers, EveryGearsLevelIsTheLevelOfItsExperience) {
  const auto home = std::filesystem::temp_directory_path() / ("korvex-shipped-" + engine::NewGuidText());
  ASSERT_TRUE(engine::Paths::UseHome(home).ok());
  ServerOptions options;
  options.home = home;
  options.tables = testcontent::Packed() / "tables";
  options.content = testcontent::Packed();
  {
    LocalServer server(options);
    int gears = 0;
    for (const char* name : {"new", "veteran"}) {
      auto text = engine::ReadFile(testcontent::Packed() / "players" / (std::string(name) + ".json"));
      ASSERT_TRUE(text) << name;
      auto player = engine::FromJson<PlayfabPlayer::PlayerData>(*text);
      for (const auto& gear : player.gear.value_or(std::vector<std::shared_ptr<PlayfabPlayer::Gear>>{})) {
        ++gears;
        EXPECT_EQ(gear->lv, GearUtils::GetLvByExp(gear->rarity, gear->exp, server.pool()))
            << name << ": " << gear->instanceId << " at " << gear->exp << " experience";
      }
    }
    EXPECT_GT(gears, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
