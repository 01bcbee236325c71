/*
 * Drives a unit's press, hold and release through `pointerPhase`: a press sets Down, a long enough
 * hold moves it to Select, and a release acts on the phase it finds before setting None. A
 * registered click action turns the press into a target pick and keeps the hold from opening the
 * menu.
 */
#include "battle/engine/units/CharacterPointerHandle.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

void CharacterPointerHandle::PointerHandleSetup(CharacterUnitBase* holder) {
  holderUnit = holder;
  gameSystem = BattleManager::instance();
}

void CharacterPointerHandle::RegisterClickAction(engine::Object* owner, ClickAction act) {
  // Empty actions are dropped, so HasClickAction is true only when there is something to call.
  if (act) pointerClickAct.Add(owner, std::move(act));
}

void CharacterPointerHandle::UnregisterClickAction(const engine::Object* owner) {
  pointerClickAct.RemoveOwner(owner);
}

void CharacterPointerHandle::ClearClickAction() {
  pointerClickAct.Clear();
}

template <class Receiver>
Receiver* CharacterPointerHandle::Next() const {
  for (const auto& component : node().Components()) {
    // This component implements the same interfaces, so without the skip it could find itself and
    // call itself without end.
    if (component.get() == this) continue;
    if (auto* receiver = dynamic_cast<Receiver*>(component.get())) return receiver;
  }
  return nullptr;
}

void CharacterPointerHandle::OnPointerDownObject(PointerObjectEventData& eventData) {
  // Decided once per press, so that drags keep going to the same place if a click action is
  // registered midway. The release is passed on only if there is still no click action by then.
  _passedOn = !HasClickAction();
  if (_passedOn) {
    if (auto* next = Next<IPointerDownObject>()) next->OnPointerDownObject(eventData);
  }
  if (eventData.button == PointerObjectEventData::InputButton::Right) {
    // Leaves the phase alone, so a right press starts no hold.
    OnClick(eventData);
    return;
  }
  // The hold starts also without a click action: it is what opens the unit menu.
  pointerPhase = PointerState::Down;
  _pressedAt = engine::World::Main().RealTime();
}

void CharacterPointerHandle::OnClick(PointerObjectEventData&) {}

// A hold of a unit that takes presses, without a click action: once no unit is deployed, the unit becomes the
// deployed one, is lit on the skill layer over the dimmed field and gets the unit menu.
void CharacterPointerHandle::Update() {
  if (pointerPhase != PointerState::Down || HasClickAction() || !interactable) return;
  // With the default of 0.3, a press at 10.0 seconds is ripe at 10.3.
  if (engine::World::Main().RealTime() - _pressedAt < pointerDownTime) return;
  // Changed before the checks below, so a hold that fails one of them is not tried again on each
  // frame.
  pointerPhase = PointerState::Select;
  CharacterUnitBase* unit = holderUnit.Get();
  BattleManager* director = gameSystem.Get();
  if (!unit || !director || unit->IsDead()) return;
  BattleCharsGroup* group = director->battleCharsGroup.Get();
  if (group && group->currentSelectChar) return;
  if (group) {
    group->SetDeployCharacter(unit);
    group->RenewActiveCharacter(unit, true, director->GetLayerID(BattleViewEnum::BattleLayerEnum::SkillView), 0.3f);
  }
  director->ShowCharacterMenu(true, unit);
}

void CharacterPointerHandle::OnDragObject(PointerObjectEventData& eventData) {
  if (!_passedOn) return;
  if (auto* next = Next<IPointerDragObject>()) next->OnDragObject(eventData);
}

void CharacterPointerHandle::OnPointerUpObject(PointerObjectEventData& eventData) {
  if (!interactable) return;
  const bool passedOn = _passedOn;
  _passedOn = false;
  if (!HasClickAction()) {
    if (BattleManager* director = gameSystem.Get()) director->RenewActiveCharacter(nullptr, true, 0.3f);
    if (passedOn) {
      if (auto* next = Next<IPointerUpObject>()) next->OnPointerUpObject(eventData);
    }
  }
  // Update never moves on to Select while a click action is registered, so a pick counts however
  // long the press lasted.
  if (pointerPhase == PointerState::Down && HasClickAction()) {
    if (CharacterUnitBase* holder = holderUnit.Get()) pointerClickAct.Raise(holder);
  }
  if (pointerPhase == PointerState::Select) {
    if (BattleManager* director = gameSystem.Get()) {
      director->ShowCharacterMenu(false, holderUnit.Get());
      if (BattleCharsGroup* group = director->battleCharsGroup.Get()) group->SetDeployCharacter(nullptr);
    }
  }
  pointerPhase = PointerState::None;
}

DEFINE_DESCRIPTION(CharacterPointerHandle)
