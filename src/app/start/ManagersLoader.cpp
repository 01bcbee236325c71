/*
 * Creates a run's managers, from templates or through their own set-up calls, and can take them
 * down again. Creation happens in `Awake`, so the managers exist as soon as the object carrying
 * this loader is instantiated, which `QvStarter::FirstStart` relies on. A reference that is
 * already set suppresses creation, and `created` records what the latest pass really made. At a
 * restart the starter copies the list from `InstancesInRemovalOrder` before destroying the
 * loader's object, then destroys the managers itself.
 */
#include "app/start/QvStarter.h"
#include "battle/screen/input/PointerEventManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "screens/quests/QuestAchievementManager.h"

void ManagersLoader::Awake() {
  created.clear();
  // The order matters: instantiating a template runs its creation step at once, so a manager's own
  // step runs before the managers further down exist.
  CreateFromTemplate(mainGameManagerInstance, mainGameManager, "MainGameManager");
  CreateFromTemplate(playfabManagerInstance, playfabManager, "PlayfabManager");
  CreateFromTemplate(accountManagerInstance, accountManager, "AccountManager");
  CreateFromTemplate(assetManagerInstance, assetManager, "AssetManager");
  CreateFromTemplate(qvGameDataManagerInstance, qvGameDataManager, "QvGameDataManager");
  CreateFromTemplate(gameSceneManagerInstance, gameSceneManager, "GameSceneManager");
  // The quest-achievement and pointer-event managers have no template: each is made by its own class-wide
  // look-up, so that the one recorded here is the one the game reaches (and the one a restart takes down).
  if (!questAchievementManagerInstance) {
    questAchievementManagerInstance =
        engine::Ref<engine::Node>(QuestAchievementManager::instance()->QuestAchievementSetup()->GetNode());
    created.push_back("QuestAchievementManager");
  }
  CreateFromTemplate(soundManagerInstance, soundManager, "SoundManager");
  if (!pointerEventManagerInstance) {
    pointerEventManagerInstance =
        engine::Ref<engine::Node>(PointerEventManager::instance()->PointerEventManagerSetup()->GetNode());
    created.push_back("PointerEventManager");
  }
  CreateFromTemplate(clickVFXControllerInstance, clickVFXController, "ClickVFXController");
  CreateFromTemplate(tutorialV2ManagerInstance, tutorialV2Manager, "TutorialManagerV2");
  CreateFromTemplate(analyticsManagerInstance, analyticsManager, "AnalyticsManager");
  CreateFromTemplate(iapManagerV2Instance, iapManagerV2, "IAPManagerV2");
}

// Writes the new node through `instance`, so a repeated call with the same reference does nothing.
// A missing template is logged and leaves the reference empty, and the remaining managers are
// still created.
void ManagersLoader::CreateFromTemplate(engine::Ref<engine::Node>& instance, const std::string& address,
                                        const char* name) {
  if (instance) return;
  auto made = engine::Template::Find(address);
  if (!made) {
    engine::Log::Error(std::string("the template of the ") + name + " is missing: " + address);
    return;
  }
  // With no parent the manager becomes a root of the persistent scene, so destroying the loader's
  // object does not take it along.
  instance = engine::Ref<engine::Node>(made->InstantiateNamed(nullptr, engine::World::Main().PersistentScene(), name));
  created.push_back(name);
}

std::vector<engine::Node*> ManagersLoader::InstancesInRemovalOrder() const {
  std::vector<engine::Node*> nodes;
  for (const engine::Ref<engine::Node>* ref :
       {&mainGameManagerInstance, &playfabManagerInstance, &accountManagerInstance, &assetManagerInstance,
        &qvGameDataManagerInstance, &gameSceneManagerInstance, &soundManagerInstance, &questAchievementManagerInstance,
        &pointerEventManagerInstance, &clickVFXControllerInstance, &tutorialV2ManagerInstance,
        &analyticsManagerInstance, &iapManagerV2Instance}) {
    // Empty references are skipped, so the list can be shorter than thirteen and its entries need
    // no null check.
    if (*ref) nodes.push_back(ref->Get());
  }
  return nodes;
}

void ManagersLoader::RemoveAllInstances() {
  for (engine::Node* node : InstancesInRemovalOrder()) node->Destroy();
  // The references are emptied as well, because a set one tells the creation step that its manager
  // already exists.
  for (engine::Ref<engine::Node>* ref :
       {&mainGameManagerInstance, &playfabManagerInstance, &accountManagerInstance, &assetManagerInstance,
        &qvGameDataManagerInstance, &gameSceneManagerInstance, &soundManagerInstance, &questAchievementManagerInstance,
        &pointerEventManagerInstance, &clickVFXControllerInstance, &tutorialV2ManagerInstance,
        &analyticsManagerInstance, &iapManagerV2Instance}) {
    *ref = {};
  }
}
