/*
 * Joins a SkeletonState, which holds the track and the pose, to the scene. Time comes in through
 * StepFigure, and a world collector gathers the figures of one sorting layer for drawing. Data is
 * bound directly with SetSkeletonData or, in Awake, fetched by address through the installed
 * loader. The constructor registers the figure for both stepping and drawing.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/core/WorldSorting.h"

namespace engine {
namespace {
// A function-local static, so that a loader can be installed during another file's static
// initialisation, whatever order the files run in.
SkeletonAnimation::DataLoader& Loader() {
  static SkeletonAnimation::DataLoader loader;
  return loader;
}

// Figures in the world, drawn with their sorting layer through the interface's world camera.
class WorldFigures {
 public:
  static WorldFigures& Main() {
    static WorldFigures figures;
    return figures;
  }
  void Add(SkeletonAnimation* figure) { figures_.emplace_back(figure); }

 private:
  WorldFigures() {
    ui::AddWorldCollector([this](int layer, std::vector<ui::WorldItem>& items) { Collect(layer, items); });
  }
  void Collect(int layer, std::vector<ui::WorldItem>& items) {
    // Figures that are gone are dropped first, because the loop below uses Get without a null
    // check.
    std::erase_if(figures_, [](const Ref<SkeletonAnimation>& figure) { return !figure; });
    for (const auto& ref : figures_) {
      SkeletonAnimation* figure = ref.Get();
      if (!figure->IsActiveAndEnabled() || !figure->Data()) continue;
      const ui::WorldSortKey key = ui::SortKeyOf(figure->GetNode(), figure->sortingLayer, figure->sortingOrder);
      if (key.layer != layer) continue;
      // The item keeps a plain pointer to the figure, so it has to be drawn while the figure still
      // exists. The transforms apply from the right: figure units to the screen, then the screen
      // to the target.
      items.push_back({key, [figure](Renderer& renderer) {
                         WithWorldCamera([&](const Camera& camera, const Affine2& toTarget) {
                           figure->Draw(renderer, toTarget * figure->ToScreen(camera));
                         });
                       }});
    }
  }
  std::vector<Ref<SkeletonAnimation>> figures_;
};
}  // namespace

void SkeletonAnimation::SetDataLoader(DataLoader loader) {
  Loader() = std::move(loader);
}
const SkeletonAnimation::DataLoader& SkeletonAnimation::GetDataLoader() {
  return Loader();
}

// The public events are references into state_, which the class therefore declares ahead of them:
// members are initialised in order of declaration.
SkeletonAnimation::SkeletonAnimation()
    : onStart(state_.onStart), onComplete(state_.onComplete), onEvent(state_.onEvent) {
  state_.SetOwner(this);
  RegisterSkeletonDriver(this, this);
  WorldFigures::Main().Add(this);
}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Awake() {
  // Data bound before Awake takes precedence over the address.
  if (!Data() && !skeletonData.empty() && Loader()) {
    if (auto data = Loader()(skeletonData)) SetSkeletonData(std::move(data));
  }
  // SetSkeletonData may have started the animation already; the Current test keeps it, or one the
  // game has set, from being replaced.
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
  // A negative timeScale counts as 0, so the figure holds still.
  state_.Update(delta * std::max(0.0f, timeScale));
}

void SkeletonAnimation::StepFigure(double scaledDelta, double realDelta) {
  Advance(unscaledTime ? realDelta : scaledDelta);
}

std::optional<SkeletonBounds> SkeletonAnimation::CharacterSize() const {
  if (!Data()) return std::nullopt;
  std::optional<SkeletonBounds> bounds = Data()->CharacterSize();
  // Mirroring swaps the sides as well as the signs: x from -1 to 3 becomes -3 to 1, which keeps
  // min below max.
  if (bounds && flipX) bounds = SkeletonBounds{{-bounds->max.x, bounds->min.y}, {-bounds->min.x, bounds->max.y}};
  return bounds;
}

std::vector<SkeletonPartMesh> SkeletonAnimation::BuildMeshes(const Affine2& toTarget) const {
  return BuildSkeletonMeshes(Data(), Pose(), SkeletonLook{tint, alpha, flipX}, toTarget);
}

void SkeletonAnimation::Draw(Renderer& renderer, const Affine2& toTarget) const {
  // BuildMeshes has already applied toTarget, so the parts are drawn with an identity transform;
  // passing toTarget again would apply it twice.
  for (const SkeletonPartMesh& part : BuildMeshes(toTarget)) renderer.Draw(part.mesh, Affine2{}, part.texture);
}

Affine2 SkeletonAnimation::ToScreen(const Camera& camera) const {
  const Node* node = GetNode();
  return node ? ProjectNode(*node, camera) : Affine2{};
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::SkeletonAnimation)
