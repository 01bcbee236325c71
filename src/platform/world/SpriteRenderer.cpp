/*
 * Draws one picture around its node's origin, whole or sliced. `sprite` is the wanted address and
 * `loaded_` the one `sprite_` was set for, so GetSprite loads only when they differ, and both
 * drawing and bounds go through it.
 */
#include "platform/world/SpriteRenderer.h"

#include "platform/assets/Assets.h"
#include "platform/render/ImageGeometry.h"
#include "platform/render/Renderer.h"

namespace engine {

void SpriteRenderer::SetSprite(Sprite picture) {
  sprite_ = std::move(picture);
  // Marks the current address as served, so GetSprite keeps this picture until `sprite` changes.
  loaded_ = sprite;
}

void SpriteRenderer::SetSpriteAddress(const std::string& address) {
  sprite = address;
  sprite_ = {};
  loaded_.clear();
  GetSprite();
}

const Sprite& SpriteRenderer::GetSprite() {
  if (loaded_ != sprite) {
    loaded_ = sprite;
    sprite_ = sprite.empty() || !Assets::Main().Mounted() ? Sprite{} : Assets::Main().LoadSprite(sprite);
  }
  return sprite_;
}

Rect SpriteRenderer::LocalBounds() {
  const Sprite& picture = GetSprite();
  glm::vec2 extent = size;
  if (extent.x <= 0 || extent.y <= 0) extent = picture.size / (pixelsPerUnit > 0 ? pixelsPerUnit : 1);
  // The pivot counts from the top-left corner; local y points up.
  const glm::vec2 pivot = picture ? picture.pivot : glm::vec2{0.5f, 0.5f};
  // A pivot of {0.5, 1} on a 100 by 50 picture gives x = -50 and y = 0, so it stands on its node.
  return {-pivot.x * extent.x, -(1 - pivot.y) * extent.y, extent.x, extent.y};
}

void SpriteRenderer::Draw(Renderer& renderer, const Affine2& toTarget, const Paint& paint) {
  const Sprite& picture = GetSprite();
  if (color.a <= 0) return;
  const Rect bounds = LocalBounds();
  if (bounds.Empty()) return;
  // Meshes are built with y pointing down.
  const Rect area{bounds.x, -bounds.Bottom(), bounds.width, bounds.height};
  Mesh mesh;
  if (drawMode == DrawMode::Sliced && picture) {
    AppendSliced(mesh, picture, area, color, true, 1 / (pixelsPerUnit > 0 ? pixelsPerUnit : 1));
  } else {
    AppendSimple(mesh, picture, area, color);
  }
  // The mirror acts before `toTarget`, so the picture flips about its pivot, not its middle.
  const Affine2 mirror = flipX ? Affine2::Scale({-1, 1}) : Affine2{};
  renderer.Draw(mesh, toTarget * mirror, picture.texture, paint);
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::SpriteRenderer)
