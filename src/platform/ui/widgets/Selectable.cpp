/*
 * Pointer and selection handlers only record three flags, pressed, hovered and selected; State
 * folds them, together with interactability, into one state by priority. RefreshLook remembers
 * that state and hands it to ShowState, which tints the target graphic. LateUpdate compares the
 * remembered state with a fresh one, so changes that reach the control through no handler still
 * show.
 */
#include "platform/ui/widgets/Selectable.h"

#include "platform/input/EventSystem.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"

namespace engine::ui {

bool Selectable::IsInteractable() {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Of(GetNode()).interactable;
}

void Selectable::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  if (!value) pressed_ = false;
  RefreshLook();
}

// The order of the tests is the priority. A press shows only while the pointer is over the
// control: dragging off clears hovered_ but keeps pressed_, so coming back before release shows
// Pressed again.
SelectableState Selectable::State() {
  if (!IsInteractable()) return SelectableState::Disabled;
  if (pressed_ && hovered_) return SelectableState::Pressed;
  if (hovered_) return SelectableState::Highlighted;
  if (selected_) return SelectableState::Selected;
  return SelectableState::Normal;
}

Graphic* Selectable::Target() {
  if (targetGraphic) return targetGraphic.Get();
  return GetNode() ? GetNode()->GetComponent<Graphic>() : nullptr;
}

void Selectable::RefreshLook() {
  shown_ = State();
  ShowState(shown_);
}

void Selectable::LateUpdate() {
  if (State() != shown_) RefreshLook();
}

void Selectable::ShowState(SelectableState state) {
  Graphic* target = Target();
  if (!target) return;
  switch (state) {
    case SelectableState::Normal:
      target->stateTint = colors.normal;
      break;
    case SelectableState::Highlighted:
      target->stateTint = colors.highlighted;
      break;
    case SelectableState::Pressed:
      target->stateTint = colors.pressed;
      break;
    case SelectableState::Selected:
      target->stateTint = colors.selected;
      break;
    case SelectableState::Disabled:
      target->stateTint = colors.disabled;
      break;
  }
  // The effect goes on the target's node, which need not be the control's own. While the flag is
  // set, a GrayscaleEffect on that node is managed here: added at most once, and destroyed in any
  // state but Disabled.
  if (greyWhenDisabled) {
    Node* node = target->GetNode();
    auto* grey = node->GetComponent<GrayscaleEffect>();
    if (state == SelectableState::Disabled && !grey) node->AddComponent<GrayscaleEffect>();
    if (state != SelectableState::Disabled && grey) grey->DestroyNow();
  }
}

void Selectable::OnPointerEnter(PointerEvent&) {
  hovered_ = true;
  RefreshLook();
}

void Selectable::OnPointerExit(PointerEvent&) {
  hovered_ = false;
  RefreshLook();
}

void Selectable::OnPointerDown(PointerEvent& event) {
  if (event.button != PointerButton::Primary || !IsInteractable()) return;
  pressed_ = true;
  // A press counts as hovering even if no enter event came first; otherwise State could not answer
  // Pressed.
  hovered_ = true;
  EventSystem::Main().SetSelected(GetNode());
  RefreshLook();
}

void Selectable::OnPointerUp(PointerEvent&) {
  pressed_ = false;
  RefreshLook();
}

void Selectable::OnSelect() {
  selected_ = true;
  RefreshLook();
}

void Selectable::OnDeselect() {
  selected_ = false;
  RefreshLook();
}

void Selectable::OnDisable() {
  // Cleared here so that a control disabled in mid-press does not come back pressed or
  // highlighted; selected_ is left as it was.
  pressed_ = hovered_ = false;
  RefreshLook();
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::StateColors)
DEFINE_DESCRIPTION(engine::ui::Selectable)
