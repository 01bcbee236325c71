// A unit's pointer box on the field: held for 0.3 seconds it opens the unit menu at the unit; sliding moves
// the menu's choice; lifting confirms it and closes the menu (after a moment when a button was chosen).
#pragma once

#include "battle/screen/input/PointerEventManager.h"
#include "platform/scene/Component.h"

class CharacterUnitBase;

class UnitPointerHandle : public engine::Component,
                          public IPointerDownObject,
                          public IPointerUpObject,
                          public IPointerDragObject {
 public:
  static constexpr float kHoldSeconds = 0.3f;
  // Window pixels the pointer moves before a press becomes a drag of the unit's target line.
  static constexpr float kDragPixels = 24;

  void OnPointerDownObject(PointerObjectEventData& eventData) override;
  void OnPointerUpObject(PointerObjectEventData& eventData) override;
  void OnDragObject(PointerObjectEventData& eventData) override;

  // Presses are ignored while false: the unit group's dimming leaves only the lit units interactable.
  bool interactable = true;

  DESCRIBE(UnitPointerHandle, engine::Component, interactable)

 protected:
  void Update() override;

 private:
  class TargetLine* Line();
  bool _pressed = false;
  bool _dragging = false;
  engine::Vector2 _pressDevice{0, 0};
  bool _menuOpen = false;
  double _pressedAt = 0;
  engine::Vector2 _pointer{0, 0};
};
