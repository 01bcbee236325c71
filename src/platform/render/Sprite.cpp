/*
 * Turns a sprite's pixel rectangle into texture coordinates, and builds sprites that span a whole
 * texture.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace engine {

Rect Sprite::Uv() const {
  if (!texture) return {0, 0, 1, 1};
  const glm::ivec2 size = texture->Size();
  if (size.x <= 0 || size.y <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  // In a texture 256 wide, a part at x 64 and 64 wide gives 0.25 for both.
  return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

Sprite Sprite::Whole(std::shared_ptr<Texture> texture) {
  Sprite sprite;
  const glm::ivec2 size = texture ? texture->Size() : glm::ivec2{0, 0};
  sprite.pixels = {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
  sprite.size = {size.x, size.y};
  // Moved only now, because the size was read through this pointer.
  sprite.texture = std::move(texture);
  return sprite;
}

}  // namespace engine
