/*
 * Keeps one shared list of the enabled cameras and turns their viewports into pixel rectangles.
 * Enabling a camera ties its listed canvases to it, and disabling it releases them. Both, like a
 * changed viewport, invalidate the screen so that what depends on the camera's area is brought up
 * to date.
 */
#include "platform/ui/core/ScreenCamera.h"

#include <algorithm>
#include <vector>

#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

namespace {
std::vector<Ref<ScreenCamera>>& Enabled() {
  static std::vector<Ref<ScreenCamera>> cameras;
  return cameras;
}
}  // namespace

void ScreenCamera::SetViewport(const Rect& viewport) {
  const Vector2 position{viewport.x, viewport.y}, size{viewport.width, viewport.height};
  if (position == viewportPosition && size == viewportSize) return;
  viewportPosition = position;
  viewportSize = size;
  UiSystem::Main().InvalidateScreen();
}

bool ScreenCamera::Narrowed() const {
  return viewportPosition.x > 0 || viewportPosition.y > 0 || viewportSize.x < 1 || viewportSize.y < 1;
}

Rect ScreenCamera::PixelRect(Vector2 screen) const {
  const Rect v = Viewport();
  // Fractions count from the bottom and pixels from the top: y 0 and height 0.75 on a 1080-high
  // screen start at pixel 270.
  return {v.x * screen.x, (1 - v.y - v.height) * screen.y, v.width * screen.x, v.height * screen.y};
}

// The result is one box around all the cameras, so a gap between two of them counts as covered.
std::optional<Rect> ScreenCamera::CoveredPixels(Vector2 screen) {
  auto& cameras = Enabled();
  std::erase_if(cameras, [](const Ref<ScreenCamera>& camera) { return !camera; });
  if (cameras.empty()) return std::nullopt;
  glm::vec2 low(1e30f), high(-1e30f);
  for (const auto& camera : cameras) {
    const Rect r = camera->PixelRect(screen);
    low = glm::min(low, r.Min());
    high = glm::max(high, r.Max());
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void ScreenCamera::OnEnable() {
  auto& cameras = Enabled();
  if (std::none_of(cameras.begin(), cameras.end(), [this](const Ref<ScreenCamera>& c) { return c.Is(this); }))
    cameras.push_back(Ref<ScreenCamera>(this));
  for (const auto& canvas : canvases) {
    if (canvas) canvas->camera = Ref<ScreenCamera>(this);
  }
  UiSystem::Main().InvalidateScreen();
}

void ScreenCamera::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<ScreenCamera>& c) { return !c || c.Is(this); });
  for (const auto& canvas : canvases) {
    // A canvas that has since been given another camera keeps it.
    if (canvas && canvas->camera.Is(this)) canvas->camera = {};
  }
  UiSystem::Main().InvalidateScreen();
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::ScreenCamera)
