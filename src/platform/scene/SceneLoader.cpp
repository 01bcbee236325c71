/*
 * Fills new scenes from templates, removes scenes, and finds or messages nodes by name. A load
 * fails before any scene is made if the template has no prototype. Searches go through the world's
 * scene list and pass over destroyed scenes and roots.
 */
#include "platform/scene/SceneLoader.h"

#include <stdexcept>

#include "platform/object/Failure.h"
#include "platform/scene/Template.h"

namespace engine {

Task<Scene*> SceneLoader::LoadAsync(std::string address) {
  auto made = Template::Find(address);
  if (!made || !made->Prototype()) throw std::runtime_error("no scene \"" + address + "\"");
  // The coroutine owns its copy of the address, which is still needed after this wait.
  co_await NextFrame();
  Scene* scene = World::Main().NewScene(address);
  made->InstantiateNamed(nullptr, scene, made->RootName());
  co_return scene;
}

Task<> SceneLoader::UnloadAsync(Scene* scene) {
  if (!scene) co_return;
  World::Main().UnloadScene(scene);
  co_await EndOfFrame();
}

Node* FindNodeInScenes(std::string_view nameOrPath) {
  const size_t slash = nameOrPath.find('/');
  for (const auto& scene : World::Main().Scenes()) {
    if (scene->IsDestroyed()) continue;
    for (const auto& root : scene->Roots()) {
      if (root->IsDestroyed()) continue;
      if (slash != std::string_view::npos) {
        if (root->Name() != nameOrPath.substr(0, slash)) continue;
        // "HUD/TurnOrder" looks for "TurnOrder" below a root "HUD". A root that lacks the rest
        // doesn't end the search, as a later one may share its name.
        if (Node* found = root->Find(nameOrPath.substr(slash + 1))) return found;
        continue;
      }
      if (root->Name() == nameOrPath) return root.get();
      if (Node* found = root->FindDeep(nameOrPath)) return found;
    }
  }
  return nullptr;
}

bool SendMessage(Node* node, std::string_view operation, const CallArgument& argument) {
  if (!node) return false;
  bool answered = false;
  const std::vector<Pin<Component>> components = node->Components();  // a handler may add or remove some
  for (const Pin<Component>& pinned : components) {
    Component* component = pinned.get();
    if (!component || component->IsDestroyed()) continue;
    const Operation* found = FindOperation(component->GetType(), operation);
    if (!found) continue;
    answered = true;
    Guarded(std::string(operation), component, [&] { found->invoke(component, argument); });
  }
  return answered;
}

}  // namespace engine
