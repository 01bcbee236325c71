// A picture to draw: a part of a texture (often an atlas page) with its natural size, pivot and slice borders.
// Copies share the texture, so a sprite stays drawable after its atlas is released.
#pragma once

#include <memory>

#include "platform/render/Geometry.h"

namespace engine {

class Texture;

// Distances from the four edges, in the sprite's pixels: the borders of a sliced image.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

struct Sprite {
  std::shared_ptr<Texture> texture;  // none: a plain colour
  Rect pixels;                       // the part of the texture, in its pixels
  glm::vec2 size{0, 0};              // natural size in pixels
  glm::vec2 pivot{0.5f, 0.5f};       // 0..1 of the size, from the top-left corner
  Insets border;

  explicit operator bool() const { return texture != nullptr; }
  // Texture coordinates (0..1) of `pixels`; the whole texture for a plain colour.
  Rect Uv() const;
  // The sprite's natural rectangle around its pivot (the pivot at 0, 0), `scale` units per pixel: how a sprite
  // placed in the world is drawn.
  Rect LocalArea(float scale = 1) const {
    return {-pivot.x * size.x * scale, -pivot.y * size.y * scale, size.x * scale, size.y * scale};
  }
  // A sprite that shows a whole texture.
  static Sprite Whole(std::shared_ptr<Texture> texture);
};

}  // namespace engine
