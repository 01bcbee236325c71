// A guest links the device's game-services or Apple account, signs out, signs in with that account in a later
// run and finds the same player; an account linked to another player is not taken without asking.
#include "BackendHarness.h"
#include "backend/BackendScreens.h"
#include "backend/screens/LoginPopupView.h"
#include "platform/base/Log.h"
#include "platform/services/AppleSignIn.h"
#include "platform/services/GameServices.h"
#include "platform/storage/SettingsStore.h"
#include "server/PlayerStore.h"

namespace Ulmar::Korvex {
namespace {

using AuthTypes = PlayfabConstants::AuthType;

// The device's Apple sign-in, counting how often the sheet and the quick log-in were used.
class CountedAppleSignIn : public engine::LocalAppleSignIn {
 public:
  using LocalAppleSignIn::LocalAppleSignIn;
  engine::Task<engine::AppleSignInResult> SignIn() override {
    ++sheets;
    return Keep(LocalAppleSignIn::SignIn(), &tokens);
  }
  engine::Task<engine::AppleSignInResult> QuickLogin() override {
    ++quickLogIns;
    return Keep(LocalAppleSignIn::QuickLogin(), &tokens);
  }
  int sheets = 0;
  int quickLogIns = 0;
  std::vector<std::string> tokens;  // every identity token and code handed out

 private:
  static engine::Task<engine::AppleSignInResult> Keep(engine::Task<engine::AppleSignInResult> signIn,
                                                      std::vector<std::string>* tokens) {
    engine::AppleSignInResult result = co_await std::move(signIn);
    if (!result.credential.identityToken.empty()) {
      tokens->push_back(result.credential.identityToken);
      tokens->push_back(result.credential.authorizationCode);
    }
    co_return result;
  }
};

class AccountLinkTest : public BackendHarness {
 protected:
  void SetUp() override {
    BackendScreens::Install(nullptr);
    BackendHarness::SetUp();
    // The device's accounts live in this run's home, where the services redeem their codes and tokens.
    engine::GameServicesSignIn::Replace(std::make_unique<engine::LocalGameServicesSignIn>(home));
    auto made = std::make_unique<CountedAppleSignIn>(home);
    apple = made.get();
    engine::AppleSignIn::Replace(std::move(made));
  }
  void TearDown() override {
    BackendHarness::TearDown();
    engine::GameServicesSignIn::Replace(nullptr);
    engine::AppleSignIn::Replace(nullptr);
  }
  // The Apple log-in of the popup or of a remembered sign-in: the error when it failed.
  std::optional<BackendError> LogInWithApple() {
    bool ended = false;
    std::optional<BackendError> failed;
    account->LoginInWithSignInWithApple([&](const LoginResult&, bool) { ended = true; },
                                        [&](const BackendError& error) {
                                          ended = true;
                                          failed = error;
                                        });
    EXPECT_TRUE(PumpWorld([&] { return ended; }));
    if (!failed) EXPECT_TRUE(Await(account->InitPlayerData(AuthTypes::SignInWithApple, {})));
    return failed;
  }
  // The settings page's Apple link: true when it succeeded.
  bool LinkApple() {
    int succeeded = 0, failed = 0;
    client->LinkSignInWithApple(false, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_TRUE(PumpWorld([&] { return succeeded + failed > 0; }));
    return succeeded == 1 && failed == 0;
  }
  CountedAppleSignIn* apple = nullptr;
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
  const std::string playerId = client->Player().playerId;
  ASSERT_TRUE(Await(client->SetPlayerName("Aster")));
  ASSERT_TRUE(Link());
  ASSERT_TRUE(client->Player().thirdPartyAuthInfo);
  EXPECT_FALSE(client->Player().thirdPartyAuthInfo->googlePlayGameServicesId.empty());

  // Sign out: the next run has no saved way in and signs in with the game-services account.
  account->SetAuthType(AuthTypes::None);
  engine::World::Main().Clear();
  StartClient();
  EXPECT_EQ(account->AuthType(), AuthTypes::None);
  LogInWithGameServices();
  EXPECT_EQ(account->AuthType(), AuthTypes::GooglePlayGameServices);
  EXPECT_EQ(client->Player().playerId, playerId);
  EXPECT_EQ(client->Player().playerName, "Aster");
  EXPECT_TRUE(BackendScreens::Current().shownPopups.empty());
}

TEST_F(AccountLinkTest, AnAccountLinkedToAnotherPlayerAsksBeforeItMoves) {
  LogInAsGuest();
  ASSERT_TRUE(Link());
  const std::string firstPlayer = client->Player().playerId;
  // A second guest on another device (a new guest id) tries to link the same game-services account.
  engine::World::Main().Clear();
  StartClient();
  engine::SettingsStore::Shared().SetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID), "");
  LogInAsGuest();
  const std::string second = client->Player().playerId;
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
  EXPECT_FALSE(client->Player().thirdPartyAuthInfo->googlePlayGameServicesId.empty());
  Server::PlayerStore left(server->database(), firstPlayer);
  left.Load();
  ASSERT_TRUE(left.Player().thirdPartyAuthInfo);
  EXPECT_EQ(left.Player().thirdPartyAuthInfo->googlePlayGameServicesId, "");
}

// A fresh device signs in with Apple through the sheet: a new account and player, the kind remembered; the next
// run's remembered sign-in takes the quick log-in without the sheet and finds the same player. The identity
// token and the code appear in no log line.
TEST_F(AccountLinkTest, AFreshAppleSignInIsFoundAgainByTheNextRunsQuickLogIn) {
  engine::LogCapture log;
  std::optional<LoginResult> first;
  bool ended = false;
  account->LoginInWithSignInWithApple(
      [&](const LoginResult& result, bool isNewPlayer) {
        first = result;
        ended = true;
        EXPECT_TRUE(isNewPlayer);
      },
      [&](const BackendError& error) {
        ended = true;
        ADD_FAILURE() << error.report;
      });
  ASSERT_TRUE(PumpWorld([&] { return ended; }));
  ASSERT_TRUE(first);
  EXPECT_EQ(apple->sheets, 1);
  EXPECT_EQ(apple->quickLogIns, 0);
  EXPECT_EQ(first->appleSubjectId, apple->DeviceUserId());
  EXPECT_EQ(account->AuthType(), AuthTypes::SignInWithApple);
  ASSERT_TRUE(Await(account->InitPlayerData(AuthTypes::SignInWithApple, {})));
  const std::string playerId = client->Player().playerId;
  ASSERT_FALSE(playerId.empty());
  ASSERT_TRUE(Await(client->SetPlayerName("Rowan")));
  ASSERT_EQ(apple->tokens.size(), 2u);
  for (const auto& record : log.Records()) {
    for (const std::string& secret : apple->tokens) EXPECT_EQ(record.text.find(secret), std::string::npos);
  }

  engine::World::Main().Clear();
  StartClient();
  EXPECT_EQ(account->AuthType(), AuthTypes::SignInWithApple);
  ASSERT_FALSE(LogInWithApple());
  EXPECT_EQ(apple->sheets, 1) << "a remembered Apple sign-in asks nobody";
  EXPECT_EQ(apple->quickLogIns, 1);
  EXPECT_EQ(client->Player().playerId, playerId);
  EXPECT_EQ(client->Player().playerName, "Rowan");
  EXPECT_TRUE(BackendScreens::Current().shownPopups.empty());
}

// A sheet that is cancelled or refused signs nobody in and asks nothing of the backend; so does a quick log-in
// that fails for an account that agreed before.
TEST_F(AccountLinkTest, ACancelledOrRefusedAppleSignInSignsNobodyIn) {
  const int calls = server->CallsSeen();
  for (const auto status : {engine::AppleSignInStatus::Canceled, engine::AppleSignInStatus::Failed}) {
    apple->SetNextStatus(status);
    std::optional<BackendError> error = LogInWithApple();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AccountManager::kSignInFailed);
    EXPECT_EQ(error->errorMessage, "SignInWithApple Failure");
    EXPECT_FALSE(account->PlayfabLoginResult());
  }
  // The settings page's link with a cancelled sheet fails once and sends nothing either.
  apple->SetNextStatus(engine::AppleSignInStatus::Canceled);
  int linked = 0, notLinked = 0;
  client->LinkSignInWithApple(false, [&] { ++linked; }, [&] { ++notLinked; });
  ASSERT_TRUE(PumpWorld([&] { return linked + notLinked > 0; }));
  EXPECT_EQ(notLinked, 1);
  EXPECT_EQ(linked, 0);
  EXPECT_EQ(server->CallsSeen(), calls) << "nothing reaches the backend";
  EXPECT_EQ(apple->DeviceUserId(), "");

  ASSERT_FALSE(LogInWithApple());
  engine::World::Main().Clear();
  StartClient();
  apple->SetNextStatus(engine::AppleSignInStatus::Canceled);
  std::optional<BackendError> error = LogInWithApple();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorMessage, "SignInWithAppleQuickLogin Failure");
  EXPECT_EQ(apple->quickLogIns, 1);

  // The credential check: the device's own user is authorized, and without one there is nobody to ask about.
  std::optional<bool> authorized;
  account->IsSignInWithAppleCredentialAuthorized([&](bool granted) { authorized = granted; }, [] { ADD_FAILURE(); });
  ASSERT_TRUE(PumpWorld([&] { return authorized.has_value(); }));
  EXPECT_TRUE(*authorized);
  std::filesystem::remove(home / "apple-account");
  int failed = 0;
  account->IsSignInWithAppleCredentialAuthorized([](bool) { ADD_FAILURE(); }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
}

// A guest links the device's Apple account in the settings, signs out, signs in with Apple and finds the same
// progress; the player record lists the link.
TEST_F(AccountLinkTest, AGuestLinksAppleSignsOutAndSignsInWithApple) {
  LogInAsGuest();
  const std::string playerId = client->Player().playerId;
  ASSERT_TRUE(Await(client->SetPlayerName("Aster")));
  ASSERT_TRUE(LinkApple());
  ASSERT_TRUE(client->Player().thirdPartyAuthInfo);
  EXPECT_EQ(client->Player().thirdPartyAuthInfo->appleSignInId, apple->DeviceUserId());

  account->SetAuthType(AuthTypes::None);
  engine::World::Main().Clear();
  StartClient();
  ASSERT_FALSE(LogInWithApple());
  EXPECT_EQ(apple->quickLogIns, 1) << "the device's account agreed when it was linked";
  EXPECT_EQ(account->AuthType(), AuthTypes::SignInWithApple);
  EXPECT_EQ(client->Player().playerId, playerId);
  EXPECT_EQ(client->Player().playerName, "Aster");
}

// An Apple account linked to another player: the link is answered 1184 and asks first; cancel leaves it there,
// confirm sends the same token again, forced, without a new sheet, and the Apple log-in then reaches this player.
TEST_F(AccountLinkTest, AnAppleAccountLinkedToAnotherPlayerMovesOnlyWhenConfirmed) {
  LogInAsGuest();
  ASSERT_TRUE(LinkApple());
  const std::string firstPlayer = client->Player().playerId;
  engine::World::Main().Clear();
  StartClient();
  engine::SettingsStore::Shared().SetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID), "");
  LogInAsGuest();
  const std::string second = client->Player().playerId;
  ASSERT_NE(second, firstPlayer);

  auto& screens = BackendScreens::Current();
  for (const bool confirm : {false, true}) {
    screens.shownPopups.clear();
    const int sheets = apple->sheets;
    int succeeded = 0, failed = 0;
    client->LinkSignInWithApple(false, [&] { ++succeeded; }, [&] { ++failed; });
    ASSERT_TRUE(PumpWorld([&] { return !screens.shownPopups.empty() || failed > 0; }));
    ASSERT_EQ(screens.shownPopups.size(), 1u);
    EXPECT_EQ(failed, 0);
    const GeneralPopupRequest question = screens.shownPopups[0];
    if (!confirm) {
      question.onCancel();
      EXPECT_EQ(failed, 1);
      continue;
    }
    question.onConfirm();
    ASSERT_TRUE(PumpWorld([&] { return succeeded + failed > 0; }));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(apple->sheets, sheets + 1) << "the forced link sends the same token again";
  }
  EXPECT_EQ(client->Player().thirdPartyAuthInfo->appleSignInId, apple->DeviceUserId());

  account->SetAuthType(AuthTypes::None);
  engine::World::Main().Clear();
  StartClient();
  ASSERT_FALSE(LogInWithApple());
  EXPECT_EQ(client->Player().playerId, second);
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
// nothing; SetAccount saves the other account for the next run and leaves this run's identity as it is.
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
  EXPECT_EQ(account->GetPlayerId(), "P-other");
  EXPECT_EQ(account->GetPlayFabId(), "guest-other");
  EXPECT_EQ(account->AuthType(), AuthTypes::Guest);
  EXPECT_EQ(settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYFABID)), savedGuest);
  EXPECT_EQ(settings.GetText(AccountManager::TitleKey(AccountManager::KEY_PLAYERID)), savedPlayer);

  change->_targetPlayerId = "P-next";
  change->_targetPlayFabId = "guest-next";
  change->SetAccount();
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
  const std::string playerId = client->Player().playerId;

  engine::World::Main().Clear();
  StartClient();
  account->PreLoginAccount();
  ASSERT_TRUE(PumpWorld([&] { return !account->playGameServicesServerAuthCode.empty(); }));
  const std::string code = account->playGameServicesServerAuthCode;
  // A sign-in by hand would now be cancelled: the log-in must take the kept code.
  dynamic_cast<engine::LocalGameServicesSignIn&>(engine::GameServicesSignIn::Current())
      .SetNextStatus(engine::SignInStatus::Canceled);
  LogInWithGameServices();
  EXPECT_EQ(client->Player().playerId, playerId);
  EXPECT_EQ(account->playGameServicesServerAuthCode, code) << "the code stays stored";
}

}  // namespace
}  // namespace Ulmar::Korvex
