#include "platform/scene/World.h"

#include "platform/async/Scheduler.h"
#include "platform/object/Failure.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace engine {

World& World::Main() {
  // Never destroyed: a program ends its world with `Clear()` while everything else still lives. Torn down among
  // the program's static objects at exit, its scenes would run their components' hooks after the lists and
  // registries those hooks reach had gone (the colliders' list, the scenes' own list half destroyed).
  static World* const world = new World;
  return *world;
}

void World::AddSystem(Phase phase, std::string name, std::function<void()> system) {
  systems_[int(phase)].emplace_back(std::move(name), std::move(system));
}

void World::Step(double delta) {
  const auto runSystems = [this](Phase phase) {
    for (auto& [name, system] : systems_[int(phase)]) Guarded(name, nullptr, system);
  };
  clock_.Advance(static_cast<float>(delta));

  runSystems(Phase::Input);
  RunStarts();
  Scheduler::Main().BeginFrame(clock_.time, clock_.unscaledTime);
  RunUpdates(false);
  RunRoutines(false);
  runSystems(Phase::Animation);
  RunUpdates(true);
  runSystems(Phase::Layout);
  runSystems(Phase::Render);
  // The frame's destroys first: an end-of-frame wait resumes when the objects destroyed this frame are gone.
  // What the waiting tasks destroy is gone too before the waiting routines go on (a restart's tasks destroy
  // the managers that its routine makes again at the end of the same frame).
  Lifetime::EndFrame();
  Scheduler::Main().EndFrame();
  Lifetime::EndFrame();
  RunRoutines(true);
  Lifetime::EndFrame();
}

void World::Enqueue(Component* component) {
  if (!component->started_ && !component->inStarting_) {
    component->inStarting_ = true;
    starting_.push_back(Ref<Component>(component));
  }
  if (!component->noUpdate_ && !component->inUpdating_) {
    component->inUpdating_ = true;
    updating_.push_back(Ref<Component>(component));
  }
  if (!component->noLateUpdate_ && !component->inLateUpdating_) {
    component->inLateUpdating_ = true;
    lateUpdating_.push_back(Ref<Component>(component));
  }
}

void World::RunStarts() {
  // Starts may enable more components; those start in this frame too.
  for (size_t i = 0; i < starting_.size(); ++i) {
    Component* component = starting_[i].Get();
    if (!component || !component->IsActiveAndEnabled() || component->started_) continue;
    component->started_ = true;
    Pin<Component> keep(component);
    Guarded("Start", component, [&] { component->Start(); });
  }
  std::erase_if(starting_, [](const Ref<Component>& ref) {
    Component* component = ref.Get();
    if (component && !component->started_) return false;
    if (component) component->inStarting_ = false;
    return true;
  });
}

void World::RunUpdates(bool late) {
  auto& list = late ? lateUpdating_ : updating_;
  const size_t count = list.size();  // added during this pass: from the next frame on
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i].Get();
    if (!component || !component->started_ || !component->IsActiveAndEnabled()) continue;
    Pin<Component> keep(component);
    if (late) {
      Guarded("LateUpdate", component, [&] { component->LateUpdate(); });
    } else {
      Guarded("Update", component, [&] { component->Update(); });
    }
  }
  std::erase_if(list, [late](const Ref<Component>& ref) {
    Component* component = ref.Get();
    const bool keep =
        component && component->IsActiveAndEnabled() && !(late ? component->noLateUpdate_ : component->noUpdate_);
    if (!keep && component) (late ? component->inLateUpdating_ : component->inUpdating_) = false;
    return !keep;
  });
}

void World::RunRoutines(bool endOfFrame) {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = routines_[i].Get();
    if (!component) continue;
    Pin<Component> keep(component);
    component->routines_.Step(endOfFrame);
  }
  std::erase_if(routines_, [](const Ref<Component>& ref) {
    Component* component = ref.Get();
    const bool keep = component && !component->routines_.Empty();
    if (!keep && component) component->inRoutines_ = false;
    return !keep;
  });
}

Scene* World::NewScene(std::string name) {
  PersistentScene();
  scenes_.push_back(New<Scene>(std::move(name)));
  return scenes_.back().get();
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->Name() == name && !scene->IsDestroyed()) return scene.get();
  }
  return nullptr;
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene == scenes_.front().get()) return;
  Pin<Scene> keep(scene);
  std::erase_if(scenes_, [scene](const Pin<Scene>& held) { return held.get() == scene; });
  scene->DestroyNow();
}

Scene* World::PersistentScene() {
  if (scenes_.empty()) scenes_.push_back(New<Scene>("Persistent"));
  return scenes_.front().get();
}

void World::KeepAcrossScenes(Node* node) {
  while (node->Parent()) node = node->Parent();
  Scene* persistent = PersistentScene();
  if (node->GetScene() == persistent) return;
  Pin<Node> keep(node);
  node->Detach();
  node->scene_ = persistent;
  persistent->roots_.push_back(keep);
}

void World::Clear() {
  auto scenes = std::move(scenes_);
  scenes_.clear();
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) (*it)->DestroyNow();
  scenes.clear();
  Scheduler::Main().DropAll();
  starting_.clear();
  updating_.clear();
  lateUpdating_.clear();
  routines_.clear();
  Lifetime::EndFrame();
}

}  // namespace engine
