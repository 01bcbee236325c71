// On an animated skeleton: holds it still while a popup over it asks the game to pause skeletons, and lets
// it move again when the popup goes.
#pragma once

#include "platform/scene/Component.h"

namespace engine {
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace engine

class QvSpineEventReceiver : public engine::Component {
 public:
  void PauseAnimation();
  void ResumeAnimation();

  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;

  DESCRIBE(QvSpineEventReceiver, engine::Component, skeletonAnimation, skeletonGraphic)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetTimeScale(float value);
};
