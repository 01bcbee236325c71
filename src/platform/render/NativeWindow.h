// Inside the render folder only: what the Window keeps of SDL, for the Renderer to draw into.
#pragma once

#include <vector>

#include <SDL.h>

#include "platform/render/Window.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;  // null when headless
  bool headless = false;
  bool vsync = true;
  bool videoStarted = false;
  glm::ivec2 headlessSize{0, 0};
  glm::vec2 lastPointer{0, 0};
  std::vector<InputEvent> queue;
};

}  // namespace engine
