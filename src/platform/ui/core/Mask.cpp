#include "platform/ui/core/Mask.h"

namespace engine::ui {

UiRect RectMask::MaskRect() {
  const UiRect rect = RectOf(GetNode())->Rect();
  const Vector2 low = rect.min + Vector2(padding.x, padding.y);
  const Vector2 high = rect.Max() - Vector2(padding.z, padding.w);
  return {low, glm::max(high - low, Vector2(0))};
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::RectMask)
