// The button for odd-shaped and repeating controls: a hit area given by a polygon instead of its rectangle, a
// cool-down after each click, a long press that fires and then repeats while held, a release event, two colour
// states for selectable options, and a deep check that hands a press that misses its polygon to another
// QvButton underneath whose polygon holds the point. It plays no sound: screens do.
#pragma once

#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Vectors.h"
#include "platform/ui/widgets/Button.h"

namespace engine {
class PolygonCollider;
}

namespace engine::ui {
class Graphic;
}

enum class PointerAction { None = 0, Click = 1, Down = 2, Enter = 3, Up = 4 };
DESCRIBE_ENUM(PointerAction, None, Click, Down, Enter, Up)

class QvButton : public engine::ui::Button {
 public:
  float buttonCd = 0.5f;
  float longPressThreshold = 2;
  float longPressEventCd = 0.1f;
  int currentState = 1;
  engine::Color color1InState1{0, 0, 0, 1};
  std::vector<engine::Ref<engine::ui::Graphic>> uiElementsInColor1State1;
  engine::Color color2InState1{1, 0.4235f, 0, 1};
  std::vector<engine::Ref<engine::ui::Graphic>> uiElementsInColor2State1;
  engine::Color color1InState2{0, 0, 0, 1};
  std::vector<engine::Ref<engine::ui::Graphic>> uiElementsInColor1State2;
  engine::Color color2InState2{1, 0.4235f, 0, 1};
  std::vector<engine::Ref<engine::ui::Graphic>> uiElementsInColor2State2;
  bool enableDeepCheck = false;
  bool disableLongPress = false;
  bool castLongPressOnce = false;
  // The hit area in the node's space (y up), found on the button's own object when it wakes; none, or a first
  // outline of fewer than two points: the whole rectangle.
  engine::Ref<engine::PolygonCollider> polygonCollider2D;

  engine::Event<> OnLongPressingEvent;
  engine::Event<> OnReleaseEvent;
  PointerAction curAction = PointerAction::None;
  bool isPressed = false;
  bool longPresscasted = false;
  bool inCd = false;
  bool isDisabled = false;

  virtual void ChangeButtonState(int toState);
  bool IsPointerOverCollider(const engine::ui::PointerEvent& event, bool deepCheck);
  bool ContainsScreenPoint(engine::Vector2 screenPoint);

  void OnPointerClick(engine::ui::PointerEvent& event) override;
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;
  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;

  DESCRIBE(QvButton, engine::ui::Button, buttonCd, longPressThreshold, longPressEventCd, currentState, color1InState1,
           uiElementsInColor1State1, color2InState1, uiElementsInColor2State1, color1InState2, uiElementsInColor1State2,
           color2InState2, uiElementsInColor2State2, enableDeepCheck, disableLongPress, castLongPressOnce)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OverButtonHandle(engine::ui::PointerEvent& event);
  engine::Routine CoolDown();
  engine::Routine IEHandleLongPress();
};
