/*
 * Turns a press on a unit into either a drag of its target line or a choice in the open unit menu.
 * The press records its window position and whether the unit takes it; a later drag measures the
 * distance from there and, past the threshold with the menu closed, hands the gesture to the line.
 * From then until the release the line gets the pointer's events and the menu gets none.
 */
#include "battle/screen/input/UnitPointerHandle.h"

#include <cmath>
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterPointerHandle.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/menu/BattleCharacterMenu.h"
#include "battle/screen/targeting/TargetLine.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/UiSystem.h"

namespace {
// Moves the origin to the screen centre, turns y upward and scales: on a 1000 by 600 screen with a
// factor of 2, device (600, 100) becomes (200, 400).
engine::Vector2 CanvasPoint(engine::Vector2 device) {
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  const float factor = PointerEventManager::UnitFactor(screen);
  return {(device.x - screen.x / 2) * factor, (screen.y / 2 - device.y) * factor};
}
}  // namespace

// The unit's own line (its set-up made the unit its owner; an enemy's set-up made it undraggable).
TargetLine* UnitPointerHandle::Line() {
  auto* unit = GetComponent<CharacterUnitBase>();
  return unit ? unit->targetLine.Get() : nullptr;
}

void UnitPointerHandle::OnPointerDownObject(PointerObjectEventData& eventData) {
  _pressed = interactable;
  _dragging = false;
  _pressDevice = eventData.position;
  _pointer = CanvasPoint(eventData.position);
}

void UnitPointerHandle::OnDragObject(PointerObjectEventData& eventData) {
  if (!_pressed) return;
  _pointer = CanvasPoint(eventData.position);
  auto* handle = GetComponent<CharacterPointerHandle>();
  const bool menuOpen = handle && handle->pointerPhase == CharacterPointerHandle::PointerState::Select;
  // A press that moves before the menu opens drags the unit's target line instead (and holds no more).
  if (!menuOpen && !_dragging &&
      std::hypot(eventData.position.x - _pressDevice.x, eventData.position.y - _pressDevice.y) > kDragPixels) {
    if (TargetLine* line = Line(); line && line->Dragable) {
      _dragging = true;
      if (handle) handle->pointerPhase = CharacterPointerHandle::PointerState::Drag;
      // The line is sent a press, at the pointer's current position, before the first drag call
      // that follows below.
      line->OnPointerDownObject(eventData);
    }
  }
  if (_dragging) {
    if (TargetLine* line = Line()) line->OnDragObject(eventData);
    return;
  }
  BattleManager* battle = BattleManager::instance();
  if (menuOpen && battle && battle->battleCharMenu) battle->battleCharMenu->PointerMovedTo(_pointer);
}

void UnitPointerHandle::OnPointerUpObject(PointerObjectEventData& eventData) {
  _pressed = false;
  if (!_dragging) return;
  _dragging = false;
  if (TargetLine* line = Line()) line->OnPointerUpObject(eventData);
}

DEFINE_DESCRIPTION(UnitPointerHandle)
