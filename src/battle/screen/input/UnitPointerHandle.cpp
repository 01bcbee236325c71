#include "battle/screen/input/UnitPointerHandle.h"

#include <cmath>
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/menu/BattleCharacterMenu.h"
#include "battle/screen/targeting/TargetLine.h"
#include "platform/async/Scheduler.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"

namespace {
engine::Vector2 CanvasPoint(engine::Vector2 device) {
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  const float factor = PointerEventManager::UnitFactor(screen);
  return {(device.x - screen.x / 2) * factor, (screen.y / 2 - device.y) * factor};
}
}  // namespace

// The unit's line, bound to its unit (an enemy's line cannot be dragged).
TargetLine* UnitPointerHandle::Line() {
  auto* line = GetComponent<TargetLine>();
  auto* unit = GetComponent<CharacterUnitBase>();
  if (line && unit && !line->owner) {
    line->owner = unit;
    line->Dragable = unit->IsSelfTeam();
  }
  return line;
}

void UnitPointerHandle::OnPointerDownObject(PointerObjectEventData& eventData) {
  if (!interactable) return;
  _pressed = true;
  _dragging = false;
  _pressDevice = eventData.position;
  _menuOpen = false;
  _pressedAt = engine::World::Main().RealTime();
  _pointer = CanvasPoint(eventData.position);
}

void UnitPointerHandle::OnDragObject(PointerObjectEventData& eventData) {
  _pointer = CanvasPoint(eventData.position);
  // A press that moves before the menu opens drags the unit's target line instead.
  if (!_menuOpen && !_dragging &&
      std::hypot(eventData.position.x - _pressDevice.x, eventData.position.y - _pressDevice.y) > kDragPixels) {
    if (TargetLine* line = Line(); line && line->Dragable) {
      _dragging = true;
      line->OnPointerDownObject(eventData);
    }
  }
  if (_dragging) {
    if (TargetLine* line = Line()) line->OnDragObject(eventData);
    return;
  }
  BattleManager* battle = BattleManager::instance();
  if (_menuOpen && battle && battle->battleCharMenu) battle->battleCharMenu->PointerMovedTo(_pointer);
}

void UnitPointerHandle::Update() {
  if (!_pressed || _menuOpen || _dragging) return;
  if (engine::World::Main().RealTime() - _pressedAt < kHoldSeconds) return;
  BattleManager* battle = BattleManager::instance();
  auto* unit = GetComponent<CharacterUnitBase>();
  if (!battle || !battle->battleCharMenu || !unit || unit->IsDead()) return;
  // The held unit is the group's selection, lit on the skill layer while every other unit dims; a hold
  // while another unit is selected opens nothing.
  BattleCharsGroup* group = battle->battleCharsGroup.Get();
  if (group && group->currentSelectChar) return;
  _menuOpen = true;
  if (group) {
    group->SetDeployCharacter(unit);
    if (BattleManager* director = BattleManager::instance()) {
      group->RenewActiveCharacter(unit, false, director->GetLayerID(BattleViewEnum::BattleLayerEnum::SkillView), 0.3f);
    }
  }
  BattleCharacterMenu* menu = battle->battleCharMenu.Get();
  const engine::Vector2 at = battle->ConvertWorldToCanvasPos(unit->CenterPoint()->WorldPosition());
  engine::ui::RectOf(&menu->node())->SetAnchoredPosition(at);
  menu->ShowMenu(unit, unit->IsSelfTeam());
  menu->SetActiveSkillBtnActive(unit->GetCanCastSoulSkill());
}

void UnitPointerHandle::OnPointerUpObject(PointerObjectEventData& eventData) {
  _pressed = false;
  if (_dragging) {
    _dragging = false;
    if (TargetLine* line = Line()) line->OnPointerUpObject(eventData);
    return;
  }
  if (!_menuOpen) return;
  _menuOpen = false;
  BattleManager* battle = BattleManager::instance();
  if (BattleCharsGroup* group = battle ? battle->battleCharsGroup.Get() : nullptr) group->SetDeployCharacter(nullptr);
  BattleCharacterMenu* menu = battle ? battle->battleCharMenu.Get() : nullptr;
  if (!menu) return;
  menu->CheckButtonClick();
  if (!menu->delay) {
    menu->DisableMenu();
    return;
  }
  engine::Ref<BattleCharacterMenu> later(menu);
  engine::Scheduler::Main().Delay(
      menu, 0.3,
      [later] {
        if (later) later->DisableMenu();
      },
      true);
}

DEFINE_DESCRIPTION(UnitPointerHandle)
