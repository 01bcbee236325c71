// The pointer, keys and typing, turned into interface events. Each frame's Input phase takes what the window
// queued (the mouse and every finger, each a pointer of its own), hit-tests the canvases (and, below them, box
// colliders seen by the world camera) and sends the pointer events of PointerEvents.h in their order. It also keeps:
// - a global switch for interface input (no count: off is off until switched on);
// - the multi-touch switch: off, a second finger is ignored while the first is down;
// - the selected object (the last one pressed that takes selection);
// - the keyboard focus for typing (a text field);
// - `onBack`: Escape, for the view framework's back stack;
// - the raw pointer and keys, for code that reads the pointer itself (the battle's camera, a map).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/object/Failure.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace engine {
class Window;
}

namespace engine::ui {

// The pointer as it is, apart from interface events.
struct PointerState {
  Vector2 position{0, 0};
  Vector2 delta{0, 0};  // this frame
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  PointerButton button = PointerButton::Primary;
  Vector2 wheel{0, 0};  // this frame
};

class EventSystem {
 public:
  static EventSystem& Main();

  void AttachWindow(Window* window);
  // Queues an event as if the window had delivered it (drivers, tests).
  void Push(InputEvent event);
  // The Input phase: takes the queued events and handles them in order.
  void ProcessFrame();
  void Handle(const InputEvent& event);

  // Interface input on or off. Off cancels a press or drag in progress and sends the pointer's exits.
  void SetInputEnabled(bool enabled);
  bool InputEnabled() const { return inputEnabled_; }

  // Several fingers at once (on unless switched off). Off, while one pointer is down the touches of every
  // other pointer are ignored, its raw state included, as if that finger were not there. On, each reaches the
  // raw pointer, but an interface press still belongs to the pointer that made it: only that one moves,
  // drags and releases it.
  void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }
  bool MultiTouch() const { return multiTouch_; }

  Node* Selected() const { return selected_.Get(); }
  void SetSelected(Node* node);
  void ClearSelection() { SetSelected(nullptr); }

  // Typing goes to this handler (a component) until another takes it or it is cleared.
  void SetFocus(Component* handler);
  Component* Focused() const { return focus_.Get(); }

  // Escape (or a phone's back key).
  Event<> onBack;
  // While set, the back key calls this instead of raising `onBack`: something over the game that takes input
  // while the game waits beneath with its own input off (a store's sheet), so that the key reaches neither the
  // game's views nor its other handlers.
  std::function<void()> backTaken;

  const PointerState& Pointer() const { return pointer_; }
  const PointerEvent& CurrentPointerEvent() const { return event_; }
  bool KeyHeld(const std::string& key) const { return held_.count(key) != 0; }
  bool KeyPressedThisFrame(const std::string& key) const { return pressedKeys_.count(key) != 0; }

  // The objects under a screen point, topmost first: interface graphics, then colliders nearest first.
  std::vector<Node*> RaycastAll(Vector2 screenPoint);
  // What a press at that point would hit first, or null.
  Node* Hit(Vector2 screenPoint);
  bool IsPointerOverUi(Vector2 screenPoint);

  // Pixels the pointer must move before a press becomes a drag; seconds held still for a long press.
  float dragThreshold = 10;
  float longPressSeconds = 0.5f;
  float doubleClickSeconds = 0.3f;
  // Layers of box colliders that the pointer hits (when a world camera is set).
  uint32_t colliderLayers = ~0u;

  // Finds the first node from `start` up whose active components take `Handler`.
  template <class Handler>
  static Node* HandlerNode(Node* start);
  // Calls `call(handler)` on every active taker of `Handler` on `node`; false when there was none.
  // With `evenInactive` it reaches takers on a node that was hidden meanwhile (an end of drag after a drop).
  template <class Handler, class Call>
  static bool Send(Node* node, Call&& call, bool evenInactive = false);
  // Sends to the first node from `start` up that takes it; returns that node.
  template <class Handler, class Call>
  static Node* SendUp(Node* start, Call&& call);

  // Forgets the pointer's press, drag and hover, and the queued events (a restart, a test's set-up).
  void Reset();

 private:
  EventSystem() = default;
  bool Admit(const InputEvent& input);
  void PointerDown(const InputEvent& input);
  void PointerUp(const InputEvent& input);
  void PointerMove(Vector2 position);
  void UpdateHover(Node* current);
  void UpdateDrag();
  void UpdateLongPress();
  void CancelPress();

  Window* window_ = nullptr;
  std::vector<InputEvent> queue_;
  bool inputEnabled_ = true;
  bool multiTouch_ = true;
  std::optional<std::int64_t> leading_;  // the pointer that went down first and is still down
  std::int64_t pressPointer_ = 0;        // the pointer of the interface press
  Ref<Node> selected_;
  Ref<Component> focus_;
  PointerState pointer_;
  PointerEvent event_;
  bool pressActive_ = false;
  double lastClickTime_ = -1;
  Ref<Node> lastClicked_;
  bool eventsThisFrame_ = false;
  std::unordered_set<std::string> held_, pressedKeys_;
};

template <class Handler>
Node* EventSystem::HandlerNode(Node* start) {
  for (Node* node = start; node; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      if (!component->IsDestroyed() && component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
        return node;
      }
    }
  }
  return nullptr;
}

template <class Handler, class Call>
bool EventSystem::Send(Node* node, Call&& call, bool evenInactive) {
  if (!node || node->IsDestroyed()) return false;
  Pin<Node> keep(node);
  bool sent = false;
  const std::vector<Pin<Component>> components = node->Components();  // a handler may add or remove some
  for (const auto& component : components) {
    if (component->IsDestroyed() || !(evenInactive ? component->IsEnabled() : component->IsActiveAndEnabled())) {
      continue;
    }
    if (auto* handler = dynamic_cast<Handler*>(component.get())) {
      sent = true;
      Guarded("pointer event", component.get(), [&] { call(*handler); });
    }
  }
  return sent;
}

template <class Handler, class Call>
Node* EventSystem::SendUp(Node* start, Call&& call) {
  Node* node = HandlerNode<Handler>(start);
  if (node) Send<Handler>(node, call);
  return node;
}

}  // namespace engine::ui
