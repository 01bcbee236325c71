#include "views/widgets/BarEx.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"

namespace {

void SetActiveIfChanged(engine::Node* node, bool active) {
  if (node && node->ActiveSelf() != active) node->SetActive(active);
}

void StopAnimation(engine::TweenHandle& tween, bool complete) {
  if (tween && tween->IsActive()) tween->Kill(complete);
  tween.reset();
}

// Moves a bar's `value` to `target`, showing each step: tweened after `hold` when `animate`, at once when not.
// A new tween first completes the running one; an immediate move first stops it. The tween belongs to `bar`,
// so it never outlives the value it writes. It runs at an even pace, as the numbers beside the bars count (the
// loading page's percentage), so that a bar and its number tell the same progress while they move.
template <class Bar>
void MoveBar(Bar* bar, engine::TweenHandle& tween, float& value, float target, bool animate, float duration,
             float hold) {
  if (!animate) {
    StopAnimation(tween, false);
    value = target;
    bar->UIUpdate(target);
    return;
  }
  StopAnimation(tween, true);
  tween = engine::Tweens::To(bar, value, target, duration,
                             [bar, &value](float v) {
                               value = v;
                               bar->UIUpdate(v);
                             })
              ->SetEase(engine::Ease::Linear)
              ->SetDelay(hold)
              ->OnComplete([bar, &value, target] {
                value = target;
                bar->UIUpdate(target);
              });
}

}  // namespace

void BarEx::ValueUpdate(float value, bool skipAnimation, float overrideLerpDuration) {
  value = std::min(value, 1.0f);
  if (value == _value) return;
  const float shown = front ? front->fillAmount : _value;
  const bool rise = value > shown, fall = value < shown;
  const bool animate = !skipAnimation && ((rise && lerpUp) || (fall && lerpDown));
  MoveBar(this, _animateTweenr, _value, value, animate, overrideLerpDuration > 0 ? overrideLerpDuration : lerpDuration,
          holdDuration);
}

void BarEx::UIUpdate(float value) {
  if (!front) return;
  front->fillAmount = value;
  SetActiveIfChanged(fullImage.Get(), front->fillAmount >= 1);
}

float BarMaskEx::Length(engine::Node* node) const {
  const engine::Vector2 size = engine::ui::RectOf(node)->SizeDelta();
  return isWidth ? size.x : size.y;
}

void BarMaskEx::ValueUpdate(float value, bool skipAnimation) {
  if (!mask || !front) return;
  const float frontLength = Length(front.Get());
  _ratio = frontLength > 0 ? (Length(mask.Get()) - lengthOffset) / frontLength : 0;
  value = std::min(value, 1.0f);
  if (value == _value) return;
  const bool rise = value > _ratio, fall = value < _ratio;
  MoveBar(this, _animateTweenr, _value, value, !skipAnimation && ((rise && lerpUp) || (fall && lerpDown)), 0.5f,
          holdDuration);
}

void BarMaskEx::UIUpdate(float value) {
  if (!mask || !front) return;
  const float frontLength = Length(front.Get());
  const float length = lengthOffset + frontLength * value;
  engine::ui::RectTransform* rect = engine::ui::RectOf(mask.Get());
  engine::Vector2 size = rect->SizeDelta();
  (isWidth ? size.x : size.y) = length;
  rect->SetSizeDelta(size);
  SetActiveIfChanged(fullImage.Get(), frontLength <= length - lengthOffset);
}

DEFINE_DESCRIPTION(BarEx)
DEFINE_DESCRIPTION(BarMaskEx)
