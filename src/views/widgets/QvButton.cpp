/*
 * Narrows a button's pointer events to a polygon and adds a cool-down and a long press, both run
 * as routines. The handlers for click, down and up record the event in curAction before the hit
 * test, because the deep check reads it to decide what the button underneath receives. The flags
 * isPressed and inCd link the handlers to the routines, and disabling the button resets both.
 */
#include "views/widgets/QvButton.h"

#include "platform/async/Routine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"

void QvButton::Awake() {
  Button::Awake();
  polygonCollider2D = engine::Ref<engine::PolygonCollider>(GetComponent<engine::PolygonCollider>());
}

bool QvButton::ContainsScreenPoint(engine::Vector2 screenPoint) {
  const engine::PolygonCollider* polygon = polygonCollider2D.Get();
  if (!polygon || polygon->paths.empty() || polygon->paths.front().size() < 2) return true;
  // The polygon lies in the node's space, so the screen point is converted first; a point that
  // cannot be converted counts as a miss.
  const auto local = engine::ui::RectOf(GetNode())->ScreenToLocal(screenPoint);
  return local && polygon->Contains(*local);
}

bool QvButton::IsPointerOverCollider(const engine::ui::PointerEvent& event, bool deepCheck) {
  const bool over = ContainsScreenPoint(event.position);
  if (!over && deepCheck) OverButtonHandle(const_cast<engine::ui::PointerEvent&>(event));
  return over;
}

// A press that misses this polygon goes to a QvButton underneath whose polygon holds the point.
void QvButton::OverButtonHandle(engine::ui::PointerEvent& event) {
  for (engine::Node* hit : engine::ui::EventSystem::Main().RaycastAll(event.position)) {
    auto* other = hit->GetComponent<QvButton>();
    // The other button must hold the point itself, so its own hit test passes and it does not hand
    // the event on again.
    if (!other || other == this || !other->ContainsScreenPoint(event.position)) continue;
    engine::ui::EventSystem::Main().SetSelected(hit);
    // For a release curAction is Up, so just the selection moves.
    if (curAction == PointerAction::Click || curAction == PointerAction::Down) other->OnPointerClick(event);
  }
}

void QvButton::OnPointerClick(engine::ui::PointerEvent& event) {
  if (inCd || isDisabled) return;
  curAction = PointerAction::Click;
  if (IsPointerOverCollider(event, enableDeepCheck)) Button::OnPointerClick(event);
  // The click's listeners have run by now and may have hidden the button, so the node is tested
  // before a routine starts on it.
  if (buttonCd > 0 && GetNode() && GetNode()->ActiveInHierarchy()) StartRoutine(CoolDown());
}

engine::Routine QvButton::CoolDown() {
  inCd = true;
  co_await engine::Seconds{buttonCd};
  inCd = false;
}

void QvButton::OnPointerDown(engine::ui::PointerEvent& event) {
  curAction = PointerAction::Down;
  longPresscasted = false;
  if (!IsPointerOverCollider(event, enableDeepCheck)) return;
  Button::OnPointerDown(event);
  // While isPressed is set, a further press starts no second loop; without a listener there is
  // nothing to start.
  if (!isPressed && !OnLongPressingEvent.Empty() && !disableLongPress && GetNode()->ActiveInHierarchy()) {
    isPressed = true;
    StartRoutine(IEHandleLongPress());
  }
}

// With the default times the first raise comes once more than 2 s have passed, and the next ones
// about 0.1 s plus a frame apart. With castLongPressOnce, longPresscasted blocks further raises,
// but the loop runs on until isPressed falls.
engine::Routine QvButton::IEHandleLongPress() {
  double clock = engine::World::Main().Time();
  const double threshold = clock + longPressThreshold;
  while (isPressed) {
    if (clock > threshold) {
      if (!longPresscasted) {
        OnLongPressingEvent.Raise();
        if (castLongPressOnce) longPresscasted = true;
      }
      co_await engine::Seconds{longPressEventCd};
    }
    clock += engine::World::Main().DeltaTime();
    co_await engine::NextFrame();
  }
}

void QvButton::OnPointerUp(engine::ui::PointerEvent& event) {
  curAction = PointerAction::Up;
  // Cleared before the hit test, so that a release outside the polygon ends the long press too.
  isPressed = false;
  if (IsPointerOverCollider(event, enableDeepCheck)) OnReleaseEvent.Raise();
  Button::OnPointerUp(event);
}

void QvButton::OnPointerEnter(engine::ui::PointerEvent& event) {
  curAction = PointerAction::Enter;
  // No deep check here: hovering alone must not select a button underneath.
  if (IsPointerOverCollider(event, false)) Button::OnPointerEnter(event);
}

void QvButton::OnPointerExit(engine::ui::PointerEvent& event) {
  if (!IsPointerOverCollider(event, false)) Button::OnPointerExit(event);
}

void QvButton::OnEnable() {
  isDisabled = false;
  Button::OnEnable();
}

void QvButton::OnDisable() {
  StopAllRoutines();
  // A stopped routine cannot clear its flag: a stale inCd would make the button ignore clicks once
  // it is enabled again, and a stale isPressed would block the next long press.
  isPressed = false;
  inCd = false;
  isDisabled = true;
  Button::OnDisable();
}

void QvButton::ChangeButtonState(int toState) {
  // A value other than 1 or 2 flips the state: 0 turns state 1 into 2, and state 2 into 1.
  if (toState != 1 && toState != 2) toState = currentState == 1 ? 2 : 1;
  const auto paint = [](const std::vector<engine::Ref<engine::ui::Graphic>>& graphics, engine::Color color) {
    for (const auto& graphic : graphics) {
      if (graphic) graphic->color = color;
    }
  };
  if (toState == 1) {
    paint(uiElementsInColor1State1, color1InState1);
    paint(uiElementsInColor2State1, color2InState1);
  } else {
    paint(uiElementsInColor1State2, color1InState2);
    paint(uiElementsInColor2State2, color2InState2);
  }
  currentState = toState;
}

DEFINE_DESCRIPTION(QvButton)
