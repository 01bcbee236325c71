// A value between a minimum and a maximum, dragged along a track. Setting clamps (and rounds, with
// `wholeNumbers`) and notifies only on a real change; a listener may set the value again. The fill rectangle
// spans the track up to the value and the handle sits at it (both through their anchors).
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
DESCRIBE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public DragHandler, public DragPressHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Call onValueChanged;
  Event<float> changed;

  float Value() const { return value; }
  void SetValue(float newValue) { Set(newValue, true); }
  void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }
  // A new range; the value is clamped into it (and notifies when that changes it).
  void SetRange(float min, float max);

  void OnPointerDown(PointerEvent& event) override;
  void OnDragPress(PointerEvent&) override {}
  void OnDrag(PointerEvent& event) override;

  DESCRIBE(Slider, Selectable, minValue, maxValue, value, wholeNumbers, direction, fillRect, handleRect, onValueChanged)
  OPERATIONS(Slider, SetValue)

 protected:
  void OnEnable() override;

 private:
  void Set(float newValue, bool notify);
  float Clamp(float input) const;
  void ShowValue();
  void FollowPointer(const PointerEvent& event);
};

}  // namespace engine::ui
