/*
 * Runs the registered animation steps in stage order from one system in World's animation phase,
 * which the first registration adds.
 */
#include "platform/animation/AnimationPhase.h"

#include <array>

#include "platform/object/Failure.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// Indexed by AnimationStage, so the names must keep the enum's order.
constexpr std::array<const char*, 7> kStageNames = {"tweens",    "timelines", "animators", "skeletons",
                                                    "particles", "videos",    "sounds"};

struct Stages {
  std::array<std::function<void()>, kStageNames.size()> steps;
  Stages() {
    // Capturing `this` is sound because the one instance is a function-local static.
    World::Main().AddSystem(World::Phase::Animation, "animation", [this] {
      for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i]) Guarded(kStageNames[i], nullptr, steps[i]);
      }
    });
  }
};

Stages& AllStages() {
  static Stages stages;
  return stages;
}

}  // namespace

// Registering a stage again replaces its step.
void RegisterAnimationStage(AnimationStage stage, std::function<void()> step) {
  AllStages().steps[static_cast<size_t>(stage)] = std::move(step);
}

}  // namespace engine
