/*
 * Checks how the server counts a player's progress and pays for it: daily and weekly quests,
 * achievements, the login bonus and the dispatch board. Progress is never set by the client in
 * these tests; it rises as a side effect of game calls such as winning a stage or drawing, and is
 * read back from the player's questAchievement data. Running totals per achievement type live in
 * accumulatedRecords, apart from the records of single tasks. Stored states that the calls
 * themselves would not produce are written with Seed, and changes of day are made by moving a
 * frozen clock.
 */
#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/time/Clock.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

class ProgressTest : public ServerHarness {
 protected:
  void TearDown() override {
    // Undoes any freeze made by the test, because the clock's state is shared by all tests of the
    // process.
    engine::WallClock::UseSystem();
    ServerHarness::TearDown();
  }
  // Wins the stage MQ_1_1_1 once, raising FinishAnyDungeon by one. The finish must name the
  // instance that the entry returned, so the two calls belong together and in this order.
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
  // Had the reported 99 been counted, this claim would pay. A task whose goal is not reached is
  // answered with QuestDataNotFound.
  EXPECT_EQ(Function("ClaimQuestPoints", {{"taskIds", TestJson::array({"QT00001"}).dump()}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::QuestDataNotFound));
  // One win is enough for QT00001, so the same claim now succeeds.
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
  // Still the 20 points of the one paid claim: the empty successes above added nothing.
  EXPECT_EQ(PlayerData({"questAchievement"})["questAchievement"]["dailyRewardBonusPoint"], 20);

  // The points bar pays its bonus once a day.
  TestJson bonus = Result("ClaimQuestBonusReward", {{"questId", "Q00001"}});
  // The single task's 20 points are just what this bonus needs.
  EXPECT_EQ(bonus["pointUsed"], 20);
  EXPECT_NE(Function("ClaimQuestBonusReward", {{"questId", "Q00001"}}).RefusalCode(), 0);
}

// An achievement is judged by its kind's running total until it is claimed; the claim makes its record at that
// total, which counts no more.
TEST_F(ProgressTest, AnAchievementHasARecordFromItsClaim) {
  LogIn();
  Result("RefreshQuest", TestJson::object());
  // Reads the player's data anew at each call and gives the achievement records together with the
  // Gacha total. The total stays 0 when the player has no entry of that kind.
  const auto state = [&] {
    TestJson quests = PlayerData({"questAchievement"})["questAchievement"];
    int64_t total = 0;
    for (auto& running : quests["accumulatedRecords"]) {
      if (running["achievementType"] == static_cast<int>(PC::AchievementType::Gacha))
        total = running["accumulatedAmount"].get<int64_t>();
    }
    return std::pair{quests["achievementRecords"], total};
  };
  EXPECT_EQ(state().first, TestJson::array());
  EXPECT_EQ(Function("ClaimAchievementReward", {{"taskIds", TestJson::array({"QT40001"}).dump()}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::QuestDataNotFound));
  EXPECT_EQ(state().first, TestJson::array()) << "a refused claim makes no record";
  Result("Gacha", {{"poolId", "G00001"}, {"numOfDraw", 10}});
  auto [records, total] = state();
  EXPECT_EQ(records, TestJson::array());
  // One call with ten draws counts ten: the total follows the draws, not the calls.
  EXPECT_EQ(total, 10);
  TestJson claimed = Result("ClaimAchievementReward", {{"taskIds", TestJson::array({"QT40001"}).dump()}});
  ASSERT_EQ(claimed["claimedAchievements"].size(), 1u);
  // The record is made by the claim and takes the running total of that moment, 10.
  EXPECT_EQ(claimed["claimedAchievements"][0]["currentAmount"], 10);
  EXPECT_FALSE(claimed["claimedAchievements"][0]["completeData"].is_null());
  Result("Gacha", {{"poolId", "G00001"}, {"numOfDraw", 10}});
  std::tie(records, total) = state();
  ASSERT_EQ(records.size(), 1u);
  // Ten more draws bring the total to 20 while the claimed record stays at 10, so the two must not
  // be read as one value.
  EXPECT_EQ(records[0]["currentAmount"], 10);
  EXPECT_EQ(total, 20);
}

// A stored player's record of an achievement not yet claimed (older saves kept one for every achievement) goes at
// the next refresh, and the total stands for it; a claimed one stays.
TEST_F(ProgressTest, AStoredUnclaimedAchievementRecordGoesAtTheRefresh) {
  for (const bool claimed : {false, true}) {
    SCOPED_TRACE(claimed ? "claimed" : "not claimed");
    LogIn();
    // Written straight into the stored player, because no call makes a record for an unclaimed
    // achievement any more.
    Seed([&](PlayfabPlayer::PlayerData& player) {
      auto record = std::make_shared<PlayfabPlayer::QuestAchievement::RefreshableRecord>();
      record->taskId = "QT40001";
      record->achievementType = PC::AchievementType::Gacha;
      if (claimed) {
        record->currentAmount = 10;
        // A set completeData is what marks a record as claimed; the unclaimed case leaves it
        // empty.
        record->completeData = 1;
      }
      // Replaces the whole list, so the counts below concern this one record alone.
      player.questAchievement->achievementRecords = {record};
    });
    Result("RefreshQuest", TestJson::object());
    TestJson records = PlayerData({"questAchievement"})["questAchievement"]["achievementRecords"];
    ASSERT_EQ(records.size(), claimed ? 1u : 0u);
    if (claimed) EXPECT_EQ(records[0]["currentAmount"], 10);
  }
}

// Every gear the player gains counts toward the gears gained; the starting gears do not.
TEST_F(ProgressTest, AForgedGearCountsAsAGearGained) {
  LogIn();
  // The running total of gears gained, or 0 while the player has no entry of that kind.
  const auto gained = [&] {
    const TestJson quests = PlayerData({"questAchievement"})["questAchievement"];
    for (auto& running : quests["accumulatedRecords"]) {
      if (running["achievementType"] == static_cast<int>(PC::AchievementType::GearGain))
        return running["accumulatedAmount"].get<int64_t>();
    }
    return int64_t{0};
  };
  // The player already holds at least four gears, as asserted next, yet the total is 0.
  EXPECT_EQ(gained(), 0);
  TestJson gears = PlayerData({"gear"})["gear"];
  ASSERT_GE(gears.size(), 4u);
  TestJson ids =
      TestJson::array({gears[0]["instanceId"], gears[1]["instanceId"], gears[2]["instanceId"], gears[3]["instanceId"]});
  Result("ForgingGear", {{"forgingId", "FG00001"}, {"gearId", "G0002"}, {"consumedGearInstanceIds", ids.dump()}});
  // Four gears go in and two come out. Only the new ones count, and those used up are not taken
  // off the total.
  EXPECT_EQ(gained(), 2);
}

// Each counted action of the game raises the running total of its kind: resin spent on a stage and a raid, a
// daily task claimed, gears forged (and gained, with the credits paid), a gear upgraded, a mythos levelled.
TEST_F(ProgressTest, EveryCountedActionRaisesItsKind) {
  LogIn();
  Result("RefreshQuest", TestJson::object());
  // Looks up one kind's running total afresh, so it can be called after each action; a kind not
  // yet counted gives 0.
  const auto total = [&](PC::AchievementType type) {
    const TestJson quests = PlayerData({"questAchievement"})["questAchievement"];
    for (auto& running : quests["accumulatedRecords"]) {
      if (running["achievementType"] == static_cast<int>(type)) return running["accumulatedAmount"].get<int64_t>();
    }
    return int64_t{0};
  };
  WinAStage();
  Result("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 1}});
  // The resin of both calls together: the stage won and the raid add to the same total.
  EXPECT_EQ(total(PC::AchievementType::ConsumeCurrencyResin), 12);
  EXPECT_EQ(total(PC::AchievementType::FinishAnyDungeon), 1) << "a raid is no battle won";
  Result("ClaimQuestPoints", {{"taskIds", TestJson::array({"QT00001"}).dump()}});
  // Claiming the daily task is itself a counted action, of another kind than the win that
  // completed the task.
  EXPECT_EQ(total(PC::AchievementType::FinishDailyMission), 1);

  const TestJson gears = PlayerData({"gear"})["gear"];
  ASSERT_GE(gears.size(), 4u);
  const TestJson group =
      TestJson::array({gears[0]["instanceId"], gears[1]["instanceId"], gears[2]["instanceId"], gears[3]["instanceId"]});
  const TestJson forged =
      Result("ForgingGear", {{"forgingId", "FG00001"}, {"gearId", "G0002"}, {"consumedGearInstanceIds", group.dump()}});
  // One call forges two gears, so the totals checked next show that gears are counted one by one
  // and not per call.
  ASSERT_EQ(forged["newGears"].size(), 2u);
  EXPECT_EQ(total(PC::AchievementType::GearForge), 2);
  EXPECT_EQ(total(PC::AchievementType::GearGain), 2);
  // Forging is the first thing here to add to this total, so 20 is its price alone and the base
  // for the comparison after the upgrade.
  EXPECT_EQ(total(PC::AchievementType::ConsumeCurrencyGold), 20);

  // The upgrade uses up an item as its source of experience, so the player must hold it first.
  GiveItem("I000001", 1);
  const TestJson source = TestJson::array({{{"sourceId", "I000001"}, {"sourceType", 8}, {"amount", 1}}});
  Result("UpgradeGear", {{"gearInstanceId", forged["newGears"][0]["instanceId"]}, {"expSource", source.dump()}});
  EXPECT_EQ(total(PC::AchievementType::GearUpgrade), 1);
  EXPECT_GT(total(PC::AchievementType::ConsumeCurrencyGold), 20) << "the upgrade's credits count too";

  const std::string mythos = "my-" + engine::NewGuidText();
  // The mythos is placed in the stored player directly. Its instance id is chosen by the test, as
  // the upgrade call has to name it.
  Seed([&](PlayfabPlayer::PlayerData& player) {
    auto held = std::make_shared<PlayfabPlayer::Mythos>();
    held->instanceId = mythos;
    held->mythosId = "MY0001";
    player.mythos->push_back(held);
  });
  GiveItem("I100001", 1);
  const TestJson exp = TestJson::array({{{"sourceId", "I100001"}, {"sourceType", 8}, {"amount", 1}}});
  Result("UpgradeMythosLv", {{"mythosInstanceId", mythos}, {"expSource", exp.dump()}});
  EXPECT_EQ(total(PC::AchievementType::MythosUpgrade), 1);
}

// A stored task record whose task now counts another kind counts the table's kind from the next refresh on,
// keeping its count.
TEST_F(ProgressTest, AStoredTaskFollowsItsTablesKind) {
  LogIn();
  Result("RefreshQuest", TestJson::object());
  // Gives the first daily record a kind that differs from its task's table, as if the table had
  // changed after the record was saved.
  Seed([](PlayfabPlayer::PlayerData& player) {
    auto& task = player.questAchievement->dailyQuestRecords.at(0);
    task->achievementType = PC::AchievementType::TouchLobbyCharacter;
    task->currentAmount = 0;
  });
  // Must come before the win: the refresh brings the record back to the table's kind, and a win
  // counted before it would meet a record of the seeded kind.
  Result("RefreshQuest", TestJson::object());
  WinAStage();
  const TestJson daily = PlayerData({"questAchievement"})["questAchievement"]["dailyQuestRecords"][0];
  EXPECT_EQ(daily["achievementType"], static_cast<int>(PC::AchievementType::FinishAnyDungeon));
  // From the seeded 0 to 1 by a single win, which shows that the record really counts the restored
  // kind and does not merely display it.
  EXPECT_EQ(daily["currentAmount"], 1);
}

TEST_F(ProgressTest, ANewDayStartsNewDailyQuestsAtLogIn) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  // Kept for the second log-in, which must find the same player with yesterday's claimed quest.
  const std::string customId = "guest-" + engine::NewGuidText();
  LogIn(customId);
  WinAStage();
  Result("ClaimQuestPoints", {{"taskIds", TestJson::array({"QT00001"}).dump()}});
  // More than a full day, so a new day has begun whatever the hour at which the clock was frozen.
  // It also outlasts the day a session lives, hence the new log-in.
  engine::WallClock::AdvanceHours(25);
  LogIn(customId);
  // No RefreshQuest is called in this test: the log-in alone must have renewed the daily quests.
  TestJson quests = PlayerData({"questAchievement"})["questAchievement"];
  EXPECT_EQ(quests["dailyRewardBonusPoint"], 0);
  // The first daily task was claimed the day before; an empty completeData means it can be earned
  // and claimed again.
  EXPECT_TRUE(quests["dailyQuestRecords"][0]["completeData"].is_null());
  // Claiming a daily task makes no achievement record.
  EXPECT_EQ(quests["achievementRecords"].size(), 0u);
}

TEST_F(ProgressTest, LoginBonusGivesOneClaimADay) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  const std::string customId = "guest-" + engine::NewGuidText();
  LogIn(customId);
  TestJson refreshed = Result("RefreshLoginBonus", TestJson::object());
  // On the first refresh the bonus is listed as new. Once the player has a record of it, the next
  // day's refresh lists it as updated instead.
  ASSERT_EQ(refreshed["newLoginBonus"].size(), 1u);
  TestJson claimed = Result("ClaimLoginBonus", {{"loginBonusId", "LB00001"}});
  EXPECT_EQ(claimed["rewards"][0]["amount"], 1000);
  // The record counts the days claimed and the days claimable now: none is left until tomorrow.
  EXPECT_EQ(claimed["updatedLoginBonus"]["numOfClaimed"], 1);
  EXPECT_EQ(claimed["updatedLoginBonus"]["numCanClaim"], 0);
  // The second claim of the same day is refused outright, unlike a repeated quest claim, which
  // succeeds with nothing.
  EXPECT_EQ(Function("ClaimLoginBonus", {{"loginBonusId", "LB00001"}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::ClaimLoginBonusInvalid));
  // The clock was frozen, so this is the same time on the following day: exactly one more day
  // becomes claimable.
  engine::WallClock::AdvanceHours(24);
  LogIn(customId);
  TestJson renewed = Result("RefreshLoginBonus", TestJson::object());
  ASSERT_EQ(renewed["updatedLoginBonus"].size(), 1u);
  EXPECT_EQ(renewed["updatedLoginBonus"][0]["numCanClaim"], 1);
  // The second day pays another item than the first, so the reward follows the number of days
  // claimed.
  EXPECT_EQ(Result("ClaimLoginBonus", {{"loginBonusId", "LB00001"}})["rewards"][0]["itemId"], "CUR00002");
}

TEST_F(ProgressTest, TheDispatchBoardHoldsMissionsOfEachKindWithUniqueIds) {
  LogIn();
  TestJson board = Result("RefreshDispatchMission", TestJson::object());
  std::set<std::string> ids;
  for (auto& mission : board["newCurrentDispatchMission"])
    ids.insert(mission["dispatchMissionInfoId"].get<std::string>());
  EXPECT_EQ(board["newCurrentDispatchMission"].size(), 4u);
  // Counting distinct ids rules out a mission drawn twice for the board.
  EXPECT_EQ(ids.size(), 4u);
  // A refresh repeated before the board is due returns the same missions, so the client may ask
  // for it at any time without losing the offer.
  EXPECT_EQ(Result("RefreshDispatchMission", TestJson::object())["newCurrentDispatchMission"],
            board["newCurrentDispatchMission"]);
}

TEST_F(ProgressTest, TheBoardRenewsItsIdleMissionsAtItsHourAndResetsTheCount) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  const std::string customId = "guest-" + engine::NewGuidText();
  LogIn(customId);
  Result("RefreshDispatchMission", TestJson::object());
  // Started before the manual refresh, so the mission has to survive that refresh as well as the
  // daily one.
  Result("StartDispatchMission", {{"dispatchMissionInfoId", "DMI00001"}, {"characterId", "[\"Char_1\"]"}});
  Result("ManualRefreshDispatchMission", TestJson::object());
  // A plain refresh, used here to read the board: the count of 1 comes from the manual refresh
  // above and this call does not raise it.
  TestJson before = Result("RefreshDispatchMission", TestJson::object());
  EXPECT_EQ(before["numOfManualRefresh"], 1);
  // A whole day passes the board's renewal hour once, whatever the time at which the clock was
  // frozen.
  engine::WallClock::AdvanceHours(24);
  LogIn(customId);
  TestJson after = Result("RefreshDispatchMission", TestJson::object());
  // The new day clears the count of manual refreshes along with renewing the board.
  EXPECT_EQ(after["numOfManualRefresh"], 0);
  EXPECT_GT(after["lastAutoRefreshDate"].get<int64_t>(), before["lastAutoRefreshDate"].get<int64_t>());
  // The mission under way stays on the board.
  bool kept = false;
  for (auto& mission : after["newCurrentDispatchMission"]) {
    // The id alone would not do, since an idle mission might carry it too; a set completeDate
    // shows it is the one that was started. Its four hours are long over by now, so a finished
    // mission stays until it is claimed.
    kept = kept || (mission["dispatchMissionInfoId"] == "DMI00001" && !mission["completeDate"].is_null());
  }
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
