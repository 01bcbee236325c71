#include "app/start/MainGameManager.h"

#include "platform/host/Host.h"

#include "app/scenes/GameSceneManager.h"
#include "app/start/SceneControllers.h"
#include "battle/screen/result/BattleResult_View_V2.h"
#include "battle/screen/view/BattleCamera.h"
#include "core/player/GameDataRoot.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"

namespace {
MainGameManager* storedManager = nullptr;

engine::SettingsStore& Settings() {
  return engine::SettingsStore::Shared();
}

bool StoredFlag(const char* key) {
  return Settings().GetInt(key, 0) == 1;
}
}  // namespace

MainGameManager* MainGameManager::Instance() {
  if (storedManager && !storedManager->IsDestroyed()) return storedManager;
  storedManager = engine::FindFirstComponent<MainGameManager>();
  return storedManager;
}

void MainGameManager::Awake() {
  if (!storedManager || storedManager->IsDestroyed()) storedManager = this;
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
}

void MainGameManager::Start() {
  LoadSettings();
  // The run-time indexes and the purchase manager listen to the core's signal, which this one relays: after
  // the managers that subscribed while they were made, before the title screen.
  relayListener_ =
      OnGameInitializeCompleted.Add(this, [] { Ulmar::Korvex::GameDataRoot::onGameInitializeCompleted.Raise(); });
}

void MainGameManager::OnDestroy() {
  if (storedManager == this) storedManager = nullptr;
  OnGameInitializeCompleted.Clear();
  OnGetDocVersionSuccess.Clear();
  OnGetPlayerDataSuccess.Clear();
  OnRefreshableItemsUpdate.Clear();
  OnPauseSpineAnimation.Clear();
  OnResumeSpineAnimation.Clear();
  SelectCharResponse = {};
  refreshing_ = false;
  if (GameSceneManager* scenes = GameSceneManager::Instance()) scenes->OnSceneLoaded.Remove(sceneLoadedListener_);
}

// ---- Splash ---------------------------------------------------------------------------------------------------

void MainGameManager::ShowSplash() {
  SetState(GameState::Splash);
  StartRoutine(SplashRoutine());
}

engine::Routine MainGameManager::SplashRoutine() {
  GameSceneManager* scenes = GameSceneManager::Instance();
  if (!scenes) co_return;
  co_await scenes->LoadSceneFromBuild(GameSceneManager::splashScene, LoadSceneMode::Additive, {});
  SplashController* splash = SplashController::Instance();
  if (!splash || !splash->videoPlayer) {
    // The splash scene is authored with its controller and video: without them the game stays at the splash.
    engine::Log::Error("the splash scene has no controller with a video player");
    co_return;
  }
  splash->OnSplashEnd.Add(this, [this] { StartRoutine(SplashEndRoutine()); });
  splash->videoPlayer->Play();
}

engine::Routine MainGameManager::SplashEndRoutine() {
  GameSceneManager* scenes = GameSceneManager::Instance();
  if (!scenes) co_return;
  co_await scenes->UnloadSceneFromBuild(GameSceneManager::splashScene, {});
  co_await scenes->LoadSceneFromBuild(GameSceneManager::patchingScene, LoadSceneMode::Additive, {});
  static_cast<void>(GatewayStep());
}

void MainGameManager::PauseSpineAnimation() {
  if (!OnPauseSpineAnimation.Empty()) OnPauseSpineAnimation.Raise();
}

void MainGameManager::ResumeSpineAnimation() {
  if (!OnResumeSpineAnimation.Empty()) OnResumeSpineAnimation.Raise();
}

void MainGameManager::SelectCharacterViewResponse(std::any responseObj) {
  if (SelectCharResponse) SelectCharResponse(std::move(responseObj));
}

engine::Node* MainGameManager::mainCamera() {
  if (!mainCamera_) {
    for (const auto& scene : engine::World::Main().Scenes()) {
      for (const auto& root : scene->Roots()) {
        if (engine::Node* found = root->Name() == "Main Camera" ? root.get() : root->FindDeep("Main Camera")) {
          mainCamera_ = engine::Ref<engine::Node>(found);
          break;
        }
      }
      if (mainCamera_) break;
    }
  }
  return mainCamera_.Get();
}

engine::Node* MainGameManager::UICamera() {
  if (!uiCamera_) {
    engine::Node* camera = mainCamera();
    if (camera && camera->ChildCount() > 0) uiCamera_ = engine::Ref<engine::Node>(camera->Child(0));
  }
  return uiCamera_.Get();
}

// ---- Device settings ------------------------------------------------------------------------------------------

void MainGameManager::LoadSettings() {
  auto2xSpd(StoredFlag("_auto2xSpd"));
  autoBattle(StoredFlag("_autoBattle"));
  frameRate(Settings().GetInt("_frameRate", 30));
  graphicPostProcessing(StoredFlag("_graphicPostProcessing"));
  dungeonRunAutoNextBattle(StoredFlag("_dungeonRunAutoNextBattle"));
  if (GameSceneManager* scenes = GameSceneManager::Instance()) {
    sceneLoadedListener_ = scenes->OnSceneLoaded.Add(this, [this](const std::string& path) { OnSceneLoaded(path); });
  }
}

void MainGameManager::auto2xSpd(bool value) {
  _auto2xSpd = value;
  Settings().SetInt("_auto2xSpd", value ? 1 : 0);
}

void MainGameManager::autoBattle(bool value) {
  _autoBattle = value;
  Settings().SetInt("_autoBattle", value ? 1 : 0);
}

void MainGameManager::frameRate(int value) {
  _frameRate = value;
  Settings().SetInt("_frameRate", value);
  engine::Host::SetTargetFrameRate(value);
}

void MainGameManager::graphicPostProcessing(bool value) {
  _graphicPostProcessing = value;
  Settings().SetInt("_graphicPostProcessing", value ? 1 : 0);
}

void MainGameManager::dungeonRunAutoNextBattle(bool value) {
  _dungeonRunAutoNextBattle = value;
  // The result of a won dungeon-run floor asks for it before it counts down to the next floor.
  BattleResult_View_V2::dungeonRunAutoNextBattle = [value] { return value; };
  Settings().SetInt("_dungeonRunAutoNextBattle", value ? 1 : 0);
}

void MainGameManager::SetCameraPostProcessing() {
  for (const auto& scene : engine::World::Main().Scenes()) {
    for (const auto& root : scene->Roots()) {
      for (BattleCamera* camera : root->GetComponentsInChildren<BattleCamera>()) {
        if (camera->IsActiveAndEnabled()) camera->postProcessing = _graphicPostProcessing;
      }
    }
  }
}

void MainGameManager::OnSceneLoaded(const std::string&) {
  SetCameraPostProcessing();
}

DEFINE_DESCRIPTION(MainGameManager)
