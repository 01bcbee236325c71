// What the pointer tells interface components, and the small interfaces through which it reaches them. A
// component takes an event by deriving from the interface; the event goes to the object under the pointer or,
// when that has no taker, to the nearest ancestor that has one (every taker on that node hears it).
//
// The order for one press: Down (the press goes to the taker of Down, else of Click), then, when the pointer
// moves beyond the drag threshold, BeginDrag, Drag... ; on release Up to the pressed object (even when something
// has opened over it since), Click when released over the pressed object and no drag began, else Drop on the
// object under the pointer, then EndDrag on the dragged one. Enter and Exit follow the pointer all the while,
// during drags too, and reach every ancestor between the old and the new object. LongPress comes once when the
// pointer is held still long enough.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "platform/render/InputEvent.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Node;
}

namespace engine::ui {

struct PointerEvent {
  Vector2 position{0, 0};       // window pixels, y down
  Vector2 delta{0, 0};          // since the last event
  Vector2 pressPosition{0, 0};  // where the press began
  Vector2 scrollDelta{0, 0};    // wheel: y positive away from the user
  PointerButton button = PointerButton::Primary;
  Ref<Node> current;     // what the pointer is over now
  Ref<Node> entered;     // the object that had the last Enter
  Ref<Node> pressed;     // takes Up; a Down handler may set itself here to take the press
  Ref<Node> rawPressed;  // what was under the pointer at the press
  Ref<Node> dragged;     // the object being dragged; clear it (or `dragging`) in BeginDrag to cancel the drag
  std::vector<Ref<Node>> hovered;
  bool dragging = false;
  bool eligibleForClick = false;  // false once a drag began: a drag never clicks
  bool longPressed = false;
  int clickCount = 0;
  double pressTime = 0;  // real time of the press
  bool used = false;
  void Use() { used = true; }
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& event) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& event) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& event) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& event) = 0;
};
class PointerMoveHandler {
 public:
  virtual ~PointerMoveHandler() = default;
  virtual void OnPointerMove(PointerEvent& event) = 0;
};
// Told at the press, before any drag: a scroll area stops gliding here.
class DragPressHandler {
 public:
  virtual ~DragPressHandler() = default;
  virtual void OnDragPress(PointerEvent& event) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& event) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEvent& event) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& event) = 0;
};
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEvent& event) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};
class LongPressHandler {
 public:
  virtual ~LongPressHandler() = default;
  virtual void OnLongPress(PointerEvent& event) = 0;
};
// The selected object changed to or away from this one.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};
// Typing, for the object that has the keyboard focus (a text field).
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  // "Backspace", "Delete", "Return", "Left", "Right", "Home", "End"...
  virtual void OnKey(const std::string& key) = 0;
  virtual void OnFocusLost() = 0;
};

}  // namespace engine::ui
