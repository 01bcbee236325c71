/*
 * Measures the screen when enabled and again in each LateUpdate, and hands the resulting factor to
 * the canvas on the same node. Repeating this is cheap, because the canvas ignores an unchanged
 * factor.
 */
#include "platform/ui/core/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

float CanvasScaler::ScaleWithScreenSize(Vector2 screen) {
  // Zero makes the canvas fall back to its own fit, and the test keeps zero out of the logarithms
  // below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 0;
  const float byWidth = screen.x / referenceResolution.x;
  const float byHeight = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float weight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // Halfway between 2 and 0.5 this gives 1 + 0.5 * (-1 - 1) = 0, so a scale of 1, where a
      // plain average would give 1.25.
      const float log = std::log2(byWidth) + weight * (std::log2(byHeight) - std::log2(byWidth));
      return std::exp2(log);
    }
  }
  return 0;
}

void CanvasScaler::Handle() {
  if (!canvas_ || canvas_->RootCanvas() != canvas_.Get() || !canvas_->IsScreenSpace()) return;
  scaleFactor = ScaleWithScreenSize(UiSystem::Main().ScreenSize());
  canvas_->SetScaleFactor(scaleFactor);
}

void CanvasScaler::OnEnable() {
  canvas_ = GetNode()->GetComponent<Canvas>();
  Handle();
}

void CanvasScaler::OnDisable() {
  if (canvas_) canvas_->SetScaleFactor(0);
}

void CanvasScaler::LateUpdate() {
  Handle();
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::CanvasScaler)
