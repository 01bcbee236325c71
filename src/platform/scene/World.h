// The frame loop. One frame runs its phases in this written order, with or without a window:
//   input, start, tasks (resumed waits and delayed calls), update, routines, animation (tweens,
//   animators, skeletons), late update, layout, render, end of frame (the frame's destruction and freeing,
//   then end-of-frame waits and the routines waiting for it, then what they destroyed).
// Engine parts hook into the phases; game code only writes components. Headless runs step with a
// fixed delta, so replies, loads and animations land on the same frames every time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "platform/time/FrameTime.h"

namespace engine {

class Component;
class Node;
class Scene;

class World {
 public:
  enum class Phase { Input, Animation, Layout, Render, Count };

  static World& Main();

  // One frame: `delta` seconds of real time (or the fixed step); scaled time advances by delta x time scale.
  void Step(double delta);
  // The frame clock; a headless run sets `Clock().fixedStep`.
  FrameTime& Clock() { return clock_; }

  // A hook of an engine part, run in every frame in its phase, in the order added.
  void AddSystem(Phase phase, std::string name, std::function<void()> system);

  // Time of the current frame.
  double Time() const { return clock_.time; }
  double RealTime() const { return clock_.unscaledTime; }
  double DeltaTime() const { return clock_.deltaTime; }
  double RealDeltaTime() const { return clock_.unscaledDeltaTime; }
  float TimeScale() const { return clock_.timeScale; }
  void SetTimeScale(float scale) { clock_.SetTimeScale(scale); }

  // Scenes, in load order; the persistent scene is always there, first.
  Scene* NewScene(std::string name);
  Scene* FindScene(std::string_view name) const;
  void UnloadScene(Scene* scene);
  Scene* PersistentScene();
  const std::vector<Pin<Scene>>& Scenes() const { return scenes_; }
  // Moves a root node into the persistent scene (it survives every unload).
  void KeepAcrossScenes(Node* node);

  // Destroys every scene and drops every waiting task: a restart, or shutting down.
  void Clear();

 private:
  friend class Component;
  void Enqueue(Component* component);
  void RunStarts();
  void RunUpdates(bool late);
  void RunRoutines(bool endOfFrame);

  std::vector<std::pair<std::string, std::function<void()>>> systems_[int(Phase::Count)];
  std::vector<Ref<Component>> starting_, updating_, lateUpdating_, routines_;
  std::vector<Pin<Scene>> scenes_;
  FrameTime clock_;
};

}  // namespace engine
