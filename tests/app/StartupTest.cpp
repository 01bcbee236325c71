// The start-up road against the local services: splash, gateway, the mandatory download, the title screen and
// the log-in data chain, and every failure road ending in its popup whose confirm leads on.
#include <httplib.h>

#include <thread>

#include "AppHarness.h"
#include "app/assets/AssetManager.h"
#include "app/scenes/GameSceneManager.h"
#include "app/services/AnalyticsManager.h"
#include "app/start/MainGameManager.h"
#include "app/start/QvStarter.h"
#include "app/start/SceneControllers.h"
#include "app/ui/ScreenAdaptation.h"
#include "backend/PlayfabManager.h"
#include "battle/screen/input/PointerEventManager.h"
#include "battle/screen/view/BattleCamera.h"
#include "platform/base/Format.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Notifications.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "screens/quests/QuestAchievementManager.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

namespace apptest {
namespace {

using Gateway = Ulmar::Korvex::Server::Gateway;

// The newest general popup that is shown, or null.
General_PopupView_V2* TopPopup() {
  const auto& popups = ViewController::GetAllPopupView();
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    if (auto* popup = dynamic_cast<General_PopupView_V2*>(it->Get())) return popup;
  }
  return nullptr;
}

std::string TitleOf(General_PopupView_V2* popup) {
  return popup && popup->data.title ? *popup->data.title : std::string();
}
std::string MessageOf(General_PopupView_V2* popup) {
  return popup && popup->data.message ? *popup->data.message : std::string();
}

bool ViewShown(int id) {
  for (const auto& view : ViewController::GetAllStaticView()) {
    if (view && view->viewIdentifier == id) return true;
  }
  View* current = ViewController::GetCurrentView();
  return current && current->viewIdentifier == id;
}

class StartupTest : public AppTest {
 protected:
  bool PopupTitled(const std::string& title, double seconds = 30) {
    return Until([&] { return TitleOf(TopPopup()) == title; }, seconds);
  }
  void Confirm() {
    General_PopupView_V2* popup = TopPopup();
    ASSERT_NE(popup, nullptr);
    popup->btnConfirm->Press();
    Frames(2);
  }
  void Cancel() {
    General_PopupView_V2* popup = TopPopup();
    ASSERT_NE(popup, nullptr);
    popup->btnCancel->Press();
    Frames(2);
  }
  // From the size popup to the title: confirm, the bar to its end, continue.
  void DownloadAndContinue() {
    ASSERT_TRUE(PopupTitled("New content"));
    Confirm();
    PatchingSceneController* patching = nullptr;
    ASSERT_TRUE(Until([&] {
      patching = PatchingSceneController::Instance();
      return patching && patching->goContinueGroup && patching->goContinueGroup->ActiveSelf();
    }));
    // The bar shows the last progress reported while the download ran; nothing is reported after its end.
    EXPECT_TRUE(patching->txtProgress->Text().ends_with("%")) << patching->txtProgress->Text();
    patching->btnContinue->Press();
    ASSERT_TRUE(Until([] { return ViewShown(ViewIdentifier::Landing_View); }));
  }
};

TEST_F(StartupTest, FirstLaunchDownloadsThenReachesTheTitleAndTheNextLaunchDownloadsNothing) {
  Launch();
  Frames(1);
  ManagersLoader* loader = QvStarter::Instance()->managersLoader.Get();
  ASSERT_NE(loader, nullptr);
  // The thirteen managers, each once, in the loader's order.
  const std::vector<std::string> expected{
      "MainGameManager",   "PlayfabManager",          "AccountManager", "AssetManager",        "QvGameDataManager",
      "GameSceneManager",  "QuestAchievementManager", "SoundManager",   "PointerEventManager", "ClickVFXController",
      "TutorialManagerV2", "AnalyticsManager",        "IAPManagerV2"};
  const std::vector<std::string>& made = loader->created;
  EXPECT_EQ(made, expected);
  EXPECT_EQ(MainGameManager::Instance()->CurrentState(), MainGameManager::GameState::Splash);

  // Cancel shows the notice, whose confirm brings the size popup back.
  ASSERT_TRUE(PopupTitled("New content"));
  EXPECT_NE(MessageOf(TopPopup()).find(" GB "), std::string::npos) << MessageOf(TopPopup());
  Cancel();
  ASSERT_TRUE(PopupTitled("Download required"));
  Confirm();
  DownloadAndContinue();
  EXPECT_EQ(MainGameManager::Instance()->CurrentState(), MainGameManager::GameState::MainScene);
  EXPECT_TRUE(engine::Addressables::Main().UsingCachedContent());

  // A second run of the same device has everything cached: no popup, straight to the continue button.
  GameLaunch::Stop();
  engine::Assets::Main().Mount(content);
  engine::SettingsStore::Shared().Reload();
  Launch();
  PatchingSceneController* patching = nullptr;
  ASSERT_TRUE(Until([&] {
    patching = PatchingSceneController::Instance();
    return patching && patching->goContinueGroup->ActiveSelf();
  }));
  EXPECT_EQ(TopPopup(), nullptr);
}

// The two managers without a template are made through their own class-wide look-up, so the loader's record
// is the manager everyone reaches: one of each, set up, and a restart makes each anew.
TEST_F(StartupTest, TheManagersWithoutATemplateAreTheOnesTheirLookUpsFind) {
  auto count = [](auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    int found = 0;
    for (const auto& scene : engine::World::Main().Scenes()) {
      for (const auto& root : scene->Roots()) {
        for (T* component : root->template GetComponentsInChildren<T>(true)) found += !component->IsDestroyed();
      }
    }
    return found;
  };
  Launch();
  Frames(2);
  ManagersLoader* loader = QvStarter::Instance()->managersLoader.Get();
  ASSERT_NE(loader, nullptr);
  PointerEventManager* pointer = PointerEventManager::instance();
  QuestAchievementManager* quests = QuestAchievementManager::instance();
  ASSERT_TRUE(loader->pointerEventManagerInstance);
  ASSERT_TRUE(loader->questAchievementManagerInstance);
  EXPECT_EQ(pointer->GetNode(), loader->pointerEventManagerInstance.Get());
  EXPECT_EQ(quests->GetNode(), loader->questAchievementManagerInstance.Get());
  EXPECT_EQ(count(static_cast<PointerEventManager*>(nullptr)), 1);
  EXPECT_EQ(count(static_cast<QuestAchievementManager*>(nullptr)), 1);
  EXPECT_EQ(loader->pointerEventManagerInstance->Name(), "PointerEventManager");

  engine::Ref<PointerEventManager> before(pointer);
  const int starts = QvStarter::Instance()->Starts();
  static_cast<void>(QvStarter::Instance()->StartGame());
  ASSERT_TRUE(Until([&] { return QvStarter::Instance()->Starts() == starts + 1; }));
  Frames(2);
  EXPECT_FALSE(before) << "the restart took the old pointer manager down";
  loader = QvStarter::Instance()->managersLoader.Get();
  EXPECT_EQ(PointerEventManager::instance()->GetNode(), loader->pointerEventManagerInstance.Get());
  EXPECT_EQ(count(static_cast<PointerEventManager*>(nullptr)), 1);
}

// The main scene carries the notifications manager, which opens the game's two channels and schedules on the
// default one when none is named; after a restart there is again exactly one.
TEST_F(StartupTest, TheMainSceneCarriesOneNotificationsManagerWithTheTwoChannels) {
  Launch();
  DownloadAndContinue();
  ASSERT_TRUE(NotificationManager::instance);
  auto* local = dynamic_cast<engine::LocalNotifications*>(&engine::Notifications::Current());
  ASSERT_NE(local, nullptr);
  std::vector<std::string> channels;
  for (const auto& channel : local->Channels()) channels.push_back(channel.id);
  EXPECT_EQ(channels, (std::vector<std::string>{"default_channel", "dispatch_channel"}));
  const auto id = NotificationManager::instance->SendNotification("Back", "Your squad is back", 2000000000);
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(local->Scheduled().back().channel, "default_channel");
  const int starts = QvStarter::Instance()->Starts();
  static_cast<void>(QvStarter::Instance()->StartGame());
  ASSERT_TRUE(Until([&] { return QvStarter::Instance()->Starts() == starts + 1; }));
  ASSERT_TRUE(Until([&] {
    auto* patching = PatchingSceneController::Instance();
    return patching && patching->goContinueGroup->ActiveSelf();
  }));
  PatchingSceneController::Instance()->btnContinue->Press();
  ASSERT_TRUE(Until([] { return ViewShown(ViewIdentifier::Landing_View); }));
  ASSERT_TRUE(NotificationManager::instance) << "the new main scene's manager";
  int managers = 0;
  for (const auto& scene : engine::World::Main().Scenes()) {
    for (const auto& root : scene->Roots()) {
      for (auto* manager : root->GetComponentsInChildren<NotificationManager>(true))
        managers += !manager->IsDestroyed();
    }
  }
  EXPECT_EQ(managers, 1);
}

// The shipped scenes let the picture run up to 21:9: a 2520 x 1080 window is filled edge to edge, and only a
// window wider still gets bars at its sides.
TEST_F(StartupTest, TheTitleFillsAWindowUpTo21By9AndBarsOnlyAWiderOne) {
  host->GetWindow().Resize({2520, 1080});
  Launch();
  DownloadAndContinue();
  const auto letterboxes = [] {
    std::vector<CameraAdjust_LetterBox*> found;
    for (const auto& scene : engine::World::Main().Scenes()) {
      for (const auto& root : scene->Roots()) {
        for (auto* letterbox : root->GetComponentsInChildren<CameraAdjust_LetterBox>(true)) {
          if (!letterbox->IsDestroyed() && letterbox->targetCamera) found.push_back(letterbox);
        }
      }
    }
    return found;
  };
  ASSERT_FALSE(letterboxes().empty());
  for (CameraAdjust_LetterBox* letterbox : letterboxes()) {
    EXPECT_FLOAT_EQ(letterbox->targetCamera->Viewport().width, 1.0f) << letterbox->GetNode()->Name();
    EXPECT_FLOAT_EQ(letterbox->targetCamera->Viewport().x, 0.0f) << letterbox->GetNode()->Name();
  }
  host->GetWindow().Resize({3200, 1080});
  Frames(2);
  for (CameraAdjust_LetterBox* letterbox : letterboxes()) {
    EXPECT_NEAR(letterbox->targetCamera->Viewport().width, 2520.0f / 3200, 1e-4) << letterbox->GetNode()->Name();
  }
}

// The settings' resource deletion removes the downloaded bundles while the game runs on (its popup asks for the
// restart). Every bundle of the content then mounted must still open: the installed ones stand in for the
// removed ones, and the next start downloads them again.
TEST_F(StartupTest, DeletedResourcesLeaveEveryBundleOfTheRunningGameReadable) {
  Launch();
  DownloadAndContinue();
  ASSERT_TRUE(engine::Addressables::Main().UsingCachedContent());
  engine::LogCapture log;
  auto removal = AssetManager::Instance()->RemoveAssetbundle();
  ASSERT_TRUE(Until([&] { return removal.IsDone(); }));
  std::map<std::string, std::string> oneOfEachBundle;
  for (const auto& [address, entry] : engine::Assets::Main().GetCatalogue().entries) {
    oneOfEachBundle.emplace(entry.bundle, address);
  }
  ASSERT_FALSE(oneOfEachBundle.empty());
  for (const auto& [bundle, address] : oneOfEachBundle) {
    EXPECT_TRUE(engine::Assets::Main().Read(address)) << bundle << ": " << address;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  auto size = AssetManager::Instance()->GetDownloadSize("predownload");
  ASSERT_TRUE(Until([&] { return size.IsDone(); }));
  EXPECT_GT(size.Result(), 0);
}

TEST_F(StartupTest, AHotPatchedTextReplacesTheBuiltInOneAndIsNotFetchedAgainOnARestart) {
  Launch();
  DownloadAndContinue();
  EXPECT_EQ(LocalizationUtils::GetLocaleByTerm("Menu/TapToStart_Text"), "Tap anywhere to begin");
  ASSERT_TRUE(QvStarter::Instance()->locUpdated);
  // Were the texts fetched again, this failure would stop the restart at its popup.
  services->gateway().Fail(Gateway::kHotPatch, Gateway::FaultKind::HttpError, 5);
  static_cast<void>(QvStarter::Instance()->StartGame());
  ASSERT_TRUE(Until([] {
    auto* patching = PatchingSceneController::Instance();
    if (patching && patching->goContinueGroup->ActiveSelf()) patching->btnContinue->Press();
    return ViewShown(ViewIdentifier::Landing_View) || TopPopup();
  }));
  EXPECT_EQ(TopPopup(), nullptr);
  EXPECT_EQ(QvStarter::Instance()->Starts(), 2);
}

TEST_F(StartupTest, ARestartWhoseSceneUnloadFailsStillMakesTheManagersAgain) {
  Launch();
  DownloadAndContinue();
  GameSceneManager* scenes = GameSceneManager::Instance();
  ASSERT_FALSE(scenes->abSceneDict.empty());
  // The main scene goes behind the scene manager's back: unloading its handle then fails.
  engine::World::Main().UnloadScene(scenes->abSceneDict.begin()->second.Get());
  Frames(2);
  engine::LogCapture log(true);
  engine::Ref<engine::Node> oldManager(MainGameManager::Instance()->GetNode());
  static_cast<void>(QvStarter::Instance()->StartGame());
  ASSERT_TRUE(Until([] { return QvStarter::Instance()->Starts() == 2; }, 10));
  EXPECT_TRUE(log.Contains("unloading the scenes failed: the scene to unload is not loaded"));
  EXPECT_FALSE(oldManager);
  ASSERT_NE(MainGameManager::Instance(), nullptr);
  ASSERT_TRUE(Until([] {
    auto* patching = PatchingSceneController::Instance();
    if (patching && patching->goContinueGroup->ActiveSelf()) patching->btnContinue->Press();
    return ViewShown(ViewIdentifier::Landing_View);
  }));
}

TEST_F(StartupTest, GatewayFailuresEndInTheirPopups) {
  struct Case {
    Gateway::FaultKind fault;
    int popups;  // a transport failure shows one popup from the call and one from the step
  };
  for (const Case& failure : {Case{Gateway::FaultKind::HttpError, 2}, Case{Gateway::FaultKind::NotJson, 1}}) {
    services->gateway().Fail(Gateway::kEntry, failure.fault);
    quits = 0;
    Launch();
    ASSERT_TRUE(PopupTitled("Error"));
    Frames(10);
    EXPECT_EQ(MessageOf(TopPopup()), "EntryInvalid");
    EXPECT_EQ(static_cast<int>(ViewController::GetAllPopupView().size()), failure.popups);
    Confirm();
    EXPECT_EQ(quits, 1) << "the confirm of an unreachable gateway quits";
    GameLaunch::Stop();
    engine::Assets::Main().Mount(content);
  }
}

TEST_F(StartupTest, AnUnreachableGatewayQuitsFromItsPopup) {
  GameLaunch::Start({"http://127.0.0.1:1/gateway/", {}});
  ASSERT_TRUE(PopupTitled("Error"));
  EXPECT_EQ(MessageOf(TopPopup()), "EntryInvalid");
  Confirm();
  EXPECT_EQ(quits, 1);
}

TEST_F(StartupTest, AForcedUpdateStaysAtItsPopupAndAppliesNothing) {
  services->gateway().SetForceUpdate(true);
  Launch();
  ASSERT_TRUE(PopupTitled("Update available"));
  Confirm();
  ASSERT_TRUE(PopupTitled("Update available"));
  Frames(60);
  EXPECT_EQ(Ulmar::Korvex::PlayfabManager::Instance()->playfabTitleId, "");
  EXPECT_EQ(MainGameManager::Instance()->CurrentState(), MainGameManager::GameState::Splash);
}

TEST_F(StartupTest, AFailedCatalogueCheckRestartsAndADamagedBundleDownloadsAgain) {
  services->gateway().Fail(Gateway::kCatalogue, Gateway::FaultKind::HttpError);
  Launch();
  ASSERT_TRUE(PopupTitled("Connection problem"));
  Confirm();
  // The restart checks again and gets the size popup; the first bundle arrives cut off.
  services->gateway().Fail(Gateway::kBundle, Gateway::FaultKind::Damaged);
  ASSERT_TRUE(PopupTitled("New content"));
  EXPECT_EQ(QvStarter::Instance()->Starts(), 2);
  Confirm();
  ASSERT_TRUE(PopupTitled("Error"));
  EXPECT_NE(MessageOf(TopPopup()).find("damaged"), std::string::npos);
  Confirm();
  PatchingSceneController* patching = nullptr;
  ASSERT_TRUE(Until([&] {
    patching = PatchingSceneController::Instance();
    return patching && patching->goContinueGroup->ActiveSelf();
  }));
  EXPECT_TRUE(patching->txtProgress->Text().ends_with("%")) << patching->txtProgress->Text();
}

// The patching events: every download attempt logs its start, the finish comes once the continue step has
// left the patching scene, and a run with nothing to download logs neither. A patching scene set to skip the
// continue button goes straight on to the title.
TEST_F(StartupTest, EveryDownloadAttemptLogsItsStartAndASkippedContinueGoesStraightOn) {
  auto recorder = std::make_unique<engine::LocalAnalyticsService>("attribution");
  engine::LocalAnalyticsService* attribution = recorder.get();
  auto previous = engine::AnalyticsService::Replace("attribution", std::move(recorder));
  auto count = [&](std::string_view name) {
    return std::count_if(attribution->Events().begin(), attribution->Events().end(),
                         [&](const engine::AnalyticsEvent& event) { return event.name == name; });
  };
  services->gateway().Fail(Gateway::kBundle, Gateway::FaultKind::Damaged);
  Launch();
  ASSERT_TRUE(PopupTitled("New content"));
  Confirm();
  ASSERT_TRUE(PopupTitled("Error"));
  Confirm();
  PatchingSceneController* patching = nullptr;
  ASSERT_TRUE(Until([&] {
    patching = PatchingSceneController::Instance();
    return patching && patching->goContinueGroup->ActiveSelf();
  }));
  EXPECT_EQ(count("StartPathcing_10020"), 2);
  EXPECT_EQ(count("FinishPathcing_10030"), 0) << "the finish waits for the continue step";
  patching->btnContinue->Press();
  ASSERT_TRUE(Until([] { return ViewShown(ViewIdentifier::Landing_View); }));
  EXPECT_EQ(count("FinishPathcing_10030"), 1);

  GameLaunch::Stop();
  engine::Assets::Main().Mount(content);
  engine::SettingsStore::Shared().Reload();
  Launch();
  ASSERT_TRUE(Until([&] { return PatchingSceneController::Instance() != nullptr; }));
  PatchingSceneController::Instance()->skipPressToComplete = true;
  ASSERT_TRUE(Until([] { return ViewShown(ViewIdentifier::Landing_View); }));
  EXPECT_EQ(count("StartPathcing_10020"), 2) << "nothing to download: no patching event";
  EXPECT_EQ(count("FinishPathcing_10030"), 1);
  engine::AnalyticsService::Replace("attribution", std::move(previous));
}

// The maintenance check, which no road of the game calls: outside a window the game may go on; inside one its
// short notice shows and the confirm restarts; no reply, or one that is no record, says the server is not
// available (a failed call shows its "EntryInvalid" popup first).
TEST_F(StartupTest, TheMaintenanceCheckLetsTheGameOnOutsideAWindowOnly) {
  httplib::Server gate;
  std::string reply;
  int status = 200;
  std::string asked;
  gate.Post("/gate/CheckServerState", [&](const httplib::Request& request, httplib::Response& response) {
    asked = request.body;
    response.status = status;
    response.set_content(reply, "application/json");
  });
  const int port = gate.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { gate.listen_after_bind(); });
  while (!gate.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Launch();
  DownloadAndContinue();
  const std::string gateway = MainGameManager::GATE_URL;
  MainGameManager::GATE_URL = "http://127.0.0.1:" + std::to_string(port) + "/gate/";
  const int64_t now = engine::WallClock::NowSeconds();
  struct Case {
    std::string reply;
    int status;
    bool goesOn;
    std::vector<std::string> messages;  // the popups it leaves, oldest first
  };
  const std::vector<Case> cases{
      {R"({"maintenanceStartTimestamp":null,"maintenanceEndTimestamp":null,"shortNotice":""})", 200, true, {}},
      {engine::Format(R"({{"maintenanceStartTimestamp":{0},"maintenanceEndTimestamp":{1},"shortNotice":"Back soon"}})",
                      now - 60, now + 60),
       200,
       false,
       {"Back soon"}},
      {engine::Format(R"({{"maintenanceStartTimestamp":{0},"maintenanceEndTimestamp":{1},"shortNotice":"Over"}})",
                      now - 120, now - 60),
       200,
       true,
       {}},
      {"<html>busy</html>", 200, false, {"Server not available"}},
      {"", 503, false, {"EntryInvalid", "Server not available"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.reply + " " + std::to_string(row.status));
    reply = row.reply;
    status = row.status;
    auto check = MainGameManager::Instance()->CheckServerState("P123");
    ASSERT_TRUE(Until([&] { return check.IsDone(); }, 10));
    EXPECT_EQ(check.Result(), row.goesOn);
    EXPECT_EQ(asked, R"({"playerId":"P123"})");
    Frames(5);
    std::vector<std::string> messages;
    for (const auto& view : ViewController::GetAllPopupView()) {
      if (auto* popup = dynamic_cast<General_PopupView_V2*>(view.Get())) messages.push_back(MessageOf(popup));
    }
    EXPECT_EQ(messages, row.messages);
    if (!row.messages.empty()) EXPECT_EQ(TitleOf(TopPopup()), "Message");
    ViewController::CloseAllPopUpView();
    Frames(5);
  }
  MainGameManager::GATE_URL = gateway;
  gate.stop();
  serving.join();
}

// A catalogue that is not one (a proxy's page in its place) fails the check like an unreachable one: its
// popup's confirm restarts, and the next check goes on to the download.
TEST_F(StartupTest, AnUnreadableCatalogueRestartsFromItsPopupIntoTheDownload) {
  services->gateway().Fail(Gateway::kCatalogue, Gateway::FaultKind::NotJson);
  Launch();
  ASSERT_TRUE(PopupTitled("Connection problem"));
  Confirm();
  ASSERT_TRUE(PopupTitled("New content"));
  EXPECT_EQ(QvStarter::Instance()->Starts(), 2);
}

TEST_F(StartupTest, DeviceSettingsAreWrittenAtTheFirstFrameAndFlagsOtherThanOneReadAsOff) {
  engine::SettingsStore::Shared().SetInt("_autoBattle", 2);
  engine::SettingsStore::Shared().SetInt("_frameRate", 60);
  Launch();
  Frames(3);
  MainGameManager* manager = MainGameManager::Instance();
  EXPECT_FALSE(manager->autoBattle());
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("_autoBattle", -1), 0);
  EXPECT_EQ(manager->frameRate(), 60);
  for (const char* key :
       {"_auto2xSpd", "_autoBattle", "_frameRate", "_graphicPostProcessing", "_dungeonRunAutoNextBattle"}) {
    EXPECT_TRUE(engine::SettingsStore::Shared().Has(key)) << key;
  }
  manager->auto2xSpd(true);
  manager->graphicPostProcessing(true);
  // A new run reads them back.
  GameLaunch::Stop();
  engine::Assets::Main().Mount(content);
  engine::SettingsStore::Shared().Reload();
  Launch();
  Frames(3);
  EXPECT_TRUE(MainGameManager::Instance()->auto2xSpd());
  EXPECT_TRUE(MainGameManager::Instance()->graphicPostProcessing());
}

TEST_F(StartupTest, ThePostProcessingSwitchReachesTheEnabledCamerasOfTheLoadedScenes) {
  Launch();
  Frames(3);
  MainGameManager* manager = MainGameManager::Instance();
  ASSERT_TRUE(manager);
  engine::Scene* field = engine::World::Main().NewScene("Field");
  auto* camera = field->AddRoot("Battle")->AddChild("Camera")->AddComponent<BattleCamera>();
  auto* resting = field->AddRoot("Resting")->AddComponent<BattleCamera>();
  resting->SetEnabled(false);
  resting->postProcessing = true;
  manager->graphicPostProcessing(false);
  manager->SetCameraPostProcessing();
  EXPECT_FALSE(camera->postProcessing);
  EXPECT_TRUE(resting->postProcessing);  // a disabled camera keeps its own
  manager->graphicPostProcessing(true);
  manager->OnSceneLoaded("Field");  // as after the next scene load
  EXPECT_TRUE(camera->postProcessing);
  // A camera made later by other means (the battle view's) keeps its own switch until the next scene load.
  manager->graphicPostProcessing(false);
  auto* later = field->AddRoot("Later")->AddComponent<BattleCamera>();
  later->postProcessing = true;
  later->SetEnabled(false);
  later->SetEnabled(true);
  EXPECT_TRUE(later->postProcessing);
  manager->OnSceneLoaded("Field");
  EXPECT_FALSE(later->postProcessing);
}

}  // namespace
}  // namespace apptest
