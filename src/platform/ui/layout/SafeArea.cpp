/*
 * Turns the window's safe rectangle into fractions of the screen and stretches the node between
 * them through its anchors; a screen without a size leaves the node as it is.
 */
#include "platform/ui/layout/SafeArea.h"

#include <algorithm>

#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

void SafeArea::SetOwnSize() {
  const Vector2 screen = UiSystem::Main().ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  const Rect safe = UiSystem::Main().SafeArea();
  // Window pixels, y down, to anchors, y up.
  const Vector2 low(std::clamp(safe.x / screen.x, 0.0f, 1.0f), std::clamp(1 - safe.Bottom() / screen.y, 0.0f, 1.0f));
  // The flip swaps edges: on a screen 1000 high, a safe top of 50 gives the high anchor 0.95.
  const Vector2 high(std::clamp(safe.Right() / screen.x, 0.0f, 1.0f), std::clamp(1 - safe.y / screen.y, 0.0f, 1.0f));
  RectTransform* rect = RectOf(GetNode());
  if (rect->AnchorMin() == low && rect->AnchorMax() == high && rect->SizeDelta() == Vector2(0)) return;
  rect->Place(low, high, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::SafeArea)
