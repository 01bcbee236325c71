#include "app/start/QvStarter.h"

#include "app/scenes/GameSceneManager.h"
#include "app/start/MainGameManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"

namespace {
QvStarter* storedStarter = nullptr;
}

QvStarter* QvStarter::Instance() {
  if (storedStarter && !storedStarter->IsDestroyed()) return storedStarter;
  storedStarter = engine::FindFirstComponent<QvStarter>();
  return storedStarter;
}

void QvStarter::Awake() {
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
}

void QvStarter::Start() {
  static_cast<void>(StartGame());
}

void QvStarter::OnDestroy() {
  if (storedStarter == this) storedStarter = nullptr;
}

void QvStarter::FirstStart() {
  auto made = engine::Template::Find(gameManagerPrefab);
  if (!made) {
    engine::Log::Error("the managers' template " + gameManagerPrefab + " is missing");
    return;
  }
  // Creating the instance runs the loader's creation step at once: every manager exists afterwards.
  engine::Node* instance = made->Instantiate(nullptr, engine::World::Main().PersistentScene());
  currentGameManagerGO = engine::Ref<engine::Node>(instance);
  managersLoader = engine::Ref<ManagersLoader>(instance->GetComponent<ManagersLoader>());
  if (MainGameManager* manager = MainGameManager::Instance()) manager->ShowSplash();
  ++starts_;
  OnStartGameEvent.Raise();
}

engine::Task<void> QvStarter::StartGame() {
  if (!currentGameManagerGO) {
    FirstStart();
    co_return;
  }
  ManagersLoader* loader = managersLoader.Get();
  // The loader's list of managers stays readable after its own object is gone.
  std::vector<engine::Ref<engine::Node>> managers;
  if (loader) {
    for (engine::Node* node : loader->InstancesInRemovalOrder()) managers.emplace_back(node);
  }
  currentGameManagerGO->Destroy();
  currentGameManagerGO = {};
  if (ViewController::instance) {
    ViewController::CloseAllPopUpView();
    if (ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View)) {
      ViewController::CloseStaticView(ViewIdentifier::GamePlay_View, {}, true, true, true);
    }
  }
  if (GameSceneManager* scenes = GameSceneManager::Instance()) {
    try {
      co_await scenes->UnloadAllScenesFromAssetBundleAsync();
    } catch (const std::exception& error) {
      // The managers are made again all the same: a restart never leaves the game without them.
      engine::Log::Error(std::string("unloading the scenes failed: ") + error.what());
    }
  }
  // The loading overlay outlives the run, but the sound manager's going kills every tween, its fades too: a
  // curtain caught closing would never finish, and would cover the new run and take its every touch.
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->ForceDismiss();
  // The thirteen managers, in the loader's order of removal.
  for (auto& manager : managers) {
    if (manager) manager->Destroy();
  }
  storedStarter = nullptr;
  StartRoutine(RecreateAtEndOfFrame());
}

// The destroyed managers are gone once the frame has ended; the new ones start the next.
engine::Routine QvStarter::RecreateAtEndOfFrame() {
  co_await engine::EndOfFrame();
  FirstStart();
}

DEFINE_DESCRIPTION(QvStarter)
DEFINE_DESCRIPTION(ManagersLoader)
