/*
 * Checks how the player's state changes as messages are merged into it, and what it derives from
 * that state. Each test builds its own player, feeds it PlayerData parsed from JSON, and reads the
 * result through the accessors, so nothing carries over between tests. Refused or unmatched
 * records are reported in the log, which a LogCapture alive during the call collects. The level
 * calculation is handed its pool directly and does not go through GameDataRoot.
 */
#include <gtest/gtest.h>

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"

namespace {

using namespace Ulmar::Korvex::PlayfabPlayer;
using Ulmar::Korvex::StaticData::PlayfabStaticDataPool;

// The message dies when this returns, so later checks see only what the player itself kept. The
// leading :: picks the global class, not the namespace of the same name.
void Merge(::PlayfabPlayer& player, std::string_view text) {
  auto message = engine::FromJson<PlayerData>(text);
  player.SetPlayerData(message);
}

TEST(PlayfabPlayerState, MergesWhatAMessageHoldsAndLeavesTheRest) {
  ::PlayfabPlayer player;
  Merge(player, R"({"playerId": "P1", "playerName": "Ayla", "exp": 5000, "loginDay": 3,
      "gear": [{"instanceId": "G1"}, {"instanceId": "G2"}], "character": [{"characterId": "Char_1"}],
      "dispatchMission": {"numOfManualRefresh": 1}, "tutorial": {"tutiorialCompleted": ["T1"]},
      "questAchievement": {"dailyRewardBonusPoint": 40}, "playerBreakthroughLv": 3, "playerJournal": {}})");
  EXPECT_EQ(player.PlayerId(), "P1");
  EXPECT_EQ(player.Gears().size(), 2u);
  EXPECT_EQ(player.Gears().begin()->first, "G1");
  EXPECT_EQ(player.PlayerLvBreakthrough(), 0);  // changed only by the breakthrough reply
  // Held so that the second merge can be shown to keep this very object, not an equal copy.
  auto character = player.Characters().at("Char_1");

  Merge(player, R"({"playerName": "", "exp": 0, "gear": [], "isRenamed": true})");
  // An empty name counts as not given, whereas an exp of 0 that is present does overwrite the 5000
  // held before.
  EXPECT_EQ(player.PlayerName(), "Ayla");
  EXPECT_EQ(player.Exp(), 0);
  // An empty list that is present replaces the held records, so G1 and G2 are gone.
  EXPECT_TRUE(player.Gears().empty());
  EXPECT_EQ(player.Characters().at("Char_1"), character);  // an absent list leaves the records alone
  EXPECT_EQ(player.LoginDay(), 3);
  EXPECT_TRUE(player.IsRenamed());
  EXPECT_EQ(player.DispatchMission()->numOfManualRefresh, 1);
  ASSERT_TRUE(player.Tutorial());
  EXPECT_EQ(player.Tutorial()->tutiorialCompleted[0], "T1");
}

// The gacha screen merges a message holding the gacha history alone: the quest progress must survive it.
TEST(PlayfabPlayerState, AMessageWithoutQuestRecordsKeepsTheHeldOnes) {
  ::PlayfabPlayer player;
  Merge(player, R"({"gachaHistory": []})");
  ASSERT_TRUE(player.QuestAchievement());  // neither had one: an empty record is made
  EXPECT_TRUE(player.QuestAchievement()->dailyQuestRecords.empty());

  Merge(player, R"({"questAchievement": {"dailyQuestRecords": [{"taskId": "QT1", "currentAmount": 2}],
                                          "accumulatedRecords": [{"achievementType": 1001, "accumulatedAmount": 9}]}})");
  auto held = player.QuestAchievement();
  Merge(player, R"({"gachaHistory": [{"poolId": "GP1", "drawn": 10}]})");
  // Compares pointers: the merge must keep the same record, not swap in a fresh one with equal or
  // empty contents.
  EXPECT_EQ(player.QuestAchievement(), held);
  EXPECT_EQ(player.QuestAchievement()->dailyQuestRecords[0]->currentAmount, 2);
  EXPECT_EQ(player.GachaHistories().at("GP1")->drawn, 10);
}

TEST(PlayfabPlayerState, RepeatedKeysKeepTheFirstAndAMissingRecordStopsTheMerge) {
  // Must exist before the merge, as it is what collects the message checked below.
  engine::LogCapture log;
  ::PlayfabPlayer player;
  Merge(player, R"({"character": [{"characterId": "Char_1", "exp": 1}, {"characterId": "Char_1", "exp": 2}]})");
  EXPECT_EQ(player.Characters().at("Char_1")->exp, 1);
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].text, "Unable to add Char_1, type : Character");

  auto message = engine::FromJson<PlayerData>(R"({"gear": [{"instanceId": "G1"}], "team": [null], "exp": 7})");
  // Fields are applied in a fixed order with no rollback: gear comes before the null team entry
  // and stays, while exp comes after it and is never reached.
  EXPECT_THROW(player.SetPlayerData(message), std::invalid_argument);
  EXPECT_TRUE(player.Gears().contains("G1"));  // merged before the fault
  EXPECT_NE(player.Exp(), 7);

  // A record whose key is absent (read as empty) stops the merge the same way, instead of being kept under "".
  auto keyless = engine::FromJson<PlayerData>(
      R"({"uniqueItem": [{"itemId": "U1"}], "gear": [{"instanceId": "G2"}, {"lv": 3}], "exp": 7})");
  EXPECT_THROW(player.SetPlayerData(keyless), std::invalid_argument);
  // The unique items are merged ahead of the gear list, so they are already in place when the
  // record without an instanceId stops the merge.
  EXPECT_TRUE(player.UniqueItems().contains("U1"));
  EXPECT_FALSE(player.Gears().contains(""));
  EXPECT_NE(player.Exp(), 7);
}

TEST(PlayfabPlayerState, LevelFollowsTheSquareRootCurve) {
  PlayfabStaticDataPool pool;
  // The level cap is read from the pool, not built into the player.
  pool.StaticPlayerLvReferences()->maxLv = 100;
  ::PlayfabPlayer player;
  struct Case {
    int32_t exp, raw, level;
  };
  // Four times the exp about doubles the raw level (500000 gives 50, 2000000 gives 99), and the
  // pairs 204/205 and 2000000/2000001 sit on either side of a step. The raw level is unbounded,
  // whereas Lv keeps it between 1 and maxLv: 0 becomes 1 and 122 becomes 100.
  for (const Case& c : {Case{0, 0, 1}, Case{204, 1, 1}, Case{205, 2, 2}, Case{500000, 50, 50}, Case{2000000, 99, 99},
                        Case{2000001, 100, 100}, Case{3000000, 122, 100}}) {
    // The accessor returns a writable reference, and the level is worked out from it on each call,
    // so there is no stored level to refresh.
    player.Exp() = c.exp;
    EXPECT_EQ(player.LvRaw(pool), c.raw) << c.exp;
    EXPECT_EQ(player.Lv(pool), c.level) << c.exp;
  }
}

TEST(PlayfabPlayerState, ResetKeepsRefreshRecordsBreakthroughsAndTheLastStage) {
  ::PlayfabPlayer player;
  Merge(player, R"({"playerId": "P1", "exp": 10, "refreshItemRecords": [{"itemId": "CUR80001"}],
                    "mythos": [{"instanceId": "M1"}], "questAchievement": {}})");
  // Set directly, because merging a message does not change this value.
  player.PlayerLvBreakthrough() = 2;
  player.ResetData();
  EXPECT_TRUE(player.PlayerId().empty());
  EXPECT_EQ(player.Exp(), 0);
  EXPECT_TRUE(player.Mythoses().empty());
  // After a reset the record is null, not empty, so readers must test it until the next merge
  // makes one.
  EXPECT_FALSE(player.QuestAchievement());
  EXPECT_FALSE(player.DispatchMission());
  EXPECT_EQ(player.RefreshItemRecords().size(), 1u);
  EXPECT_EQ(player.PlayerLvBreakthrough(), 2);
}

TEST(PlayfabPlayerState, ShopRefreshLists) {
  engine::LogCapture log;
  ::PlayfabPlayer player;
  // The type serves as a mark that tells which of several records with one id was kept.
  auto store = [](const char* id, const char* type) {
    auto record = std::make_shared<Store>();
    record->storeId = id;
    record->storeType = type;
    return record;
  };
  player.AddNoChangeStores({store("S1", "a"), store("S2", "a")});
  player.AddNoChangeStores({store("S1", "b")});
  // The second call neither replaces S1 nor drops S2, which it did not mention: the lists add to
  // what is held.
  EXPECT_EQ(player.Stores().at("S1")->storeType, "a");
  player.AddNewStore({store("S2", "new"), store("S3", "new")});
  // S2 was already held, so the new record is refused and logged; S3 from the same list is still
  // added.
  EXPECT_EQ(player.Stores().at("S2")->storeType, "a");
  EXPECT_TRUE(log.Contains("Unable to add S2, type : Ulmar.Korvex.PlayfabPlayer.Store"));
  player.UpdateRefreshedStore({store("S3", "fresh"), store("S9", "fresh")});
  EXPECT_EQ(player.Stores().at("S3")->storeType, "fresh");
  // An update replaces only stores already held. An unknown id is logged and not inserted.
  EXPECT_FALSE(player.Stores().contains("S9"));
  EXPECT_TRUE(log.Contains("Unable to update S9"));
  // Removal goes by storeId alone, so the empty type does not matter.
  player.RemoveExpiredStore({store("S1", ""), store("S8", "")});
  EXPECT_FALSE(player.Stores().contains("S1"));
  EXPECT_TRUE(log.Contains("Unable to remove S8"));
}

}  // namespace
