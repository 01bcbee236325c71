#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace engine {
namespace {
SkeletonAnimation::DataLoader& Loader() {
  static SkeletonAnimation::DataLoader loader;
  return loader;
}
}  // namespace

void SkeletonAnimation::SetDataLoader(DataLoader loader) {
  Loader() = std::move(loader);
}
const SkeletonAnimation::DataLoader& SkeletonAnimation::GetDataLoader() {
  return Loader();
}

SkeletonAnimation::SkeletonAnimation()
    : onStart(state_.onStart), onComplete(state_.onComplete), onEvent(state_.onEvent) {
  RegisterSkeletonDriver(this, this);
}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Awake() {
  if (!Data() && !skeletonData.empty() && Loader()) {
    if (auto data = Loader()(skeletonData)) SetSkeletonData(std::move(data));
  }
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

void SkeletonAnimation::StepFigure(double scaledDelta, double realDelta) {
  Advance(unscaledTime ? realDelta : scaledDelta);
}

std::optional<SkeletonBounds> SkeletonAnimation::CharacterSize() const {
  if (!Data()) return std::nullopt;
  std::optional<SkeletonBounds> bounds = Data()->CharacterSize();
  if (bounds && flipX) bounds = SkeletonBounds{{-bounds->max.x, bounds->min.y}, {-bounds->min.x, bounds->max.y}};
  return bounds;
}

std::vector<SkeletonPartMesh> SkeletonAnimation::BuildMeshes(const Affine2& toTarget) const {
  return BuildSkeletonMeshes(Data(), Pose(), SkeletonLook{tint, alpha, flipX}, toTarget);
}

void SkeletonAnimation::Draw(Renderer& renderer, const Affine2& toTarget) const {
  for (const SkeletonPartMesh& part : BuildMeshes(toTarget)) renderer.Draw(part.mesh, Affine2{}, part.texture);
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

}  // namespace engine
