// Client operations on the paths the state comparison does not take: a lost run, a mind slot without its
// character model, and a refused upgrade.
#include "BackendHarness.h"
#include "backend/BackendScreens.h"

namespace Ulmar::Korvex {
namespace {

class OperationsTest : public BackendHarness {
 protected:
  void SetUp() override {
    BackendScreens::Install(nullptr);
    BackendHarness::SetUp();
    LogInAsGuest();
    ASSERT_TRUE(Await(client->GetPlayerDataAZ({"gear", "character", "currency", "dungeonRunHistories"})));
    LoadSampleTables();
  }
};

TEST_F(OperationsTest, ALostRunWritesNothingAndRaisesNothing) {
  int raised = 0;
  client->OnFinishDungeonRunSuccess.Add(engine::Detached([&raised](const FinishDungeonRunResponse&) { ++raised; }));
  FinishDungeonResult lost;
  lost.dungeonResult = PlayfabConstants::DungeonResult::lose;
  auto reply = Await(client->FinishDungeonRun("DR_1_1", 30, lost));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(client->Player().DungeonRunHistories().empty());
  client->OnFinishDungeonRunSuccess.Clear();
}

TEST_F(OperationsTest, AMindSlotNeedsTheCharactersModel) {
  // No run-time indexes: the reply is not taken, and the operation says so.
  EXPECT_FALSE(Await(client->PotentialDataUpdate("Char_1", 2, true)));
  EXPECT_TRUE(client->Player().Characters().Find("Char_1")->get()->classPotential->unlockList.empty());
}

TEST_F(OperationsTest, ARefusedUpgradeWritesNothingAndRaisesNothing) {
  std::vector<std::string> gears;
  for (const auto& [id, gear] : client->Player().Gears()) gears.push_back(id);
  ASSERT_GE(gears.size(), 2u);
  const int64_t coin = client->Player().Currencies().Find("CUR00001")->get()->amount;
  int raised = 0;
  client->OnGearUpgrade.Add(
      engine::Detached([&raised](const std::string&, const std::vector<UpgradeGearExpSource>&) { ++raised; }));
  // Items that are not held: the backend refuses and the general error path shows its notice.
  auto reply = Await(client->UpgradeGear(gears[0], {{"I000001", PlayfabConstants::ItemType::Item, 5}}));
  EXPECT_EQ(reply, nullptr);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(client->Player().Currencies().Find("CUR00001")->get()->amount, coin);
  EXPECT_EQ(client->Player().Gears().size(), gears.size());
  EXPECT_EQ(BackendScreens::Current().shownPopups.size(), 1u);
  client->OnGearUpgrade.Clear();
}

// The services name the calls they see only once asked to: a server that runs for days keeps no name of each.
TEST_F(OperationsTest, TheServicesNameTheirCallsOnlyWhenAsked) {
  ASSERT_GT(server->CallsSeen(), 0);
  EXPECT_TRUE(server->CallNames().empty());

  server->KeepCallNames(true);
  const int before = server->CallsSeen();
  LogInAsGuest();
  const std::vector<std::string> names = server->CallNames();
  ASSERT_EQ(static_cast<int>(names.size()), server->CallsSeen() - before);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "login/custom-id");

  server->KeepCallNames(false);
  EXPECT_TRUE(server->CallNames().empty());
}

}  // namespace
}  // namespace Ulmar::Korvex
