#include "platform/skeleton/SkeletonAnimation.h"

#include <cmath>
#include <vector>

#include "platform/animation/AnimationPhase.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageGeometry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// Every figure, in the order they were made; the animation phase steps the active ones.
class SkeletonRunner {
 public:
  static SkeletonRunner& Main() {
    static SkeletonRunner runner;
    return runner;
  }
  void Add(SkeletonAnimation* figure) { figures_.emplace_back(figure); }

 private:
  SkeletonRunner() {
    RegisterAnimationStage(AnimationStage::Skeletons, [this] { Step(); });
  }
  void Step() {
    const double scaled = World::Main().DeltaTime();
    const double real = World::Main().RealDeltaTime();
    const size_t count = figures_.size();
    for (size_t i = 0; i < count; ++i) {
      SkeletonAnimation* figure = figures_[i].Get();
      if (!figure || !figure->IsActiveAndEnabled()) continue;
      Pin<SkeletonAnimation> keep(figure);
      Guarded("skeleton", figure, [&] { figure->Advance(figure->unscaledTime ? real : scaled); });
    }
    std::erase_if(figures_, [](const Ref<SkeletonAnimation>& figure) { return !figure; });
  }
  std::vector<Ref<SkeletonAnimation>> figures_;
};

Affine2 PartTransform(const PartPose& pose) {
  // Figure units have y up; drawing has y down, where a counter-clockwise turn is a negative angle.
  return Affine2::Translate({pose.position.x, -pose.position.y}) * Affine2::Rotate(-glm::radians(pose.rotation)) *
         Affine2::Scale(pose.scale);
}

void TransformVertices(Mesh& mesh, size_t from, const Affine2& transform) {
  for (size_t i = from; i < mesh.vertices.size(); ++i) {
    mesh.vertices[i].position = transform.Apply(mesh.vertices[i].position);
  }
}

}  // namespace

SkeletonAnimation::SkeletonAnimation()
    : onStart(state_.onStart), onComplete(state_.onComplete), onEvent(state_.onEvent) {
  SkeletonRunner::Main().Add(this);
}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Awake() {
  if (Data() && !Current() && !startAnimation.empty() && HasAnimation(startAnimation)) {
    state_.SetAnimation(startAnimation, startLoop);
  }
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  state_.SetData(std::move(data));
  if (Data() && !startAnimation.empty() && HasAnimation(startAnimation)) state_.SetAnimation(startAnimation, startLoop);
}

TrackEntryHandle SkeletonAnimation::SetAnimation(std::string_view name, bool loop) {
  return state_.SetAnimation(name, loop);
}

TrackEntryHandle SkeletonAnimation::AddAnimation(std::string_view name, bool loop, float delay) {
  return state_.AddAnimation(name, loop, delay);
}

void SkeletonAnimation::Advance(double delta) {
  state_.Update(delta * std::max(0.0f, timeScale));
}

std::optional<SkeletonBounds> SkeletonAnimation::CharacterSize() const {
  if (!Data()) return std::nullopt;
  std::optional<SkeletonBounds> bounds = Data()->CharacterSize();
  if (bounds && flipX) bounds = SkeletonBounds{{-bounds->max.x, bounds->min.y}, {-bounds->min.x, bounds->max.y}};
  return bounds;
}

std::vector<SkeletonAnimation::PartMesh> SkeletonAnimation::BuildMeshes(const Affine2& toTarget) const {
  std::vector<PartMesh> meshes;
  const SkeletonData* data = Data();
  if (!data || alpha <= 0) return meshes;
  const std::vector<PartPose>& pose = Pose();
  const Affine2 figure = toTarget * Affine2::Scale({flipX ? -1.0f : 1.0f, 1.0f});
  for (size_t i = 0; i < data->Parts().size() && i < pose.size(); ++i) {
    const SkeletonPart& part = data->Parts()[i];
    const PartPose& partPose = pose[i];
    const Color color = partPose.color * tint * Color{1, 1, 1, alpha};
    if (part.kind == "box" || color.a <= 0) continue;
    PartMesh out;
    const Affine2 transform = figure * PartTransform(partPose);
    if (part.kind == "shape") {
      const size_t corners = part.vertices.size() / 2;
      if (corners < 3) continue;
      for (size_t c = 0; c < corners; ++c) {
        out.mesh.vertices.push_back({{part.vertices[2 * c], -part.vertices[2 * c + 1]}, color.ToBytes(), {0, 0}});
      }
      for (size_t c = 1; c + 1 < corners; ++c) {
        out.mesh.indices.insert(out.mesh.indices.end(), {0, static_cast<int32_t>(c), static_cast<int32_t>(c + 1)});
      }
    } else {
      const Sprite sprite = data->FindSprite(part.sprite);
      if (!sprite) continue;
      const Vector2 size = part.size.x > 0 && part.size.y > 0 ? part.size : sprite.size;
      const Rect area{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
      AppendSimple(out.mesh, sprite, area, color);
      out.texture = sprite.texture;
    }
    TransformVertices(out.mesh, 0, transform);
    meshes.push_back(std::move(out));
  }
  return meshes;
}

void SkeletonAnimation::Draw(Renderer& renderer, const Affine2& toTarget) const {
  for (const PartMesh& part : BuildMeshes(toTarget)) renderer.Draw(part.mesh, Affine2{}, part.texture);
}

Affine2 SkeletonAnimation::ToScreen(const Camera& camera) const {
  const Node* node = GetNode();
  if (!node) return {};
  const glm::vec3 origin = camera.WorldToScreen(node->WorldPosition());
  const glm::vec3 right = camera.WorldToScreen(node->TransformPoint({1, 0, 0})) - origin;
  const glm::vec3 up = camera.WorldToScreen(node->TransformPoint({0, 1, 0})) - origin;
  // Figure coordinates arrive with y pointing down, so their y axis is the world's "down".
  return {right.x, right.y, -up.x, -up.y, origin.x, origin.y};
}

SkeletonGraphic::SkeletonGraphic() {
  unscaledTime = true;
}

void SkeletonGraphic::DrawInRect(Renderer& renderer, Vector2 anchor, float pixelsPerUnit) const {
  Draw(renderer, Affine2::Translate(anchor) * Affine2::Scale({pixelsPerUnit, pixelsPerUnit}));
}

}  // namespace engine
