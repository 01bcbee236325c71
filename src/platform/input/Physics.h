// Picking in the 3D world: box colliders on nodes, hit by rays (a camera's ray through the pointer). Layers are
// bits 0..31 of a mask, as the battle's slot and target colliders use them. A box inside a screen canvas is not
// in the world: the canvas's hit test takes it, across its x and y. Also a 2D polygon for odd-shaped hit areas of
// interface elements.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {

class BoxCollider : public Component {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  int layer = 0;

  DESCRIBE(BoxCollider, Component, center, size, layer)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Node* node = nullptr;
  float distance = 0;
  Vector3 point{0, 0, 0};
};

class Physics {
 public:
  static constexpr float kFar = std::numeric_limits<float>::infinity();
  // The nearest box on the layers of `layerMask` that the ray enters within `maxDistance`.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kFar, uint32_t layerMask = ~0u);
  // Every such box, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kFar, uint32_t layerMask = ~0u);
};

// A hit area of one or more closed outlines in the node's local x/y (interface units, or world units).
class PolygonCollider : public Component {
 public:
  std::vector<std::vector<Vector2>> paths;
  // Whether a local point lies inside any outline (even-odd within each).
  bool Contains(Vector2 local) const;
  // The same for a world point, through the node's transform.
  bool OverlapPoint(Vector3 world) const;

  DESCRIBE(PolygonCollider, Component, paths)
};

}  // namespace engine
