// The raw input of one frame, as the window hands it to the scene's input dispatch: plain values, no SDL.
// The mouse is pointer 0 and each finger on a touch screen a pointer of its own while it touches; positions are
// in window pixels (not drawable pixels), y down.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

enum class InputKind : std::uint8_t {
  PointerDown,
  PointerUp,
  PointerMove,
  Wheel,    // `delta`: scroll amount, y positive away from the user
  KeyDown,  // `key`: the key's name ("Escape", "Return", "Backspace", "A", "Left"...)
  KeyUp,
  Text,    // `text`: UTF-8 typed or composed text
  Resize,  // `position`: the new window size
  Quit,
};

enum class PointerButton : std::uint8_t { Primary, Secondary, Middle };

struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  glm::vec2 position{0, 0};  // pointer position, or the new size for Resize
  glm::vec2 delta{0, 0};     // pointer movement since the last event, or the wheel amount
  PointerButton button = PointerButton::Primary;
  std::int64_t pointer = 0;  // which pointer: 0 the mouse, else a finger
  bool repeat = false;       // a key held down that repeats
  std::string key{};
  std::string text{};
};

}  // namespace engine
