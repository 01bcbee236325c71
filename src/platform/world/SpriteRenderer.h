// A sprite in the world: a picture by address (or set by code) drawn around its node, whole or sliced into nine
// parts over a given size, in a colour.
//
//   auto* icon = node->AddComponent<engine::SpriteRenderer>();
//   icon->SetSpriteAddress("art/map/node_enemy");
//   icon->size = {96, 96};   // world units; zero: the picture's own size over pixelsPerUnit
#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Vectors.h"
#include "platform/world/WorldRenderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
 public:
  enum class DrawMode : std::uint8_t { Simple, Sliced };
  DESCRIBE_NESTED_ENUM(DrawMode, Simple, Sliced)

  std::string sprite;  // an address, loaded when first drawn
  Color color = Color::White();
  DrawMode drawMode = DrawMode::Simple;
  Vector2 size{0, 0};
  float pixelsPerUnit = 1;
  bool flipX = false;

  void SetSprite(Sprite picture);
  void SetSpriteAddress(const std::string& address);
  const Sprite& GetSprite();
  // The drawn area in local units (y up), centred on the sprite's pivot.
  Rect LocalBounds();
  void Draw(Renderer& renderer, const Affine2& toTarget, const Paint& paint) override;

  DESCRIBE(SpriteRenderer, WorldRenderer, sprite, color, drawMode, size, pixelsPerUnit, flipX)

 private:
  Sprite sprite_;
  std::string loaded_;
};

}  // namespace engine
