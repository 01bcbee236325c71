// The raw input of one frame, as the window hands it to the scene's input dispatch: plain values, no SDL.
// Mouse and touch arrive as one pointer; positions are in window pixels (not drawable pixels), y down.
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
  bool repeat = false;  // a key held down that repeats
  std::string key{};
  std::string text{};
};

}  // namespace engine
