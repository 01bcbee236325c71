// Inside the render folder only: the SDL texture a Texture has on one renderer.
#pragma once

#include <memory>

#include <SDL.h>

#include "platform/render/Texture.h"

namespace engine {

struct Texture::Gpu {
  SDL_Texture* texture = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::weak_ptr<void> rendererAlive;  // expires when that renderer is destroyed
  glm::ivec2 size{0, 0};
  ~Gpu();
};

}  // namespace engine
