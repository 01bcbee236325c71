/*
 * Supplies the defaults a graphic inherits: a padded rectangle hit test, an empty mask outline and
 * a layout request that does nothing without a node.
 */
#include "platform/ui/core/Graphic.h"

#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

// Points exactly on an edge hit. With a left padding of -10, a rectangle starting at 0 takes hits
// from 10.
bool Graphic::HitTest(Vector2 local, const UiRect& rect) {
  const Vector2 low = rect.min - Vector2(raycastPadding.x, raycastPadding.y);
  const Vector2 high = rect.Max() + Vector2(raycastPadding.z, raycastPadding.w);
  return local.x >= low.x && local.y >= low.y && local.x <= high.x && local.y <= high.y;
}

Graphic::MaskOutline Graphic::OutlineForMask(const Rect&, Vector4) {
  return {};
}

void Graphic::SetLayoutDirty() {
  if (GetNode()) UiSystem::Main().MarkLayoutDirty(Transform());
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Graphic)
