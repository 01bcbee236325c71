// The title screen's sign-in and the log-in data chain: a saved guest goes straight in, a failing step ends in
// "Login Failure" whose confirm restarts into a working game, and the refresh of refreshable currencies.
#include "AppHarness.h"
#include "app/landing/Landing_View.h"
#include "app/start/MainGameManager.h"
#include "app/start/QvStarter.h"
#include "app/start/SceneControllers.h"
#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/time/Clock.h"
#include "platform/ui/widgets/Button.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"

namespace apptest {
namespace {

using Gateway = Ulmar::Korvex::Server::Gateway;
using PC = Ulmar::Korvex::PlayfabConstants;

std::vector<std::string> PopupTitles() {
  std::vector<std::string> titles;
  for (const auto& view : ViewController::GetAllPopupView()) {
    if (auto* popup = dynamic_cast<General_PopupView_V2*>(view.Get())) titles.push_back(popup->data.title.value_or(""));
  }
  return titles;
}

class LoginTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // A device that signed in as a guest before.
    engine::SettingsStore::Shared().SetInt("KEY_AUTH_TYPE_" + services->options().titleId,
                                           static_cast<int>(PC::AuthType::Guest));
  }
  Landing_View* Title() { return dynamic_cast<Landing_View*>(ViewController::GetCurrentView()); }
  void ToTitle() {
    ASSERT_TRUE(Until([] {
      auto* patching = PatchingSceneController::Instance();
      if (!patching) return false;
      for (const auto& view : ViewController::GetAllPopupView()) {
        if (auto* popup = dynamic_cast<General_PopupView_V2*>(view.Get())) popup->btnConfirm->Press();
      }
      return patching->goContinueGroup && patching->goContinueGroup->ActiveSelf();
    }));
    PatchingSceneController::Instance()->btnContinue->Press();
    ASSERT_TRUE(Until([&] { return Title() != nullptr; }));
    Frames(5);
  }
  void PressStart() {
    ASSERT_NE(Title(), nullptr);
    // The title takes a touch once it has faded in.
    ASSERT_TRUE(Until([&] { return Title()->startButton->IsInteractable(); }, 5));
    Title()->startButton->Press();
  }
  bool Normal() {
    MainGameManager* manager = MainGameManager::Instance();
    return manager && manager->CurrentState() == MainGameManager::GameState::Normal;
  }
};

TEST_F(LoginTest, ASavedNewGuestGoesStraightThroughTheChainToTheFirstBattle) {
  Launch();
  ToTitle();
  std::vector<std::string> order;
  MainGameManager::Instance()->OnGameInitializeCompleted.Add(engine::Detached([&] {
    order.push_back(MainGameManager::Instance()->CurrentState() == MainGameManager::GameState::Normal ? "normal"
                                                                                                      : "completed");
  }));
  // The account log-in raises the player-data event once, when "InitPlayerData" has answered and been saved.
  int playerDataEvents = 0;
  std::string savedId;
  MainGameManager::Instance()->OnGetPlayerDataSuccess.Add(engine::Detached([&] {
    ++playerDataEvents;
    savedId = Ulmar::Korvex::AccountManager::Instance()->GetPlayerId();
  }));
  PressStart();
  ASSERT_TRUE(Until([&] { return Normal(); }, 60)) << ::testing::PrintToString(PopupTitles());
  EXPECT_EQ(order, std::vector<std::string>{"completed"}) << "raised before the state becomes Normal";
  EXPECT_EQ(playerDataEvents, 1);
  EXPECT_FALSE(savedId.empty());
  EXPECT_TRUE(PopupTitles().empty());
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  EXPECT_FALSE(backend->Player().PlayerId().empty());
  EXPECT_FALSE(backend->StaticDataPool().StaticCharacters().empty());
  // A new commander's first launch goes on into the tutorial's first battle rather than the lobby.
  EXPECT_TRUE(Until([] { return ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View); }, 30));
}

// A saved sign-in that fails (an Apple sign-in, which this platform does not have) ends in "Login Fail" over the
// title and forgets the kind: after the confirm, the next start offers the sign-in popup instead.
TEST_F(LoginTest, AFailedSavedSignInShowsLoginFailAndTheNextStartOffersTheSignInPopup) {
  engine::SettingsStore::Shared().SetInt("KEY_AUTH_TYPE_" + services->options().titleId,
                                         static_cast<int>(PC::AuthType::SignInWithApple));
  Launch();
  ToTitle();
  PressStart();
  ASSERT_TRUE(Until([] { return PopupTitles() == std::vector<std::string>{"Login Fail"}; }, 10))
      << ::testing::PrintToString(PopupTitles());
  auto* popup = dynamic_cast<General_PopupView_V2*>(ViewController::GetAllPopupView().back().Get());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->data.message.value_or(""), "Login Failed: Not implemented on this platform");
  EXPECT_EQ(Ulmar::Korvex::AccountManager::Instance()->AuthType(), PC::AuthType::None);
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("KEY_AUTH_TYPE_" + services->options().titleId, -1),
            static_cast<int>(PC::AuthType::None));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Login_PopupView_V1));
  popup->btnConfirm->Press();
  PressStart();
  EXPECT_TRUE(Until([] { return ViewController::IsPopupViewExist(ViewIdentifier::Login_PopupView_V1); }, 5));
  EXPECT_NE(MainGameManager::Instance()->CurrentState(), MainGameManager::GameState::Normal);
}

TEST_F(LoginTest, TheChainAsksForEveryPlayerDataKeyButTheGachaHistory) {
  const std::vector<std::string> keys = MainGameManager::PlayerDataKeys();
  EXPECT_EQ(keys.size(), 33u);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "gachaHistory"), 0);
  EXPECT_EQ(keys.front(), "playerName");
}

TEST_F(LoginTest, AFailingStepEndsInLoginFailureAndItsConfirmRestartsIntoAWorkingGame) {
  struct Case {
    std::string call;
    std::vector<std::string> titles;  // the popups on screen, oldest first
    Gateway::FaultKind fault = Gateway::FaultKind::HttpError;
  };
  const std::vector<Case> cases{
      {"InitPlayerData", {"Notice", "Error"}},
      {"RefreshStore", {"Error"}},
      {Gateway::kStaticData, {"Error", "Error"}},
      // A cut-off archive does not unpack: the same two popups.
      {Gateway::kStaticData, {"Error", "Error"}, Gateway::FaultKind::Damaged},
  };
  for (const Case& failure : cases) {
    SCOPED_TRACE(failure.call + (failure.fault == Gateway::FaultKind::Damaged ? " cut off" : ""));
    if (failure.call == Gateway::kStaticData) {
      services->gateway().Fail(failure.call, failure.fault);
    } else {
      Ulmar::Korvex::Server::Fault fault;
      fault.function = failure.call;
      services->InjectFault(fault);
    }
    Launch();
    ToTitle();
    PressStart();
    ASSERT_TRUE(Until([&] { return PopupTitles().size() == failure.titles.size(); }, 60));
    Frames(30);
    EXPECT_EQ(PopupTitles(), failure.titles);
    EXPECT_EQ(MainGameManager::Instance()->CurrentState(), MainGameManager::GameState::Initialize);
    // The newest popup is "Login Failure"; its confirm restarts from the splash.
    auto* top = dynamic_cast<General_PopupView_V2*>(ViewController::GetAllPopupView().back().Get());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->data.message.value_or(""), "Login Failure");
    const int starts = QvStarter::Instance()->Starts();
    top->btnConfirm->Press();
    ASSERT_TRUE(Until([&] { return QvStarter::Instance()->Starts() == starts + 1; }));
    ToTitle();
    PressStart();
    ASSERT_TRUE(Until([&] { return Normal(); }, 60)) << ::testing::PrintToString(PopupTitles());
    GameLaunch::Stop();
    engine::Assets::Main().Mount(content);
    engine::SettingsStore::Shared().Reload();
  }
}

// Every log-in adds the event catalog's language source of its run to the localization, which outlives a
// restart: after a restart the new run's source is there beside the earlier one.
TEST_F(LoginTest, EveryLogInAddsTheEventCatalogSourceOfItsRun) {
  auto copies = [] {
    int count = 0;
    for (const auto& source : engine::Localization::Main().Sources()) count += source->Name() == "event catalog";
    return count;
  };
  Launch();
  const int before = copies();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ToTitle();
    PressStart();
    ASSERT_TRUE(Until([&] { return Normal(); }, 60));
    EXPECT_EQ(copies(), before + run + 1);
    if (run == 0) {
      const int starts = QvStarter::Instance()->Starts();
      static_cast<void>(QvStarter::Instance()->StartGame());
      ASSERT_TRUE(Until([&] { return QvStarter::Instance()->Starts() == starts + 1; }));
    }
  }
}

TEST_F(LoginTest, TheRefreshNeverLowersAnAmountAndRaisesNothingWhenNothingChanged) {
  Launch();
  ToTitle();
  PressStart();
  ASSERT_TRUE(Until([&] { return Normal(); }, 60));
  MainGameManager* manager = MainGameManager::Instance();
  auto& player = Ulmar::Korvex::PlayfabManager::Instance()->Player();
  auto& rules = Ulmar::Korvex::PlayfabManager::Instance()->StaticDataPool().StaticRefreshItems();
  ASSERT_FALSE(rules.empty());
  auto rule = rules.begin()->second;
  ASSERT_TRUE(rule->maxValue.has_value());
  int raised = 0;
  manager->OnRefreshableItemsUpdate.Add(engine::Detached([&raised] { ++raised; }));
  auto record = player.RefreshItemRecords().Find(rule->itemId);
  ASSERT_TRUE(record && *record);
  auto currency = player.Currencies().Find(rule->itemId);
  ASSERT_TRUE(currency && *currency);

  // Nothing is due: nothing changes and nothing is raised.
  (*record)->lastAutoRefreshDate = engine::WallClock::NowSeconds();
  manager->UpdateRefreshableItems();
  EXPECT_EQ(raised, 0);

  struct Case {
    int64_t amount;
    int64_t expected;
  };
  const int64_t max = *rule->maxValue;
  for (const Case& c : {Case{max + 50, max + 50}, Case{max, max}, Case{max - 1, max}}) {
    (*currency)->amount = c.amount;
    (*record)->lastAutoRefreshDate = engine::WallClock::NowSeconds() - 24 * 3600;
    manager->UpdateRefreshableItems();
    EXPECT_EQ((*currency)->amount, c.expected) << "from " << c.amount;
  }
  EXPECT_EQ(raised, 3);
}

}  // namespace
}  // namespace apptest
