#include "BackendHarness.h"
#include "backend/BackendScreens.h"
#include "platform/base/Log.h"

namespace Ulmar::Korvex {
namespace {

using AuthTypes = PlayfabConstants::AuthType;

class PipelineTest : public BackendHarness {
 protected:
  void SetUp() override {
    BackendScreens::Install(nullptr);
    BackendHarness::SetUp();
  }
  BackendScreens& screens() { return BackendScreens::Current(); }
};

TEST_F(PipelineTest, GuestSignInCreatesTheAccountAndTheNextRunFindsIt) {
  LogInAsGuest();
  const std::string playerId = client->Player().playerId;
  EXPECT_FALSE(playerId.empty());
  EXPECT_EQ(account->GetPlayerId(), playerId);
  EXPECT_TRUE(account->CheckAccountExist());
  EXPECT_EQ(account->AuthType(), AuthTypes::Guest);
  EXPECT_FALSE(client->Player().characters.empty());

  // A restart: new managers, the same device.
  engine::World::Main().Clear();
  StartClient();
  LogInAsGuest();
  EXPECT_EQ(client->Player().playerId, playerId);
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
    code = GeneralErrorResponse::FromText(error.errorMessage)->errorCode;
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
  EXPECT_EQ(client->Player().playerName, "Aster");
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
  EXPECT_EQ(client->Player().playerName, "Second");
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
  EXPECT_EQ(client->Player().playerName, "");
}

TEST_F(PipelineTest, ErrorBodyIsTheFirstToLastBraceOfTheMessage) {
  auto body = GeneralErrorResponse::FromText("words {\"errorCode\": 1, \"errorMessage\": \"Key_A\"} more words");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->errorCode, 1);
  EXPECT_EQ(body->errorMessage, "Key_A");
  EXPECT_FALSE(GeneralErrorResponse::FromText("no object here"));
  EXPECT_FALSE(GeneralErrorResponse::FromText(std::nullopt));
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
