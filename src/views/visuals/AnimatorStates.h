// Learning when an animator's states begin and end: `EmptyStateEventsBehaviour` calls its handlers when its
// animator enters, leaves or stays in the state it carries (any state when it names none), and
// `WaitForAnimatorState` is a wait step that goes on until layer 0 plays a named state.
//
//   co_await WaitForAnimatorState(animator, "ActionEnd");
#pragma once

#include <functional>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/scene/Component.h"

class EmptyStateEventsBehaviour : public engine::Component {
 public:
  using Handler = std::function<void(const engine::Animator::StateInfo& state)>;
  // The state that carries the behaviour; empty: every state of layer 0.
  std::string stateName;
  Handler OnStateEnterHandler, OnStateExitHandler, OnStateUpdateHandler;

  DESCRIBE(EmptyStateEventsBehaviour, engine::Component, stateName)

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Carries(const std::string& state) const { return stateName.empty() || stateName == state; }
  engine::Ref<engine::Animator> animator_;
  uint64_t enterListener_ = 0, exitListener_ = 0;
};

// Waits while the animator's current state on layer 0 is not `stateName`; a missing animator ends the wait.
engine::Until WaitForAnimatorState(engine::Animator* animator, std::string stateName);
