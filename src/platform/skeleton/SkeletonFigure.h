// What the world figure (SkeletonAnimation) and the interface figure (SkeletonGraphic) share: the look of
// one figure over shared data, its meshes, and the animation phase that steps every figure in the order
// they were made.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/scene/Vectors.h"

namespace engine {

class Component;
class SkeletonData;
class Texture;
struct PartPose;

struct SkeletonLook {
  Color tint;       // the figure's own colour, multiplied with each part's
  float alpha = 1;  // the whole figure's opacity
  bool flipX = false;
};

// One part's mesh with its texture (null for shapes), in draw order. `toTarget` maps figure units with y
// turned to point down to wherever the meshes go.
struct SkeletonPartMesh {
  Mesh mesh;
  std::shared_ptr<Texture> texture;
};
std::vector<SkeletonPartMesh> BuildSkeletonMeshes(const SkeletonData* data, const std::vector<PartPose>& pose,
                                                  const SkeletonLook& look, const Affine2& toTarget);

// A node's x and y axes as seen by a camera, as a 2D map to window pixels (y down): for what is drawn flat
// in the world. Local y is turned to point down first, as meshes are built.
struct Camera;
class Node;
Affine2 ProjectNode(const Node& node, const Camera& camera);
// Calls `draw` with the map from window pixels to the renderer's pixels and the world camera, when the
// interface has a world camera; used by the world drawers.
void WithWorldCamera(const std::function<void(const Camera& camera, const Affine2& toTarget)>& draw);

// A component that plays a figure: stepped in the animation phase while active and enabled.
class SkeletonDriver {
 public:
  virtual ~SkeletonDriver() = default;
  virtual void StepFigure(double scaledDelta, double realDelta) = 0;
};
void RegisterSkeletonDriver(Component* component, SkeletonDriver* driver);

}  // namespace engine
