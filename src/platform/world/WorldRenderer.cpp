/*
 * Keeps one shared list of world renderers and draws those that belong to the requested sorting
 * layer. Constructing a renderer adds it; the first one also creates the list, which registers a
 * single drawer with UiSystem. Each pass then prunes, filters, sorts and draws in that order.
 */
#include "platform/world/WorldRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/object/Failure.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonFigure.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"

namespace engine {
namespace {

class WorldRenderers {
 public:
  static WorldRenderers& Main() {
    static WorldRenderers renderers;
    return renderers;
  }
  void Add(WorldRenderer* renderer) { renderers_.emplace_back(renderer); }

 private:
  WorldRenderers() {
    ui::UiSystem::AddWorldDrawer([this](Renderer& renderer, int layer) { Draw(renderer, layer); });
  }
  void Draw(Renderer& target, int layer) {
    // Destroyed renderers are dropped here rather than in the destructor. This has to come first,
    // as the loop below uses each pointer unchecked.
    std::erase_if(renderers_, [](const Ref<WorldRenderer>& each) { return !each; });
    std::vector<WorldRenderer*> drawn;
    for (const auto& ref : renderers_) {
      WorldRenderer* each = ref.Get();
      if (!each->IsActiveAndEnabled() || ui::UiSystem::Main().SortingLayerIndex(each->sortingLayer) != layer) continue;
      // The interface draws those in its screen canvases.
      if (ui::Canvas* canvas = each->GetNode()->GetComponentInParent<ui::Canvas>(); canvas && canvas->IsScreenSpace())
        continue;
      drawn.push_back(each);
    }
    if (drawn.empty()) return;
    // Stability keeps creation order among equal sorting orders.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const WorldRenderer* a, const WorldRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    WithWorldCamera([&](const Camera& camera, const Affine2& toTarget) {
      for (WorldRenderer* each : drawn) {
        Guarded("world renderer", each, [&] { each->Draw(target, toTarget * ProjectNode(each->node(), camera), {}); });
      }
    });
  }
  std::vector<Ref<WorldRenderer>> renderers_;
};

}  // namespace

WorldRenderer::WorldRenderer() {
  // The derived part is not built yet, so Add may only store the pointer, never call Draw.
  WorldRenderers::Main().Add(this);
}

WorldRenderer::~WorldRenderer() = default;

}  // namespace engine

DEFINE_DESCRIPTION(engine::WorldRenderer)
