// A unit's pointer receiver on the field. While a skill waits for the player to pick a target, the skill
// registers a click action on the handles of the units it may pick; a press and a release on the same
// handle then call it with the unit. Without a click action a press held for `pointerDownTime` makes the unit
// the deployed one, lights it and opens the unit menu, which the release closes; a release lifts the dimming
// of units; and presses, drags and releases also go on to the unit's other pointer receiver (which drags its
// target line and slides the menu's choice).
#pragma once

#include "battle/screen/input/PointerEventManager.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"

class BattleManager;
class CharacterUnitBase;

class CharacterPointerHandle : public engine::Component,
                               public IPointerDownObject,
                               public IPointerUpObject,
                               public IPointerDragObject {
 public:
  enum class PointerState : int32_t { None = 0, Down = 1, Drag = 2, Select = 3 };
  DESCRIBE_NESTED_ENUM(PointerState, None, Down, Drag, Select)
  using ClickAction = std::function<void(CharacterUnitBase*)>;

  void PointerHandleSetup(CharacterUnitBase* holder);
  // Click actions are filed under their owner, which removes them again.
  void RegisterClickAction(engine::Object* owner, ClickAction act);
  void UnregisterClickAction(const engine::Object* owner);
  void ClearClickAction();
  bool HasClickAction() const { return !pointerClickAct.Empty(); }

  void OnPointerDownObject(PointerObjectEventData& eventData) override;
  void OnPointerUpObject(PointerObjectEventData& eventData) override;
  void OnDragObject(PointerObjectEventData& eventData) override;
  // A press with the right button: a debugging hook with no effect.
  void OnClick(PointerObjectEventData& clickEvent);

  // Releases are ignored while false (a dimmed unit).
  bool interactable = true;
  float pointerDownTime = 0.3f;
  engine::Ref<CharacterUnitBase> holderUnit;
  engine::Ref<BattleManager> gameSystem;
  engine::Event<CharacterUnitBase*> pointerClickAct;
  PointerState pointerPhase = PointerState::None;

  DESCRIBE(CharacterPointerHandle, engine::Component, interactable, pointerDownTime)

 protected:
  void Update() override;

 private:
  // The unit's other receiver of a kind, which presses without a click action go to.
  template <class Receiver>
  Receiver* Next() const;
  // Whether the press now under way was passed on.
  bool _passedOn = false;
  // When the press began, in real time: the hold counts from it.
  double _pressedAt = 0;
};
