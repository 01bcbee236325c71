/*
 * Loads and unloads scenes in coroutines and records each loaded scene under its path, build
 * scenes in resSceneDict and addressable ones in abSceneDict. A load waits for the scene, records
 * it, raises OnSceneLoaded and only then reports back to its caller. The unload of a single scene
 * raises OnSceneUnloaded before it drops the record, while the unloads of all scenes clear their
 * map first and raise one event with the joined paths. Neither kind of method looks in the other's
 * map.
 */
#include "app/scenes/GameSceneManager.h"

#include <stdexcept>

#include "app/assets/AssetManager.h"
#include "platform/assets/Addressables.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "rules/general/DebugUtils.h"

namespace {
GameSceneManager* storedInstance = nullptr;

void SceneLog(const std::string& text) {
  DebugUtils::Log(text, "GameSceneManager");
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}
}  // namespace

// The pointer is looked up again only when it is empty or its component was destroyed, so a caller
// may ask before Awake has run.
GameSceneManager* GameSceneManager::Instance() {
  if (storedInstance && !storedInstance->IsDestroyed()) return storedInstance;
  storedInstance = engine::FindFirstComponent<GameSceneManager>();
  return storedInstance;
}

// Only a prefix at position 0 is cut; other names stay whole, so "Splash" also gives
// "app/scenes/Splash".
std::string GameSceneManager::BuildSceneTemplate(const std::string& path) {
  std::string name = path;
  if (name.rfind(buildScenePath, 0) == 0) name.erase(0, buildScenePath.size());
  return "app/scenes/" + name;
}

void GameSceneManager::Awake() {
  // The first live manager wins: a later one destroys its own node and returns before it can
  // replace the pointer.
  if (storedInstance && !storedInstance->IsDestroyed() && storedInstance != this) {
    node().Destroy();
    return;
  }
  storedInstance = this;
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
}

void GameSceneManager::OnDestroy() {
  if (storedInstance == this) storedInstance = nullptr;
  OnSceneLoaded.Clear();
  OnSceneUnloaded.Clear();
}

// The path and callback are taken by value because the coroutine still uses them after the wait.
engine::Routine GameSceneManager::LoadSceneFromBuild(std::string path, LoadSceneMode, Action onComplete) {
  SceneLog("Start loading scene from build : " + path);
  engine::Task<engine::Scene*> load = engine::SceneLoader::LoadAsync(BuildSceneTemplate(path));
  engine::Scene* scene = co_await load;
  // A path is recorded once: a second load of a recorded scene fails here, after its scene has loaded.
  if (resSceneDict.contains(path)) throw std::runtime_error("the scene " + path + " is loaded already");
  resSceneDict[path] = engine::Ref<engine::Scene>(scene);
  SceneLog("Finish loading scene : " + path);
  OnSceneLoaded.Raise(path);
  if (onComplete) onComplete();
}

engine::Routine GameSceneManager::UnloadSceneFromBuild(std::string path, Action onComplete) {
  SceneLog("Start unload scene : " + path);
  auto found = resSceneDict.find(path);
  // An empty reference counts as not recorded; the world is then searched by template name, which
  // can also find a scene this manager did not load.
  engine::Scene* scene = found != resSceneDict.end() ? found->second.Get() : nullptr;
  if (!scene) scene = engine::World::Main().FindScene(BuildSceneTemplate(path));
  if (!scene) throw std::runtime_error("the scene " + path + " is not loaded");
  co_await engine::SceneLoader::UnloadAsync(scene);
  SceneLog("Finish unload scene : " + path);
  OnSceneUnloaded.Raise(path);
  resSceneDict.erase(path);
  if (onComplete) onComplete();
}

engine::Routine GameSceneManager::UnloadAllScenesFromBuildAsync(Action onComplete) {
  // The keys are copied first because the map may change while an unload is awaited. A path whose
  // scene is gone is skipped below but still named in the event.
  std::vector<std::string> paths;
  for (const auto& [path, scene] : resSceneDict) paths.push_back(path);
  for (const auto& path : paths) {
    auto found = resSceneDict.find(path);
    if (found != resSceneDict.end() && found->second) co_await engine::SceneLoader::UnloadAsync(found->second.Get());
  }
  resSceneDict.clear();
  OnSceneUnloaded.Raise(Joined(paths));
  if (onComplete) onComplete();
}

engine::Task<engine::Scene*> GameSceneManager::LoadSceneFromAssetBundleAsync(std::string path, LoadSceneMode, bool,
                                                                             int) {
  SceneLog("Start loading scene from bundle : " + path);
  engine::Scene* scene = co_await engine::Addressables::Main().LoadSceneAsync(AssetManager::ContentAddress(path));
  // As with build scenes: the second record of an address fails, after the scene has loaded.
  if (abSceneDict.contains(path)) throw std::runtime_error("the scene " + path + " is loaded already");
  abSceneDict[path] = engine::Ref<engine::Scene>(scene);
  SceneLog("Finish loading scene : " + path);
  OnSceneLoaded.Raise(path);
  co_return scene;
}

engine::Task<void> GameSceneManager::UnloadSceneFromAssetBundleAsync(std::string path) {
  SceneLog("Start unload scene : " + path);
  auto found = abSceneDict.find(path);
  if (found == abSceneDict.end()) throw std::runtime_error("the scene " + path + " was not loaded here");
  co_await engine::Addressables::Main().UnloadSceneAsync(found->second.Get());
  SceneLog("Finish unload scene : " + path);
  OnSceneUnloaded.Raise(path);
  // Erased by key, since the iterator may have become stale during the wait.
  abSceneDict.erase(path);
}

engine::Task<void> GameSceneManager::UnloadAllScenesFromAssetBundleAsync() {
  std::vector<std::string> paths;
  std::vector<engine::Task<void>> unloads;
  // No wait happens inside this loop, so the map can be walked directly; the unloads are awaited
  // together afterwards.
  for (const auto& [path, scene] : abSceneDict) {
    paths.push_back(path);
    unloads.push_back(engine::Addressables::Main().UnloadSceneAsync(scene.Get()));
  }
  co_await engine::WhenAll(std::move(unloads));
  abSceneDict.clear();
  OnSceneUnloaded.Raise(Joined(paths));
}

DEFINE_DESCRIPTION(GameSceneManager)
