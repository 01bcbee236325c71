// The animation phase of a frame, in one fixed order whatever registered first: tweens, timelines,
// animators, skeletons, particles, videos, and then sounds. Each part registers its step once; the frame
// loop runs them all inside World's animation phase.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AnimationStage { Tweens, Timelines, Animators, Skeletons, Particles, Videos, Sounds };

void RegisterAnimationStage(AnimationStage stage, std::function<void()> step);

}  // namespace engine
