// The base of the controls a player presses: button, toggle, slider, drop-down, text field, scrollbar. It tracks
// hover, press and selection, answers whether it is interactable (its own flag and the canvas groups above it),
// and shows its state through its target graphic's tint: normal, highlighted, pressed, selected or disabled.
// Derived controls override the pointer handlers and call the base.
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/scene/Call.h"
#include "platform/ui/core/Graphic.h"

namespace engine::ui {

enum class SelectableState : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

struct StateColors {
  Color normal = Color::White();
  Color highlighted = Color{0.96f, 0.96f, 0.96f, 1};
  Color pressed = Color{0.72f, 0.72f, 0.72f, 1};
  Color selected = Color{0.96f, 0.96f, 0.96f, 1};
  Color disabled = Color{0.6f, 0.6f, 0.6f, 0.55f};
  DESCRIBE_STRUCT(StateColors, normal, highlighted, pressed, selected, disabled)
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the first graphic on the same node
  StateColors colors;
  bool greyWhenDisabled = false;  // draws the target in greys while not interactable

  // Its own flag, the canvas groups above it, and being active and enabled.
  bool IsInteractable();
  void SetInteractable(bool value);
  SelectableState State();
  Graphic* Target();
  // Applies the state's look now.
  void RefreshLook();

  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;

  DESCRIBE(Selectable, Component, interactable, targetGraphic, colors, greyWhenDisabled)

 protected:
  void OnEnable() override { RefreshLook(); }
  void OnDisable() override;
  // A canvas group above may have been switched since the look was shown (a page fading in is not
  // interactable until its fade ends): the look follows.
  void LateUpdate() override;
  // The look of a state; derived controls may add to it.
  virtual void ShowState(SelectableState state);

 private:
  bool pressed_ = false, hovered_ = false, selected_ = false;
  SelectableState shown_ = SelectableState::Normal;
};

}  // namespace engine::ui
