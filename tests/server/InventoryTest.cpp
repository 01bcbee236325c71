/*
 * Plays a player's inventory actions against the server: editing teams, forging items, claiming
 * mails and running dispatch missions. Each test logs in, calls server functions by name with JSON
 * arguments, then reads the player's data, items or currency back to see what was stored. Refused
 * calls are judged by their refusal code, and often the same call is tried again in a state where
 * the server must answer otherwise. Tests that depend on time freeze the wall clock and move it by
 * hand.
 */
#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/time/Clock.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

class InventoryTest : public ServerHarness {
 protected:
  void TearDown() override {
    // The clock is set through static calls, so a frozen time would outlast the test that froze it
    // and reach the next one.
    engine::WallClock::UseSystem();
    ServerHarness::TearDown();
  }
};

TEST_F(InventoryTest, TeamsAreStoredOnlyWhenEveryPlaceIsValid) {
  LogIn();
  // An empty text is refused; it does not clear a team.
  EXPECT_EQ(Function("EditTeam", {{"team", ""}}).RefusalCode(), static_cast<int>(PC::ErrorCode::EditTeamFail));
  TestJson stranger{{"teamId", "T1"},
                    {"teamName", "A"},
                    {"formation", {{{"characterId", "Char_4"}, {"position", 1}}}},
                    {"equippedGearList", TestJson::array()}};
  EXPECT_EQ(Function("EditTeam", {{"team", stranger.dump()}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::EditTeamFail));
  TestJson team{
      {"teamId", "3"},
      {"teamName", "Night Watch"},
      {"formation", {{{"characterId", "Char_1"}, {"position", 0}}, {{"characterId", "Char_2"}, {"position", 4}}}},
      {"equippedGearList", TestJson::array()}};
  EXPECT_EQ(Function("EditTeam", {{"team", team.dump()}}).status, 200);
  // In the place of its slot among the five of a new player.
  TestJson teams = PlayerData({"team"})["team"];
  // Still five after the edit: saving replaces the team in its slot and appends nothing. The
  // assertion also guards the indexing below.
  ASSERT_EQ(teams.size(), 5u);
  EXPECT_EQ(teams[0]["teamId"], "0");
  EXPECT_EQ(teams[3]["teamName"], "Night Watch");
  // An edited team keeps its place: the teams' order is the team chooser's.
  TestJson first{{"teamId", "0"},
                 {"teamName", "First"},
                 {"formation", {{{"characterId", "Char_2"}, {"position", 2}}}},
                 {"equippedGearList", TestJson::array()}};
  // Char_2 already stands in team 3 and is accepted in team 0 too, so a character may belong to
  // several teams.
  EXPECT_EQ(Function("EditTeam", {{"team", first.dump()}}).status, 200);
  teams = PlayerData({"team"})["team"];
  ASSERT_EQ(teams.size(), 5u);
  EXPECT_EQ(teams[0]["teamId"], "0");
  EXPECT_EQ(teams[0]["teamName"], "First");
  EXPECT_EQ(teams[1]["teamId"], "1");
}

TEST_F(InventoryTest, ForgingTakesMaterialsAndTheRecipesCostTimesTheCount) {
  LogIn();
  Result("BuyStoreItem", {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 1}});
  // Read after the purchase, so that what the purchase did to the balance stays out of the
  // difference checked below.
  const int64_t coins = Currency("CUR00001");
  EXPECT_EQ(Result("ForgingItem", {{"forgingId", "FI00001"}, {"numToForge", 2}})["result"], "ok");
  EXPECT_EQ(Item("I100001"), 0);
  EXPECT_EQ(Item("I100002"), 2);
  // Two forgings at 200 each: 2 * 200 = 400.
  EXPECT_EQ(Currency("CUR00001"), coins - 400);
  EXPECT_EQ(Function("ForgingItem", {{"forgingId", "FI00001"}, {"numToForge", 1}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::ItemNotEnough));
}

TEST_F(InventoryTest, AMailPaysOnceAndExpiredMailsAreRemoved) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  // The id is kept because the second log-in below must reach the same player.
  const std::string customId = "guest-" + engine::NewGuidText();
  LogIn(customId);
  TestJson mails = PlayerData({"mail"})["mail"];
  ASSERT_EQ(mails.size(), 1u);
  const std::string id = mails[0]["mailId"].get<std::string>();
  TestJson claim = Result("ClaimMailReward", {{"mailIds", TestJson::array({id}).dump()}});
  EXPECT_EQ(claim["claimedMailIds"], TestJson::array({id}));
  // This is the whole balance after the claim, not the mail's amount alone, so a change to the
  // starting currency changes it as well.
  EXPECT_EQ(Currency("CUR00002"), 1300);
  EXPECT_EQ(Function("ClaimMailReward", {{"mailIds", TestJson::array({id}).dump()}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::MailRewardAlreadyClaimed));
  // No mail is named here. The claimed mail stays, as being claimed is no reason for removal
  // before it expires.
  EXPECT_EQ(Result("RemoveExpiredMail", {{"mailIds", "null"}})["removed"].size(), 0u);
  engine::WallClock::AdvanceHours(31 * 24);
  LogIn(customId);  // the session of a month ago has ended
  EXPECT_EQ(Result("RemoveExpiredMail", {{"mailIds", "null"}})["removed"], TestJson::array({id}));
  EXPECT_EQ(PlayerData({"mail"})["mail"].size(), 0u);
}

TEST_F(InventoryTest, ADispatchMissionRunsItsHoursAndIsReplacedWhenClaimed) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  LogIn();
  Result("RefreshDispatchMission", TestJson::object());
  // The refusal must leave the mission idle, since the next call starts the same one with Char_2.
  EXPECT_EQ(Function("StartDispatchMission",
                     {{"dispatchMissionInfoId", "DMI00001"}, {"characterId", TestJson::array({"Char_9"}).dump()}})
                .RefusalCode(),
            static_cast<int>(PC::ErrorCode::DispatchMissionDataInValid));
  TestJson started = Result("StartDispatchMission", {{"dispatchMissionInfoId", "DMI00001"},
                                                     {"characterId", TestJson::array({"Char_2"}).dump()}});
  // Four hours are 14400 seconds. The exact comparison holds only because the clock is frozen.
  EXPECT_EQ(started["completeDate"].get<int64_t>(), engine::WallClock::NowSeconds() + 4 * 3600);
  // Char_2 is away on DMI00001, so a second mission cannot take the same character.
  EXPECT_EQ(Function("StartDispatchMission",
                     {{"dispatchMissionInfoId", "DMI00002"}, {"characterId", TestJson::array({"Char_2"}).dump()}})
                .RefusalCode(),
            static_cast<int>(PC::ErrorCode::DispatchMissionDataInValid));
  EXPECT_EQ(Function("ClaimDispatchMissionReward", {{"dispatchMissionInfoId", "DMI00001"}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::DispatchMissionOperationFail));
  // This lands exactly on the completion time, so a mission is claimable from that second on, not
  // only after it.
  engine::WallClock::AdvanceHours(4);
  TestJson claimed = Result("ClaimDispatchMissionReward", {{"dispatchMissionInfoId", "DMI00001"}});
  EXPECT_EQ(claimed["normalReward"][0]["amount"], 2000);
  EXPECT_EQ(claimed["bonusReward"][0]["amount"], 20);
  EXPECT_NE(claimed["newDispatchMissionInfoId"], "DMI00001");
  // The mission has left the board, hence "not found" here, where the early claim above got
  // "operation fail".
  EXPECT_EQ(Function("ClaimDispatchMissionReward", {{"dispatchMissionInfoId", "DMI00001"}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::DispatchMissionDataNotFound));

  TestJson refreshed = Result("ManualRefreshDispatchMission", TestJson::object());
  EXPECT_EQ(refreshed["cost"][0]["amount"], 10);
  EXPECT_EQ(refreshed["numOfManualRefresh"], 1);
  std::set<std::string> ids;
  TestJson board = PlayerData({"dispatchMission"})["dispatchMission"]["currentDispatchMissions"];
  for (auto& mission : board) ids.insert(mission["dispatchMissionInfoId"].get<std::string>());
  // The set drops repeated ids, so equal sizes mean that neither the replacement nor the manual
  // refresh put an id on the board twice.
  EXPECT_EQ(ids.size(), board.size());
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
