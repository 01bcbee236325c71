// The one manager through which scenes are loaded and unloaded, always beside the ones already there.
// Build scenes ship with the game and are named by path (the first scene, the splash, the patching scene);
// addressable scenes come with the downloaded content and are named by address (the main scene, the draw
// scene). It records what it loaded, so that a restart unloads every addressable scene at once, and it keeps
// a small hand-over table through which one scene passes an object to the next.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"

namespace engine {
class Scene;
}

enum class LoadSceneMode { Single, Additive };

class GameSceneManager : public engine::Component {
 public:
  using Action = std::function<void()>;
  static inline const std::string addressablesScenePath = "Assets/+Project+/AssetsForAddressable/Scene/";
  static constexpr const char* sceneExtension = ".scene";
  static inline const std::string mainSceneScene = addressablesScenePath + "MainScene" + sceneExtension;
  static inline const std::string SCENE_Gacha = addressablesScenePath + "DrawCharacterPrototype" + sceneExtension;
  static inline const std::string buildScenePath = "+Project+/Scenes/";
  static inline const std::string entrySceneName = "Entry";
  static inline const std::string entryScene = buildScenePath + "Entry";
  static inline const std::string splashScene = buildScenePath + "Splash";
  static inline const std::string patchingScene = buildScenePath + "PatchingScene";
  static inline const std::string SCENE_TEMP_OBJ_KEY_GachaResult = "GachaResult";

  static GameSceneManager* Instance();
  // The template of a build scene's path ("+Project+/Scenes/Splash" -> "app/scenes/Splash").
  static std::string BuildSceneTemplate(const std::string& path);

  std::map<std::string, engine::Ref<engine::Scene>> resSceneDict;
  std::map<std::string, engine::Ref<engine::Scene>> abSceneDict;
  std::map<std::string, std::any> tempObjDict;
  engine::Event<const std::string&> OnSceneLoaded;
  engine::Event<const std::string&> OnSceneUnloaded;

  engine::Routine LoadSceneFromBuild(std::string path, LoadSceneMode mode, Action onComplete);
  engine::Routine UnloadSceneFromBuild(std::string path, Action onComplete);
  engine::Routine UnloadAllScenesFromBuildAsync(Action onComplete);
  engine::Task<engine::Scene*> LoadSceneFromAssetBundleAsync(std::string path, LoadSceneMode mode, bool activeOnLoad,
                                                             int priority);
  engine::Task<void> UnloadSceneFromAssetBundleAsync(std::string path);
  engine::Task<void> UnloadAllScenesFromAssetBundleAsync();

  DESCRIBE(GameSceneManager, engine::Component)

 protected:
  void Awake() override;
  void OnDestroy() override;
};
