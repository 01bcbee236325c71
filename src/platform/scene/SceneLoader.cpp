#include "platform/scene/SceneLoader.h"

#include <stdexcept>

#include "platform/scene/Template.h"

namespace engine {

Task<Scene*> SceneLoader::LoadAsync(std::string address) {
  auto made = Template::Find(address);
  if (!made || !made->Prototype()) throw std::runtime_error("no scene \"" + address + "\"");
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

}  // namespace engine
