#include <algorithm>
#include <iterator>

#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Random.h"
#include "platform/time/Clock.h"
#include "rules/currency/RefreshItemUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

class GameplayTest : public ServerHarness {};

TestJson Won(bool first = false) {
  return TestJson{{"dungeonId", nullptr},
                  {"dungeonResult", 0},
                  {"normalOneTimeRewarded", true},
                  {"achievement1Achieved", first},
                  {"achievement2Achieved", false},
                  {"achievement3Achieved", false},
                  {"team", nullptr},
                  {"snapshot", ""},
                  {"chosenStoryLines", TestJson::array({"line_a"})}};
}

TEST_F(GameplayTest, AStageIsChargedOnAWinAndAnInstancePaysOnce) {
  LogIn();
  EXPECT_EQ(Function("EnterDungeon", {{"dungeonId", "MQ_1_1_2"}, {"team", ""}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::DungeonConditionNotFulfill));
  TestJson entered = Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
  const std::string instance = entered["dungeonInstanceId"].get<std::string>();
  EXPECT_EQ(Currency("CUR80001"), 120);  // nothing on entry

  TestJson finished = Result("FinishDungeon", {{"dungeonInstanceId", instance}, {"result", Won(true).dump()}});
  EXPECT_EQ(finished["result"], 0);
  EXPECT_TRUE(finished["extraData"]["containFirstClearReward"].get<bool>());
  EXPECT_TRUE(finished["extraData"]["containOneStarAchievementReward"].get<bool>());
  EXPECT_EQ(Currency("CUR80001"), 114);
  EXPECT_EQ(Currency("CUR00002"), 1000 + 50 + 10);
  EXPECT_EQ(Currency("CUR00001"), 20300);
  EXPECT_EQ(PlayerData({"exp"})["exp"], 120);

  // The same instance again, and another player's instance, change nothing.
  const TestJson before = PlayerData({"currency", "dungeonCompleted", "exp"});
  EXPECT_EQ(Function("FinishDungeon", {{"dungeonInstanceId", instance}, {"result", Won().dump()}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::DungeonOperationInvalid));
  EXPECT_EQ(PlayerData({"currency", "dungeonCompleted", "exp"}), before);

  // A second win pays only the repeatable reward; the next stage is open now and its choice is kept.
  instance.size();
  TestJson again = Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
  Result("FinishDungeon", {{"dungeonInstanceId", again["dungeonInstanceId"]}, {"result", Won().dump()}});
  EXPECT_EQ(Currency("CUR00002"), 1060);
  EXPECT_EQ(Currency("CUR00001"), 20600);
  TestJson completed = PlayerData({"dungeonCompleted"})["dungeonCompleted"][0];
  EXPECT_TRUE(completed["oneStarOneTimeRewarded"].get<bool>());
  EXPECT_EQ(completed["chosenStoryLine"], TestJson::array({"line_a"}));
  EXPECT_EQ(Function("EnterDungeon", {{"dungeonId", "MQ_1_1_2"}, {"team", ""}}).status, 200);
}

TEST_F(GameplayTest, ALostBattleChargesAndPaysNothing) {
  LogIn();
  TestJson entered = Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
  TestJson lost = Won();
  lost["dungeonResult"] = 1;
  const TestJson before = PlayerData({"currency", "dungeonCompleted"});
  EXPECT_EQ(
      Result("FinishDungeon", {{"dungeonInstanceId", entered["dungeonInstanceId"]}, {"result", lost.dump()}})["result"],
      1);
  EXPECT_EQ(PlayerData({"currency", "dungeonCompleted"}), before);
}

TEST_F(GameplayTest, TeamsMayHoldOnlyOwnedCharactersOnDistinctPlaces) {
  LogIn();
  const TestJson teams[] = {
      {{"teamId", "T1"}, {"formation", {{{"characterId", "Char_4"}, {"position", 0}}}}},
      {{"teamId", "T1"},
       {"formation", {{{"characterId", "Char_1"}, {"position", 0}}, {{"characterId", "Char_2"}, {"position", 0}}}}},
      {{"teamId", "T1"}, {"formation", {{{"characterId", "Char_1"}, {"position", 7}}}}},
  };
  for (const auto& team : teams) {
    EXPECT_EQ(Function("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", team.dump()}}).RefusalCode(),
              static_cast<int>(PC::ErrorCode::EditTeamFail))
        << team.dump();
  }
  TestJson good{{"teamId", "T1"}, {"formation", {{{"characterId", "Char_1"}, {"position", 2}}}}};
  EXPECT_EQ(Function("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", good.dump()}}).status, 200);
}

TEST_F(GameplayTest, RaidsCostTheStaticPriceTimesTheCount) {
  LogIn();
  EXPECT_EQ(Function("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 1}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::DungeonRaidConditionNotFulfill));
  TestJson entered = Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
  Result("FinishDungeon", {{"dungeonInstanceId", entered["dungeonInstanceId"]}, {"result", Won().dump()}});
  const int64_t resin = Currency("CUR80001");
  const int64_t coins = Currency("CUR00001");
  TestJson raid = Result("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 3}});
  EXPECT_EQ(raid["raidReward"].size(), 3u);
  EXPECT_EQ(Currency("CUR80001"), resin - 18);
  EXPECT_EQ(Currency("CUR00001"), coins + 900);
  for (int count : {0, 11}) {
    EXPECT_EQ(Function("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", count}}).RefusalCode(),
              static_cast<int>(PC::ErrorCode::DataOperationError));
  }
}

// Resin that refilled while the game stayed open pays for a stage and a raid although the client has not
// asked for its refills since log-in: the game shows it risen and may spend it.
TEST_F(GameplayTest, ResinRefilledSinceLogInPaysForRaids) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  LogIn();
  TestJson entered = Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
  Result("FinishDungeon", {{"dungeonInstanceId", entered["dungeonInstanceId"]}, {"result", Won().dump()}});
  Result("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 10}});
  EXPECT_EQ(Currency("CUR80001"), 120 - 6 - 60);
  EXPECT_EQ(Function("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 10}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::CurrencyNotEnough));
  // An hour later ten points have come, one every six minutes.
  engine::WallClock::AdvanceHours(1);
  EXPECT_EQ(Function("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 10}}).status, 200);
  EXPECT_EQ(Currency("CUR80001"), 54 + 10 - 60);
  // Refills stop at the cap.
  engine::WallClock::AdvanceHours(12);
  Result("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 1}});
  EXPECT_EQ(Currency("CUR80001"), 120 - 6);
  engine::WallClock::UseSystem();
}

// The game counts resin once a minute from the refresh record it took at log-in and stamps its copy with the
// moment of each grant; the services count it when a stage call reads it. Stage calls about every two minutes
// for three hours, the game's counter beside them as the game keeps it: at every call the services hold at
// least what the counter shows (they used to stamp the moment too, fell four behind, and refused a stage the
// counter showed as affordable).
TEST_F(GameplayTest, TheServicesNeverHoldLessResinThanTheGameShows) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  struct Thaw {
    ~Thaw() { engine::WallClock::UseSystem(); }
  } thaw;
  LogIn();
  TestJson entered = Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
  Result("FinishDungeon", {{"dungeonInstanceId", entered["dungeonInstanceId"]}, {"result", Won().dump()}});
  Result("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 10}});
  // The log-in chain's refresh: the game holds the stored amount and the record the reply brings.
  TestJson refreshed = Result("UpdateRefreshItem", TestJson::object());
  RefreshItemUtils::Record record;
  for (const auto& each : refreshed["updatedRefreshItemRecords"]) {
    if (each["itemId"] == "CUR80001") record.lastAutoRefreshDate = each["lastAutoRefreshDate"].get<int64_t>();
  }
  ASSERT_TRUE(record.lastAutoRefreshDate);
  const auto* rule = server->pool().StaticRefreshItems().Find("CUR80001");
  ASSERT_TRUE(rule && *rule);
  int64_t shown = Currency("CUR80001");
  const int64_t atLogIn = shown;
  ASSERT_LT(shown + 40, *(*rule)->maxValue);  // no cap in three hours

  const int64_t start = engine::WallClock::NowSeconds();
  const int64_t gaps[] = {95, 140, 125, 110, 150};
  int64_t nextTick = start + 5, nextCall = start + 30;
  for (int call = 0; nextCall < start + 3 * 3600; ++call) {
    // The game's minute passes before the call that comes after them.
    for (; nextTick <= nextCall; nextTick += 60) {
      const int32_t units = RefreshItemUtils::HandleAutoRefreshItemUpdate(**rule, record, nextTick);
      if (units >= 1) shown = std::min<int64_t>(shown + units, *(*rule)->maxValue);
    }
    engine::WallClock::Advance((nextCall - engine::WallClock::NowSeconds()) * 1000);
    // Entering reads the resin (and spends none).
    Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
    ASSERT_GE(Currency("CUR80001"), shown) << "call " << call << ", " << nextCall - start << " s after log-in";
    nextCall += gaps[call % std::size(gaps)];
  }
  // The game's counter rose all along: thirty refills in three hours, less the one its stamps may lose.
  EXPECT_GE(shown, atLogIn + 29);
}

// A repeatable line with a chance drops with that chance, win by win and raid by raid; a chance above 1 is a
// percent, and a line without one always drops.
TEST_F(GameplayTest, RewardLinesDropByTheirChance) {
  uint64_t seed = 7;
  const auto previous = engine::SetShuffleSeedSource([&seed] { return seed++; });
  LogIn();
  TestJson entered = Result("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}});
  TestJson won =
      Result("FinishDungeon", {{"dungeonInstanceId", entered["dungeonInstanceId"]}, {"result", Won().dump()}});
  TestJson raid = Result("RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 10}});
  engine::SetShuffleSeedSource(previous);

  EXPECT_EQ(Item("I000003"), 22);  // 100: every time
  EXPECT_EQ(Item("I000002"), 0);   // 0: never
  EXPECT_GT(Item("I000001"), 0);   // 0.5: some of the eleven times
  EXPECT_LT(Item("I000001"), 11);
  EXPECT_EQ(Currency("CUR00001"), 20000 + 11 * 300);
  // The reply lists what dropped, and only that.
  int64_t listed = 0;
  std::vector<TestJson> runs{TestJson{{"reward", won["reward"]}}};
  for (const auto& each : raid["raidReward"]) runs.push_back(each);
  for (const auto& run : runs) {
    for (const auto& line : run["reward"]) {
      EXPECT_NE(line["itemId"], "I000002");
      if (line["itemId"] == "I000001") listed += line["amount"].get<int64_t>();
    }
  }
  EXPECT_EQ(listed, Item("I000001"));
}

TEST_F(GameplayTest, GachaDrawsKeepTheirGuaranteesAndTurnDuplicatesIntoPieces) {
  LogIn();
  EXPECT_EQ(Function("Gacha", {{"poolId", "G00001"}, {"numOfDraw", 5}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::GachaParamsNotValid));
  int topDraws = 0;
  for (int pull = 0; pull < 4; ++pull) {
    TestJson reply = Result("Gacha", {{"poolId", "G00001"}, {"numOfDraw", 10}});
    EXPECT_EQ(reply["cost"], 1000);
    // One drawn line per draw first, then the lines added on top.
    ASSERT_GE(reply["result"].size(), 10u);
    for (size_t at = 0; at < reply["result"].size(); ++at) {
      EXPECT_EQ(reply["result"][at]["rewardType"], at < 10 ? 0 : 1) << "line " << at;
    }
    int best = 9;
    for (auto& line : reply["result"]) {
      if (line["rewardType"] != 0) continue;
      best = std::min(best, line["tier"].get<int>());
      if (line["tier"] == 0) ++topDraws;
      // A character already owned comes as its pieces.
      if (line["itemType"] == static_cast<int>(PC::ItemType::Item) && !line["message"].get<std::string>().empty()) {
        EXPECT_EQ(line["itemId"].get<std::string>().substr(0, 2), "I9");
      }
    }
    EXPECT_LE(best, 1) << "a ten-draw holds at least one of the two top tiers";
  }
  EXPECT_GE(topDraws, 1) << "forty draws hold a top draw";
  TestJson history = PlayerData({"gachaHistory"})["gachaHistory"][0];
  EXPECT_EQ(history["drawn"], 40);
  EXPECT_EQ(history["results"].size(), 4u);
  EXPECT_LT(history["tier0Promise"].get<int>(), 40);
  EXPECT_EQ(Currency("CUR90000"), 40);
  EXPECT_EQ(Function("Gacha", {{"poolId", "G00001"}, {"numOfDraw", 10}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::CurrencyNotEnough));
}

// The draw's weighted pick: each weight covers its own share of the roll, and a weight of nothing is never
// drawn, not even on a roll of exactly 0 (a zero-weight option first in a pool had taken that roll).
TEST(WeightedPick, AWeightOfNothingIsNeverDrawn) {
  struct Case {
    std::vector<float> weights;
    float roll;
    size_t expected;
  };
  const Case cases[] = {
      {{0, 1}, 0.0f, 1},    {{0, 0, 3}, 0.0f, 2}, {{2, 0, 1}, 2.0f, 2}, {{2, 0, 1}, 1.99f, 0},
      {{1, 2, 0}, 3.0f, 1}, {{-1, 4}, 0.0f, 1},   {{1, 1}, 1.0f, 1},    {{5}, 5.0f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeightedIndex(c.weights, c.roll), c.expected) << "roll " << c.roll;
  }
  EXPECT_FLOAT_EQ(WeightTotal({2, 0, -3, 1}), 3.0f);
}

TEST_F(GameplayTest, SkillLevelsCostTheStaticStepAndResetsCostCrystals) {
  LogIn();
  Result("BuyStoreItem", {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 1}});
  TestJson character = Result("CharacterSkillLvUp", {{"characterId", "Char_1"}, {"skillId", "char_1_Basic"}});
  EXPECT_EQ(character["skillData"][0]["lv"], 2);
  EXPECT_EQ(Item("I100001"), 8);
  EXPECT_EQ(Currency("CUR00001"), 20000 - 100 - 1000);
  EXPECT_EQ(Function("CharacterSkillLvUp", {{"characterId", "Char_4"}, {"skillId", "char_4_Basic"}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::CharacterDataNotFound));
  TestJson reset = Result("CharacterSkillLvReset", {{"characterId", "Char_1"}, {"skillIds", {"char_1_Basic"}}});
  EXPECT_EQ(reset["skillData"][0]["lv"], 1);
  EXPECT_EQ(Currency("CUR00002"), 1001 - 50);
}

TEST_F(GameplayTest, UnlockingTakesSixtyPiecesOfANewCharacter) {
  LogIn();
  EXPECT_EQ(Function("UnlockCharacter", {{"playerId", playerId}, {"characterId", "Char_4"}, {"version", "0.1.0"}})
                .RefusalCode(),
            static_cast<int>(PC::ErrorCode::ItemNotEnough));
  EXPECT_EQ(Function("UnlockCharacter", {{"playerId", playerId}, {"characterId", "Char_1"}, {"version", "0.1.0"}})
                .RefusalCode(),
            static_cast<int>(PC::ErrorCode::CharacterUnlockInvalid));
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
