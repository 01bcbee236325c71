// Plays an animator controller on its node: per layer a state machine whose states play clips, moved by
// parameters (triggers, flags, numbers) and exit times, in the frame's animation phase. Clips write the
// properties they key (see PropertyPath.h) and call operations by name at their event times. A float
// "speed parameter" such as "direction" plays a state backwards at -1; playing a state at a normalised
// time with speed 0 holds that pose. Later layers write over earlier ones.
//
// Disabling it freezes it; enabling it again restarts it from its default states and parameters. Calls
// before it has a controller, or while it is inactive, do nothing harmful.
//
//   animator->SetTrigger("Show");
//   animator->onStateExit.Add(this, [this](const std::string& state, int) { if (state == "Out") Close(); });
//   animator->Play("Base Layer.Open", -1, 1.0f);  // at its end
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/PropertyPath.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  Animator();

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // A parameter's id from its name, the same in every controller.
  static int ParameterId(std::string_view name);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(int id);
  void ResetTrigger(int id);
  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  void SetInteger(int id, int value);
  int GetInteger(int id) const;

  static constexpr float kKeepTime = std::numeric_limits<float>::quiet_NaN();
  // Switches to a state ("Open" or "Base Layer.Open") on a layer (-1: the first that has it), at a
  // normalised time (kept as 0 when not given). It shows from the next step; Advance(0) shows it now.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // A cross-fade is a cut: transitions here have no blending.
  void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = kKeepTime);
  // Steps at once by `delta` seconds (of its own clock, before its speed).
  void Advance(float delta);

  struct StateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool IsName(std::string_view state) const { return name == state; }
  };
  StateInfo CurrentState(int layer = 0) const;
  bool HasState(std::string_view state, int layer = -1) const;
  int LayerCount() const;
  // The length of a clip by exact name, else of the first whose name contains it; 0 when none.
  float ClipLength(std::string_view name) const;

  // Shows a clip at a time, outside the state machine (a timeline drives it so).
  void SampleClip(const AnimationClipData& clip, float time);
  // Calls the events of a clip met between two times of it (seconds, either way).
  void FireClipEvents(const AnimationClipData& clip, double from, double to, bool includeFrom);

  Event<const std::string&, int> onStateEnter;  // state name, layer
  Event<const std::string&, int> onStateExit;
  Event<const ClipEvent&> onEvent;  // each clip event, before its operation is called

  float speed = 1;
  bool unscaledTime = false;
  bool keepStateOnDisable = false;
  std::string controller;  // an address, for the loader

  // How animators made from templates find their controller by address.
  using ControllerLoader = std::function<std::shared_ptr<const AnimatorController>(const std::string&)>;
  static void SetControllerLoader(ControllerLoader loader);
  // The controller at an address through that loader; null when there is none (or no loader).
  static std::shared_ptr<const AnimatorController> LoadController(const std::string& address);

  DESCRIBE(Animator, Component, speed, unscaledTime, keepStateOnDisable, controller)

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct Layer {
    int state = -1;
    double normalized = 0;
    bool fresh = true;  // nothing of the state has played yet
    int pending = -1;
    double pendingTime = 0;
  };
  void Restart();
  void Step(double delta);
  void Enter(int layer, int state, double normalized);
  bool TryTransitions(int layer);
  bool Holds(const AnimatorConditionData& condition) const;
  void Sample(int layer);
  float* Parameter(std::string_view name);
  float* Parameter(int id);
  const float* Parameter(int id) const;
  void CallEvent(const ClipEvent& event);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> parameters_;
  std::unordered_map<int, int> parameterIds_;  // id -> index
  std::vector<Layer> layers_;
  std::unordered_map<const AnimatedCurve*, PropertyWriter> writers_;
  uint64_t generation_ = 0;  // changes when a state is entered from outside a step
};

}  // namespace engine
