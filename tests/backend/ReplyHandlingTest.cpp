// How the operations write replies that the local services never send: the backend's answer is scripted
// here, after a real log-in, so that each rule of the reply handling is seen on its own (a lost stage
// still tells its listeners, reward lines of kinds that grant nothing, the gacha's order of gains and
// cost, login bonuses that are new or renewed, a repeated paid purchase, an unlock's pieces, the cost
// lines of a skill reset).
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <thread>

#include "BackendHarness.h"
#include "backend/BackendScreens.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {
namespace {

using Json = nlohmann::ordered_json;
using ItemType = PlayfabConstants::ItemType;
using ModifyType = PlayfabConstants::ModifyType;

// Logs in through the harness's real backend, then points the client at a small HTTP server that
// gives the scripted reply to every function call and keeps the call's name and parameter. A test
// sets the reply with Answer, awaits an operation, and compares the player's records with those
// from before.
class ReplyHandlingTest : public BackendHarness {
 protected:
  void SetUp() override {
    BackendScreens::Install(nullptr);
    BackendHarness::SetUp();
    LogInAsGuest();
    // The player's data and the tables are loaded while the real backend still answers. Once the
    // root is changed, every function call gets the scripted reply.
    ASSERT_TRUE(Await(client->GetPlayerDataAZ({"character", "currency", "inventory", "gear", "store", "exp"})));
    LoadSampleTables();
    // One request per connection, so no idle connection keeps a server thread busy when the server
    // is stopped.
    scripted.set_keep_alive_max_count(1);
    scripted.Post(R"(/backend/([^/]+)/function)", [this](const httplib::Request& request, httplib::Response& answer) {
      const Json body = Json::parse(request.body);
      // The handler runs on the server's thread while Answer is called from the test, so both take
      // the lock.
      std::lock_guard lock(mutex);
      sentName = body.value("functionName", "");
      sent = body["functionParameter"];
      // The scripted text is parsed and placed under functionResult, so Answer needs valid JSON
      // and a test writes just the operation's own result, not this envelope.
      answer.set_content(Json{{"functionName", sentName},
                              {"functionResult", Json::parse(reply)},
                              {"executionTimeMilliseconds", 1},
                              {"functionResultTooLarge", false}}
                             .dump(),
                         "application/json");
    });
    // The system picks a free port. Binding before the thread starts makes the number known here.
    const int port = scripted.bind_to_any_port("127.0.0.1");
    serving = std::thread([this] { scripted.listen_after_bind(); });
    while (!scripted.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The client is redirected only after the server reports that it is running; an earlier call
    // could find nobody listening.
    BackendService::Shared().SetRoot("http://127.0.0.1:" + std::to_string(port) + "/");
  }
  void TearDown() override {
    // Stopping makes listen_after_bind return, which lets the join end. The joinable check covers
    // a SetUp that ended at its assertion before the thread was started.
    scripted.stop();
    if (serving.joinable()) serving.join();
    BackendHarness::TearDown();
  }
  void Answer(std::string text) {
    // The reply stays in force until the next Answer, so several calls in a row can receive the
    // same text.
    std::lock_guard lock(mutex);
    reply = std::move(text);
  }
  int64_t Currency(const std::string& id) {
    const auto* held = client->Player().Currencies().Find(id);
    // A missing or null record counts as 0, so balances can be compared without first checking
    // that the player holds the currency.
    return held && *held ? (*held)->amount : 0;
  }
  int32_t Items(const std::string& id) {
    const auto* held = client->Player().Inventories().Find(id);
    return held && *held ? (*held)->amount : 0;
  }
  // A character of the tables that the player does not own.
  std::string UnownedCharacter() {
    for (const auto& [id, record] : client->StaticDataPool().StaticCharacters()) {
      if (!client->Player().Characters().contains(id)) return id;
    }
    // An empty id means the player owns every character of the tables; the caller asserts that
    // this is not so.
    return {};
  }

  httplib::Server scripted;
  std::thread serving;
  // Guards reply, sentName and sent where the handler and Answer touch them.
  std::mutex mutex;
  std::string reply = "{}";
  // Each request overwrites this and sent, so they describe the latest call alone.
  std::string sentName;
  Json sent;
};

TEST_F(ReplyHandlingTest, ALostStageWritesNothingAndStillTellsItsListeners) {
  ASSERT_FALSE(client->StaticDataPool().StaticDungeons().empty());
  const std::string stage = client->StaticDataPool().StaticDungeons().begin()->first;
  const int64_t coin = Currency("CUR00001");
  // The reply names the stage "elsewhere" and carries 500 coins. The listener must still be told
  // the stage of the call, and the coins must not arrive, because the battle was lost.
  std::vector<std::string> told;
  client->OnFinishDungeonSuccess.Add(engine::Detached(
      [&told](const std::string& dungeonId, const FinishDungeonResponse&) { told.push_back(dungeonId); }));
  Answer(R"({"dungeonId": "elsewhere", "result": 1, "dungeonInstanceId": "I-1",
             "reward": [{"itemId": "CUR00001", "itemType": 9, "amount": 500}], "gear": []})");
  FinishDungeonResult lost;
  lost.dungeonResult = PlayfabConstants::DungeonResult::lose;
  auto finished = Await(client->FinishDungeon(stage, "I-1", lost));
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(told, std::vector<std::string>{stage});
  EXPECT_EQ(Currency("CUR00001"), coin);
  EXPECT_FALSE(sent.contains("dungeonId")) << "the stage travels only in the instance";
  // The listener is detached and refers to a local list, so it has to be removed before the test
  // returns.
  client->OnFinishDungeonSuccess.Clear();
}

TEST_F(ReplyHandlingTest, RewardLinesOfKindsThatGrantNothingChangeNothingAndExperienceKeepsTheLast) {
  PlayerUtils::UpdatePlayerInventortData("I000001", 4, ModifyType::Add, 0, client->Player());
  client->Player().Exp() = 1200;
  const int64_t coin = Currency("CUR00001");
  Json rewards = Json::array();
  // Odd kinds name the coin and even kinds the item, so a line granted by mistake would move one
  // of the two balances checked below. Kind 13, for instance, would add 7 coins.
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 13}) {
    rewards.push_back({{"itemId", kind % 2 ? "CUR00001" : "I000001"}, {"itemType", kind}, {"amount", 7}});
  }
  // The experience line needs no item id. It raises 1200 to 1700 and leaves 1200 behind as the
  // last experience.
  rewards.push_back({{"itemId", ""}, {"itemType", 10}, {"amount", 500}});
  Answer(Json{{"claimedMailIds", Json::array()}, {"rewards", rewards}}.dump());
  ASSERT_NE(Await(client->ClaimMailReward("M-1")), nullptr);
  // The mail id is sent as a JSON text holding a list, not as a JSON array.
  EXPECT_EQ(sent["mailIds"], R"(["M-1"])");
  EXPECT_EQ(Currency("CUR00001"), coin);
  EXPECT_EQ(Items("I000001"), 4);
  EXPECT_EQ(client->Player().LastExp(), 1200);
  EXPECT_EQ(client->Player().Exp(), 1700);
}

TEST_F(ReplyHandlingTest, AGachaAddsItsLinesBeforeItsCostAndSkipsGear) {
  const std::string fresh = UnownedCharacter();
  ASSERT_FALSE(fresh.empty());
  ASSERT_FALSE(client->Player().Characters().empty());
  const std::string owned = client->Player().Characters().begin()->first;
  // The held record itself is remembered, so the later comparison notices a replacement even if
  // its contents were equal.
  const auto ownedRecord = *client->Player().Characters().Find(owned);
  const size_t characters = client->Player().Characters().size();
  const size_t gears = client->Player().Gears().size();
  // The starting balance of 20 is below the cost of 100, so the order matters: 20 + 150 gives 170,
  // and taking 100 leaves 70.
  PlayerUtils::UpdatePlayerCurrencyData("CUR00002", 20, ModifyType::Update, 0, client->Player());
  Answer(Json{{"poolId", "G9"},
              {"numOfDraw", 4},
              {"currencyId", "CUR00002"},
              {"cost", 100},
              {"result",
               {{{"itemId", "G00001"}, {"itemType", 11}, {"amount", 1}},
                {{"itemId", fresh}, {"itemType", 12}, {"amount", 3}},
                {{"itemId", owned}, {"itemType", 12}, {"amount", 1}},
                {{"itemId", "CUR00002"}, {"itemType", 9}, {"amount", 150}}}},
              {"gachaHistory", {{"poolId", "G9"}, {"drawn", 4}}}}
             .dump());
  ASSERT_NE(Await(client->Gacha("G9", 4)), nullptr);
  EXPECT_EQ(Currency("CUR00002"), 20 + 150 - 100) << "the cost is taken after the drawn lines";
  // The line asks for an amount of 3, yet a character is held once, so the count grows by one.
  EXPECT_EQ(client->Player().Characters().size(), characters + 1);
  EXPECT_TRUE(client->Player().Characters().contains(fresh));
  EXPECT_EQ(*client->Player().Characters().Find(owned), ownedRecord) << "an owned character stays as it was";
  EXPECT_EQ(client->Player().Gears().size(), gears);
  ASSERT_TRUE(client->Player().GachaHistories().contains("G9"));
  EXPECT_EQ((*client->Player().GachaHistories().Find("G9"))->drawn, 4);
}

// A reply that brings an entered stage, a gear or a mythos under an instance id the player already holds cannot be
// applied: the operation ends as a failure, and what was written before stays.
TEST_F(ReplyHandlingTest, AReplyBringingAnInstanceAlreadyHeldEndsTheOperation) {
  ASSERT_FALSE(client->StaticDataPool().StaticDungeons().empty());
  const std::string stage = client->StaticDataPool().StaticDungeons().begin()->first;
  int failures = 0;
  auto failed = [&failures](const BackendError&) { ++failures; };
  Answer(Json{{"dungeonId", stage}, {"dungeonInstanceId", "DI-1"}}.dump());
  // The first entry stores the instance DI-1. The second call gets the same reply and therefore
  // brings an instance that is already held.
  ASSERT_NE(Await(client->EnterDungeon(stage, nullptr, failed)), nullptr);
  EXPECT_EQ(Await(client->EnterDungeon(stage, nullptr, failed)), nullptr);
  EXPECT_EQ(failures, 1);

  // The mythos record travels as a JSON text inside additionalData, so it is dumped here before
  // the draw is built around it.
  const std::string mythos = Json{{"instanceId", "M-1"}, {"mythosId", "MY00001"}}.dump();
  const Json draw{{"poolId", "G9"},
                  {"currencyId", "CUR00002"},
                  {"cost", 10},
                  {"result",
                   {{{"itemId", "CUR00001"}, {"itemType", 9}, {"amount", 5}},
                    {{"itemId", "MY00001"}, {"itemType", 14}, {"amount", 1}, {"additionalData", mythos}}}}};
  Answer(draw.dump());
  ASSERT_NE(Await(client->Gacha("G9", 1, failed)), nullptr);
  // Read after the first draw, which succeeded in full, so the differences below belong to the
  // second draw alone.
  const int64_t coin = Currency("CUR00001"), gems = Currency("CUR00002");
  EXPECT_EQ(Await(client->Gacha("G9", 1, failed)), nullptr);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(Currency("CUR00001"), coin + 5) << "the line before the held mythos stays";
  EXPECT_EQ(Currency("CUR00002"), gems) << "the cost after it is not taken";
}

TEST_F(ReplyHandlingTest, ANewLoginBonusNeverReplacesAHeldOneAndARenewedOneDoes) {
  auto& held = client->Player().LoginBonus();
  // Starting from exactly three bonuses makes the final count meaningful.
  held.clear();
  for (const char* id : {"LB1", "LB3", "LB4"}) {
    auto bonus = std::make_shared<PlayfabPlayer::LoginBonus>();
    bonus->loginBonusId = id;
    bonus->numOfClaimed = 1;
    held.insert_or_assign(id, bonus);
  }
  // The record is kept to show that LB1 is still the same object after the reply, with its count
  // untouched.
  const auto first = *held.Find("LB1");
  Answer(R"({"newLoginBonus": [{"loginBonusId": "LB1", "numOfClaimed": 9}, {"loginBonusId": "LB2"}],
             "updatedLoginBonus": [{"loginBonusId": "LB3", "numOfClaimed": 5}],
             "expiredLoginBonus": [{"loginBonusId": "LB4"}, {"loginBonusId": "LB-none"}]})");
  ASSERT_NE(Await(client->RefreshLoginBonus()), nullptr);
  // One reply covers the cases. LB1 is offered as new with a count of 9 but is already held, so it
  // stays at 1; LB2 is added; LB3 is renewed to 5; LB4 expires; LB-none was not held and is passed
  // over. That leaves LB1, LB2 and LB3.
  EXPECT_EQ(*held.Find("LB1"), first);
  EXPECT_EQ(first->numOfClaimed, 1);
  EXPECT_TRUE(held.contains("LB2"));
  EXPECT_EQ((*held.Find("LB3"))->numOfClaimed, 5);
  EXPECT_FALSE(held.contains("LB4"));
  EXPECT_EQ(held.size(), 3u);

  // With a bonus id the refresh is the claim.
  Answer(R"({"updatedLoginBonus": {"loginBonusId": "LB2", "numOfClaimed": 1},
             "rewards": [{"itemId": "I000001", "itemType": 8, "amount": 2}]})");
  const int32_t items = Items("I000001");
  // Here updatedLoginBonus is a single object, whereas the plain refresh above received a list
  // under the same key.
  ASSERT_NE(Await(client->RefreshLoginBonus(std::string("LB2"))), nullptr);
  EXPECT_EQ(sentName, "ClaimLoginBonus");
  EXPECT_EQ((*held.Find("LB2"))->numOfClaimed, 1);
  EXPECT_EQ(Items("I000001"), items + 2);
}

TEST_F(ReplyHandlingTest, ARepeatedPaidPurchaseGrantsNothing) {
  const int64_t gems = Currency("CUR00002");
  const auto* store = client->Player().Stores().Find("S00020");
  // The whole store record is compared as text. A store the player does not hold gives an empty
  // string, so the comparison works in that case too.
  const std::string before = store && *store ? (*store)->ToJson() : std::string();
  // The flag newRequest is false, which marks the purchase as one already served: the 60 gems in
  // the reply must not be added a second time.
  Answer(R"({"storeId": "S00020", "storeItemId": "S00020_1", "cost": [], "newRequest": false,
             "gifts": [{"itemId": "CUR00002", "itemType": 9, "amount": 60}]})");
  ASSERT_NE(Await(client->BuyStoreItemIAP("S00020", "S00020_1", PlayfabConstants::IAPPlatform::GooglePlay, "token")),
            nullptr);
  // The platform is sent by its name, not by its number.
  EXPECT_EQ(sent["platform"], "GooglePlay");
  EXPECT_EQ(Currency("CUR00002"), gems);
  // The store is looked up again because the earlier pointer may not survive a write to the
  // player's stores.
  store = client->Player().Stores().Find("S00020");
  EXPECT_EQ(store && *store ? (*store)->ToJson() : std::string(), before) << "the bought count stays";
}

// A reply that names what the tables or the player's records lack cannot be applied: the operation ends as a
// failure with no result, the writes made before that point stay, and nothing after it is written.
TEST_F(ReplyHandlingTest, AReplyNamingWhatIsNotThereEndsTheOperationAfterTheWritesBeforeIt) {
  using Failure = PlayfabManager::Failure;
  struct Case {
    const char* what;
    const char* reply;
    std::function<bool(Failure)> run;  // true when the operation gave a result
    int64_t coinChange;                // written before the missing entry is met
  };
  // Builds the run function for a purchase. The ids are captured by value, since the function is
  // called after this lambda has returned.
  auto bought = [this](std::string storeId, std::string storeItemId) {
    return [this, storeId, storeItemId](Failure failed) {
      return Await(client->BuyStoreItem(storeId, storeItemId, 1, std::move(failed))) != nullptr;
    };
  };
  // The expected change shows how far each operation got. An unknown store item is met after the
  // cost, so 100 coins are gone but no gems arrive; a missing cost list stops the purchase at
  // once; the refresh takes its 30 before looking for the store; the dispatch mission is looked up
  // before its reward of 50 is added.
  const std::vector<Case> cases{
      {"a store item the tables lack",
       R"({"storeId": "S00001", "storeItemId": "S00001_404", "cost": [{"currencyId": "CUR00001", "amount": 100}],
           "gifts": [{"itemId": "CUR00002", "itemType": 9, "amount": 60}]})",
       bought("S00001", "S00001_404"), -100},
      {"a purchase without its cost list",
       R"({"storeId": "S00001", "storeItemId": "S00001_1", "gifts": [{"itemId": "CUR00002", "itemType": 9, "amount": 60}]})",
       bought("S00001", "S00001_1"), 0},
      {"a manual refresh of a store the player lacks",
       R"({"cost": [{"currencyId": "CUR00001", "amount": 30}], "numOfManualRefresh": 1})",
       [this](Failure failed) { return Await(client->ManualRefreshStoreItem("S09999", std::move(failed))) != nullptr; },
       -30},
      {"a new dispatch mission the tables lack",
       R"({"newDispatchMissionInfoId": "DMI99999", "normalReward": [{"itemId": "CUR00001", "itemType": 9, "amount": 50}],
           "bonusReward": []})",
       [this](Failure failed) { return Await(client->ClaimDispatchMission("DMI00001", std::move(failed))) != nullptr; },
       0},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // The balances are read anew for each case because earlier cases have already moved the coins.
    const int64_t coin = Currency("CUR00001"), gems = Currency("CUR00002");
    Answer(each.reply);
    int failures = 0;
    EXPECT_FALSE(each.run([&failures](const BackendError&) { ++failures; }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Currency("CUR00001"), coin + each.coinChange);
    EXPECT_EQ(Currency("CUR00002"), gems) << "nothing after the missing entry is granted";
  }
  EXPECT_TRUE(BackendScreens::Current().shownPopups.empty()) << "the callers' own handlers answered";

  // The same claim with a mission the tables hold goes through.
  const int64_t coin = Currency("CUR00001");
  Answer(
      R"({"newDispatchMissionInfoId": "DMI00002", "normalReward": [{"itemId": "CUR00001", "itemType": 9, "amount": 50}],
             "bonusReward": []})");
  EXPECT_NE(Await(client->ClaimDispatchMission("DMI00001")), nullptr);
  EXPECT_EQ(Currency("CUR00001"), coin + 50);
}

// A gear put on a team is written by the caller, not by the operation; an upgrade that names a consumed gear the
// player does not hold stores the upgraded gear and then ends as a failure, without telling its listeners; a
// forging recipe the tables lack ends the forging as a failure.
TEST_F(ReplyHandlingTest, EquipmentRepliesWriteOnlyWhatTheirOperationsWrite) {
  ASSERT_FALSE(client->Player().Gears().empty());
  const auto gear = client->Player().Gears().begin()->second;
  const size_t teams = client->Player().Teams().size();
  // An empty result is enough for the operation to succeed, which suits one that has nothing to
  // write.
  Answer("{}");
  EXPECT_TRUE(Await(client->EquipGear("1", 3, gear->instanceId)));
  EXPECT_EQ(sentName, "EquipGear");
  EXPECT_EQ(client->Player().Teams().size(), teams) << "no team is written";

  // The upgraded gear is a copy with the same instance id, so the reply updates the held gear
  // while the original serves for comparison.
  PlayfabPlayer::Gear upgraded = *gear;
  upgraded.exp = gear->exp + 40;
  Answer(R"({"gearUpgraded": )" + upgraded.ToJson() + "}");
  int told = 0, failures = 0;
  client->OnGearUpgrade.Add(engine::Detached([&told](const std::string&, const auto&) { ++told; }));
  // The reply's gear is stored first, then the consumed gear is looked for and not found. That
  // ends the operation before its listeners are reached.
  EXPECT_EQ(Await(client->UpgradeGear(gear->instanceId, {{"G-not-held", ItemType::Gear, 1}},
                                      [&failures](const BackendError&) { ++failures; })),
            nullptr);
  client->OnGearUpgrade.Clear();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(told, 0);
  EXPECT_EQ((*client->Player().Gears().Find(gear->instanceId))->exp, gear->exp + 40) << "the write before stays";

  Answer(R"({"result": "ok"})");
  // The counter still holds the failure of the upgrade, so it is set back before the forging.
  failures = 0;
  EXPECT_EQ(Await(client->ForgingItem("FI99999", 1, [&failures](const BackendError&) { ++failures; })), nullptr);
  EXPECT_EQ(failures, 1);
}

TEST_F(ReplyHandlingTest, AnUnlockSpendsItsPiecesAndHandsTheRecordOn) {
  PlayerUtils::UpdatePlayerInventortData("I900012", 70, ModifyType::Add, 0, client->Player());
  Answer(R"({"characterId": "Char_12"})");
  std::shared_ptr<PlayfabPlayer::Character> handed;
  EXPECT_TRUE(Await(client->UnLockCharacter(
      "Char_12", [&handed](std::shared_ptr<PlayfabPlayer::Character> record) { handed = std::move(record); })));
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->characterId, "Char_12");
  // The unlock costs 60 pieces: of the 70 added above, 10 remain.
  EXPECT_EQ(Items("I900012"), 10);
  std::vector<std::string> keys;
  // The parameter is kept in an ordered JSON type, so this list checks the order in which the keys
  // were sent as well as their names.
  for (const auto& [key, value] : sent.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"playerId", "characterId", "version", "sessionToken"}));
}

TEST_F(ReplyHandlingTest, ASkillResetSendsItsSkillsAsAListAndSpendsOnlyItemsAndCurrencies) {
  PlayerUtils::UpdatePlayerInventortData("I000001", 5, ModifyType::Add, 0, client->Player());
  PlayerUtils::UpdatePlayerCurrencyData("CUR00001", 1000, ModifyType::Update, 0, client->Player());
  const size_t gears = client->Player().Gears().size();
  const std::string character = client->Player().Characters().begin()->first;
  Answer(Json{{"characterId", character}}.dump());
  // Three cost lines of different kinds: the item goes from 5 to 3 and the currency from 1000 to
  // 750, while the gear line takes nothing away.
  std::vector<QvRequirementItemData> costs{
      {"I000001", 2, ItemType::Item}, {"CUR00001", 250, ItemType::Currency}, {"G00001", 1, ItemType::Gear}};
  auto record = Await(client->CharacterSkillLevelReset(character, {"S_1", "S_2"}, costs));
  ASSERT_NE(record, nullptr) << "the character model is not needed to spend and complete";
  // Unlike the mail ids and the data keys, the skills are sent as a real JSON array.
  EXPECT_EQ(sent["skillIds"], Json::array({"S_1", "S_2"}));
  EXPECT_EQ(Items("I000001"), 3);
  EXPECT_EQ(Currency("CUR00001"), 750);
  EXPECT_EQ(client->Player().Gears().size(), gears);
}

}  // namespace
}  // namespace Ulmar::Korvex
