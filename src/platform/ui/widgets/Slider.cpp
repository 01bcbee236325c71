/*
 * Turns pointer positions into a value and the value into anchors. A press or drag goes through
 * FollowPointer, which finds the share of the track under the pointer; Set then clamps it, redraws
 * and notifies. Setting from code joins the same path at Set, so both obey the same limits.
 */
#include "platform/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamp(float input) const {
  // The range may run backwards, but std::clamp needs its bounds in order. NaN becomes the lower
  // bound, because it would pass through std::clamp and, never equal to itself, count as a change
  // on every set.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  float clamped = std::isnan(input) ? low : std::clamp(input, low, high);
  if (wholeNumbers) clamped = std::round(clamped);
  return clamped;
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for a backward range too: from 10 to 0, a value of 4 gives (4 - 10) / (0 - 10) = 0.6.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float newValue, bool notify) {
  const float clamped = Clamp(newValue);
  if (clamped == value) {
    // An unchanged value may still need redrawing: when the range grows from 0..1 to 0..2, a value
    // of 1 moves from the end of the track to its middle.
    ShowValue();
    return;
  }
  value = clamped;
  ShowValue();
  if (!notify) return;
  // The pin spans both notifications, since a listener may let go of the slider. If the first one
  // sets a new value, the second passes that newer value.
  Pin<Object> keep(this);
  onValueChanged.Invoke();
  changed.Raise(value);
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  Set(value, true);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a value stored outside the range into it without notifying.
  value = Clamp(value);
  ShowValue();
}

void Slider::ShowValue() {
  const float t = NormalizedValue();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 low(0, 0), high(1, 1);
    if (reversed) {
      // At t = 0.25 the fill covers 0 to 0.25 of the axis, or 0.75 to 1 when reversed.
      low[axis] = 1 - t;
    } else {
      high[axis] = t;
    }
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 low(0, 0), high(1, 1);
    // Both anchors meet at one point on the sliding axis, while the handle's anchors still span
    // the other axis.
    low[axis] = high[axis] = reversed ? 1 - t : t;
    handle->SetAnchors(low, high);
  }
}

void Slider::FollowPointer(const PointerEvent& event) {
  // The track is the fill's parent (or the handle's, or the slider itself).
  RectTransform* track = nullptr;
  if (fillRect) track = fillRect->ParentRectTransform();
  if (!track && handleRect) track = handleRect->ParentRectTransform();
  if (!track) track = RectOf(GetNode());
  const auto local = track->ScreenToLocal(event.position);
  if (!local) return;
  const UiRect rect = track->Rect();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (rect.size[axis] <= 0) return;
  // With a track starting at -100 and 200 long, a pointer at -50 gives 0.25, or 0.75 when
  // reversed. Past either end the share stays at 0 or 1.
  float t = std::clamp(((*local)[axis] - rect.min[axis]) / rect.size[axis], 0.0f, 1.0f);
  if (reversed) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (event.button != PointerButton::Primary || !IsInteractable()) return;
  FollowPointer(event);
}

void Slider::OnDrag(PointerEvent& event) {
  if (event.button != PointerButton::Primary || !IsInteractable()) return;
  FollowPointer(event);
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Slider)
