// Scenes loaded from data, beside the ones already there: a scene's content is a template (its root node
// and everything below). Loads and unloads complete in a later frame, as a player's device would, so code
// that awaits them is written once for both.
#pragma once

#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/scene/Call.h"

namespace engine {

class Scene;

class SceneLoader {
 public:
  // Makes a scene named after the address and instantiates the template there; done in the next frame.
  // Fails (the task rethrows) when there is no such template.
  static Task<Scene*> LoadAsync(std::string address);
  // Destroys the scene and its nodes; done in the next frame, when the destroyed objects are gone.
  static Task<> UnloadAsync(Scene* scene);
};

// The first node of every loaded scene, in scene and hierarchy order, inactive ones included, that has the name,
// or the path from a root ("HUD/TurnOrder"); null when there is none.
Node* FindNodeInScenes(std::string_view nameOrPath);
// Calls the operation of that name (OPERATIONS) on each component of the node that has one, in component
// order; false when none has. The message of a node to whatever listens on it, by name.
bool SendMessage(Node* node, std::string_view operation, const CallArgument& argument = {});

// The first component of type T among the nodes of every loaded scene, inactive ones included, in scene and
// hierarchy order; null when there is none. For finding the one manager or controller of a kind.
template <class T>
T* FindFirstComponent();

}  // namespace engine

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

template <class T>
T* engine::FindFirstComponent() {
  for (const auto& scene : World::Main().Scenes()) {
    if (scene->IsDestroyed()) continue;
    for (const auto& root : scene->Roots()) {
      if (root->IsDestroyed()) continue;
      if (T* found = root->GetComponent<T>()) return found;
      if (T* found = root->template GetComponentInChildren<T>(true)) return found;
    }
  }
  return nullptr;
}
