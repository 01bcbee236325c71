// Inside the render folder only: what the Window keeps of SDL, for the Renderer to draw into.
#pragma once

#include <map>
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
  // The fingers touching now, by SDL's id, and the pointer number each was given when it went down.
  std::map<SDL_FingerID, std::int64_t> fingers;
  std::int64_t nextFinger = 1;
  std::vector<InputEvent> queue;
};

}  // namespace engine
