#include "platform/ui/core/Mask.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/core/Graphic.h"

namespace engine::ui {

UiRect RectMask::MaskRect() {
  const UiRect rect = RectOf(GetNode())->Rect();
  const Vector2 low = rect.min + Vector2(padding.x, padding.y);
  const Vector2 high = rect.Max() - Vector2(padding.z, padding.w);
  return {low, glm::max(high - low, Vector2(0))};
}

RectMask::Slants RectMask::SlantedEdges() {
  Slants slants;
  const UiRect rect = RectOf(GetNode())->Rect();
  const Rect down{rect.min.x, -rect.Max().y, rect.size.x, rect.size.y};
  for (const auto& component : GetNode()->Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || component->IsDestroyed() || !component->IsEnabled()) continue;
    const Graphic::MaskOutline outline = graphic->OutlineForMask(down, padding);
    const size_t n = outline.points.size();
    if (n < 3) continue;
    // The rectangle's own sides are cut by the rectangle; only the slants are left to cut.
    for (size_t i = 0; i < n; ++i) {
      const glm::vec2 a = outline.points[i], b = outline.points[(i + 1) % n];
      if (std::abs(b.x - a.x) > 1e-3f && std::abs(b.y - a.y) > 1e-3f) slants.edges.emplace_back(a, b);
    }
    slants.feather = outline.feather;
    break;
  }
  return slants;
}

bool RectMask::Covers(Vector2 local) {
  if (!MaskRect().Contains(local)) return false;
  const glm::vec2 p(local.x, -local.y);
  // Clockwise on a y-down plane, the inside lies to the right of each edge.
  for (const auto& [a, b] : SlantedEdges().edges) {
    const glm::vec2 along = b - a;
    if (along.x * (p.y - a.y) - along.y * (p.x - a.x) < 0) return false;
  }
  return true;
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::RectMask)
