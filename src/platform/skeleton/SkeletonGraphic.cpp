/*
 * Connects a playback state to an interface element: the animation phase advances the state, and
 * drawing builds meshes from the pose it left. Data comes either from code or, on waking, from the
 * loader shared with the world figure.
 */
#include "platform/skeleton/SkeletonGraphic.h"

#include "platform/skeleton/SkeletonAnimation.h"

namespace engine {
namespace {
// Checked in StepFigure only, so a direct call to Advance still moves a figure.
bool allPaused = false;
}

// The public events are references to the state's own, so subscribing here is subscribing to
// `state_`.
SkeletonGraphic::SkeletonGraphic() : onStart(state_.onStart), onComplete(state_.onComplete), onEvent(state_.onEvent) {
  raycastTarget = false;
  state_.SetOwner(this);
  RegisterSkeletonDriver(this, this);
}

void SkeletonGraphic::SetAllPaused(bool paused) {
  allPaused = paused;
}
void SkeletonGraphic::Awake() {
  const auto& loader = SkeletonAnimation::GetDataLoader();
  // Data that code set before waking is kept, and its animation is not restarted.
  if (!Data() && !skeletonData.empty() && loader) {
    if (auto data = loader(skeletonData)) SetSkeletonData(std::move(data));
  }
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  state_.SetData(std::move(data));
  // SetAnimation throws for an unknown name, so data without the start animation is left in its
  // set-up pose.
  if (Data() && !startAnimation.empty() && HasAnimation(startAnimation)) state_.SetAnimation(startAnimation, startLoop);
}

TrackEntryHandle SkeletonGraphic::SetAnimation(std::string_view name, bool loop) {
  return state_.SetAnimation(name, loop);
}

TrackEntryHandle SkeletonGraphic::AddAnimation(std::string_view name, bool loop, float delay) {
  return state_.AddAnimation(name, loop, delay);
}

void SkeletonGraphic::Advance(double delta) {
  // A negative time scale counts as 0, because playback cannot run backwards.
  state_.Update(delta * std::max(0.0f, timeScale));
}

void SkeletonGraphic::StepFigure(double scaledDelta, double realDelta) {
  if (allPaused) return;
  Advance(unscaledTime ? realDelta : scaledDelta);
}

void SkeletonGraphic::Draw(const ui::DrawContext& context) {
  // Built in the node's y-down space, where Submit places and fades it.
  const Affine2 toNode = Affine2::Scale({pixelsPerUnit, pixelsPerUnit});
  for (SkeletonPartMesh& part : BuildSkeletonMeshes(Data(), Pose(), SkeletonLook{color, 1, flipX}, toNode)) {
    context.Submit(part.mesh, part.texture);
  }
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::SkeletonGraphic)
