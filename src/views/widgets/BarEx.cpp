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

}  // namespace

void BarEx::ValueUpdate(float value, bool skipAnimation, float overrideLerpDuration) {
  value = std::min(value, 1.0f);
  if (value == _value) return;
  const float shown = front ? front->fillAmount : _value;
  const bool rise = value > shown, fall = value < shown;
  if (!skipAnimation && ((rise && lerpUp) || (fall && lerpDown))) {
    StopAnimation(_animateTweenr, true);
    const float duration = overrideLerpDuration > 0 ? overrideLerpDuration : lerpDuration;
    _animateTweenr = engine::Tweens::To(this, _value, value, duration,
                                        [this](float v) {
                                          _value = v;
                                          UIUpdate(v);
                                        })
                         ->SetDelay(holdDuration)
                         ->OnComplete([this, value] {
                           _value = value;
                           UIUpdate(value);
                         });
    return;
  }
  StopAnimation(_animateTweenr, false);
  _value = value;
  UIUpdate(value);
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
  if (!skipAnimation && ((rise && lerpUp) || (fall && lerpDown))) {
    StopAnimation(_animateTweenr, true);
    _animateTweenr = engine::Tweens::To(this, _value, value, 0.5f,
                                        [this](float v) {
                                          _value = v;
                                          UIUpdate(v);
                                        })
                         ->SetDelay(holdDuration)
                         ->OnComplete([this, value] {
                           _value = value;
                           UIUpdate(value);
                         });
    return;
  }
  StopAnimation(_animateTweenr, false);
  _value = value;
  UIUpdate(value);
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
