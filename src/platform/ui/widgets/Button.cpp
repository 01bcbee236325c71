/*
 * Turns a primary click or a code call into the authored call, then the listeners, keeping the
 * button pinned meanwhile.
 */
#include "platform/ui/widgets/Button.h"

namespace engine::ui {

void Button::Press() {
  if (!IsInteractable()) return;
  Pin<Object> keep(this);
  onClick.Invoke();
  clicked.Raise();
}

void Button::OnPointerClick(PointerEvent& event) {
  if (event.button != PointerButton::Primary) return;
  Press();
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Button)
