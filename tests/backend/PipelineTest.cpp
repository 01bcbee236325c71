#include <httplib.h>

#include <nlohmann/json.hpp>

#include <mutex>
#include <thread>

#include "BackendHarness.h"
#include "CuttingRelay.h"
#include "backend/BackendScreens.h"
#include "platform/base/Log.h"
#include "server/Database.h"

namespace Ulmar::Korvex {
namespace {

using AuthTypes = PlayfabConstants::AuthType;

class PipelineTest : public BackendHarness {
 protected:
  void SetUp() override {
    BackendScreens::Install(nullptr);
    BackendHarness::SetUp();
  }
  void TearDown() override {
    BackendHarness::TearDown();
    BackendScreens::Install(nullptr);
  }
  BackendScreens& screens() { return BackendScreens::Current(); }
};

TEST_F(PipelineTest, GuestSignInCreatesTheAccountAndTheNextRunFindsIt) {
  LogInAsGuest();
  const std::string playerId = client->Player().PlayerId();
  EXPECT_FALSE(playerId.empty());
  EXPECT_EQ(account->GetPlayerId(), playerId);
  EXPECT_TRUE(account->CheckAccountExist());
  EXPECT_EQ(account->AuthType(), AuthTypes::Guest);
  EXPECT_FALSE(client->Player().Characters().empty());

  // A restart: new managers, the same device.
  engine::World::Main().Clear();
  StartClient();
  LogInAsGuest();
  EXPECT_EQ(client->Player().PlayerId(), playerId);
}

TEST_F(PipelineTest, AnOperationWithoutALogInSendsNothingAndShowsNothing) {
  auto reply = Await(client->UpdatePlayerTutorial("T1"));
  EXPECT_EQ(reply, nullptr);
  EXPECT_TRUE(screens().shownPopups.empty());
  EXPECT_EQ(client->PendingRequests(), 0u);
}

TEST_F(PipelineTest, ARefusalShowsNoticeWithTheServersKeyAndConfirmRestarts) {
  LogInAsGuest();
  EXPECT_FALSE(Await(client->SetPlayerName("   ")));
  ASSERT_EQ(screens().shownPopups.size(), 1u);
  EXPECT_EQ(screens().shownPopups[0].title, "Notice");
  EXPECT_EQ(screens().shownPopups[0].message, "Error_PlayerNameNotValid");
  screens().shownPopups[0].onConfirm();
  EXPECT_EQ(screens().restarts, 1);
}

TEST_F(PipelineTest, AFailureHandlerReplacesThePopup) {
  LogInAsGuest();
  int handled = 0;
  int32_t code = 0;
  EXPECT_FALSE(Await(client->SetPlayerName("", [&](const BackendError& error) {
    ++handled;
    code = GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(error)->errorCode;
  })));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(code, static_cast<int32_t>(PlayfabConstants::ErrorCode::PlayerNameNotValid));
  EXPECT_TRUE(screens().shownPopups.empty());
}

TEST_F(PipelineTest, TimeLimitIsSentAgainOnlyWhenAsked) {
  LogInAsGuest();
  server->InjectFault({"SetPlayerName", Server::Fault::Kind::TimeLimit, 2});
  client->autoRecallWhenPlayfabTimeOut = true;
  EXPECT_TRUE(Await(client->SetPlayerName("Aster")));
  EXPECT_TRUE(screens().shownPopups.empty());

  client->autoRecallWhenPlayfabTimeOut = false;
  server->InjectFault({"SetPlayerName", Server::Fault::Kind::TimeLimit, 1});
  EXPECT_FALSE(Await(client->SetPlayerName("Bryn")));
  ASSERT_EQ(screens().shownPopups.size(), 1u);
  EXPECT_EQ(screens().shownPopups[0].message, "Network Error (-1)");
  EXPECT_EQ(client->Player().PlayerName(), "Aster");
}

TEST_F(PipelineTest, ATooLargeReplyNeverCompletesAndOffersOnlyToQuit) {
  LogInAsGuest();
  server->InjectFault({"SetPlayerName", Server::Fault::Kind::TooLarge, 1});
  auto task = client->SetPlayerName("Aster");
  EXPECT_TRUE(Pump([&] { return !screens().shownPopups.empty(); }));
  EXPECT_FALSE(task.IsDone());
  EXPECT_EQ(screens().shownPopups[0].title, "Error");
  screens().shownPopups[0].onConfirm();
  EXPECT_EQ(screens().quits, 1);
}

// A reply that does not read is a backend error like any other: the caller's handler or the notice popup,
// and the operation completes absent, writing nothing of the reply (the server did carry it out).
TEST_F(PipelineTest, AnUnreadableReplyEndsTheOperationAsABackendError) {
  LogInAsGuest();
  LoadSampleTables();
  const auto held = [&](const std::string& currencyId) {
    const auto* record = client->Player().Currencies().Find(currencyId);
    return record && *record ? (*record)->amount : 0;
  };
  const auto before = client->Player().Stores().size() + held("CUR00001");
  server->InjectFault({"BuyStoreItem", Server::Fault::Kind::Unreadable, 1});
  EXPECT_EQ(Await(client->BuyStoreItem("S00001", "S00001_1", 1)), nullptr);
  ASSERT_EQ(screens().shownPopups.size(), 1u);
  EXPECT_EQ(screens().shownPopups[0].title, "Notice");
  EXPECT_EQ(client->Player().Stores().size() + held("CUR00001"), before) << "nothing of the reply is written";
  screens().shownPopups[0].onConfirm();
  EXPECT_EQ(screens().restarts, 1);

  server->InjectFault({"BuyStoreItem", Server::Fault::Kind::Unreadable, 1});
  int handled = 0;
  EXPECT_EQ(Await(client->BuyStoreItem("S00001", "S00001_1", 1, [&](const BackendError&) { ++handled; })), nullptr);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(screens().shownPopups.size(), 1u) << "the handler replaces the popup";
}

// A purchase is carried out and its reply cut off on the way, as when the services are killed between the
// commit and the reply. The client sends it again at once on a fresh connection, and the services answer it
// from its request id: the player pays once, holds one purchase, and the game shows the purchase made.
TEST_F(PipelineTest, APurchaseWhoseReplyWasCutOffIsSentAgainAndCarriedOutOnce) {
  LogInAsGuest();
  LoadSampleTables();
  const auto stored = [&](const std::string& currencyId) {
    for (const auto& [key, json] : server->database().PlayerRows(client->Player().PlayerId())) {
      if (key != "currency") continue;
      for (const auto& currency : nlohmann::json::parse(json)) {
        if (currency["currencyId"] == currencyId) return currency["amount"].get<int64_t>();
      }
    }
    return int64_t{-1};
  };
  const auto held = [&](const std::string& currencyId) {
    const auto* record = client->Player().Currencies().Find(currencyId);
    return record && *record ? (*record)->amount : 0;
  };
  // The second call through the relay goes out on the connection the first one kept.
  CuttingRelay relay(server->Port(), "/function", 2);
  BackendService::Shared().SetRoot(relay.Origin());
  ASSERT_TRUE(Await(client->SetPlayerName("Aster")));
  const int64_t before = stored("CUR00001");
  ASSERT_EQ(held("CUR00001"), before);

  EXPECT_NE(Await(client->BuyStoreItem("S00001", "S00001_1", 1)), nullptr);
  EXPECT_EQ(relay.passed, 3) << "the purchase reached the services twice";
  EXPECT_EQ(stored("CUR00001"), before - 100) << "paid once";
  EXPECT_EQ(held("CUR00001"), before - 100);
  EXPECT_TRUE(screens().shownPopups.empty());
}

// A delayed log-in is held back on the services as a delayed cloud-function call is, and then goes through.
TEST_F(PipelineTest, ADelayedLogInIsHeldBackAndThenEnds) {
  server->InjectFault({"login/custom-id", Server::Fault::Kind::Delay, 1, 1500});
  bool ended = false;
  account->LoginWithCustomId([&](const LoginResult&, bool) { ended = true; },
                             [&](const BackendError& error) {
                               ended = true;
                               ADD_FAILURE() << error.report;
                             });
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine::HttpClient::Shared().Poll();
  }
  EXPECT_FALSE(ended) << "the log-in was not held back";
  EXPECT_TRUE(Pump([&] { return ended; }));
}

// The first guest log-in's reply is lost after the account was made; the retry finds the account (not
// newly created), and the id made in this run must still be kept for the next run.
TEST_F(PipelineTest, ARetriedFirstLogInKeepsTheNewGuestId) {
  server->InjectFault({"login/custom-id", Server::Fault::Kind::LostReply, 1});
  int failures = 0;
  bool ended = false;
  account->LoginWithCustomId([&](const LoginResult&, bool) { ended = true; },
                             [&](const BackendError&) { ended = true, ++failures; });
  ASSERT_TRUE(Pump([&] { return ended; }));
  ASSERT_EQ(failures, 1);
  ended = false;
  bool newlyCreated = true;
  account->LoginWithCustomId(
      [&](const LoginResult&, bool created) {
        ended = true;
        newlyCreated = created;
      },
      [&](const BackendError& error) {
        ended = true;
        ADD_FAILURE() << error.report;
      });
  ASSERT_TRUE(Pump([&] { return ended; }));
  EXPECT_FALSE(newlyCreated) << "the lost first reply had made the account";
  ASSERT_TRUE(Await(account->InitPlayerData(AuthTypes::Guest, {})));
  const std::string playerId = client->Player().PlayerId();

  engine::World::Main().Clear();
  StartClient();
  LogInAsGuest();
  EXPECT_EQ(client->Player().PlayerId(), playerId);
}

// A gear or mythos line whose record does not read ends the operation; the lines before it stay applied.
TEST_F(PipelineTest, AnUnreadableGearLineEndsTheRewardLines) {
  LogInAsGuest();
  LoadSampleTables();
  auto& player = client->Player();
  const auto held = [&] {
    const auto* record = player.Inventories().Find("I000001");
    return record && *record ? (*record)->amount : 0;
  };
  const int32_t before = held();
  const size_t gears = player.Gears().size();
  auto line = [](std::string id, PlayfabConstants::ItemType type, int32_t amount, std::string data = {}) {
    RewardItem item;
    item.itemId = std::move(id);
    item.itemType = type;
    item.amount = amount;
    item.itemData = std::move(data);
    return item;
  };
  using Type = PlayfabConstants::ItemType;
  for (Type broken : {Type::Gear, Type::Mythos}) {
    std::vector<RewardItem> lines{line("I000001", Type::Item, 3), line("X1", broken, 1, "{\"instanceId\": "),
                                  line("I000001", Type::Item, 5)};
    EXPECT_THROW(client->HandleRewardData(lines), std::exception);
  }
  EXPECT_EQ(held(), before + 6) << "only the lines before the broken one";
  EXPECT_EQ(player.Gears().size(), gears);

  // A readable gear line adds its record; an experience line moves exp and keeps the last.
  player.Exp() = 1200;
  client->HandleRewardData(
      std::vector<RewardItem>{line("G000001", Type::Gear, 1, R"({"instanceId": "g-new"})"), line("", Type::Exp, 500)});
  EXPECT_TRUE(player.Gears().Find("g-new"));
  EXPECT_EQ(player.LastExp(), 1200);
  EXPECT_EQ(player.Exp(), 1700);
}

engine::Task<void> RenameInto(PlayfabManager* client, std::string name, std::vector<std::string>* order) {
  co_await client->SetPlayerName(name, {}, true);
  order->push_back(name);
}

TEST_F(PipelineTest, SynchronousRequestsAreSentInTheOrderMade) {
  LogInAsGuest();
  // The first is held back on the server; the second must still end after it.
  server->InjectFault({"SetPlayerName", Server::Fault::Kind::Delay, 1, 300});
  std::vector<std::string> order;
  auto first = RenameInto(client, "First", &order);
  auto second = RenameInto(client, "Second", &order);
  EXPECT_TRUE(Pump([&] { return first.IsDone() && second.IsDone(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(client->Player().PlayerName(), "Second");
}

engine::Task<void> RenameAndMark(PlayfabManager* client, bool* resumed) {
  co_await client->SetPlayerName("Dropped");
  *resumed = true;
}

TEST_F(PipelineTest, ARestartDropsPendingOperationsWithoutWritingTheNewState) {
  LogInAsGuest();
  server->InjectFault({"SetPlayerName", Server::Fault::Kind::Delay, 1, 200});
  bool resumed = false;
  auto pending = RenameAndMark(client, &resumed);
  engine::World::Main().Clear();
  StartClient();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int i = 0; i < 20; ++i) engine::HttpClient::Shared().Poll();
  EXPECT_FALSE(resumed);
  EXPECT_EQ(client->Player().PlayerName(), "");
}

// Screens whose hot-patch texts translate every server key.
class TranslatingScreens : public BackendScreens {
 public:
  std::string GetHotPatchLoc(std::string_view key) override { return "Translated " + std::string(key); }
};

// A cloud function's refusal shows the hot-patch translation of its key; the player-data function's refusal
// shows its message as it stands, and a reply with an empty body is a failure without an error text.
TEST_F(PipelineTest, RefusalsOfTheTwoKindsOfFunctionShowTheirMessages) {
  BackendScreens::Install(std::make_shared<TranslatingScreens>());
  LogInAsGuest();
  EXPECT_FALSE(Await(client->SetPlayerName("   ")));
  ASSERT_EQ(screens().shownPopups.size(), 1u);
  EXPECT_EQ(screens().shownPopups[0].message, "Translated Error_PlayerNameNotValid");

  // The player-data function refuses another player's id.
  const std::string playerId = client->Player().PlayerId();
  client->Player().PlayerId() = "someone-else";
  EXPECT_EQ(Await(client->GetPlayerDataAZ({"currency"})), nullptr);
  ASSERT_EQ(screens().shownPopups.size(), 2u);
  EXPECT_EQ(screens().shownPopups[1].title, "Notice");
  EXPECT_EQ(screens().shownPopups[1].message, "Error_SessionTokenInvalid");
  screens().shownPopups[1].onConfirm();
  EXPECT_EQ(screens().restarts, 1);
  std::optional<std::string> told;
  int failures = 0;
  EXPECT_EQ(Await(client->GetPlayerDataAZ({"currency"},
                                          [&](const std::optional<std::string>& error) {
                                            ++failures;
                                            told = error;
                                          })),
            nullptr);
  EXPECT_EQ(failures, 1);
  ASSERT_TRUE(told);
  EXPECT_NE(told->find("Error_SessionTokenInvalid"), std::string::npos);
  EXPECT_EQ(screens().shownPopups.size(), 2u) << "the handler replaces the popup";
  client->Player().PlayerId() = playerId;

  // A function that answers with an empty body.
  httplib::Server blank;
  blank.set_keep_alive_max_count(1);  // each call on a connection of its own, so that stopping waits for none
  std::mutex bodyMutex;
  std::string body = "  ";
  blank.Post("/api/GetPlayerDataAZ", [&](const httplib::Request&, httplib::Response& reply) {
    std::lock_guard lock(bodyMutex);
    reply.set_content(body, "application/json");
  });
  const int port = blank.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { blank.listen_after_bind(); });
  while (!blank.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  client->apiUrl = "http://127.0.0.1:" + std::to_string(port) + "/api/";
  told = "unset";
  failures = 0;
  EXPECT_EQ(Await(client->GetPlayerDataAZ({"currency"},
                                          [&](const std::optional<std::string>& error) {
                                            ++failures;
                                            told = error;
                                          })),
            nullptr);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(told.has_value()) << "an empty body carries no error text";
  EXPECT_EQ(Await(client->GetPlayerDataAZ({"currency"})), nullptr);
  ASSERT_EQ(screens().shownPopups.size(), 3u);
  EXPECT_EQ(screens().shownPopups[2].message, "Network Error (-1)");

  // A reply that cannot be read goes to the handler, else to the notice, and changes nothing.
  {
    std::lock_guard lock(bodyMutex);
    body = R"({"playerName": 12, "currency": "none"})";
  }
  const std::string name = client->Player().PlayerName();
  told.reset();
  failures = 0;
  EXPECT_EQ(Await(client->GetPlayerDataAZ({"currency"},
                                          [&](const std::optional<std::string>& error) {
                                            ++failures;
                                            told = error;
                                          })),
            nullptr);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(told && told->find("GetPlayerData") != std::string::npos);
  EXPECT_EQ(screens().shownPopups.size(), 3u) << "the handler replaces the popup";
  EXPECT_EQ(Await(client->GetPlayerDataAZ({"currency"})), nullptr);
  ASSERT_EQ(screens().shownPopups.size(), 4u);
  EXPECT_EQ(screens().shownPopups[3].title, "Notice");
  EXPECT_EQ(client->Player().PlayerName(), name);
  blank.stop();
  serving.join();
}

TEST_F(PipelineTest, ErrorBodyIsTheFirstToLastBraceOfTheMessage) {
  auto body = GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(
      "words {\"errorCode\": 1, \"errorMessage\": \"Key_A\"} more words");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->errorCode, 1);
  EXPECT_EQ(body->errorMessage, "Key_A");
  EXPECT_FALSE(GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError("no object here"));
  EXPECT_FALSE(GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(std::nullopt));
}

TEST_F(PipelineTest, EnvelopeKeepsTheOrderOfItsParameters) {
  FunctionParameters parameters;
  parameters.Add("version", "0.1.0").Add("playerId", "p").AddRawJson("authType", engine::ToJson(AuthTypes::Guest));
  parameters.Add("numOfDraw", 10).Add("potentialActive", true);
  EXPECT_EQ(parameters.ToJson(),
            R"({"version":"0.1.0","playerId":"p","authType":"Guest","numOfDraw":10,"potentialActive":true})");
  FunctionParameters keys;
  keys.Add("keys", std::string_view(engine::ToJson(std::vector<std::string>{"gachaHistory"})));
  EXPECT_EQ(keys.ToJson(), R"({"keys":"[\"gachaHistory\"]"})");
}

TEST_F(PipelineTest, SecretsStayOutOfTheLog) {
  engine::LogCapture capture;
  engine::Log::SetVerbose(true);
  LogInAsGuest();
  engine::Log::SetVerbose(false);
  const std::string ticket = account->PlayfabLoginResult()->sessionTicket;
  const std::string customId = account->GetPlayFabId();
  for (const auto& record : capture.Records()) {
    EXPECT_EQ(record.text.find(ticket), std::string::npos) << record.text;
    EXPECT_EQ(record.text.find(customId), std::string::npos) << record.text;
  }
}

}  // namespace
}  // namespace Ulmar::Korvex
