/*
 * Turns the window's pointer into presses, drags and releases on scene objects. Update copies the
 * pointer's state into a frame, PointerInput::Poll turns that frame into named actions, and the
 * manager's handlers act on them once PointerEventManagerSetup has subscribed it. A press outside
 * the interface casts a ray to pick a receiver, which eventData holds until the release; position
 * reports in between reach it as drags. Positions are raised before presses and releases, so the
 * handlers already know where the pointer is.
 */
#include "battle/screen/input/PointerEventManager.h"

#include <algorithm>
#include <cmath>

#include "battle/screen/view/BattleCamera.h"
#include "core/scene_helpers/ExSceneObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/core/UiSystem.h"

namespace {
engine::Ref<PointerEventManager>& Instance() {
  static engine::Ref<PointerEventManager> manager;
  return manager;
}
// Component order decides: the first one that implements IPointerObject is returned, and a second
// receiver on the same node is not reached. Null is accepted because the event record has no node
// between presses.
IPointerObject* FirstReceiver(engine::Node* node) {
  if (!node) return nullptr;
  for (const auto& component : node->Components()) {
    if (auto* receiver = dynamic_cast<IPointerObject*>(component.get())) return receiver;
  }
  return nullptr;
}
}  // namespace

// ---- event record -----------------------------------------------------------------------------------------

IPointerObject* PointerObjectEventData::ClickPtObj() const {
  return FirstReceiver(pointerClick.Get());
}
IPointerObject* PointerObjectEventData::DragPtObj() const {
  return FirstReceiver(pointerDrag.Get());
}
bool PointerObjectEventData::IsPointerMoving() const {
  return std::hypot(delta.x, delta.y) > 0;
}

// ---- action map -------------------------------------------------------------------------------------------

const char* PointerInput::kJson = R"({
  "name": "PointerInput",
  "maps": [{"name": "PointerInputAction", "id": "8f0c2a51-44a6-4d7e-9a4e-1b7f3c2d9e01",
    "actions": [
      {"name": "OnAction", "type": "Button", "id": "2b6d1f0e-7c35-4a8b-b1d2-5e9f0a3c4d02", "expectedControlType": "Button", "initialStateCheck": false},
      {"name": "DragPosition", "type": "Value", "id": "6a1e9c3b-2f47-4d58-8e6a-0b1c2d3e4f03", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "DragDetla", "type": "Value", "id": "c4d2b1a0-9e8f-4a7b-b6c5-d4e3f2a1b004", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "ClickPosition", "type": "Value", "id": "e1f2a3b4-c5d6-4e7f-8a9b-0c1d2e3f4a05", "expectedControlType": "Vector2", "initialStateCheck": true}],
    "bindings": [
      {"id": "0a1b2c3d-0001-4000-8000-000000000001", "path": "<Mouse>/leftButton", "action": "OnAction", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0002-4000-8000-000000000002", "path": "<Mouse>/middleButton", "action": "OnAction", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0003-4000-8000-000000000003", "path": "<Mouse>/rightButton", "action": "OnAction", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0004-4000-8000-000000000004", "path": "<Mouse>/press", "action": "OnAction", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0005-4000-8000-000000000005", "path": "<Touchscreen>/Press", "action": "OnAction", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0006-4000-8000-000000000006", "path": "<Mouse>/position", "action": "DragPosition", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0007-4000-8000-000000000007", "path": "<Pointer>/position", "action": "DragPosition", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0008-4000-8000-000000000008", "path": "<Touchscreen>/primaryTouch/position", "action": "DragPosition", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0009-4000-8000-000000000009", "path": "<Mouse>/delta", "action": "DragDetla", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0010-4000-8000-000000000010", "path": "<Pointer>/delta", "action": "DragDetla", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0011-4000-8000-000000000011", "path": "<Touchscreen>/primaryTouch/delta", "action": "DragDetla", "groups": "PointerInput"},
      {"id": "0a1b2c3d-0012-4000-8000-000000000012", "path": "<Pointer>/position", "action": "ClickPosition", "groups": ""},
      {"id": "0a1b2c3d-0013-4000-8000-000000000013", "path": "<Mouse>/position", "action": "ClickPosition", "groups": ""}]}],
  "controlSchemes": [{"name": "PointerInput", "bindingGroup": "PointerInput"}]
})";

PointerInput::PointerInput() {
  engine::ReadJson(asset_, kJson);
  for (const auto& map : asset_.maps) {
    // map_ points into asset_, so the list of maps must not change after this.
    if (map.name == "PointerInputAction") map_ = &map;
  }
  if (!map_) throw std::runtime_error("the pointer input has no map PointerInputAction");
  // Looks up each action once so that a name missing from the JSON throws here, not at the first
  // use of its accessor.
  for (const char* name : {"OnAction", "DragPosition", "DragDetla", "ClickPosition"}) FindAction(name);
}

// Names are compared exactly, so the spelling in the JSON, the accessors and Raise has to agree,
// DragDetla included. An unknown name throws; there is no null result to test for.
const PointerInputAction& PointerInput::FindAction(const std::string& name) const {
  for (const auto& action : map_->actions) {
    if (action.name == name) return action;
  }
  throw std::out_of_range("no pointer input action " + name);
}

// The pointers look into the asset's own bindings and are good only while those stay in place. An
// action without bindings gives an empty list.
std::vector<const PointerInputBinding*> PointerInput::BindingsOf(const std::string& action) const {
  std::vector<const PointerInputBinding*> found;
  for (const auto& binding : map_->bindings) {
    if (binding.action == action) found.push_back(&binding);
  }
  return found;
}

// Paths are compared as plain text, with no wildcards or device fallback: a binding to
// <Pointer>/position does not make <Mouse>/position count as bound.
bool PointerInput::IsBound(const std::string& action, const std::string& controlPath) const {
  for (const auto* binding : BindingsOf(action)) {
    if (binding->path == controlPath) return true;
  }
  return false;
}

int PointerInput::ControlSchemeIndex() {
  // -1 stands for not looked up yet. A found index is kept, 0 with the JSON above; if no scheme
  // matched, the result stays -1 and the next call searches again.
  if (schemeIndex_ == -1) {
    for (size_t i = 0; i < asset_.controlSchemes.size(); ++i) {
      if (asset_.controlSchemes[i].name == "PointerInput") schemeIndex_ = static_cast<int>(i);
    }
  }
  return schemeIndex_;
}

const PointerInputAction& PointerInputActionActions::OnAction() const {
  return wrapper_->FindAction("OnAction");
}
const PointerInputAction& PointerInputActionActions::DragPosition() const {
  return wrapper_->FindAction("DragPosition");
}
const PointerInputAction& PointerInputActionActions::DragDetla() const {
  return wrapper_->FindAction("DragDetla");
}
const PointerInputAction& PointerInputActionActions::ClickPosition() const {
  return wrapper_->FindAction("ClickPosition");
}

void PointerInputActionActions::AddCallbacks(IPointerInputActionActions* receiver) {
  // A receiver already in the list is not added again, so it gets each action once.
  if (!receiver || std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end()) return;
  receivers_.push_back(receiver);
}

void PointerInputActionActions::RemoveCallbacks(IPointerInputActionActions* receiver) {
  std::erase(receivers_, receiver);
}

void PointerInputActionActions::Raise(const std::string& action, const PointerActionContext& context) {
  // The loop runs over a copy, so a handler may add or remove receivers without breaking the
  // iteration. The check below skips a receiver that an earlier handler has removed, and one added
  // meanwhile first hears the next action.
  const auto receivers = receivers_;
  for (IPointerInputActionActions* receiver : receivers) {
    if (std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end()) continue;
    if (action == "OnAction") receiver->OnOnAction(context);
    if (action == "DragPosition") receiver->OnDragPosition(context);
    if (action == "DragDetla") receiver->OnDragDetla(context);
    if (action == "ClickPosition") receiver->OnClickPosition(context);
  }
}

void PointerInput::Poll(const PointerFrame& frame) {
  // Leaves before _lastPosition is stored, so a pointer that moved while the input was off is
  // reported by the first poll after it is on again.
  if (!enabled_ || !actions_.enabled()) return;
  using Phase = PointerActionContext::Phase;
  const bool moved = frame.delta.x != 0 || frame.delta.y != 0;
  // A position value reports whenever it changes, so a touch that lands somewhere new is there before its press.
  const bool placed = frame.position.x != _lastPosition.x || frame.position.y != _lastPosition.y;
  _lastPosition = frame.position;
  // The frame of the press itself reports no delta, even if the pointer moved in it. Later held
  // frames report either the movement or, when the pointer rests, a cancel with a zero delta.
  if (frame.held && !frame.pressed && moved) {
    actions_.Raise("DragDetla", {Phase::Performed, "delta", frame.delta});
  } else if (frame.held && !frame.pressed) {
    actions_.Raise("DragDetla", {Phase::Canceled, "delta", {0, 0}});
  }
  // A release reports its position even when nothing moved, so the handlers have the final place
  // before the cancel below.
  if (placed || moved || frame.released) {
    actions_.Raise("DragPosition", {Phase::Performed, "position", frame.position});
    actions_.Raise("ClickPosition", {Phase::Performed, "position", frame.position});
  }
  // Both tests are separate, so a tap that starts and ends within one frame raises the press and
  // then the release.
  if (frame.pressed) actions_.Raise("OnAction", {Phase::Performed, frame.control, frame.position});
  if (frame.released) actions_.Raise("OnAction", {Phase::Canceled, frame.control, frame.position});
}

// ---- manager ----------------------------------------------------------------------------------------------

PointerEventManager* PointerEventManager::instance() {
  // The kept reference is tried first; when it is empty a manager is created and remembered for
  // later calls.
  if (PointerEventManager* manager = Instance().Get()) return manager;
  auto* manager = ExSceneObject::InitManager<PointerEventManager>();
  Instance() = manager;
  return manager;
}

// Has to run before Update does anything, since it creates the input and sets _subscribed. The
// event camera is copied from RaycastCamera here, so that camera should be set first.
PointerEventManager* PointerEventManager::PointerEventManagerSetup() {
  eventData = PointerObjectEventData{};
  eventData.eventCamera = RaycastCamera;
  pointerAction = std::make_unique<PointerInput>();
  inputAction = &pointerAction->pointerInputAction();
  pointerAction->Enable();
  inputAction->AddCallbacks(this);
  _subscribed = true;
  return this;
}

void PointerEventManager::OnDisable() {
  // Without a setup there is no input to leave, and inputAction is not set either.
  if (!pointerAction) return;
  _subscribed = false;
  inputAction->RemoveCallbacks(this);
  pointerAction->Disable();
}

void PointerEventManager::OnOnAction(const PointerActionContext& context) {
  if (context.phase == PointerActionContext::Phase::Performed) OnPointerAction(context.value, context.control);
  if (context.phase == PointerActionContext::Phase::Canceled) OnPointerCancel();
}

void PointerEventManager::OnDragPosition(const PointerActionContext& context) {
  if (context.phase == PointerActionContext::Phase::Performed) UpdatePointerPosition(context.value);
}

void PointerEventManager::OnDragDetla(const PointerActionContext& context) {
  if (context.phase == PointerActionContext::Phase::Performed) UpdatePointerDetla(context.value);
  if (context.phase == PointerActionContext::Phase::Canceled) OnPointerDetlaStop();
}

// Scale from device pixels to canvas units against a 1920 by 1080 reference. A screen wider than
// that shape is fitted by height, any other by width: 2400 by 720 gives 1080 / 720 = 1.5, and 960
// by 720 gives 1920 / 960 = 2. A size of zero or less gives 1 and avoids the division.
float PointerEventManager::UnitFactor(engine::Vector2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return 1;
  return screen.x / screen.y > 1920.0f / 1080.0f ? 1080.0f / screen.y : 1920.0f / screen.x;
}

void PointerEventManager::SetPointerPos(engine::Vector2 device) {
  _devicePos = device;
  // On a 960 by 720 screen the device point (100, 50) becomes (200, 100).
  _pointerPos = device * UnitFactor(engine::ui::UiSystem::Main().ScreenSize());
}

// The interface test and the ray take the device position: the canvas units of `pointerPos` are for
// what places itself at the touch.
bool PointerEventManager::IsPointerOverUIObject() const {
  return engine::ui::UiSystem::Main().IsPointerOverUi(_devicePos);
}

// The window's pointer of this frame goes through the action map to the subscribed handlers.
void PointerEventManager::Update() {
  if (!_subscribed || !pointerAction) return;
  const engine::ui::PointerState& pointer = engine::ui::EventSystem::Main().Pointer();
  PointerFrame frame;
  frame.position = pointer.position;
  frame.delta = pointer.delta;
  frame.held = pointer.held;
  frame.pressed = pointer.pressedThisFrame;
  frame.released = pointer.releasedThisFrame;
  // These names must match the ones OnPointerAction compares. Whatever is neither the secondary
  // nor the middle button goes out as leftButton.
  frame.control = pointer.button == engine::PointerButton::Secondary ? "rightButton"
                  : pointer.button == engine::PointerButton::Middle  ? "middleButton"
                                                                     : "leftButton";
  pointerAction->Poll(frame);
}

void PointerEventManager::OnPointerAction(engine::Vector2 device, const std::string& control) {
  SetPointerPos(device);
  // Raised before the interface test, so listeners also hear presses that land on the interface;
  // those go no further and leave isPointDown alone.
  OnPointerClick.Raise(_pointerPos);
  if (IsPointerOverUIObject()) return;
  isPointDown = true;
  SelectObjects();
  // A press on empty ground ends here with isPointDown already set, but with no receiver there is
  // nothing to drag.
  if (!eventData.pointerClick) return;
  if (control == "leftButton")
    eventData.button = PointerObjectEventData::InputButton::Left;
  else if (control == "rightButton")
    eventData.button = PointerObjectEventData::InputButton::Right;
  else if (control == "middleButton")
    eventData.button = PointerObjectEventData::InputButton::Middle;
  else if (control == "tap" || control == "press")
    eventData.button = PointerObjectEventData::InputButton::Touch;
  if (auto* down = dynamic_cast<IPointerDownObject*>(eventData.ClickPtObj())) down->OnPointerDownObject(eventData);
}

void PointerEventManager::SelectObjects() {
  if (IsPointerOverUIObject() || !RaycastCamera) return;
  const engine::Camera camera = RaycastCamera->Current();
  const engine::Ray ray = camera.ScreenPointToRay(_devicePos);
  const auto hits = engine::Physics::RaycastAll(ray, 1000, static_cast<uint32_t>(layer));
  if (hits.empty()) return;
  // Only the first hit counts. The walk goes from its node up through the parents, so a collider
  // on a child finds the receiver on its root; if none is found, the other hits are not tried.
  for (engine::Node* at = hits.front().node; at; at = at->Parent()) {
    if (FirstReceiver(at)) {
      eventData.pointerDrag = at;
      eventData.pointerClick = at;
      return;
    }
  }
}

void PointerEventManager::UpdatePointerPosition(engine::Vector2 device) {
  SetPointerPos(device);
  eventData.position = _devicePos;
  // In the press frame the position arrives before a receiver is chosen, so no drag is sent. In
  // the release frame it arrives while isPointDown is still set, so the receiver gets one last
  // drag before its up call.
  if (eventData.pointerDrag && isPointDown) {
    if (auto* drag = dynamic_cast<IPointerDragObject*>(eventData.DragPtObj())) drag->OnDragObject(eventData);
  }
}

void PointerEventManager::UpdatePointerDetla(engine::Vector2 delta) {
  eventData.delta = pointerDelta;
  if (isPointDown) pointerDelta = delta;
}

void PointerEventManager::OnPointerCancel() {
  isPointDown = false;
  // The receiver is told before the nodes are cleared, because ClickPtObj finds it through
  // pointerClick. With nothing selected the cast gives null and just the state is reset.
  if (auto* up = dynamic_cast<IPointerUpObject*>(eventData.ClickPtObj())) up->OnPointerUpObject(eventData);
  eventData.pointerDrag = nullptr;
  eventData.pointerClick = nullptr;
}

DEFINE_DESCRIPTION(PointerInputBinding)
DEFINE_DESCRIPTION(PointerInputAction)
DEFINE_DESCRIPTION(PointerInputMap)
DEFINE_DESCRIPTION(PointerInputScheme)
DEFINE_DESCRIPTION(PointerInputAsset)
DEFINE_DESCRIPTION(PointerEventManager)
