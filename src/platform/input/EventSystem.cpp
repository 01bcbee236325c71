/*
 * Turns a frame's raw input into calls on handler components in the node tree. ProcessFrame
 * gathers the events and passes them in order to Handle, which updates the raw pointer and key
 * state and, while interface input is on, runs the press, drag, click and hover steps. Those steps
 * share event_, which handlers receive by reference and may change, so the code reads it again
 * after sending. A press belongs to one pointer from PointerDown until PointerUp or CancelPress.
 * PointerMove has to run before PointerDown and PointerUp, because both take the node under the
 * pointer from event_.current.
 */
#include "platform/input/EventSystem.h"

#include "platform/host/Host.h"

#include <algorithm>

#include "platform/input/Physics.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

EventSystem& EventSystem::Main() {
  // Created on first use and never deleted, so it stays valid even while static objects are being
  // destroyed at exit.
  static EventSystem* system = new EventSystem();
  return *system;
}

void EventSystem::AttachWindow(Window* window) {
  window_ = window;
}

void EventSystem::Push(InputEvent event) {
  if (window_) {
    window_->Push(std::move(event));
  } else {
    // Without a window the event waits here; ProcessFrame appends this queue after the host's
    // events.
    queue_.push_back(std::move(event));
  }
}

// Drops the state silently: no Up, EndDrag, Exit, OnDeselect or OnFocusLost is sent. The attached
// window, the thresholds, colliderLayers and onBack are left as they were.
void EventSystem::Reset() {
  queue_.clear();
  event_ = {};
  pointer_ = {};
  pressActive_ = false;
  selected_ = nullptr;
  focus_ = nullptr;
  lastClicked_ = nullptr;
  lastClickTime_ = -1;
  held_.clear();
  pressedKeys_.clear();
  inputEnabled_ = true;
  backTaken = nullptr;
  multiTouch_ = true;
  leading_.reset();
  pressPointer_ = 0;
}

void EventSystem::ProcessFrame() {
  // Handle adds to these, so they start each frame at zero: moves from x 10 to 14 and then to 20
  // give a delta of 4 + 6 = 10.
  pointer_.delta = {0, 0};
  pointer_.wheel = {0, 0};
  pointer_.pressedThisFrame = pointer_.releasedThisFrame = false;
  pressedKeys_.clear();
  std::vector<InputEvent> events;
  if (Host* host = Host::Current()) {
    events = host->FrameInput();  // the host has taken this frame's input from its window
  } else if (window_) {
    events = window_->TakeEvents();
  }
  for (InputEvent& queued : queue_) events.push_back(std::move(queued));
  // Emptied before any event is handled, so an event that a handler adds to this queue waits for
  // the next frame.
  queue_.clear();
  eventsThisFrame_ = !events.empty();
  for (const InputEvent& event : events) Handle(event);
  if (inputEnabled_ && !eventsThisFrame_ && (pressActive_ || !event_.hovered.empty())) {
    // Nothing moved the pointer, but what lies under it may have changed (a popup opened).
    UpdateHover(Hit(pointer_.position));
  }
  // Checked every frame, since a pointer held still sends no event that could trigger it.
  if (inputEnabled_) UpdateLongPress();
}

// Keeps track of the leading pointer and, with multi-touch off, drops the touches of every other one.
bool EventSystem::Admit(const InputEvent& input) {
  const bool pointerKind = input.kind == InputKind::PointerDown || input.kind == InputKind::PointerUp ||
                           input.kind == InputKind::PointerMove;
  if (!pointerKind) return true;
  // With multi-touch off and finger 1 down, the down, move and up of finger 2 all stop here. The
  // lead is not handed on: once finger 1 lifts, nobody leads until the next PointerDown.
  const bool other = leading_ && *leading_ != input.pointer;
  if (other && !multiTouch_) return false;
  if (input.kind == InputKind::PointerDown && !leading_) leading_ = input.pointer;
  if (input.kind == InputKind::PointerUp && leading_ == input.pointer) leading_.reset();
  return true;
}

void EventSystem::Handle(const InputEvent& input) {
  if (!Admit(input)) return;
  // While a press lasts, only its own pointer moves the interface's pointer.
  const bool ownPointer = !pressActive_ || input.pointer == pressPointer_;
  switch (input.kind) {
    case InputKind::PointerDown:
      pointer_.position = input.position;
      pointer_.held = true;
      pointer_.pressedThisFrame = true;
      pointer_.button = input.button;
      // A second pointer going down during a press changes the raw pointer only; it starts no
      // press of its own.
      if (inputEnabled_ && !pressActive_) {
        PointerMove(input.position);
        pressPointer_ = input.pointer;
        PointerDown(input);
      }
      break;
    case InputKind::PointerUp:
      pointer_.position = input.position;
      // Admit has already cleared leading_ if this was the leader's release, so lifting a second
      // finger while the first is down leaves held true.
      pointer_.held = leading_.has_value();
      pointer_.releasedThisFrame = true;
      // The press ends only with the pointer and the button that began it; releasing another mouse
      // button meanwhile is ignored here.
      if (inputEnabled_ && pressActive_ && ownPointer && input.button == event_.button) {
        PointerMove(input.position);
        PointerUp(input);
      }
      break;
    case InputKind::PointerMove:
      pointer_.delta += input.position - pointer_.position;
      pointer_.position = input.position;
      if (inputEnabled_ && ownPointer) PointerMove(input.position);
      break;
    case InputKind::Wheel:
      pointer_.wheel += input.delta;
      if (inputEnabled_) {
        event_.scrollDelta = input.delta;
        // The nearest taker from the hit node upward gets the wheel, so scrolling over an item
        // reaches the list around it. The delta is zeroed afterwards so that later events do not
        // carry it.
        SendUp<ScrollHandler>(Hit(pointer_.position), [&](ScrollHandler& h) { h.OnScroll(event_); });
        event_.scrollDelta = {0, 0};
      }
      break;
    case InputKind::KeyDown:
      held_.insert(input.key);
      // A repeat is not a new press, though it still goes to the focused text handler below.
      if (!input.repeat) pressedKeys_.insert(input.key);
      if (input.key == "Escape" && !input.repeat) {
        // The back key is input like a touch: while input is off (an overlay is up) it goes nowhere.
        if (inputEnabled_ && backTaken) {
          // Called through a copy, because the callback may clear or replace backTaken while it is
          // running.
          std::function<void()> taker = backTaken;
          taker();
        } else if (inputEnabled_) {
          onBack.Raise();
        }
      } else if (auto* typing = dynamic_cast<TextInputHandler*>(focus_.Get())) {
        // Held for the length of the call, since the handler may give up the focus or remove its
        // own component.
        Pin<Component> keep(focus_.Get());
        Guarded("key", focus_.Get(), [&] { typing->OnKey(input.key); });
      }
      break;
    case InputKind::KeyUp:
      held_.erase(input.key);
      break;
    case InputKind::Text:
      if (auto* typing = dynamic_cast<TextInputHandler*>(focus_.Get())) {
        Pin<Component> keep(focus_.Get());
        Guarded("text input", focus_.Get(), [&] { typing->OnTextInput(input.text); });
      }
      break;
    case InputKind::Quit:
    case InputKind::Resize:
      break;
  }
}

std::vector<Node*> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<Node*> nodes;
  for (const UiHit& hit : UiSystem::Main().RaycastAll(screenPoint)) {
    // Several graphics of one node in a row count once. Only neighbours are compared, so a node
    // can appear again after another one.
    if (nodes.empty() || nodes.back() != hit.node) nodes.push_back(hit.node);
  }
  if (const auto& camera = UiSystem::Main().WorldCamera()) {
    Camera seen = *camera;
    // The copied camera gets the interface's screen size, so that the ray is built for the same
    // pixels as screenPoint.
    seen.screen = glm::ivec2(UiSystem::Main().ScreenSize());
    for (const RaycastHit& hit :
         Physics::RaycastAll(seen.ScreenPointToRay(screenPoint), Physics::kFar, colliderLayers)) {
      nodes.push_back(hit.node);
    }
  }
  return nodes;
}

Node* EventSystem::Hit(Vector2 screenPoint) {
  const std::vector<Node*> nodes = RaycastAll(screenPoint);
  return nodes.empty() ? nullptr : nodes.front();
}

bool EventSystem::IsPointerOverUi(Vector2 screenPoint) {
  return UiSystem::Main().IsPointerOverUi(screenPoint);
}

void EventSystem::SetInputEnabled(bool enabled) {
  if (enabled == inputEnabled_) return;
  if (!enabled) {
    // The press ends first, so its Up and EndDrag come before the Exits. While input is off,
    // Handle still keeps the raw pointer and keys current.
    CancelPress();
    UpdateHover(nullptr);
  }
  inputEnabled_ = enabled;
}

void EventSystem::SetSelected(Node* node) {
  if (selected_.Is(node) && selected_) return;
  Ref<Node> old = selected_;
  // Changed before the handlers run, so Selected() already gives the new node inside OnDeselect.
  selected_ = node;
  Send<SelectHandler>(old.Get(), [](SelectHandler& h) { h.OnDeselect(); });
  Send<SelectHandler>(node, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SetFocus(Component* handler) {
  if (focus_.Is(handler) && focus_) return;
  Ref<Component> old = focus_;
  focus_ = handler;
  if (auto* typing = dynamic_cast<TextInputHandler*>(old.Get())) {
    Guarded("focus", old.Get(), [&] { typing->OnFocusLost(); });
  }
  if (window_) window_->SetTextInput(handler != nullptr);
}

void EventSystem::PointerMove(Vector2 position) {
  // Taken before the position is overwritten. A press at an unmoved pointer gives zero, and then
  // no Move is sent below.
  event_.delta = position - event_.position;
  event_.position = position;
  Node* current = Hit(position);
  event_.current = current;
  UpdateHover(current);
  if (pressActive_) UpdateDrag();
  if (event_.delta != Vector2(0, 0)) {
    // A copy, because a handler can change the hovered list, for example by switching input off.
    const std::vector<Ref<Node>> hovered = event_.hovered;
    for (const auto& node : hovered)
      Send<PointerMoveHandler>(node.Get(), [&](PointerMoveHandler& h) { h.OnPointerMove(event_); });
  }
}

void EventSystem::PointerDown(const InputEvent& input) {
  const double now = World::Main().RealTime();
  event_.position = event_.pressPosition = input.position;
  event_.delta = {0, 0};
  event_.button = input.button;
  event_.eligibleForClick = true;
  event_.dragging = false;
  event_.longPressed = false;
  event_.used = false;
  event_.pressTime = now;
  Node* current = event_.current.Get();
  pressActive_ = true;

  // Pressing where no node up the tree takes selection clears it, as HandlerNode then gives null.
  SetSelected(HandlerNode<SelectHandler>(current));
  // A press on the focused node or below it keeps the focus. Otherwise it is cleared before the
  // Down handlers run, so one of them can take it during this same press.
  if (focus_ && !(current && (current == focus_->GetNode() || current->IsChildOf(focus_->GetNode())))) {
    SetFocus(nullptr);
  }

  // Emptied so that a value found here after the Down handlers can only be one they set.
  event_.pressed = nullptr;
  Node* pressed = SendUp<PointerDownHandler>(current, [&](PointerDownHandler& h) { h.OnPointerDown(event_); });
  if (!pressed) pressed = HandlerNode<PointerClickHandler>(current);
  // A Down handler may have taken the press for itself.
  if (!event_.pressed) event_.pressed = pressed;
  // Measured from the last click's release to this press: after a click at 1.00 s, a press on the
  // same node at 1.20 s counts 2, while one at 1.40 s starts again at 1 with the default 0.3 s.
  const bool again = event_.pressed && lastClicked_ == event_.pressed && now - lastClickTime_ < doubleClickSeconds;
  event_.clickCount = again ? event_.clickCount + 1 : 1;
  event_.rawPressed = current;
  // Looked up apart from the pressed node: for a button in a scroll area, the button can be
  // pressed while the area is the one to drag.
  event_.dragged = HandlerNode<DragHandler>(current);
  if (event_.dragged) {
    Send<DragPressHandler>(event_.dragged.Get(), [&](DragPressHandler& h) { h.OnDragPress(event_); });
  }
}

void EventSystem::UpdateDrag() {
  if (!event_.dragged) return;
  if (!event_.dragging) {
    // With the default threshold of 10, a move of (6, 7) is about 9.2 and stays a press; (6, 8) is
    // exactly 10 and begins the drag, whose first OnDrag follows in this same call.
    if (glm::length(event_.position - event_.pressPosition) < dragThreshold) return;
    event_.dragging = true;
    Send<BeginDragHandler>(event_.dragged.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(event_); });
    if (!event_.dragged || !event_.dragging) {
      // A handler cancelled the drag.
      event_.dragging = false;
      event_.dragged = nullptr;
      return;
    }
  }
  // A node that is both pressed and dragged keeps its press, and its Up comes at the release.
  if (event_.pressed && !(event_.pressed == event_.dragged)) {
    // The press turns into the drag: what was pressed is released and will not be clicked.
    Send<PointerUpHandler>(event_.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event_); });
    event_.eligibleForClick = false;
    event_.pressed = nullptr;
    event_.rawPressed = nullptr;
  }
  Send<DragHandler>(event_.dragged.Get(), [&](DragHandler& h) { h.OnDrag(event_); });
}

void EventSystem::PointerUp(const InputEvent& input) {
  event_.position = input.position;
  Node* current = event_.current.Get();
  // Sent even when the node was hidden since the press, so that it can end its pressed state.
  Send<PointerUpHandler>(event_.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event_); }, true);
  Node* clickTaker = HandlerNode<PointerClickHandler>(current);
  // Compares nodes that take clicks, not the exact node hit: pressing a button's label and
  // releasing on its icon still clicks the button. If a child took the press through Down, its
  // parent gets no click.
  if (event_.pressed && clickTaker && event_.pressed.Is(clickTaker) && event_.eligibleForClick) {
    lastClicked_ = event_.pressed;
    lastClickTime_ = World::Main().RealTime();
    Send<PointerClickHandler>(clickTaker, [&](PointerClickHandler& h) { h.OnPointerClick(event_); });
  } else if (event_.dragged && event_.dragging) {
    SendUp<DropHandler>(current, [&](DropHandler& h) { h.OnDrop(event_); });
  }
  event_.eligibleForClick = false;
  event_.pressed = nullptr;
  event_.rawPressed = nullptr;
  // dragging and dragged are cleared only after this, so both Drop and EndDrag handlers can still
  // read them.
  if (event_.dragged && event_.dragging) {
    Send<EndDragHandler>(event_.dragged.Get(), [&](EndDragHandler& h) { h.OnEndDrag(event_); }, true);
  }
  event_.dragging = false;
  event_.dragged = nullptr;
  pressActive_ = false;
}

// Ends a press as PointerUp does, but with no Click and no Drop.
void EventSystem::CancelPress() {
  if (!pressActive_) return;
  Send<PointerUpHandler>(event_.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event_); }, true);
  if (event_.dragged && event_.dragging) {
    Send<EndDragHandler>(event_.dragged.Get(), [&](EndDragHandler& h) { h.OnEndDrag(event_); }, true);
  }
  event_.eligibleForClick = false;
  event_.pressed = event_.rawPressed = event_.dragged = nullptr;
  event_.dragging = false;
  pressActive_ = false;
}

void EventSystem::UpdateLongPress() {
  // Distance is not measured here; a drag that has begun rules the long press out. The flag is set
  // before sending, so it comes once per press. The release can still click unless the handler
  // clears eligibleForClick.
  if (!pressActive_ || event_.dragging || event_.longPressed || !event_.rawPressed) return;
  if (World::Main().RealTime() - event_.pressTime < longPressSeconds) return;
  event_.longPressed = true;
  SendUp<LongPressHandler>(event_.rawPressed.Get(), [&](LongPressHandler& h) { h.OnLongPress(event_); });
}

void EventSystem::UpdateHover(Node* current) {
  Node* old = event_.entered.Get();
  // Also taken when the entered node is gone: the surviving hovered nodes get Exit, and then the
  // whole new branch is entered afresh.
  if (!current || !old) {
    const std::vector<Ref<Node>> hovered = event_.hovered;
    event_.hovered.clear();
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it) {
      Send<PointerExitHandler>(it->Get(), [&](PointerExitHandler& h) { h.OnPointerExit(event_); });
    }
    event_.entered = nullptr;
    if (!current) return;
    old = nullptr;
  }
  if (old == current) return;
  // The nearest node above both stays hovered; below it, the old branch is left and the new one entered.
  Node* common = nullptr;
  if (old) {
    // Going from C in A/B/C to D in A/D, the common node is A: C and B get Exit, D gets Enter, and
    // A hears nothing. Going from a node into its own child sends no Exit at all.
    for (Node* at = current; at; at = at->Parent()) {
      if (at == old || old->IsChildOf(at)) {
        common = at;
        break;
      }
    }
    for (Node* at = old; at && at != common; at = at->Parent()) {
      // Also sweeps out references whose nodes no longer exist.
      std::erase_if(event_.hovered, [at](const Ref<Node>& node) { return !node || node.Is(at); });
      Send<PointerExitHandler>(at, [&](PointerExitHandler& h) { h.OnPointerExit(event_); });
    }
  }
  event_.entered = current;
  std::vector<Node*> entering;
  for (Node* at = current; at && at != common; at = at->Parent()) entering.push_back(at);
  for (Node* at : entering) {
    event_.hovered.push_back(at);
    Send<PointerEnterHandler>(at, [&](PointerEnterHandler& h) { h.OnPointerEnter(event_); });
  }
}

}  // namespace engine::ui
