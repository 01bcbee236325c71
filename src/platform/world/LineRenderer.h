// A line in the world: a run of points (in its node's local space, or in the world) drawn as a band whose width
// goes from `startWidth` to `endWidth` times `widthMultiplier`, coloured along its length by a gradient of colour
// and alpha keys. With a texture the band shows it `textureScale.x` times over its length (a dotted line keeps its
// dots square when that count follows the length).
#pragma once

#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Vectors.h"
#include "platform/world/WorldRenderer.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::White();
  float time = 0;
  DESCRIBE_STRUCT(GradientColorKey, color, time)
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  DESCRIBE_STRUCT(GradientAlphaKey, alpha, time)
};

// Colour and alpha keys over 0..1, each blended linearly between its neighbours.
struct LineGradient {
  std::vector<GradientColorKey> colorKeys{{Color::White(), 0}, {Color::White(), 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
  Color Evaluate(float time) const;
  DESCRIBE_STRUCT(LineGradient, colorKeys, alphaKeys)
};

class LineRenderer : public WorldRenderer {
 public:
  std::vector<Vector3> points;
  bool useWorldSpace = false;
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  LineGradient colorGradient;
  std::string texture;  // a picture's address; none: plain colour
  Vector2 textureScale{1, 1};

  int PositionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int count) { points.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // The length along the points.
  float Length() const;
  void Draw(Renderer& renderer, const Affine2& toTarget, const Paint& paint) override;

  DESCRIBE(LineRenderer, WorldRenderer, points, useWorldSpace, startWidth, endWidth, widthMultiplier, colorGradient,
           texture, textureScale)

 private:
  // The points in the node's local x and y.
  std::vector<Vector2> LocalPoints() const;
  Sprite sprite_;
  std::string loaded_;
};

}  // namespace engine
