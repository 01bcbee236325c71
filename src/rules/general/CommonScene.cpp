// The helpers of Common that act on scene objects: input blocking, showing and flashing interface
// sub-trees, tinting, value tweens and quitting.
#include <algorithm>

#include "platform/host/Host.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/Common.h"

namespace {

// How long one pass of a flash lasts, and how many passes it makes (there, back, there, back, there).
constexpr float FlashPassSeconds = 0.05f;
// The count must stay odd: with an even number of passes the yoyo would end at its starting
// opacity, and a flash in would leave the object hidden.
constexpr int FlashPasses = 5;

// Reuses an existing group, so repeated calls do not add more. The object must not be null;
// callers check that first.
engine::ui::CanvasGroup* GroupOf(engine::Node* object) {
  if (auto* group = object->GetComponent<engine::ui::CanvasGroup>()) return group;
  return object->AddComponent<engine::ui::CanvasGroup>();
}

void Flash(engine::Node* object, float delay, float from, float to) {
  if (!object) return;
  engine::ui::CanvasGroup* group = GroupOf(object);
  // Set at once, before the delay runs, so an object about to flash in is already hidden while it
  // waits.
  group->alpha = from;
  // The callback runs after this function has returned, so it holds a Ref and tests it before each
  // write instead of relying on the raw pointer.
  engine::Ref<engine::ui::CanvasGroup> held(group);
  engine::Tweens::To(object, from, to, FlashPassSeconds,
                     [held](float alpha) {
                       if (held) held->alpha = alpha;
                     })
      ->SetDelay(delay)
      ->SetLoops(FlashPasses, engine::LoopType::Yoyo);
}

// Restart begins each pass at the start value, Yoyo turns around at each end; None leaves the
// tween as it was.
engine::TweenHandle Loop(engine::TweenHandle tween, TweenLoopType loopType) {
  switch (loopType) {
    case TweenLoopType::Loop:
      return tween->SetLoops(-1, engine::LoopType::Restart);
    case TweenLoopType::PingPong:
      return tween->SetLoops(-1, engine::LoopType::Yoyo);
    default:
      return tween;
  }
}

}  // namespace

// Blocks are not counted here: one UnblockInput switches input on again however many BlockInput
// calls came before.
void Common::BlockInput() {
  engine::ui::EventSystem::Main().SetInputEnabled(false);
}

void Common::UnblockInput() {
  engine::ui::EventSystem::Main().SetInputEnabled(true);
}

// Changes only the opacity. A flash still running on the object goes on writing the same alpha and
// can override this.
void Common::ShowObject(engine::Node* object) {
  if (object) GroupOf(object)->alpha = 1;
}

void Common::HideObject(engine::Node* object) {
  if (object) GroupOf(object)->alpha = 0;
}

void Common::ObjectFlashIn(engine::Node* object, float delay) {
  Flash(object, delay, 0, 1);
}

void Common::ObjectFlashOut(engine::Node* object, float delay) {
  Flash(object, delay, 1, 0);
}

// The first match wins, so an object with both an image and a label has only its image tinted.
// Null entries are skipped.
void Common::SetObjsColor(const std::vector<engine::Node*>& objects, engine::Color tintColor) {
  for (engine::Node* object : objects) {
    if (!object) continue;
    if (auto* image = object->GetComponent<engine::ui::Image>()) {
      image->color = tintColor;
    } else if (auto* label = object->GetComponent<engine::ui::Label>()) {
      label->color = tintColor;
    } else if (auto* graphic = object->GetComponent<engine::ui::Graphic>()) {
      graphic->color = tintColor;
    }
  }
}

void Common::Quit() {
  if (engine::Host* host = engine::Host::Current()) host->Quit();
}

// Runs from 0 to 1 without delay, so onUpdate receives the eased progress. This overload and the
// next both end in the one that takes an ease, where changes to the set-up belong.
engine::TweenHandle Common::TweenChange(engine::Node* object, float duration, std::function<void(float)> onUpdate,
                                        std::function<void()> onComplete) {
  return TweenChange(object, duration, 0, 0, 1, TweenLoopType::None, engine::Ease::OutExpo, std::move(onUpdate),
                     std::move(onComplete));
}

engine::TweenHandle Common::TweenChange(engine::Node* object, float duration, float delay, float from, float to,
                                        TweenLoopType loopType, std::function<void(float)> onUpdate,
                                        std::function<void()> onComplete) {
  return TweenChange(object, duration, delay, from, to, loopType, engine::Ease::OutExpo, std::move(onUpdate),
                     std::move(onComplete));
}

engine::TweenHandle Common::TweenChange(engine::Node* object, float duration, float delay, float from, float to,
                                        TweenLoopType loopType, engine::Ease easeType,
                                        std::function<void(float)> onUpdate, std::function<void()> onComplete) {
  auto tween = engine::Tweens::To(object, from, to, duration, std::move(onUpdate))->SetDelay(delay)->SetEase(easeType);
  // Registered only when it holds a function, since calling an empty std::function throws.
  if (onComplete) tween->OnComplete(std::move(onComplete));
  return Loop(std::move(tween), loopType);
}

// One tween from 0 to 2 covers both ways, so duration is the whole trip. With from 10 and to 20, a
// v of 0.5 gives 15, 1 gives 20, 1.5 gives 15 again and 2 gives 10. The ease spans the trip as a
// whole, so the way out is much quicker than the way back.
engine::TweenHandle Common::TweenPingPongOnce(engine::Node* object, float duration, float from, float to,
                                              std::function<void(float)> action, std::function<void()> onComplete) {
  auto shown = [from, to, action = std::move(action)](float v) {
    const float w = v <= 1 ? v : 2 - v;
    // The clamp keeps the value between from and to even if v leaves the range 0 to 2.
    action(from + std::clamp(w, 0.0f, 1.0f) * (to - from));
  };
  auto tween = engine::Tweens::To(object, 0, 2, duration, std::move(shown))->SetEase(engine::Ease::OutExpo);
  if (onComplete) tween->OnComplete(std::move(onComplete));
  return tween;
}
