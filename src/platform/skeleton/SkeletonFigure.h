// What the world figure (SkeletonAnimation) and the interface figure (SkeletonGraphic) share: the look of
// one figure over shared data, its meshes, and the animation phase that steps every figure in the order
// they were made.
#pragma once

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

// A component that plays a figure: stepped in the animation phase while active and enabled.
class SkeletonDriver {
 public:
  virtual ~SkeletonDriver() = default;
  virtual void StepFigure(double scaledDelta, double realDelta) = 0;
};
void RegisterSkeletonDriver(Component* component, SkeletonDriver* driver);

}  // namespace engine
