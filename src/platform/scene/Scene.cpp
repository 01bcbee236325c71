/*
 * Creates, finds and destroys a scene's root nodes, each linked back to its scene.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Node.h"

namespace engine {

Node* Scene::AddRoot(std::string name) {
  Pin<Node> root = New<Node>(std::move(name));
  root->scene_ = this;
  roots_.push_back(root);
  return root.get();
}

Node* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->Name() == name && !root->IsDestroyed()) return root.get();
  }
  return nullptr;
}

void Scene::BeforeDestroy() {
  // Loops over a copy, so a root that leaves roots_ while being destroyed can't upset the
  // iteration.
  for (const auto& root : std::vector(roots_)) root->DestroyNow();
  roots_.clear();
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::Scene)
