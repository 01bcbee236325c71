/*
 * Tests how PlayerUtils writes backend results into the player's records and keeps the run-time
 * indexes of QvGameDataManager in step. Each test starts from the RulesWorld player plus a small
 * quest message loaded in SetUp, applies one or more updates, and reads back both the records and
 * the index. Replies are small structs that carry the members the functions read. Many cases fix
 * what happens to ids that are not held, repeated calls and unsupported modify types, because
 * callers get no error from most of these.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "RulesTestSupport.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "rules/player/PlayerUtils.h"
#include "screens/dispatch/DispatchWidgets.h"

using rules_test::FrozenClock;
using rules_test::PC;
namespace Records = rules_test::Records;
using Modify = PC::ModifyType;
using Ulmar::Korvex::StaticData::StoreStaticData;

namespace {

// The backend's replies, reduced to the fields the write path reads.
struct BuyReply {
  // The functions are handed these structs in place of the backend's own types, so the member
  // names must match those that the write path uses.
  std::string storeId, storeItemId, extraData;
  std::optional<std::vector<StoreStaticData::Gift>> gifts;
};
// The defaults describe a win that earned nothing, so a test only sets what differs.
struct FinishResult {
  PC::DungeonResult dungeonResult = PC::DungeonResult::win;
  bool normalOneTimeRewarded = false, achievement1Achieved = false, achievement2Achieved = false,
       achievement3Achieved = false;
  // No value means that the run made no story choices, which leaves earlier choices in the record
  // alone.
  std::optional<std::vector<std::string>> chosenStoryLines;
};
struct ManualRefreshReply {
  std::vector<Records::DispatchMission::CurrentDispatchMission> manualRefreshedMissions;
  int32_t numOfManualRefresh = 0;
  std::vector<std::shared_ptr<Records::Currency>> cost;
};

// The world with the run-time indexes built over it, as after a game initialisation.
class PlayerUtilsTest : public rules_test::RulesWorld {
 protected:
  // Builds the index before the player data is loaded. The seeded records matter later:
  // QuestRecordsAndPoints replaces QT0001 in place and expects the type 2001 total to be the one
  // for Gacha.
  void SetUp() override {
    scene = engine::World::Main().NewScene("PlayerUtilsTest");
    indexes = scene->AddRoot("Managers")->AddComponent<QvGameDataManager>();
    indexes->InitQuestDict();
    Ulmar::Korvex::PlayfabPlayer::PlayerData message;
    engine::ReadJson(message,
                     R"({"questAchievement": {"dailyQuestRecords": [{"taskId": "QT0001"}, {"taskId": "QT0002"}],
                                   "accumulatedRecords": [{"achievementType": 2001, "accumulatedAmount": 4}]}})");
    player->SetPlayerData(message);
  }
  // Undoes SetUp from the inside out: the index's node goes first, then the scene that holds it.
  void TearDown() override {
    indexes->node().Destroy();
    engine::World::Main().UnloadScene(scene);
    engine::Lifetime::EndFrame();
  }
  // Dereferences the search result, so the id must be held; where a record may be missing, the
  // tests ask contains instead.
  int32_t ItemAmount(const std::string& id) { return (*player->Inventories().Find(id))->amount; }
  int64_t CurrencyAmount(const std::string& id) { return (*player->Currencies().Find(id))->amount; }

  engine::Scene* scene = nullptr;
  QvGameDataManager* indexes = nullptr;
};

TEST_F(PlayerUtilsTest, ItemAndCurrencyAmounts) {
  Hold("I000001", PC::ItemType::Item, 3);
  // Add raises a held amount, 3 + 5 = 8, and creates the record when there is none. An expiry of 0
  // is stored as no expiry.
  PlayerUtils::UpdatePlayerInventortData("I000001", 5, Modify::Add, 0);
  EXPECT_EQ(ItemAmount("I000001"), 8);
  PlayerUtils::UpdatePlayerInventortData("I000002", 5, Modify::Add, 0);
  EXPECT_EQ(ItemAmount("I000002"), 5);
  EXPECT_FALSE((*player->Inventories().Find("I000002"))->expireDate);
  // Update also creates a missing record, and takes over the expiry given with it.
  PlayerUtils::UpdatePlayerInventortData("I000003", 1, Modify::Update, 1'900'000'000);
  EXPECT_EQ((*player->Inventories().Find("I000003"))->expireDate, 1'900'000'000);
  PlayerUtils::UpdatePlayerInventortData("I000001", 1, Modify::Add, 1'900'000'000);
  EXPECT_FALSE((*player->Inventories().Find("I000001"))->expireDate);  // adding never changes an expiry
  // The amount is 9 by now, after 3 + 5 + 1, so subtracting 20 gives -11.
  PlayerUtils::UpdatePlayerInventortData("I000001", 20, Modify::Subtract, 0);
  EXPECT_EQ(ItemAmount("I000001"), -11);  // nothing clamps
  PlayerUtils::UpdatePlayerInventortData("I000001", 2, Modify::Update, 0);
  // Remove leaves an item's record and amount as they are. For a currency, further down, it erases
  // the record.
  PlayerUtils::UpdatePlayerInventortData("I000001", 2, Modify::Remove, 0);
  EXPECT_EQ(ItemAmount("I000001"), 2);
  {
    engine::LogCapture log;
    // Subtracting from an item that is not held creates no negative record; it only logs a
    // warning.
    PlayerUtils::UpdatePlayerInventortData("I404", 1, Modify::Subtract, 0);
    EXPECT_FALSE(player->Inventories().contains("I404"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  }

  PlayerUtils::UpdatePlayerCurrencyData("CUR00001", 70, Modify::Update, 0);
  EXPECT_EQ(CurrencyAmount("CUR00001"), 70);
  PlayerUtils::UpdatePlayerCurrencyData("CUR00001", 100, Modify::Subtract, 0);
  EXPECT_EQ(CurrencyAmount("CUR00001"), -30);
  // A currency that is not held is not created by a subtraction either, though a held one may go
  // below zero.
  PlayerUtils::UpdatePlayerCurrencyData("CUR00002", 100, Modify::Subtract, 0);
  EXPECT_FALSE(player->Currencies().contains("CUR00002"));
  PlayerUtils::UpdatePlayerCurrencyData("CUR00001", 0, Modify::Remove, 0);
  EXPECT_FALSE(player->Currencies().contains("CUR00001"));
  PlayerUtils::UpdatePlayerCurrencyData("CUR00002", 8, Modify::Add, 0);
  // The crystal total reads CUR00002, which the line before has just created with 8.
  EXPECT_EQ(PlayerUtils::GetPlayerTotalNumberOfCrystal(), 8);

  // The piece's item id is derived from the character's number: Char_3 leads to I900003. An id
  // with another prefix changes nothing, which the size check below shows.
  PlayerUtils::UpdatePlayerCharacterPiecesAmount("Char_3", 5, Modify::Add);
  EXPECT_EQ(ItemAmount("I900003"), 5);
  const size_t held = player->Inventories().size();
  PlayerUtils::UpdatePlayerCharacterPiecesAmount("Hero_3", 5, Modify::Add);
  EXPECT_EQ(player->Inventories().size(), held);
}

TEST_F(PlayerUtilsTest, AStorePurchaseGrantsEachKindOfLine) {
  using Gift = StoreStaticData::Gift;
  // The reply names the store entry; what the entry itself contains comes from the static data,
  // not from the reply.
  BuyReply reply{"S00001", "S00001_1", "", std::vector<Gift>{}};
  reply.gifts->push_back({"CUR00003", PC::ItemType::Currency, 20, {}, ""});
  // For gear and mythos lines the last field carries the new instance as JSON, since an instance
  // needs an id of its own.
  reply.gifts->push_back({"G0101",
                          PC::ItemType::Gear,
                          1,
                          {},
                          R"({"instanceId": "gear-1", "gearId": "G0101", "gearType": 2, "rarity": 4})"});
  reply.gifts->push_back({"M001", PC::ItemType::Mythos, 1, {}, R"({"instanceId": "myth-1", "mythosId": "M001"})"});
  reply.gifts->push_back({"Char_2", PC::ItemType::Character, 1, {}, ""});
  reply.gifts->push_back({"B1", PC::ItemType::Bundle, 1, {}, ""});
  // Three purchases multiply stackable lines, so 20 of the currency become 60. Instances are not
  // multiplied, because the JSON describes just one.
  PlayerUtils::HandleBuyItemAndGifts(reply, 3, true);
  EXPECT_EQ(ItemAmount("I100001"), 30);  // 3 x 10 from the static store entry
  EXPECT_EQ(CurrencyAmount("CUR00003"), 60);
  ASSERT_EQ(player->Gears().size(), 1u);  // one gear, whatever the count
  EXPECT_EQ((*player->Gears().Find("gear-1"))->gearType, PC::GearType::coins);
  EXPECT_TRUE(player->Mythoses().contains("myth-1"));
  // A granted character or gear must appear in the player's records and in the index; writing only
  // one of them would leave the two out of step.
  EXPECT_TRUE(player->Characters().contains("Char_2"));
  EXPECT_TRUE(indexes->gameCharData.contains("Char_2"));
  EXPECT_TRUE(indexes->gearInstanceInTypeDict.at("G0101").typeDict.contains(PC::GearType::coins));

  PlayerUtils::HandleBuyItemAndGifts(BuyReply{"S00001", "S00001_1", "", std::nullopt}, 1, true);
  EXPECT_EQ(ItemAmount("I100001"), 40);  // no gift list: the item alone
  PlayerUtils::HandleBuyItemAndGifts(BuyReply{"S00001", "S00001_1", "", std::nullopt}, 1, false);
  EXPECT_EQ(ItemAmount("I100001"), 40);  // an in-app purchase already granted

  // A line that cannot be applied is skipped; the others still apply.
  engine::LogCapture log;
  BuyReply broken{"S00001", "S00001_1", "", std::vector<Gift>{}};
  // The first line is not JSON; the second parses but has no gearId. They account for the two
  // warnings, while the rest is applied: the currency goes from 60 to 65 and the item from 40 to
  // 50.
  broken.gifts->push_back({"G0101", PC::ItemType::Gear, 1, {}, "{not json"});
  broken.gifts->push_back({"G0101", PC::ItemType::Gear, 1, {}, R"({"instanceId": "gear-1"})"});
  broken.gifts->push_back({"CUR00003", PC::ItemType::Currency, 5, {}, ""});
  PlayerUtils::HandleBuyItemAndGifts(broken, 1, true);
  EXPECT_EQ(player->Gears().size(), 1u);
  EXPECT_EQ(CurrencyAmount("CUR00003"), 65);
  EXPECT_EQ(ItemAmount("I100001"), 50);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(PlayerUtilsTest, CharactersGearsMythosesAndTeams) {
  PlayerUtils::AddNewCharacter("Char_1");
  // Copies of the shared pointers, kept to prove below that a second add neither replaces the
  // record nor rebuilds the model.
  const auto record = *player->Characters().Find("Char_1");
  const auto model = indexes->gameCharData.at("Char_1");
  EXPECT_EQ(record->characterId, "Char_1");
  PlayerUtils::AddNewCharacter("Char_1");
  EXPECT_EQ(*player->Characters().Find("Char_1"), record);  // a held character keeps its record and model
  EXPECT_EQ(indexes->gameCharData.at("Char_1"), model);

  auto gear = Make<Records::Gear>(R"({"instanceId": "g1", "gearId": "G0101", "gearType": 1})");
  PlayerUtils::AddNewGear(gear);
  // T1 lists the same gear twice and T2 once, to show that removal goes through the teams and
  // takes one listing from each.
  PlayerUtils::UpdateTeam(Make<Records::Team>(
      R"({"teamId": "T1", "equippedGearList": [{"pos": 1, "gearInstanceId": "g1"}, {"pos": 2, "gearInstanceId": "g1"}]})"));
  PlayerUtils::UpdateTeam(
      Make<Records::Team>(R"({"teamId": "T2", "equippedGearList": [{"pos": 3, "gearInstanceId": "g1"}]})"));
  PlayerUtils::RemoveGear(*gear);
  EXPECT_FALSE(player->Gears().contains("g1"));
  EXPECT_EQ((*player->Teams().Find("T1"))->equippedGearList.size(), 1u);  // only the first listing goes
  EXPECT_TRUE((*player->Teams().Find("T2"))->equippedGearList.empty());
  // Only the instance leaves the index. The entry for the type stays with an empty list, so
  // readers must check the list and not just whether the type is present.
  EXPECT_TRUE(indexes->gearInstanceInTypeDict.at("G0101").typeDict.at(PC::GearType::chalice).empty());

  // Equipping gear on an unknown team id creates the team, with an empty name and formation.
  PlayerUtils::UpdateTeamGearEquip("T9", {{1, "g7", PC::GearType::wand}});
  const auto& fresh = **player->Teams().Find("T9");
  EXPECT_TRUE(fresh.formation.empty());
  EXPECT_EQ(fresh.teamName, "");
  EXPECT_EQ(fresh.equippedGearList.size(), 1u);

  // The link between character and mythos is stored on both sides, here and in equipmentBy.
  // RemoveMythos has to clear the character's side, or it would point to an instance that is gone.
  // `record` is the player's own object, so the change shows through it.
  record->mythosEquiped = "myth-9";
  auto mythos = Make<Records::Mythos>(R"({"instanceId": "myth-9", "mythosId": "M001", "equipmentBy": "Char_1"})");
  PlayerUtils::AddNewMythos(mythos);
  PlayerUtils::RemoveMythos(*mythos);
  EXPECT_EQ(record->mythosEquiped, "");
  EXPECT_FALSE(player->Mythoses().contains("myth-9"));

  // Works for a character that is not held yet: the record is inserted.
  PlayerUtils::UpdateCharacter(Make<Records::Character>(R"({"characterId": "Char_3", "exp": 9})"));
  EXPECT_EQ((*player->Characters().Find("Char_3"))->exp, 9);
  PlayerUtils::UpdatePlayerName("Nova");
  EXPECT_EQ(player->PlayerName(), "Nova");
}

TEST_F(PlayerUtilsTest, StoreRecordsAndOtherRecords) {
  // The second entry leaves out its count, so it starts from the record's default.
  player->Stores().insert_or_assign("S00001", Make<Records::Store>(R"({"storeId": "S00001", "storeItem": [
      {"storeItemId": "S00001_1", "numOfBought": 2}, {"storeItemId": "S00001_2"}]})"));
  // Returns a pointer into the player's own store record, not a copy: 2 + 3 = 5 shows through it,
  // and so would later changes.
  auto* entry = PlayerUtils::UpdatePlayerStoreItemStatusData("S00001", "S00001_1", 3, Modify::Add);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->numOfBought, 5);
  // Subtract and Remove are not supported for purchase counts; the null result is the only sign,
  // and the count stays 5.
  EXPECT_EQ(PlayerUtils::UpdatePlayerStoreItemStatusData("S00001", "S00001_1", 1, Modify::Subtract), nullptr);
  EXPECT_EQ(PlayerUtils::UpdatePlayerStoreItemStatusData("S00001", "S00001_1", 1, Modify::Remove), nullptr);
  EXPECT_EQ(entry->numOfBought, 5);
  PlayerUtils::UpdatePlayerStoreItemStatusData("S00001", "S00001_2", 4, Modify::Update);
  // A manual refresh stores the new refresh count and sets the bought counts, 5 and 4 at this
  // point, back to 0.
  PlayerUtils::UpdateStoreWhenManualRefresh("S00001", 2);
  const auto& store = **player->Stores().Find("S00001");
  EXPECT_EQ(store.numOfManualRefresh, 2);
  EXPECT_EQ(store.storeItem[0].numOfBought + store.storeItem[1].numOfBought, 0);

  {
    engine::LogCapture log;
    // The result is granted even though no material is held, because the backend has already
    // decided the craft. Two crafts at two pieces each give 4.
    PlayerUtils::UpdateForgingItemResult("F1", 2);  // two of I100003, each 5 x I100001 and 100 coin
    EXPECT_EQ(ItemAmount("I100003"), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);  // the item material is not held
  }
  Hold("I100001", PC::ItemType::Item, 12);
  Hold("CUR00001", PC::ItemType::Currency, 250);
  // Materials are charged per craft: 12 - 2 x 5 = 2 of the item and 250 - 2 x 100 = 50 of the
  // currency.
  PlayerUtils::UpdateForgingItemResult("F1", 2);
  EXPECT_EQ(ItemAmount("I100001"), 2);
  EXPECT_EQ(CurrencyAmount("CUR00001"), 50);  // the recipe's own price is not charged here

  auto resin = Make<Records::RefreshItemRecord>(R"({"itemId": "CUR80001", "lastAutoRefreshDate": 5})");
  PlayerUtils::UpdateRefreshItemRecord(resin, false);
  EXPECT_TRUE(player->RefreshItemRecords().contains("CUR80001"));
  // With the flag true the record is removed; removing it a second time does nothing.
  PlayerUtils::UpdateRefreshItemRecord(resin, true);
  PlayerUtils::UpdateRefreshItemRecord(resin, true);
  EXPECT_FALSE(player->RefreshItemRecords().contains("CUR80001"));

  player->Mails().insert_or_assign("m1", Make<Records::Mail>(R"({"mailId": "m1"})"));
  player->Mails().insert_or_assign("m2", Make<Records::Mail>(R"({"mailId": "m2"})"));
  // The unknown id m9 is skipped, here and in RemoveMail, and the known ones are still handled.
  PlayerUtils::UpdateClaimedMail({"m1", "m9"});
  EXPECT_TRUE((*player->Mails().Find("m1"))->rewarded);
  PlayerUtils::RemoveMail({"m2", "m9"});
  EXPECT_EQ(player->Mails().size(), 1u);
}

TEST_F(PlayerUtilsTest, StageCompletionKeepsWhatWasEarned) {
  // The completion date comes from the clock, so it has to be fixed to be comparable.
  FrozenClock clock(1'700'000'000);
  FinishResult win;
  // The second achievement is recorded as the two-star reward flag.
  win.achievement2Achieved = true;
  win.chosenStoryLines = std::vector<std::string>{"mercy"};
  PlayerUtils::UpdateDungeonCompleteData("MQ0101", win);
  const auto record = *player->DungeonCompleteds().Find("MQ0101");
  EXPECT_EQ(record->completeDate, 1'700'000'000);
  EXPECT_TRUE(record->twoStarOneTimeRewarded);
  EXPECT_EQ(record->chosenStoryLine, (std::vector<std::string>{"mercy"}));

  // A later clock on top of the first one, so a replay that overwrote the date would be noticed.
  FrozenClock later(1'800'000'000);
  FinishResult replay;  // a replay without the story: no choices in the result
  replay.normalOneTimeRewarded = true;
  // Flags only accumulate: the replay reports no second achievement, yet the flag from the first
  // win stays, and the newly earned one is added. The date remains that of the first win.
  PlayerUtils::UpdateDungeonCompleteData("MQ0101", replay);
  EXPECT_TRUE(record->twoStarOneTimeRewarded);
  EXPECT_TRUE(record->normalOneTimeRewarded);
  EXPECT_EQ(record->chosenStoryLine, (std::vector<std::string>{"mercy"}));
  EXPECT_EQ(record->completeDate, 1'700'000'000);
  FinishResult other;
  other.chosenStoryLines = std::vector<std::string>{"spare"};
  // When a result does bring choices, they replace the stored ones and are not appended.
  PlayerUtils::UpdateDungeonCompleteData("MQ0101", other);
  EXPECT_EQ(record->chosenStoryLine, (std::vector<std::string>{"spare"}));

  FinishResult lost;
  // A lost run leaves no record, so the stage does not count as completed.
  lost.dungeonResult = PC::DungeonResult::lose;
  PlayerUtils::UpdateDungeonCompleteData("MQ0102", lost);
  EXPECT_FALSE(player->DungeonCompleteds().contains("MQ0102"));
}

TEST_F(PlayerUtilsTest, UnlockFlagsAfterAWin) {
  FinishResult win;
  auto& chapter = *indexes->mainQuestDict.at("1");
  // Locked by hand, so that the update has something to change and the check below means
  // something.
  chapter.unlocked = false;
  // One stage id opens the whole path above it: the chapter, its episode and the stage.
  PlayerUtils::UpdateDungeonUnlockData("MQ0102", win);
  EXPECT_TRUE(chapter.unlocked);
  EXPECT_TRUE(chapter.episodeDict.at("1")->unlocked);
  EXPECT_TRUE(chapter.episodeDict.at("1")->stageDict.at("2")->unlocked);

  auto& maze = *indexes->mazeDict.at("MG1");
  auto& locked = *maze.mazeSubGroupDict.at("SG2")->stageDict.at("1").front();
  EXPECT_FALSE(locked.unlocked);
  // The completion has to be in the player's records before the unlock call, because the
  // conditions of other stages are tested against them.
  Complete("MZ01");
  PlayerUtils::UpdateDungeonUnlockData("MZ01", win);
  EXPECT_TRUE(maze.unlocked);
  EXPECT_TRUE(maze.mazeSubGroupDict.at("SG1")->unlocked);
  EXPECT_TRUE(locked.unlocked);  // its condition now holds

  FinishResult lost;
  lost.dungeonResult = PC::DungeonResult::lose;
  // Neither call may open the chapter again: the first is a lost run, the second a win in a stage
  // that does not belong to it.
  chapter.unlocked = false;
  PlayerUtils::UpdateDungeonUnlockData("MQ0101", lost);
  PlayerUtils::UpdateDungeonUnlockData("RQ01", win);
  EXPECT_FALSE(chapter.unlocked);
}

TEST_F(PlayerUtilsTest, DispatchMissions) {
  // Four slots: A has a type, B is under way with a character and a date, C and D are bare.
  player->DispatchMission() = Make<Records::DispatchMission>(R"({"numOfManualRefresh": 1, "currentDispatchMissions": [
      {"dispatchMissionInfoId": "A", "dispatchMissionType": "Chase"},
      {"dispatchMissionInfoId": "B", "characterId": ["Char_1"], "completeDate": 99},
      {"dispatchMissionInfoId": "C"}, {"dispatchMissionInfoId": "D"}]})");
  Records::DispatchMission refreshed;
  refreshed.lastAutoRefreshDate = 500;
  PlayerUtils::UpdateRefreshedDispatchMission(refreshed);
  EXPECT_EQ(player->DispatchMission()->currentDispatchMissions.size(), 4u);  // an empty list keeps the missions
  EXPECT_EQ(player->DispatchMission()->lastAutoRefreshDate, 500);
  EXPECT_EQ(player->DispatchMission()->numOfManualRefresh, 1);

  Hold("CUR00003", PC::ItemType::Currency, 100);
  ManualRefreshReply reply;
  // The missions and the refresh count come from the reply; the cost is taken off the player's
  // currency.
  reply.numOfManualRefresh = 2;
  reply.manualRefreshedMissions.resize(3);
  reply.manualRefreshedMissions[0].dispatchMissionInfoId = "DM0002";
  reply.manualRefreshedMissions[0].completeDate = 5;  // finished: not used
  reply.manualRefreshedMissions[1].dispatchMissionInfoId = "DM0003";
  reply.manualRefreshedMissions[2].dispatchMissionInfoId = "DMI900007";
  reply.cost.push_back(Make<Records::Currency>(R"({"currencyId": "CUR00003", "amount": 30})"));
  // The map keeps insertion order, and that order decides who gets which new mission. C comes
  // first and takes DM0003, B is dispatched and passed over, A takes DMI900007, and D finds the
  // list used up.
  engine::OrderedMap<std::string, DispatchMissionListItemController::DispatchMissionState> slots;
  slots.insert_or_assign("C", DispatchMissionListItemController::DispatchMissionState::Available);
  slots.insert_or_assign("B", DispatchMissionListItemController::DispatchMissionState::Dispatched);
  slots.insert_or_assign("A", DispatchMissionListItemController::DispatchMissionState::Available);
  slots.insert_or_assign(
      "D",
      DispatchMissionListItemController::DispatchMissionState::Available);  // nothing left for it: keeps its mission
  PlayerUtils::UpdateManualRefreshDispatchMission(slots, reply);
  // A reference into the player's record. It stays usable to the end of the test because the calls
  // below change the list in place.
  const auto& missions = player->DispatchMission()->currentDispatchMissions;
  EXPECT_EQ(missions[0].dispatchMissionInfoId, "DMI900007");
  EXPECT_EQ(missions[0].dispatchMissionType, "Chase");
  EXPECT_EQ(missions[1].dispatchMissionInfoId, "B");
  EXPECT_EQ(missions[2].dispatchMissionInfoId, "DM0003");
  // The reply gives no type, so the one for DM0003 is found through its id.
  EXPECT_EQ(missions[2].dispatchMissionType, "Protection");
  EXPECT_EQ(missions[3].dispatchMissionInfoId, "D");
  EXPECT_EQ(CurrencyAmount("CUR00003"), 70);
  EXPECT_EQ(player->DispatchMission()->numOfManualRefresh, 2);

  // Cancelling frees the characters and the date but keeps the mission in its slot.
  PlayerUtils::UpdateCancelDispatchMission("B");
  EXPECT_FALSE(missions[1].completeDate);
  EXPECT_TRUE(missions[1].characterId.empty());
  PlayerUtils::AddCurrentDispatchMission("DM0002");
  // Adding a mission that is already listed has no effect, so 4 missions become 5 and not 6.
  PlayerUtils::AddCurrentDispatchMission("DM0002");
  EXPECT_EQ(missions.size(), 5u);
  // With an unknown id to replace, nothing is replaced or added.
  PlayerUtils::UpdateNewDispatchMission("nowhere", "DM0002");
  EXPECT_EQ(missions.size(), 5u);
}

TEST_F(PlayerUtilsTest, PlayerLevelCurve) {
  // Each entry is level, highest level and the experience where that level starts. The values
  // follow 2,000,000 x ((level - 1) / (highest - 1)) squared, rounded up: level 2 of 100 gives
  // 204.06, so 205. Level 11 of 51 is pinned at 80001 although the exact square is 80000, so a
  // rewrite in integers would change it.
  const std::tuple<int, int, int> starts[] = {{2, 51, 800},  {3, 51, 3200}, {11, 51, 80001},  {51, 51, 2'000'000},
                                              {2, 100, 205}, {3, 100, 817}, {11, 100, 20407}, {100, 100, 2'000'000}};
  for (auto [level, maxLv, exp] : starts)
    EXPECT_EQ(PlayerUtils::LevelStartExp(level, maxLv), exp) << level << "/" << maxLv;

  // 300 lies between the starts of level 1 at 0 and level 2 at 800. GetNextLvExp returns the full
  // 800, not the 500 still missing.
  player->Exp() = 300;  // level 1 of 51
  EXPECT_EQ(PlayerUtils::GetPlayerLv(), 1);
  EXPECT_EQ(PlayerUtils::GetPreviousLvExp(), 0);
  EXPECT_EQ(PlayerUtils::GetPlayerExpInCurrentLevel(), 300);
  EXPECT_EQ(PlayerUtils::GetNextLvExp(), 800);
  EXPECT_FALSE(PlayerUtils::IsReachMaxLvOrLvCap());
  // Beyond the start of the top level the level stops at 51, while the total keeps the real value.
  player->Exp() = 2'500'000;
  EXPECT_EQ(PlayerUtils::GetPlayerLv(), 51);
  EXPECT_TRUE(PlayerUtils::IsReachMaxLvOrLvCap());
  // Stays positive at the top level, so it can be used as a divisor.
  EXPECT_GT(PlayerUtils::GetNextLvExp(), 0);
  EXPECT_EQ(PlayerUtils::GetPlayerTotalExp(), 2'500'000);

  ASSERT_NE(PlayerUtils::GetCurLvBreakthroughRequirement(), nullptr);
  EXPECT_FALSE(PlayerUtils::CheckEnoughLvBreakthroughResource());  // an item of value 0 still has to be held
  // A record with amount 0 is enough to meet a requirement of 0; without the record the check
  // above fails.
  Hold("I100022", PC::ItemType::Item, 0);
  Hold("CUR00001", PC::ItemType::Currency, 500);
  EXPECT_TRUE(PlayerUtils::CheckEnoughLvBreakthroughResource());
  // After this breakthrough no further requirement exists. The lookup returns null, and the
  // resource check must answer false for it.
  player->PlayerLvBreakthrough() = 1;
  EXPECT_EQ(PlayerUtils::GetCurLvBreakthroughRequirement(), nullptr);
  EXPECT_FALSE(PlayerUtils::CheckEnoughLvBreakthroughResource());
  // Passing no player is allowed and gives null as well.
  EXPECT_EQ(PlayerUtils::GetCurLvBreakthroughRequirement(nullptr, pool.get()), nullptr);
}

TEST_F(PlayerUtilsTest, QuestRecordsAndPoints) {
  using Record = Records::QuestAchievement::RefreshableRecord;
  // Builds a quest record with only the fields that these checks compare.
  auto record = [](std::string taskId, int64_t amount) {
    auto made = std::make_shared<Record>();
    made->taskId = std::move(taskId);
    made->currentAmount = amount;
    return made;
  };
  const auto& quests = *player->QuestAchievement();
  // Records are matched by task id: QT0001 takes the place of the seeded one, QT0009 goes to the
  // end. The index must hold the same object as the player's list, which the pointer comparison
  // below checks.
  PlayerUtils::UpdateQuestAchievementRefreshableRecord({record("QT0001", 7), record("QT0009", 1)},
                                                       PC::QuestType::Daily);
  ASSERT_EQ(quests.dailyQuestRecords.size(), 3u);
  EXPECT_EQ(quests.dailyQuestRecords[0]->currentAmount, 7);  // replaced in place
  EXPECT_EQ(quests.dailyQuestRecords[2]->taskId, "QT0009");  // appended
  EXPECT_EQ(indexes->dailyQuestDict.at("QT0009"), quests.dailyQuestRecords[2]);
  // Period records are not stored by this call, while type Other goes to the achievement list.
  PlayerUtils::UpdateQuestAchievementRefreshableRecord({record("QT3001", 1)}, PC::QuestType::Period);
  PlayerUtils::UpdateQuestAchievementRefreshableRecord({record("QT4001", 1)}, PC::QuestType::Other);
  EXPECT_TRUE(quests.periodQuestRecords.empty());
  EXPECT_EQ(quests.achievementRecords.size(), 1u);

  // Points are not clamped: the week starts at 0, loses 30 and regains 10 through the group id,
  // ending at -20. Update is ignored for points, so the daily value stays 5.
  PlayerUtils::UpdateQuestBonusPoint(PC::QuestType::Week, 30, Modify::Subtract);
  PlayerUtils::UpdateQuestBonusPoint(PC::QuestType::Daily, 5, Modify::Add);
  PlayerUtils::UpdateQuestBonusPoint(PC::QuestType::Daily, 50, Modify::Update);
  PlayerUtils::UpdateQuestBonusPoint("Q00002", 10, Modify::Add);  // the weekly group
  EXPECT_EQ(quests.weeklyRewardBonusPoint, -20);
  EXPECT_EQ(quests.dailyRewardBonusPoint, 5);

  // Refreshed totals reach the player's own records, which the achievement screen reads.
  using Accumulated = Records::QuestAchievement::AccumulatedRecord;
  auto gacha = std::make_shared<Accumulated>(PC::AchievementType::Gacha);
  gacha->accumulatedAmount = 9;
  auto login = std::make_shared<Accumulated>(PC::AchievementType::LoginAccumulate);
  // The achievement type is the key: the Gacha total replaces the seeded 4 with 9 in the same
  // position, and the login total is appended.
  PlayerUtils::UpdateQuestAchievementAccumulatedRecord({gacha, login});
  ASSERT_EQ(quests.accumulatedRecords.size(), 2u);
  EXPECT_EQ(quests.accumulatedRecords[0]->accumulatedAmount, 9);
  EXPECT_EQ(quests.accumulatedRecords[1], login);
  EXPECT_EQ(indexes->accumulatedRecordDict.at(PC::AchievementType::Gacha), gacha);
}

TEST_F(PlayerUtilsTest, NewMarksOnDrawnRewards) {
  Hold("I100001", PC::ItemType::Item, 1);
  // Type 0 is the sword, the one combination of id and type held here.
  PlayerUtils::AddNewGear(Make<Records::Gear>(R"({"instanceId": "g1", "gearId": "G0101", "gearType": 0})"));
  player->Characters().insert_or_assign("Char_1", std::make_shared<Records::Character>());
  EXPECT_FALSE(PlayerUtils::IsNewPlayerItemByType("I100001", PC::ItemType::Item, PC::GearType::none));
  EXPECT_TRUE(PlayerUtils::IsNewPlayerItemByType("I100002", PC::ItemType::Item, PC::GearType::none));
  // Gear is judged by id and type together: with the sword held, the wand of the same gear still
  // counts as new.
  EXPECT_FALSE(PlayerUtils::IsNewPlayerItemByType("G0101", PC::ItemType::Gear, PC::GearType::sword));
  EXPECT_TRUE(PlayerUtils::IsNewPlayerItemByType("G0101", PC::ItemType::Gear, PC::GearType::wand));
  EXPECT_TRUE(PlayerUtils::IsNewPlayerItemByType("G0202", PC::ItemType::Gear, PC::GearType::sword));
  // An entry in the character map does not clear the mark: Char_1 was inserted above and still
  // counts as new.
  EXPECT_TRUE(PlayerUtils::IsNewPlayerItemByType("Char_1", PC::ItemType::Character, PC::GearType::none));
  // Currencies and mythoses get no mark, even though neither of these is held.
  EXPECT_FALSE(PlayerUtils::IsNewPlayerItemByType("CUR00001", PC::ItemType::Currency, PC::GearType::none));
  EXPECT_FALSE(PlayerUtils::IsNewPlayerItemByType("M001", PC::ItemType::Mythos, PC::GearType::none));
}

}  // namespace
