// A guest links the device's game-services account, signs out, signs in with that account in a later run and
// finds the same player; an account linked to another player is not taken without asking. There is no Apple
// sign-in.
#include "BackendHarness.h"
#include "app/start/QvStarter.h"
#include "backend/BackendScreens.h"
#include "backend/screens/LoginPopupView.h"
#include "platform/base/Log.h"
#include "platform/host/Host.h"
#include "platform/services/GameServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/widgets/Button.h"
#include "screens/settings/GameSettingPopUp_V2.h"
#include "server/PlayerStore.h"

namespace Ulmar::Korvex {
namespace {

using AuthTypes = PlayfabConstants::AuthType;

class AccountLinkTest : public BackendHarness {
 protected:
  void SetUp() override {
    BackendScreens::Install(nullptr);
    BackendHarness::SetUp();
    // The device's accounts live in this run's home, where the services redeem their codes and tokens.
    engine::GameServicesSignIn::Replace(std::make_unique<engine::LocalGameServicesSignIn>(home));
  }
  void TearDown() override {
    BackendHarness::TearDown();
    engine::GameServicesSignIn::Replace(nullptr);
  }
  // The settings page's link: true when it succeeded.
  bool Link() {
    int succeeded = 0, failed = 0;
    client->LinkGooglePlayGameServices(false, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_TRUE(PumpWorld([&] { return succeeded + failed > 0; }));
    return succeeded == 1 && failed == 0;
  }
  void LogInWithGameServices() {
    bool ended = false;
    account->LoginWithGooglePlayGameServices([&](const LoginResult&, bool) { ended = true; },
                                             [&](const BackendError& error) {
                                               ended = true;
                                               ADD_FAILURE() << "log-in failed: " << error.report;
                                             });
    ASSERT_TRUE(PumpWorld([&] { return ended; }));
    ASSERT_TRUE(Await(account->InitPlayerData(AuthTypes::GooglePlayGameServices, {})));
  }
};

TEST_F(AccountLinkTest, AGuestLinksSignsOutAndSignsInWithTheLinkedAccount) {
  LogInAsGuest();
  const std::string playerId = client->Player().PlayerId();
  ASSERT_TRUE(Await(client->SetPlayerName("Aster")));
  ASSERT_TRUE(Link());
  ASSERT_TRUE(client->Player().ThirdPartyAuthInfo());
  EXPECT_FALSE(client->Player().ThirdPartyAuthInfo()->googlePlayGameServicesId.empty());

  // Sign out: the next run has no saved way in and signs in with the game-services account.
  account->SetAuthType(AuthTypes::None);
  engine::World::Main().Clear();
  StartClient();
  EXPECT_EQ(account->AuthType(), AuthTypes::None);
  LogInWithGameServices();
  EXPECT_EQ(account->AuthType(), AuthTypes::GooglePlayGameServices);
  // The log-in names the linked account as the game services describe it.
  const auto& linked = account->PlayfabLoginResult()->gameServicesInfo;
  ASSERT_TRUE(linked);
  const std::string gamesId = engine::GameServicesSignIn::Current().UserId();
  EXPECT_EQ(linked->playerId, gamesId);
  EXPECT_EQ(linked->displayName, engine::LocalGameServicesSignIn::DescribePlayer(gamesId).displayName);
  EXPECT_EQ(linked->displayName.rfind("Player ", 0), 0u) << linked->displayName;
  EXPECT_EQ(linked->avatarUrl, "") << "a local account has no picture";
  EXPECT_EQ(client->Player().PlayerId(), playerId);
  EXPECT_EQ(client->Player().PlayerName(), "Aster");
  EXPECT_TRUE(BackendScreens::Current().shownPopups.empty());
}

// The settings page's link: a guest's log-in holds no game-services record; once the link went through, the log-in
// result holds one with the display name and picture address "new bound" and the signed-in account's id, the page
// shows the bound button, and the page set up again (the popup opened again) shows the bound button only.
TEST_F(AccountLinkTest, TheSettingsPageRecordsTheAccountItLinked) {
  LogInAsGuest();
  ASSERT_FALSE(account->PlayfabLoginResult()->gameServicesInfo);
  engine::Node* node = scene->AddRoot("AccountPage");
  auto* page = node->AddComponent<GS_Account>();
  page->goGoogle = node->AddChild("Google");
  page->btnGoogle = page->goGoogle->AddChild("Link")->AddComponent<engine::ui::Button>();
  page->btnGoogleBound = page->goGoogle->AddChild("Bound")->AddComponent<engine::ui::Button>();
  page->ContentSetup();
  ASSERT_TRUE(page->btnGoogle->GetNode()->ActiveSelf());
  ASSERT_FALSE(page->btnGoogleBound->GetNode()->ActiveSelf());

  page->OnBtnGoogleClick();
  ASSERT_TRUE(PumpWorld([&] { return page->btnGoogleBound->GetNode()->ActiveSelf(); }));
  EXPECT_FALSE(page->btnGoogle->GetNode()->ActiveSelf());
  const auto& record = account->PlayfabLoginResult()->gameServicesInfo;
  ASSERT_TRUE(record);
  EXPECT_EQ(record->displayName, "new bound");
  EXPECT_EQ(record->avatarUrl, "new bound");
  EXPECT_EQ(record->playerId, engine::GameServicesSignIn::Current().UserId());
  EXPECT_FALSE(record->playerId.empty());

  page->ContentSetup();
  EXPECT_TRUE(page->btnGoogleBound->GetNode()->ActiveSelf());
  EXPECT_FALSE(page->btnGoogle->GetNode()->ActiveSelf());
}

TEST_F(AccountLinkTest, AnAccountLinkedToAnotherPlayerAsksBeforeItMoves) {
  LogInAsGuest();
  ASSERT_TRUE(Link());
  const std::string firstPlayer = client->Player().PlayerId();
  // A second guest on another device (a new guest id) tries to link the same game-services account.
  engine::World::Main().Clear();
  StartClient();
  engine::SettingsStore::Shared().SetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID), "");
  LogInAsGuest();
  const std::string second = client->Player().PlayerId();
  int failed = 0;
  client->LinkGooglePlayGameServices(false, [] {}, [&] { ++failed; });
  ASSERT_TRUE(PumpWorld([&] { return !BackendScreens::Current().shownPopups.empty() || failed > 0; }));
  ASSERT_EQ(BackendScreens::Current().shownPopups.size(), 1u) << "the player is asked before the link moves";
  EXPECT_EQ(failed, 0);
  EXPECT_NE(second, "");

  // Confirmed, the link moves, and the first player's record of linked ids no longer names it.
  int succeeded = 0;
  client->LinkGooglePlayGameServices(true, [&] { ++succeeded; }, [&] { ++failed; });
  ASSERT_TRUE(PumpWorld([&] { return succeeded + failed > 0; }));
  EXPECT_EQ(succeeded, 1);
  EXPECT_FALSE(client->Player().ThirdPartyAuthInfo()->googlePlayGameServicesId.empty());
  Server::PlayerStore left(server->database(), firstPlayer);
  left.Load();
  ASSERT_TRUE(left.Player().thirdPartyAuthInfo);
  EXPECT_EQ(left.Player().thirdPartyAuthInfo->googlePlayGameServicesId, "");
}

// This platform has no Apple sign-in: the log-in fails at once with the client's own 1515, the sign-in and its
// checks fail, and the link fails without a request; the sign-in kind and the log-in stay as they were.
TEST_F(AccountLinkTest, AnAppleSignInFailsAtOnceAndChangesNothing) {
  LogInAsGuest();
  const std::string ticket = account->PlayfabLoginResult()->sessionTicket;
  const int requests = server->CallsSeen();
  std::vector<BackendError> errors;
  int successes = 0;
  account->LoginInWithSignInWithApple([&](const LoginResult&, bool) { ++successes; },
                                      [&](const BackendError& error) { errors.push_back(error); });
  ASSERT_EQ(errors.size(), 1u) << "answered before it returns";
  EXPECT_EQ(errors[0].code, 1515);
  EXPECT_EQ(errors[0].errorMessage, "Not implemented on this platform");
  account->LoginInWithSignInWithApple([&](const LoginResult&, bool) { ++successes; }, {});  // no handler: nothing

  int failures = 0;
  account->SignInWithApple([&](std::string, std::string, std::string) { ++successes; }, [&] { ++failures; });
  account->SignInWithAppleQuickLogin([&](std::string, std::string, std::string) { ++successes; }, [&] { ++failures; });
  account->IsSignInWithAppleCredentialAuthorized([&](bool) { ++successes; }, [&] { ++failures; });
  EXPECT_EQ(failures, 3);
  int linked = 0, notLinked = 0;
  client->LinkSignInWithApple(false, [&] { ++linked; }, [&] { ++notLinked; });
  EXPECT_EQ(notLinked, 1);
  ASSERT_TRUE(PumpWorld([] { return true; }));
  EXPECT_EQ(linked + successes, 0);
  EXPECT_EQ(server->CallsSeen(), requests) << "nothing is sent";
  EXPECT_EQ(account->AuthType(), AuthTypes::Guest);
  EXPECT_EQ(account->PlayfabLoginResult()->sessionTicket, ticket);
  EXPECT_TRUE(BackendScreens::Current().shownPopups.empty());
}

// Title data by table kind: the kind's name is its key, a table the title has is answered with its text,
// and a request without a log-in is refused.
TEST_F(AccountLinkTest, TitleDataIsFetchedByTheKindsNames) {
  using Kind = PlayfabConstants::TitleDataType;
  std::optional<StaticData::TitleDataReply> got;
  std::optional<BackendError> error;
  client->GetTitleData(
      {Kind::StoreStatic}, [&](const StaticData::TitleDataReply& reply) { got = reply; },
      [&](const BackendError& failure) { error = failure; });
  ASSERT_TRUE(Pump([&] { return got || error; }));
  EXPECT_TRUE(error) << "no log-in, no title data";

  LogInAsGuest();
  got.reset();
  error.reset();
  client->GetTitleData(
      {Kind::StoreStatic, Kind::QuestStatic}, [&](const StaticData::TitleDataReply& reply) { got = reply; },
      [&](const BackendError& failure) { error = failure; });
  ASSERT_TRUE(Pump([&] { return got || error; }));
  ASSERT_TRUE(got) << (error ? error->report : "");
  const auto tables = std::filesystem::path(KORVEX_SOURCE_DIR) / "tests/server/fixtures/tables";
  ASSERT_TRUE(got->Find("StoreStatic"));
  EXPECT_EQ(*got->Find("StoreStatic"), engine::ReadFile(tables / "StoreStatic.json").value_or("?"));
  EXPECT_TRUE(got->Find("QuestStatic"));
  EXPECT_EQ(got->size(), 2u);
  // A key that is no table kind's name reads nothing, whatever path it spells.
  const std::string ticket = account->PlayfabLoginResult()->sessionTicket;
  const auto answer = server->HandleTitleData(R"({"sessionTicket":")" + ticket +
                                              R"(","keys":["../tables/StoreStatic","StoreStatic.json"]})");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, R"({"data":{}})");
}

// The development switch: activating it points this run's guest identity at another account and saves
// nothing; SetAccount saves the other account for the next run and leaves this run's identity as it is. Both
// need the starter; SetAccount also a running game.
TEST_F(AccountLinkTest, TheAccountSwitchPointsTheGuestIdentityAtAnotherAccount) {
  LogInAsGuest();
  auto& settings = engine::SettingsStore::Shared();
  const std::string savedGuest = settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID));
  const std::string savedPlayer = settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYERID));
  ASSERT_FALSE(savedGuest.empty());
  account->SetAuthType(AuthTypes::None);

  engine::Node* node = scene->AddRoot("AccountSwitch");
  node->SetActive(false);
  auto* change = node->AddComponent<ChangeAccountAction>();
  change->_targetPlayerId = "P-other";
  change->_targetPlayFabId = "guest-other";
  node->SetActive(true);
  EXPECT_EQ(account->AuthType(), AuthTypes::None) << "without the starter nothing changes";
  EXPECT_EQ(account->GetPlayFabId(), savedGuest);
  node->SetActive(false);
  // The starter of the first scene, held inactive so that it does not start a game of its own.
  engine::Node* starter = scene->AddRoot("Starter");
  starter->SetActive(false);
  starter->AddComponent<QvStarter>();
  node->SetActive(true);
  EXPECT_EQ(account->GetPlayerId(), "P-other");
  EXPECT_EQ(account->GetPlayFabId(), "guest-other");
  EXPECT_EQ(account->AuthType(), AuthTypes::Guest);
  EXPECT_EQ(settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID)), savedGuest);
  EXPECT_EQ(settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYERID)), savedPlayer);

  change->_targetPlayerId = "P-next";
  change->_targetPlayFabId = "guest-next";
  change->SetAccount();  // no frame loop runs: the scene is only being looked at
  EXPECT_EQ(settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID)), savedGuest);
  account->SetAuthType(AuthTypes::None);
  {
    engine::HostOptions headless;
    headless.headless = true;
    engine::Host running(headless);
    change->SetAccount();
  }
  EXPECT_EQ(account->AuthType(), AuthTypes::Guest);
  EXPECT_EQ(settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID)), "guest-next");
  EXPECT_EQ(settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYERID)), "P-next");
  EXPECT_EQ(account->GetPlayFabId(), "guest-other") << "this run's identity stays";
}

// The silent sign-in at start gives nothing on a device that never signed in by hand; once it has, it keeps a
// server code, which the next game-services log-in uses without asking again, and which stays stored.
TEST_F(AccountLinkTest, TheSilentSignInAtStartGivesTheGameServicesLogInItsCode) {
  bool ended = false;
  account->GooglePlayGameServicesLogin(
      [&](const std::string&) {
        ended = true;
        ADD_FAILURE() << "a device that never signed in by hand signed in silently";
      },
      [&] { ended = true; });
  ASSERT_TRUE(PumpWorld([&] { return ended; }));
  EXPECT_TRUE(account->playGameServicesServerAuthCode.empty());
  LogInWithGameServices();
  const std::string playerId = client->Player().PlayerId();

  engine::World::Main().Clear();
  StartClient();
  account->PreLoginAccount();
  ASSERT_TRUE(PumpWorld([&] { return !account->playGameServicesServerAuthCode.empty(); }));
  const std::string code = account->playGameServicesServerAuthCode;
  // A sign-in by hand would now be cancelled: the log-in must take the kept code.
  dynamic_cast<engine::LocalGameServicesSignIn&>(engine::GameServicesSignIn::Current())
      .SetNextStatus(engine::SignInStatus::Canceled);
  LogInWithGameServices();
  EXPECT_EQ(client->Player().PlayerId(), playerId);
  EXPECT_EQ(account->playGameServicesServerAuthCode, code) << "the code stays stored";
}

}  // namespace
}  // namespace Ulmar::Korvex
