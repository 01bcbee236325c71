// A unit's second pointer receiver on the field, after its `CharacterPointerHandle` (which passes on what it
// gets without a click action): a press that moves before the hold opens the unit menu drags the unit's
// target line; while the menu is open, sliding moves the menu's choice.
#pragma once

#include "battle/screen/input/PointerEventManager.h"
#include "platform/scene/Component.h"

class CharacterUnitBase;

class UnitPointerHandle : public engine::Component,
                          public IPointerDownObject,
                          public IPointerUpObject,
                          public IPointerDragObject {
 public:
  // Window pixels the pointer moves before a press becomes a drag of the unit's target line.
  static constexpr float kDragPixels = 24;

  void OnPointerDownObject(PointerObjectEventData& eventData) override;
  void OnPointerUpObject(PointerObjectEventData& eventData) override;
  void OnDragObject(PointerObjectEventData& eventData) override;

  // Presses are ignored while false: the unit group's dimming leaves only the lit units interactable.
  bool interactable = true;

  DESCRIBE(UnitPointerHandle, engine::Component, interactable)

 private:
  class TargetLine* Line();
  bool _pressed = false;
  bool _dragging = false;
  engine::Vector2 _pressDevice{0, 0};
  engine::Vector2 _pointer{0, 0};
};
