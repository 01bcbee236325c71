#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/time/Clock.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

class ProgressTest : public ServerHarness {
 protected:
  void TearDown() override {
    engine::WallClock::UseSystem();
    ServerHarness::TearDown();
  }
  void WinAStage() {
    TestJson entered = Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
    TestJson won{{"dungeonResult", 0},
                 {"normalOneTimeRewarded", true},
                 {"achievement1Achieved", false},
                 {"achievement2Achieved", false},
                 {"achievement3Achieved", false}};
    Result("FinishDungeon", {{"dungeonInstanceId", entered["dungeonInstanceId"]}, {"result", won.dump()}});
  }
};

TEST_F(ProgressTest, TheServerCountsProgressAndATaskPaysOnce) {
  LogIn();
  TestJson quests = Result("RefreshQuest", TestJson::object());
  EXPECT_EQ(quests["refreshedDailyQuests"].size(), 3u);
  EXPECT_EQ(quests["refreshedWeeklyQuests"].size(), 1u);
  // The client's own total is not taken.
  Result("UpdateQuestAchievementProgress", {{"tasks", TestJson{{"FinishAnyDungeon", 99}}.dump()}});
  EXPECT_EQ(Function("ClaimQuestPoints", {{"taskIds", TestJson::array({"QT00001"}).dump()}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::QuestDataNotFound));
  WinAStage();
  TestJson claimed = Result("ClaimQuestPoints", {{"taskIds", TestJson::array({"QT00001"}).dump()}});
  EXPECT_EQ(claimed["claimedDailyQuestRewardPoint"], 20);
  EXPECT_EQ(claimed["rewards"][0]["amount"], 1000);
  // Claimed already, or nothing asked: an empty success, since the quest screen does not guard its buttons.
  for (const TestJson& ids : {TestJson::array({"QT00001"}), TestJson::array()}) {
    TestJson again = Result("ClaimQuestPoints", {{"taskIds", ids.dump()}});
    EXPECT_EQ(again["rewards"], TestJson::array());
    EXPECT_EQ(again["claimedDailyQuests"], TestJson::array());
    EXPECT_EQ(again["claimedDailyQuestRewardPoint"], 0);
  }
  EXPECT_EQ(PlayerData({"questAchievement"})["questAchievement"]["dailyRewardBonusPoint"], 20);

  // The points bar pays its bonus once a day.
  TestJson bonus = Result("ClaimQuestBonusReward", {{"questId", "Q00001"}});
  EXPECT_EQ(bonus["pointUsed"], 20);
  EXPECT_NE(Function("ClaimQuestBonusReward", {{"questId", "Q00001"}}).RefusalCode(), 0);
}

TEST_F(ProgressTest, ANewDayStartsNewDailyQuestsAtLogIn) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  const std::string customId = "guest-" + engine::NewGuidText();
  LogIn(customId);
  WinAStage();
  Result("ClaimQuestPoints", {{"taskIds", TestJson::array({"QT00001"}).dump()}});
  engine::WallClock::AdvanceHours(25);
  LogIn(customId);
  TestJson quests = PlayerData({"questAchievement"})["questAchievement"];
  EXPECT_EQ(quests["dailyRewardBonusPoint"], 0);
  EXPECT_TRUE(quests["dailyQuestRecords"][0]["completeData"].is_null());
  EXPECT_EQ(quests["achievementRecords"].size(), 1u);
}

TEST_F(ProgressTest, LoginBonusGivesOneClaimADay) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  const std::string customId = "guest-" + engine::NewGuidText();
  LogIn(customId);
  TestJson refreshed = Result("RefreshLoginBonus", TestJson::object());
  ASSERT_EQ(refreshed["newLoginBonus"].size(), 1u);
  TestJson claimed = Result("ClaimLoginBonus", {{"loginBonusId", "LB00001"}});
  EXPECT_EQ(claimed["rewards"][0]["amount"], 1000);
  // The record counts the days claimed and the days claimable now: none is left until tomorrow.
  EXPECT_EQ(claimed["updatedLoginBonus"]["numOfClaimed"], 1);
  EXPECT_EQ(claimed["updatedLoginBonus"]["numCanClaim"], 0);
  EXPECT_EQ(Function("ClaimLoginBonus", {{"loginBonusId", "LB00001"}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::ClaimLoginBonusInvalid));
  engine::WallClock::AdvanceHours(24);
  LogIn(customId);
  TestJson renewed = Result("RefreshLoginBonus", TestJson::object());
  ASSERT_EQ(renewed["updatedLoginBonus"].size(), 1u);
  EXPECT_EQ(renewed["updatedLoginBonus"][0]["numCanClaim"], 1);
  EXPECT_EQ(Result("ClaimLoginBonus", {{"loginBonusId", "LB00001"}})["rewards"][0]["itemId"], "CUR00002");
}

TEST_F(ProgressTest, TheDispatchBoardHoldsMissionsOfEachKindWithUniqueIds) {
  LogIn();
  TestJson board = Result("RefreshDispatchMission", TestJson::object());
  std::set<std::string> ids;
  for (auto& mission : board["newCurrentDispatchMission"])
    ids.insert(mission["dispatchMissionInfoId"].get<std::string>());
  EXPECT_EQ(board["newCurrentDispatchMission"].size(), 4u);
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(Result("RefreshDispatchMission", TestJson::object())["newCurrentDispatchMission"],
            board["newCurrentDispatchMission"]);
}

TEST_F(ProgressTest, TheBoardRenewsItsIdleMissionsAtItsHourAndResetsTheCount) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  const std::string customId = "guest-" + engine::NewGuidText();
  LogIn(customId);
  Result("RefreshDispatchMission", TestJson::object());
  Result("StartDispatchMission", {{"dispatchMissionInfoId", "DMI00001"}, {"characterId", "[\"Char_1\"]"}});
  Result("ManualRefreshDispatchMission", TestJson::object());
  TestJson before = Result("RefreshDispatchMission", TestJson::object());
  EXPECT_EQ(before["numOfManualRefresh"], 1);
  engine::WallClock::AdvanceHours(24);
  LogIn(customId);
  TestJson after = Result("RefreshDispatchMission", TestJson::object());
  EXPECT_EQ(after["numOfManualRefresh"], 0);
  EXPECT_GT(after["lastAutoRefreshDate"].get<int64_t>(), before["lastAutoRefreshDate"].get<int64_t>());
  // The mission under way stays on the board.
  bool kept = false;
  for (auto& mission : after["newCurrentDispatchMission"]) {
    kept = kept || (mission["dispatchMissionInfoId"] == "DMI00001" && !mission["completeDate"].is_null());
  }
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
