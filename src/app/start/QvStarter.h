// The first scene's starter and the managers' loader. The starter lives for the whole process: on its first
// frame it starts the game, and `StartGame` is also the one full restart that every unrecoverable failure's
// confirm calls. The loader creates the thirteen long-lived managers of a run, each as a root object of its
// own, and destroys them at a restart.
#pragma once

#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"

class ManagersLoader;

class QvStarter : public engine::Component {
 public:
  // The managers' template; its root carries the ManagersLoader.
  std::string gameManagerPrefab = "app/Managers";
  engine::Ref<engine::Node> currentGameManagerGO;
  engine::Ref<ManagersLoader> managersLoader;
  // The hot-patch texts were merged in this process; it outlives restarts with the starter.
  bool locUpdated = false;
  engine::Event<> OnStartGameEvent;

  static QvStarter* Instance();
  // First start, or a full restart.
  engine::Task<void> StartGame();
  // How many starts and restarts have completed (the first start is 1).
  int Starts() const { return starts_; }

  DESCRIBE(QvStarter, engine::Component, gameManagerPrefab)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FirstStart();
  engine::Routine RecreateAtEndOfFrame();
  int starts_ = 0;
};

class ManagersLoader : public engine::Component {
 public:
  // The eleven managers' templates (the quest-achievement and pointer-event managers make their own object).
  std::string mainGameManager, playfabManager, accountManager, assetManager, qvGameDataManager, gameSceneManager,
      soundManager, clickVFXController, tutorialV2Manager, analyticsManager, iapManagerV2;

  engine::Ref<engine::Node> mainGameManagerInstance, playfabManagerInstance, accountManagerInstance,
      assetManagerInstance, qvGameDataManagerInstance, gameSceneManagerInstance, soundManagerInstance,
      questAchievementManagerInstance, pointerEventManagerInstance, clickVFXControllerInstance,
      tutorialV2ManagerInstance, analyticsManagerInstance, iapManagerV2Instance;

  void RemoveAllInstances();
  // The thirteen objects in destruction order (the sound manager before the quest-achievement manager).
  std::vector<engine::Node*> InstancesInRemovalOrder() const;
  // Names of the managers created by the last creation step, in order (for diagnostics and tests).
  std::vector<std::string> created;

  DESCRIBE(ManagersLoader, engine::Component, mainGameManager, playfabManager, accountManager, assetManager,
           qvGameDataManager, gameSceneManager, soundManager, clickVFXController, tutorialV2Manager, analyticsManager,
           iapManagerV2)

 protected:
  void Awake() override;

 private:
  void CreateFromTemplate(engine::Ref<engine::Node>& instance, const std::string& address, const char* name);
};
