/*
 * Moves a component through its life as its node's activity, its own enabled flag and its
 * destruction change. `Activate` and `SetEnabled` lead to `Enter`, while `Deactivate`, disabling
 * and destruction lead to `Leave`. The `entered_` flag keeps OnEnable and OnDisable in pairs.
 * Hooks run through `Guarded`, and `Enter` hands the component to the `World`.
 */
#include "platform/scene/Component.h"

#include "platform/object/Failure.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

// Reached only when a class does not override it or calls the base: the flag marks that there is
// nothing to run each frame.
void Component::Update() {
  noUpdate_ = true;
}
void Component::LateUpdate() {
  noLateUpdate_ = true;
}

bool Component::IsActiveAndEnabled() const {
  const Node* node = GetNode();
  return enabled_ && !IsDestroyRequested() && node && node->ActiveInHierarchy();
}

// On an inactive node only the flag changes; `Activate` reads it when the node is shown.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  const Node* node = GetNode();
  if (!node || !node->ActiveInHierarchy() || IsDestroyed()) return;
  if (enabled) {
    // A node counts as active before all its components are activated, so a hook of an earlier one
    // may enable one that has not awoken yet.
    if (!awoken_) RunAwake();
    Enter();
  } else {
    Leave();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) return 0;  // as on an inactive object: it does not start
  const RoutineId id = routines_.Start(std::move(routine), Path());
  // The flag keeps the component from being listed twice in the world while several routines run.
  if (id && !inRoutines_) {
    inRoutines_ = true;
    World::Main().routines_.push_back(Ref<Component>(this));
  }
  return id;
}

void Component::StopRoutine(RoutineId id) {
  routines_.Stop(id);
}
void Component::StopAllRoutines() {
  routines_.StopAll();
}

std::string Component::Path() const {
  const Node* node = node_.Unchecked();
  return (node && !node_.IsDestroyed() ? node->Path() : std::string("(detached)")) + ":" + std::string(GetType().name);
}

void Component::Attach(Node* node) {
  node_ = node;
  if (node->ActiveInHierarchy()) Activate();
}

// The flag is set before the hook, so an Awake that switches its own node or component does not
// run again.
void Component::RunAwake() {
  awoken_ = true;
  Guarded("Awake", this, [&] { Awake(); });
}

void Component::Activate() {
  if (IsDestroyRequested()) return;
  if (!awoken_) RunAwake();
  // Awake may have hidden its own object: then it is enabled when the object is shown again.
  const Node* node = node_.Get();
  if (enabled_ && !IsDestroyRequested() && node && node->ActiveInHierarchy()) Enter();
}

void Component::Deactivate() {
  Leave();
}

void Component::Enter() {
  if (entered_) return;
  entered_ = true;
  Guarded("OnEnable", this, [&] { OnEnable(); });
  World::Main().Enqueue(this);
}

// Repeated calls do nothing, so destruction after a deactivation does not send OnDisable twice.
// Routines are stopped before the hook runs.
void Component::Leave() {
  if (!entered_) return;
  entered_ = false;
  routines_.StopAll();
  Guarded("OnDisable", this, [&] { OnDisable(); });
}

void Component::BeforeDestroy() {
  Leave();
}

void Component::AfterDestroy() {
  routines_.StopAll();
  if (Node* node = node_.Unchecked(); node && !node_.IsDestroyed()) {
    // The node lets go of it; its memory goes once nothing else pins it.
    auto& list = node->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == this) {
        // Moving the pin out delays the release until the list has been changed; no member is
        // touched after it.
        Pin<Component> keep = std::move(*it);
        list.erase(it);
        break;
      }
    }
  }
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::Component)
