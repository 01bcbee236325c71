/*
 * Steps every registered figure in the animation phase, and turns a posed figure into meshes. The
 * runner hands each driver both the scaled and the real delta, so the figure chooses its own
 * clock. Drawing is separate from stepping: the mesh builder reads the shared data and a finished
 * pose and changes neither, while the camera helpers supply the maps for figures drawn in the
 * world.
 */
#include "platform/skeleton/SkeletonFigure.h"

#include "platform/animation/AnimationPhase.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageGeometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/core/UiSystem.h"

namespace engine {
namespace {

// Made by the first registration, which also hooks Step into the animation stage. Entries need no
// explicit removal: one whose component is gone is dropped at the end of a step.
class SkeletonRunner {
 public:
  static SkeletonRunner& Main() {
    static SkeletonRunner runner;
    return runner;
  }
  void Add(Component* component, SkeletonDriver* driver) { figures_.push_back({Ref<Component>(component), driver}); }

 private:
  struct Entry {
    Ref<Component> component;
    SkeletonDriver* driver;  // the same object; valid while `component` is
  };
  SkeletonRunner() {
    RegisterAnimationStage(AnimationStage::Skeletons, [this] { Step(); });
  }
  void Step() {
    const double scaled = World::Main().DeltaTime();
    const double real = World::Main().RealDeltaTime();
    // Taken before the loop, and entries are read by index, because a step may create a figure and
    // grow the vector. Such a figure is first stepped in the next phase.
    const size_t count = figures_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* component = figures_[i].component.Get();
      if (!component || !component->IsActiveAndEnabled()) continue;
      SkeletonDriver* driver = figures_[i].driver;
      // The step can run listeners that destroy this component, and `driver` points into the same
      // object, so it is held until the step returns.
      Pin<Component> keep(component);
      Guarded("skeleton", component, [&] { driver->StepFigure(scaled, real); });
    }
    // Erasing after the loop keeps its indices valid, and the remaining figures keep their order.
    std::erase_if(figures_, [](const Entry& entry) { return !entry.component; });
  }
  std::vector<Entry> figures_;
};

// Scales first, then turns, then moves: a part at (30, 80) has its origin drawn at (30, -80). The
// vertices must already have y pointing down.
Affine2 PartTransform(const PartPose& pose) {
  // Figure units have y up; drawing has y down, where a counter-clockwise turn is a negative angle.
  return Affine2::Translate({pose.position.x, -pose.position.y}) * Affine2::Rotate(-glm::radians(pose.rotation)) *
         Affine2::Scale(pose.scale);
}

}  // namespace

// Measures how far one local unit reaches on the screen along each axis. If the origin lands at
// (400, 300) and the local up point at (400, 250), `up` is (0, -50), so the y-down point (0, 1)
// maps to (400, 350).
Affine2 ProjectNode(const Node& node, const Camera& camera) {
  const glm::vec3 origin = camera.WorldToScreen(node.WorldPosition());
  const glm::vec3 right = camera.WorldToScreen(node.TransformPoint({1, 0, 0})) - origin;
  const glm::vec3 up = camera.WorldToScreen(node.TransformPoint({0, 1, 0})) - origin;
  // Local coordinates arrive with y pointing down, so their y axis is the node's "down".
  return {right.x, right.y, -up.x, -up.y, origin.x, origin.y};
}

void WithWorldCamera(const std::function<void(const Camera& camera, const Affine2& toTarget)>& draw) {
  ui::UiSystem& system = ui::UiSystem::Main();
  if (!system.WorldCamera()) return;
  // A copy, so that setting the screen size leaves the interface's own camera as it was.
  Camera camera = *system.WorldCamera();
  camera.screen = glm::ivec2(system.ScreenSize());
  const float scale = system.PixelScale();
  draw(camera, Affine2::Scale({scale, scale}));
}

void RegisterSkeletonDriver(Component* component, SkeletonDriver* driver) {
  SkeletonRunner::Main().Add(component, driver);
}

std::vector<SkeletonPartMesh> BuildSkeletonMeshes(const SkeletonData* data, const std::vector<PartPose>& pose,
                                                  const SkeletonLook& look, const Affine2& toTarget) {
  std::vector<SkeletonPartMesh> meshes;
  if (!data || look.alpha <= 0) return meshes;
  // The mirror applies after each part's own transform, so the whole figure flips about its
  // origin: a part at x 30 moves to x -30.
  const Affine2 figure = toTarget * Affine2::Scale({look.flipX ? -1.0f : 1.0f, 1.0f});
  for (size_t i = 0; i < data->Parts().size() && i < pose.size(); ++i) {
    const SkeletonPart& part = data->Parts()[i];
    const Color color = pose[i].color * look.tint * Color{1, 1, 1, look.alpha};
    // Skipped parts add no mesh, so an index into the result is not a part index.
    if (part.kind == "box" || color.a <= 0) continue;
    SkeletonPartMesh out;
    if (part.kind == "shape") {
      // An unpaired last number is ignored: 7 numbers make 3 corners.
      const size_t corners = part.vertices.size() / 2;
      if (corners < 3) continue;
      for (size_t c = 0; c < corners; ++c) {
        out.mesh.vertices.push_back({{part.vertices[2 * c], -part.vertices[2 * c + 1]}, color.ToBytes(), {0, 0}});
      }
      // A fan around corner 0, which suits convex outlines: four corners give the triangles 0, 1,
      // 2 and 0, 2, 3.
      for (size_t c = 1; c + 1 < corners; ++c) {
        out.mesh.indices.insert(out.mesh.indices.end(), {0, static_cast<int32_t>(c), static_cast<int32_t>(c + 1)});
      }
    } else {
      const Sprite sprite = data->FindSprite(part.sprite);
      if (!sprite) continue;
      // The authored size counts only when both sides are above 0.
      const Vector2 size = part.size.x > 0 && part.size.y > 0 ? part.size : sprite.size;
      // Puts the sprite's pivot on the part's origin: a 100 by 50 sprite with pivot (0.5, 0.5)
      // starts at (-50, -25).
      AppendSimple(out.mesh, sprite, Rect{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y}, color);
      out.texture = sprite.texture;
    }
    const Affine2 transform = figure * PartTransform(pose[i]);
    for (Vertex& vertex : out.mesh.vertices) vertex.position = transform.Apply(vertex.position);
    meshes.push_back(std::move(out));
  }
  return meshes;
}

}  // namespace engine
