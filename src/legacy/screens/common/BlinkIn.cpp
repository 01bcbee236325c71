/*
 * Hides the group at once, then runs a delayed yoyo tween on its alpha and settles the final state
 * on completion.
 */
#include "legacy/screens/common/BlinkIn.h"

#include "platform/ui/core/Canvas.h"

namespace legacy {

namespace {
constexpr float kBlinkSeconds = 0.05f;
// An odd count ends a yoyo on its upper value: 0-1, 1-0, 0-1, 1-0, 0-1, or 0.25 s in all.
constexpr int kBlinks = 5;
}  // namespace

engine::TweenHandle BlinkIn(engine::ui::CanvasGroup* group, float delay, bool untouchedMeanwhile) {
  group->alpha = 0;
  if (untouchedMeanwhile) group->interactable = false;
  engine::Ref<engine::ui::CanvasGroup> target(group);
  return engine::Tweens::To(group, 0.f, 1.f, kBlinkSeconds,
                            [target](float alpha) {
                              if (target) target->alpha = alpha;
                            })
      ->SetLoops(kBlinks, engine::LoopType::Yoyo)
      ->SetDelay(delay)
      ->OnComplete([target, untouchedMeanwhile] {
        // The group may be gone by the time the tween ends.
        if (!target) return;
        target->alpha = 1;
        if (untouchedMeanwhile) target->interactable = true;
      });
}

}  // namespace legacy
