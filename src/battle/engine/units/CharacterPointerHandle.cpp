#include "battle/engine/units/CharacterPointerHandle.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/scene/Node.h"

void CharacterPointerHandle::PointerHandleSetup(CharacterUnitBase* holder) {
  holderUnit = holder;
  gameSystem = BattleManager::instance();
}

void CharacterPointerHandle::RegisterClickAction(engine::Object* owner, ClickAction act) {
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
    if (component.get() == this) continue;
    if (auto* receiver = dynamic_cast<Receiver*>(component.get())) return receiver;
  }
  return nullptr;
}

void CharacterPointerHandle::OnPointerDownObject(PointerObjectEventData& eventData) {
  _passedOn = !HasClickAction();
  if (_passedOn) {
    if (auto* next = Next<IPointerDownObject>()) next->OnPointerDownObject(eventData);
    return;
  }
  if (eventData.button == PointerObjectEventData::InputButton::Right) return;
  pointerPhase = PointerState::Down;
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
  } else if (pointerPhase == PointerState::Down) {
    CharacterUnitBase* holder = holderUnit.Get();
    if (holder) pointerClickAct.Raise(holder);
  }
  pointerPhase = PointerState::None;
}

DEFINE_DESCRIPTION(CharacterPointerHandle)
