/*
 * Turns the state changes of an animator's layer 0 into handler calls, and into a condition a
 * coroutine can wait on. Awake subscribes to the animator's enter and exit events, Update polls
 * the state that is playing, and OnDestroy gives both subscriptions back by the ids that Awake
 * stored.
 */
#include "views/visuals/AnimatorStates.h"

#include "platform/scene/Node.h"

void EmptyStateEventsBehaviour::Awake() {
  animator_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!animator_) return;
  enterListener_ = animator_->onStateEnter.Add(this, [this](const std::string& state, int layer) {
    if (layer != 0 || !Carries(state) || !OnStateEnterHandler || !animator_) return;
    OnStateEnterHandler(animator_->CurrentState(0));
  });
  exitListener_ = animator_->onStateExit.Add(this, [this](const std::string& state, int layer) {
    if (layer != 0 || !Carries(state) || !OnStateExitHandler) return;
    // The exit event hands over just a name, so the record is filled in here: a time of 1 marks
    // the end, and the other fields keep their defaults.
    engine::Animator::StateInfo left;
    left.name = state;
    left.normalizedTime = 1;
    OnStateExitHandler(left);
  });
}

void EmptyStateEventsBehaviour::Update() {
  if (!animator_ || !OnStateUpdateHandler) return;
  const engine::Animator::StateInfo current = animator_->CurrentState(0);
  if (Carries(current.name)) OnStateUpdateHandler(current);
}

void EmptyStateEventsBehaviour::OnDestroy() {
  if (!animator_) return;
  animator_->onStateEnter.Remove(enterListener_);
  animator_->onStateExit.Remove(exitListener_);
}

engine::Until WaitForAnimatorState(engine::Animator* animator, std::string stateName) {
  engine::Ref<engine::Animator> watched(animator);
  return engine::Until{[watched, stateName] { return !watched || watched->CurrentState(0).IsName(stateName); }};
}

DEFINE_DESCRIPTION(EmptyStateEventsBehaviour)
