// A control that is clicked. A click runs the authored call first (`onClick: Close` in a template), then the
// code listeners in the order they were added:
//
//   closeButton->clicked.Add(this, [this] { Close(); });
//
// `RemoveAllListeners` drops the code listeners and keeps the authored call. Listeners may remove themselves,
// replace the others or destroy the button while the click runs. A click needs the primary button, an
// interactable button, and a release over it with no drag in between; `Press()` clicks from code.
#pragma once

#include "platform/object/Event.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  Call onClick;     // authored
  Event<> clicked;  // code listeners

  // Clicks as the player would: only while active and interactable.
  void Press();
  void RemoveAllListeners() { clicked.Clear(); }

  void OnPointerClick(PointerEvent& event) override;

  DESCRIBE(Button, Selectable, onClick)
  OPERATIONS(Button, Press)
};

}  // namespace engine::ui
