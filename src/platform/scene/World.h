// The frame loop. One frame runs its phases in this written order, with or without a window:
//   input, start, tasks (resumed waits and delayed calls), update, routines, animation (tweens,
//   animators, skeletons), late update, layout, render, end of frame (end-of-frame waits, routines
//   waiting for it, destruction, freeing).
// Engine parts hook into the phases; game code only writes components. Headless runs step with a
// fixed delta, so replies, loads and animations land on the same frames every time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/object/Object.h"

namespace engine {

class Component;
class Node;
class Scene;

class World {
 public:
  enum class Phase { Input, Animation, Layout, Render, Count };

  static World& Main();

  // One frame: `delta` seconds of real time; scaled time advances by delta x time scale.
  void Step(double delta);

  // A hook of an engine part, run in every frame in its phase, in the order added.
  void AddSystem(Phase phase, std::string name, std::function<void()> system);

  // Time of the current frame.
  double Time() const { return scaledTime_; }
  double RealTime() const { return realTime_; }
  double DeltaTime() const { return deltaTime_; }
  double RealDeltaTime() const { return realDeltaTime_; }
  uint64_t FrameCount() const { return frameCount_; }
  float TimeScale() const { return timeScale_; }
  // The last scale that was not zero (a wait "divided by the time scale" formed at 0 uses it).
  float LastNonZeroTimeScale() const { return lastNonZeroTimeScale_; }
  void SetTimeScale(float scale);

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
  double scaledTime_ = 0, realTime_ = 0, deltaTime_ = 0, realDeltaTime_ = 0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1, lastNonZeroTimeScale_ = 1;
};

}  // namespace engine
