#include "app/start/QvStarter.h"

#include "app/scenes/GameSceneManager.h"
#include "app/start/MainGameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Memory.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "rules/general/DebugUtils.h"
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
  if (restarting_) co_return;
  restarting_ = true;
  DebugUtils::Log("Restart", "QvStarter");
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
  // No tween of the old run goes on into the new one (the sound manager's going takes them all), and the
  // loading overlay, which outlives the run, takes down what it showed: a curtain whose fade was cut off
  // would cover the new run and take its every touch.
  engine::Tweens::KillAll();
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->ForceDismiss();
  // A battle paused or sped up when the run ended (its details sheet open, say) took the game clock with it;
  // the new run starts on the normal clock, or every fade and wait of its title and lobby would stand still.
  engine::World::Main().SetTimeScale(1);
  for (auto& manager : managers) {
    if (manager) manager->Destroy();
  }
  storedStarter = nullptr;
  StartRoutine(RecreateAtEndOfFrame());
}

// The destroyed managers are gone once the frame has ended; the new ones start the next.
engine::Routine QvStarter::RecreateAtEndOfFrame() {
  co_await engine::EndOfFrame();
  restarting_ = false;
  // What the old run freed on every thread goes back to the system before the new run fills the heap.
  engine::ReleaseFreedMemory();
  FirstStart();
}

DEFINE_DESCRIPTION(QvStarter)
DEFINE_DESCRIPTION(ManagersLoader)
